// zarvo-wpt dump, convert, extent, line, near and draw: waypoint files opened by
// their extension (".kml" through its "Placemark" elements), written in another
// format, their header extent, one waypoint line read and written back, the
// proximity test and the drawing of a set into a PNG. Every subcommand works in a
// settings folder of its own run.
//
// A waypoint prints as NAME, LAT, LON, ALT, SYMBOL, DESCRIPTION and LINK separated by
// tabs: degrees on WGS 84 with 9 decimals, the altitude in metres with 2 decimals or
// "-" when it has none; a backslash, tab, CR or LF inside a text prints as \\, \t,
// \r or \n. A reader's warning goes to stderr as "warning: TEXT".

#include "Plugins_runner.h"
#include "Runner.h"
#include "Vista_mapa.h"
#include "base/Dstring.h"
#include "base/Xml_ulx.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Escapa(const DString& texto)
{
    std::string r;
    for (char c : texto.Vista()) {
        switch (c) {
        case '\\':
            r += "\\\\";
            break;
        case '\t':
            r += "\\t";
            break;
        case '\r':
            r += "\\r";
            break;
        case '\n':
            r += "\\n";
            break;
        default:
            r += c;
        }
    }
    return r;
}

void Imprime(const TBaliza& b)
{
    TPuntoCoord c = b.coord;
    c.Cambia_Datum(-1, 0);
    char altitud[32] = "-";
    if (b.Tiene_Altitud()) std::snprintf(altitud, sizeof altitud, "%.2f", b.altitud);
    std::printf("%s\t%.9f\t%.9f\t%s\t%s\t%s\t%s\n", Escapa(b.nombre).c_str(), double(c.latitud),
                double(c.longitud), altitud, Escapa(b.simbolo).c_str(), Escapa(b.descripcion).c_str(),
                Escapa(b.link).c_str());
}

// Every element that holds "Placemark" elements gives them to the set.
void Lee_Placemarks(TBalizas& conjunto, TItemXML& e, DString& error)
{
    bool con_placemarks = false;
    for (int i = e.Primero(); i < e.Num_Hijos(); i++) {
        TItemXML& c = *e.Hijo(i);
        if (c.Nombre == "Placemark")
            con_placemarks = true;
        else if (!c.Es_Atributo())
            Lee_Placemarks(conjunto, c, error);
    }
    if (con_placemarks) conjunto.Lee_Elementos_GPX(e, "Placemark", error);
}

bool Abre_Fichero(TBalizas& conjunto, const std::string& nombre, bool solo_cabecera, DString& error)
{
    const TStringNomFitx fichero(DString(nombre.c_str()));
    if (!fichero.Es_Extension("kml"))
        return solo_cabecera ? conjunto.Abre_Ex(fichero, error, nullptr, 1, nullptr)
                             : conjunto.Abre(fichero, error, nullptr);
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("kml");
    if (!Lee_Fichero_XML(estado, nombre.c_str(), raiz, error)) return false;
    Lee_Placemarks(conjunto, raiz, error);
    return true;
}

// The settings folder, the program's data and the set opened from the file; what
// could be read stays in the set when the open fails.
class TEntornoBalizas {
    // First, so that the set's settings are read from it.
    runner::TCarpetaPropia carpeta_;

public:
    bool Prepara(std::string& error)
    {
        if (!carpeta_.Valida()) {
            error = "cannot make a settings folder";
            return false;
        }
        return runner::Prepara_Datos_Programa(error);
    }
    bool Abre(const std::string& nombre, bool solo_cabecera, std::string& error)
    {
        DString e;
        if (!Abre_Fichero(conjunto, nombre, solo_cabecera, e)) {
            error = e.Std();
            return false;
        }
        if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
        return true;
    }

    TBalizas conjunto{nullptr};
};

void Imprime_Conjunto(const TBalizas& conjunto)
{
    std::printf("# %d waypoints\n", conjunto.Num_Balizas());
    for (int i = conjunto.Primera_Baliza(); i < conjunto.Num_Balizas(); i++)
        if (conjunto.Existe_Baliza(i)) Imprime(conjunto.Retorna_Baliza(i));
}

int Dump(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!runner::Saca_PlugIns(args, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: dump [--plugins DIR] FILE");
    TEntornoBalizas e;
    if (!e.Prepara(error)) return runner::Fail(error);
    const bool ok = e.Abre(args[0], false, error);
    Imprime_Conjunto(e.conjunto);
    return ok ? 0 : runner::Fail(error);
}

int Convierte(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!runner::Saca_PlugIns(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: convert [--plugins DIR] IN OUT");
    TEntornoBalizas e;
    if (!e.Prepara(error) || !e.Abre(args[0], false, error)) return runner::Fail(error);
    DString d;
    if (!e.conjunto.Guarda_Como(TStringNomFitx(DString(args[1].c_str())), d, nullptr))
        return runner::Fail(d.Std());
    std::printf("%d waypoints\n", e.conjunto.Num_Balizas());
    return 0;
}

int Extension(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: extent FILE");
    TEntornoBalizas e;
    std::string error;
    if (!e.Prepara(error) || !e.Abre(args[0], true, error)) return runner::Fail(error);
    TRectCoord r;
    if (!e.conjunto.Calcula_Extension(r)) {
        std::printf("none\n");
        return 0;
    }
    double lon1, lat1, lon2, lat2;
    r.Limites_Grados(lon1, lat1, lon2, lat2);
    std::printf("%.6f %.6f %.6f %.6f\n", lon1, lat1, lon2, lat2);
    return 0;
}

int Linea(const runner::Args& args)
{
    if (args.size() != 2 || (args[0] != "wpt" && args[0] != "mark" && args[0] != "ozi"))
        return runner::Fail("usage: line wpt|mark|ozi TEXT");
    TEntornoBalizas e;
    std::string error;
    if (!e.Prepara(error)) return runner::Fail(error);
    TBaliza b(nullptr);
    DString d;
    const char* texto = args[1].c_str();
    // The position words in degrees begin with the word "A" (UTM: with the zone).
    const bool grados = args[1].find(" A ") != std::string::npos || args[1].find(",A,") != std::string::npos;
    const int sistema = grados ? 1 : 0;
    bool ok;
    if (args[0] == "wpt")
        ok = b.Lee_Texto_WPT(texto, 0, d, sistema);
    else if (args[0] == "mark")
        ok = b.Lee_Linea_Marca(texto, 0, d, sistema);
    else
        ok = b.Lee_Linea_OziExplorer(texto, 0, d);
    if (!ok) return runner::Fail(d.Es_Vacia() ? "the line holds no waypoint" : d.Std());
    Imprime(b);
    DString lineas;
    b.Texto_WPT(lineas, 1, 0, true);
    if (b.contenedor) b.contenedor->Lineas_Baliza(lineas);
    lineas.Reemplaza("\r\n", "\n", false);
    std::printf("%s", lineas.c_str());
    return 0;
}

int Cerca(const runner::Args& args)
{
    double lon = 0, lat = 0;
    if (args.size() != 3 || !runner::Lee_Numero(args[1], lon) || !runner::Lee_Numero(args[2], lat))
        return runner::Fail("usage: near FILE LON LAT");
    TEntornoBalizas e;
    std::string error;
    if (!e.Prepara(error) || !e.Abre(args[0], false, error)) return runner::Fail(error);
    TPuntoCoord p{float(lon), float(lat)};
    p.Cambia_Datum(0, -1);
    const TBaliza* b = e.conjunto.Baliza_Proxima(p);
    std::printf("%s\n", b ? Escapa(b->nombre).c_str() : "none");
    return 0;
}

int Dibuja(const runner::Args& args)
{
    constexpr const char* uso = "draw FILE --proj TEXT --center LON,LAT --mpp M --size WxH [--dump] OUT.png";
    runner::Opciones_Vista o;
    std::string error;
    if (args.empty()) return runner::Fail(std::string("usage: ") + uso);
    if (!runner::Lee_Opciones_Vista(args, 1, o, error, uso)) return runner::Fail(error);
    TEntornoBalizas e;
    runner::TVistaMapa vista;
    if (!e.Prepara(error) || !e.Abre(args[0], false, error) || !vista.Prepara(o, error))
        return runner::Fail(error);
    e.conjunto.Pinta(vista.dc, 4, -1, -1, nullptr);
    std::string dump;
    if (o.dump) {
        TPointIG* puntos = vista.dc.Buffer_Puntos(e.conjunto.Num_Balizas());
        e.conjunto.Puntos_Visibles(vista.dc, puntos);
        for (int i = 0; i < e.conjunto.Num_Balizas(); i++) {
            if (puntos[i].y < -9998) continue;
            dump += Escapa(e.conjunto.Retorna_Baliza(i).nombre) + " " + std::to_string(puntos[i].x) + " " +
                    std::to_string(puntos[i].y) + "\n";
        }
    }
    if (!vista.Guarda(o.salida)) return runner::Fail("cannot write " + o.salida);
    std::printf("%s", dump.c_str());
    return 0;
}

runner::Runner_Command dump("dump", "[--plugins DIR] FILE", Dump);
runner::Runner_Command convert("convert", "[--plugins DIR] IN OUT", Convierte);
runner::Runner_Command extent("extent", "FILE", Extension);
runner::Runner_Command line("line", "wpt|mark|ozi TEXT", Linea);
runner::Runner_Command near("near", "FILE LON LAT", Cerca);
runner::Runner_Command draw("draw", "FILE --proj TEXT --center LON,LAT --mpp M --size WxH [--dump] OUT.png",
                            Dibuja);

} // namespace
