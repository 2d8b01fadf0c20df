// The files of a route: open and save by extension, the own route file (RTE) with
// its leg geometry lines, OziExplorer and Magellan route files, GPX, the Magellan
// route file of device transfers and the IGC task declaration (C records).

#include "data/Ruta.h"

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "data/Gpx_documento.h"
#include "data/Comanda_nmea.h"
#include "data/Lineas_fichero.h"
#include "data/Lote_balizas.h"
#include "data/Polilinea_coords.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <strings.h>

namespace {

constexpr int Texto_Datum_Desconocido = 56;
constexpr const char* Cabecera_Ozi = "OziExplorer Route File Version 1.0";
constexpr const char* Cabecera_Magellan =
    "$PMGNFMT,%RTE,NUM_MSG,ID,FLAG,NUM,NAME,WPT_NAME1,ICON1,WPT_NAME2,ICON2,CHKSUM%WPL,LAT,HEMI,LON,HEMI,ALT,"
    "UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII\r\n";
// The first C record holds the waypoint count in two digits.
constexpr int Max_Cuenta_C = 99;
// In degrees. IGC declarations may hold zero-filled positions for takeoff and landing;
// Lee_Registro_C takes a position as a waypoint only when both coordinates exceed this in size.
constexpr double Posicion_IGC_Nula = 1e-9;

bool Es_Formato(const char* formato, const char* nombre)
{
    return formato && strcasecmp(formato, nombre) == 0;
}

// A field of a comma-separated line that must not split it.
DString Sin_Comas(const DString& texto)
{
    // The R line is read back by position, so a comma in the name would shift the fields after it:
    // in "R  255,Costa, norte,3,12" the width would be taken from " norte". Here that name becomes
    // "Costa  norte", the comma turned into a space.
    DString t(texto);
    for (char c : {',', '\r', '\n'}) t.Reemplaza_Caracter(c, ' ');
    return t;
}

// A two-digit number of a C record (characters from 1), 0 where it has none.
int Dos_Cifras(std::string_view linea, size_t desde)
{
    if (linea.size() < desde + 1) return 0;
    const std::string cifras(linea.substr(desde - 1, 2));
    return std::atoi(cifras.c_str());
}

std::string_view Resto_Desde(std::string_view linea, size_t desde)
{
    return linea.size() >= desde ? linea.substr(desde - 1) : std::string_view();
}

// The folder part of a name, "\" or "/".
bool Tiene_Carpeta(const TStringNomFitx& nombre)
{
    return std::strchr(nombre.c_str(), '/') || std::strchr(nombre.c_str(), '\\');
}

TLectorRutaOLC Lector_OLC = nullptr;

} // namespace

// --- Dispatch ---

void Instala_Lector_Ruta_OLC(TLectorRutaOLC lector) { Lector_OLC = lector; }

// Chooses the reader by extension; for RTE, Lee_RTE then checks the first line for the foreign
// formats. An opcion of 1 matters to RTE files only and asks to stop at the extent line.
bool TRuta::Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion, const char*)
{
    formato_ozi = 0;
    fichero_origen.Vacia();
    if (nombre.Es_Extension("RTE")) return Abre_RTE(nombre, error, monitor, opcion == 1);
    if (nombre.Es_Extension("GPX")) return Lee_GPX(nombre, error);
    if (nombre.Es_Extension("RCG")) return false;
    if (nombre.Es_Extension("OLC") && Lector_OLC) return Lector_OLC(*this, nombre, error);
    error = "Unknown file format: ";
    error << nombre;
    return false;
}

bool TRuta::Guarda_Como(const TStringNomFitx& pedido, DString& error, TMonitorProc* monitor)
{
    TStringNomFitx nombre(pedido);
    // A bare name goes to the configured routes folder: with "rutas", "costa.gpx" becomes
    // "rutas/costa.gpx". With no folder configured it stays relative.
    if (!Tiene_Carpeta(pedido)) {
        DString carpeta(Config_Base().Directorios_Rutas.Valor());
        if (!carpeta.Es_Vacia() && carpeta.Ultimo_Caracter() != '/') carpeta << '/';
        carpeta << pedido;
        nombre = TStringNomFitx(carpeta);
    }
    if (nombre.Es_Extension("GPX")) {
        // Graba_GPX takes its target from fichero, so the name has to be set before the call.
        fichero = nombre;
        if (!Graba_GPX(error)) return false;
        fichero_origen.Vacia();
        Marca_Guardado();
        return true;
    }
    if (nombre.Es_Extension("RTE")) {
        // Set by Lee_Ozi and cleared by the next open or read, so a route from an Ozi file can be
        // saved here as GPX but not as RTE.
        if (formato_ozi) {
            error = "ZarvoGPS cannot save routes in the OZI original format. To save in ZarvoGPS format, select "
                    "'Save Route As'";
            return false;
        }
        return Graba_RTE(nombre, error, monitor);
    }
    error = "Unknown file format: ";
    error << pedido;
    return false;
}

bool TRuta::GravaStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor, int)
{
    if (!formato || Es_Formato(formato, "rte")) return Escribe_RTE(f, error, monitor);
    if (!Es_Formato(formato, "gpx")) return false;
    return Escribe_Documento_GPX(f, [&](TEscritorXML& xml) { Escribe_Rte_GPX(xml); });
}

bool TRuta::LeeStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc*)
{
    if (!formato || Es_Formato(formato, "RTE")) return Lee_RTE(f, error, nullptr, false);
    if (!Es_Formato(formato, "GPX")) return false;
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("gpx");
    if (!Lee_XML(estado, f, raiz, error, nullptr)) return false;
    return Lee_Rutas_GPX(raiz, error);
}

// --- Own route file ---

bool TRuta::Abre_RTE(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_extension)
{
    fichero = nombre;
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    return Lee_RTE(f, error, monitor, solo_extension);
}

// The first line is read before the format is known and handed to the reader chosen, so the stream
// never has to go back. In the own format the first letter tells the kind of line, and w, a and p
// lines belong to the waypoint read last.
bool TRuta::Lee_RTE(TFicheroULX& f, DString& error, TMonitorProc* monitor, bool solo_extension)
{
    formato_ozi = 0;
    DString linea;
    int numero = f.Lee_Linea(linea) + 1;
    if (linea.Compara_N("OziExplorer", 11) == 0) {
        const bool ok = Lee_Ozi(f, linea, error);
        Marca_Guardado();
        return ok;
    }
    if (linea.Compara_N("$PMG", 4) == 0) {
        const bool ok = Lee_Magellan(f, linea, error);
        Marca_Guardado();
        return ok;
    }
    TCabeceraLineas cabecera;
    // A failed waypoint line does not end the loop: the lines after it are still loaded, and the
    // final result turns false.
    bool fallo = false;
    TLoteBalizas lote(*this);
    const Fin_Lineas fin = Recorre_Lineas(f, linea, numero, monitor, cabecera, [&](const DString& l, int n) {
        switch (l.Caracter(0)) {
        case 'R':
            Lee_Linea_R(l);
            break;
        case 'z':
            // Returning false ends the loop as Parada. With solo_extension this happens at the
            // first extent line that reads, which Escribe_RTE puts ahead of the waypoints, so the
            // rectangle is known without reading them.
            return !(solo_extension && Lee_Linea_Extension(l, extension));
        case 'm':
        case 'W':
            if (auto b = Lee_Linea_Baliza(l, n, cabecera.datum, cabecera.sistema, this, fallo, error))
                lote.Anyade(std::move(b));
            break;
        case 'w':
            if (TBaliza* ultima = lote.Ultima()) ultima->Lee_Linea_Presentacion(l.c_str());
            break;
        case 'a':
            if (TBaliza* ultima = lote.Ultima()) ultima->Lee_Linea_Adjunto(l.c_str());
            break;
        case 'p':
            if (TBaliza* ultima = lote.Ultima()) Lee_Linea_P(l, cabecera, *ultima);
            break;
        default:
            break;
        }
        return true;
    });
    if (fin == Fin_Lineas::Cancelada) return false;
    if (fin == Fin_Lineas::Parada) {
        Marca_Guardado();
        return true;
    }
    // The loop below reaches each geometry through the route's waypoints, so the batch must be
    // emptied into the route first. There release() gives up the waypoint's ownership before the
    // line is attached again.
    lote.Vuelca();
    // Each geometry read is attached as any other: its first vertex at the leg's
    // start, the route's style, its extent and its length, so that distances read
    // back as they were saved.
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i) && Retorna_Baliza(i).polilinea_tramo)
            Asigna_Polilinea_Tramo(Retorna_Baliza(i).polilinea_tramo.release(), i);
    Marca_Guardado();
    return !fallo;
}

// The colour, line width and route number of an "R" line (its name is not read).
void TRuta::Lee_Linea_R(const DString& linea)
{
    // After the letter come colour, name, width and number. "R  255,Costa,3,12" sets colour 255,
    // width 3 and route number 12; a missing or empty field leaves the value the route already
    // had.
    Vector<DString> c;
    Resto_Linea(linea).Separa(",", c, -1, true);
    auto presente = [&](int k) { return c.Num() > k && !c.Elem(k).Es_Vacia(); };
    if (presente(0)) Color_Ruta = uint32_t(c.Elem(0).A_Entero());
    if (presente(2)) ancho_linea = Entero_Acotado(double(c.Elem(2).A_Entero()));
    if (presente(3)) num_ruta = Entero_Acotado(double(c.Elem(3).A_Entero()));
}

// A vertex of the leg geometry of the waypoint; a line that does not read is skipped.
void TRuta::Lee_Linea_P(const DString& linea, const TCabeceraLineas& cabecera, TBaliza& baliza)
{
    DString texto = Resto_Linea(linea);
    TPalabrasStr w(texto, " ", 6, false);
    TPuntoCoord c;
    // These tests come before the geometry is created, so a bad line leaves neither a vertex nor
    // an empty geometry on the waypoint.
    if (!c.Lee_Campos(w, 0, cabecera.sistema) || !std::isfinite(c.longitud) || !std::isfinite(c.latitud) ||
        !c.Es_Valido())
        return;
    c.Cambia_Datum(cabecera.datum, -1);
    if (!baliza.polilinea_tramo) baliza.polilinea_tramo = std::make_unique<TPolilineaCoords>(this);
    TPolilineaCoords& g = *baliza.polilinea_tramo;
    g.puntos.Nuevo() = c;
    // Every vertex gets its altitude (none without the word) so that they stay one per vertex.
    const double altitud = w.Num_Palabras() > 3 ? std::atof(w.Palabra(3)) : Sin_Altitud;
    g.Pon_Altitud(g.puntos.Num() - 1, Altitud_Leida(altitud));
}

bool TRuta::Graba_RTE(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    const TStringNomFitx anterior = fichero;
    // Escribe_RTE marks the route as saved inside the callback, before Graba_Fichero_Seguro has
    // returned. If the save then fails, these bits are put back so that a modified or new route
    // still counts as such.
    const uint8_t estado = Flags() & (Flag_Modificado | Flag_Nuevo);
    fichero = nombre;
    if (Graba_Fichero_Seguro(nombre, error, [&](TFicheroULX& f) { return Escribe_RTE(f, error, monitor); })) {
        fichero_origen.Vacia();
        return true;
    }
    // Nothing was saved: the route keeps its name and its marks.
    fichero = anterior;
    Pon_Flag(estado, true);
    return false;
}

// Writes the header, the R line and the extent, then each waypoint directly followed by the p
// lines of its leg. Lee_RTE depends on this order: p lines join the waypoint before them, and an
// extent-only read stops ahead of the first waypoint.
bool TRuta::Escribe_RTE(TFicheroULX& f, DString& error, TMonitorProc* monitor)
{
    f.Pon_Separador(0);
    const int sistema = Sistema_Guardar();
    Escribe_Lineas_Cabecera(f, sistema);
    f << "R  " << uint32_t(Color_Ruta) << "," << Sin_Comas(Nombre_Ruta()) << "," << int32_t(ancho_linea) << ","
      << int32_t(num_ruta) << "\r\n";
    TRectCoord r;
    if (Calcula_Extension(r)) Escribe_Linea_Extension(f, r);
    if (monitor) monitor->Pon_Total(Num_Balizas());
    DString p;
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++) {
        if (!Existe_Baliza(i)) continue;
        const TBaliza& b = Retorna_Baliza(i);
        b.Escribe_WPT(f, sistema, -1, true);
        if (const TPolilineaCoords* g = b.polilinea_tramo.get()) {
            for (int k = 0; k < g->puntos.Num(); k++) {
                const TPuntoCoord& c = g->puntos.Elem(k);
                p = "p  ";
                c.Escribe_Texto(p, " ", sistema);
                DString altitud;
                altitud.Formatea(" %f\r\n", g->Altitud(k));
                p << altitud;
                f << p;
            }
        }
        if (monitor) {
            monitor->Avanza(1);
            if (Cancelado(monitor)) return false;
        }
    }
    f << "\r\n\r\n";
    // Write errors are looked at once, after the last line and before the route is marked as
    // saved.
    if (f.Hay_Fallo()) {
        error = f.Error();
        return false;
    }
    Marca_Guardado();
    return true;
}

// --- OziExplorer and Magellan route files ---

namespace {

// The name of a route line "R,number,name,description,colour" names the route.
void Lee_Nombre_Ozi(const DString& linea, TRuta& ruta)
{
    // The line is cut with its letter included, so in "R,0,Costa,," the name is field 2. With
    // fewer than three fields the route stays unnamed.
    Vector<DString> c(6, 6);
    Corta_Linea(linea).Separa(",", c, 5, true);
    if (c.Num() < 3) return;
    DString nombre(c.Elem(2));
    nombre.Quita_Espacios();
    ruta.fichero = TStringNomFitx(nombre);
}

} // namespace

// Expects the header, the datum, two lines that are passed over, then R and W lines up to the
// first empty line. Each R line opens a route that the W lines after it fill.
bool TRuta::Lee_Ozi(TFicheroULX& f, const DString& primera, DString& error)
{
    if (primera != Cabecera_Ozi) {
        error = "Unknown OziExplorer route format";
        return false;
    }
    formato_ozi = 1;
    DString linea;
    f.Lee_Linea(linea);
    TItemXML::A_UTF8(linea);
    const int datum = Lista_Datums().Busca_Datum(linea.c_str());
    if (datum < 0) {
        error = IdiomaGPS.Texto(Texto_Datum_Desconocido);
        error << linea;
        return false;
    }
    f.Lee_Linea(linea);
    f.Lee_Linea(linea);
    VectorP<TRuta> leidas(10, 10, true);
    std::unique_ptr<TLoteBalizas> lote;
    auto nueva_ruta = [&] {
        // A batch is bound to one route, so the old one ends before the next route is made and a
        // new one is built on it.
        lote.reset();
        leidas.Inserta(new TRuta(nullptr));
        lote = std::make_unique<TLoteBalizas>(leidas.Elem(leidas.Num() - 1));
    };
    for (f.Lee_Linea(linea); !linea.Es_Vacia(); f.Lee_Linea(linea)) {
        TItemXML::A_UTF8(linea);
        if (linea.Caracter(0) == 'R') {
            nueva_ruta();
            Lee_Nombre_Ozi(linea, leidas.Elem(leidas.Num() - 1));
            continue;
        }
        if (linea.Caracter(0) != 'W') continue;
        Vector<DString> c(20, 20);
        Corta_Linea(linea).Separa(",", c, 100, true);
        // Fields up to index 6 are needed: "W,1,1,1,Faro,41.5,2.1" has seven and gives the name
        // Faro, latitude 41.5 and longitude 2.1. A shorter line is skipped and does not start a
        // route.
        if (c.Num() <= 6) continue;
        // A waypoint before any route line starts a route of its own.
        if (!lote) nueva_ruta();
        auto b = std::make_unique<TBaliza>(nullptr);
        b->nombre = c.Elem(4);
        // The file has latitude before longitude; the constructor takes longitude first.
        b->coord = TPuntoCoord(Float_Acotado(c.Elem(6).A_Double()), Float_Acotado(c.Elem(5).A_Double()));
        if (!b->Posicion_Finita() || !b->coord.Es_Valido()) continue;
        b->coord.Cambia_Datum(datum, -1);
        lote->Anyade(std::move(b));
    }
    lote.reset();
    return Toma_Rutas_Leidas(leidas, error);
}

// Route sentences refer to waypoints by name, so WPL sentences fill a temporary collection from
// which the RTE sentences build their routes. A sentence that cannot be read ends the whole read;
// sentences with other Ids are passed over.
bool TRuta::Lee_Magellan(TFicheroULX& f, const DString& primera, DString& error)
{
    TBalizas balizas(nullptr);
    VectorP<TRuta> leidas(10, 10, true);
    TLoteBalizas lote(balizas);
    DString linea(primera);
    for (int numero = 1; !linea.Es_Vacia(); numero = f.Lee_Linea(linea) + 1) {
        TItemXML::A_UTF8(linea);
        TComandaNMEA_Rx sentencia;
        DString e;
        if (!sentencia.Lee(linea.c_str(), e)) {
            Error_Linea(error, e, numero, Corta_Linea(linea));
            return false;
        }
        if (sentencia.Id == "PMGNWPL") {
            auto b = std::make_unique<TBaliza>(&balizas);
            if (!sentencia.Lee_WPL_Magellan(*b, e)) {
                Error_Linea(error, e, numero, Corta_Linea(linea));
                return false;
            }
            lote.Anyade(std::move(b));
        } else if (sentencia.Id == "PMGNRTE") {
            // The names of the route are searched in balizas, so waypoints still in the batch must
            // be moved there first.
            lote.Vuelca();
            auto r = std::make_unique<TRuta>(nullptr);
            // mensaje is the sentence's number within its route: numbers 1, 2, 1 give two routes,
            // the first with the waypoints of two sentences. A file that begins at 2 still gets a
            // route, as the list is empty.
            int total = 0, mensaje = 0;
            if (!sentencia.Lee_RTE_Magellan(*r, balizas, total, mensaje, true, e)) {
                Error_Linea(error, e, numero, Corta_Linea(linea));
                return false;
            }
            // The further messages of a route go on with its last route.
            if (mensaje == 1 || leidas.Num() == 0)
                leidas.Inserta(r.release());
            else
                leidas.Elem(leidas.Num() - 1).Copia_Balizas(*r);
        }
    }
    return Toma_Rutas_Leidas(leidas, error);
}

// The WPL sentences go before the route sentence because Lee_Magellan can only match names it has
// already read.
bool TRuta::Escribe_Magellan(const TRuta& ruta, const TStringNomFitx& nombre, DString& error)
{
    return Graba_Fichero_Seguro(nombre, error, [&](TFicheroULX& f) {
        f.Pon_Separador(0);
        f << Cabecera_Magellan;
        ruta.Escribe_Sentencias_WPL(f);
        TComandaNMEA sentencia;
        sentencia.Escribe_RTE_Magellan(ruta, 1, 1);
        DString texto;
        sentencia.Compone(texto);
        f << texto << Fin_Fichero_Magellan;
        return !f.Hay_Fallo();
    });
}

// --- GPX ---

bool TRuta::Lee_GPX(const TStringNomFitx& nombre, DString& error)
{
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("gpx");
    if (!Lee_Fichero_XML(estado, nombre.c_str(), raiz, error) || !Lee_Rutas_GPX(raiz, error)) return false;
    // Set after the read, so the file's name replaces one that Lee_Rte_GPX took from a name
    // element; that one remains only when reading from a stream.
    fichero = nombre;
    Marca_Guardado();
    return true;
}

bool TRuta::Lee_Rutas_GPX(TItemXML& raiz, DString& error)
{
    // Takes the first rte element and returns; of three routes in a file the other two are not
    // read.
    for (int i = raiz.Primero(); i < raiz.Num_Hijos(); i++)
        if (raiz.Hijo(i)->Nombre == "rte") return Lee_Rte_GPX(*raiz.Hijo(i), error);
    error = "There are no routes in this GPX file!";
    return false;
}

bool TRuta::Lee_Rte_GPX(TItemXML& rte, DString& error)
{
    if (fichero.Es_Vacia())
        for (int i = rte.Primero(); i < rte.Num_Hijos(); i++)
            if (rte.Hijo(i)->Nombre == "name") fichero = rte.Hijo(i)->Valor;
    return Lee_Elementos_GPX(rte, "rtept", error);
}

void TRuta::Escribe_Rte_GPX(TEscritorXML& xml) const
{
    xml.Abre("rte");
    xml.Elemento("name", Nombre_Ruta().Vista());
    Escribe_Elementos_GPX(xml, "rtept");
    xml.Cierra();
}

bool TRuta::Graba_GPX(DString& error)
{
    TRectCoord r;
    Calcula_Extension(r);
    return Graba_Fichero_GPX(
        fichero.c_str(), r, [&](TEscritorXML& xml) { Escribe_Rte_GPX(xml); }, error);
}

// --- IGC task declaration ---

bool TRuta::Escribe_Registros_C(TFicheroULX& f, const TTemps& fecha_vuelo) const
{
    // The identifier must fill exactly four characters, because what follows it is found by
    // position: "12" becomes "0012".
    DString id(id_tarea.Longitud() > 4 ? Sub_Texto_N(id_tarea, 0, 4) : id_tarea);
    while (id.Longitud() < 4) id = "0" + id;
    const TTempsUTC& d = fecha_declaracion;
    DString linea;
    // Declared on 5 March 2024 at 10:07:09 for a flight on 6 March 2024, with identifier 12 and 3
    // waypoints, this gives C050324100709060324001203. That is 25 characters, so the route name
    // starts at position 26, where Lee_Registro_C looks for it. The seconds lose their fraction.
    linea.Formatea("C%02d%02d%02d%02d%02d%02d%02d%02d%02d%s%02d", d.Dia, d.Mes, d.Anyo % 100, d.Hora, d.Minuto,
                   int(d.Segundos), fecha_vuelo.Dia, fecha_vuelo.Mes, fecha_vuelo.Anyo % 100, id.c_str(),
                   std::min(Num_Balizas(), Max_Cuenta_C));
    f << linea << fichero << "\r\n";
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++) {
        if (!Existe_Baliza(i)) continue;
        const TBaliza& b = Retorna_Baliza(i);
        // A copy, since Cambia_Datum works in place and the route's waypoint must not change.
        // Lee_Registro_C makes the opposite change, from 0 to -1.
        TPuntoCoord c = b.coord;
        c.Cambia_Datum(-1, 0);
        TPuntoGrados g;
        c.Get_Grados(g);
        linea = "C";
        g.Texto_Compacto(linea);
        f << linea << b.nombre << "\r\n";
    }
    return !f.Hay_Fallo();
}

// The first record clears the route and fills its declaration; each later one adds at most one
// waypoint at the end. The records must therefore come in file order, with primero true for the
// first. A null text is read as an empty line.
void TRuta::Lee_Registro_C(const char* texto, bool primero)
{
    DString l = Corta_Linea(DString(texto ? texto : ""));
    const std::string_view linea = l.Vista();
    if (primero) {
        Vacia();
        TTempsUTC& d = fecha_declaracion;
        d.Dia = Dos_Cifras(linea, 2);
        d.Mes = Dos_Cifras(linea, 4);
        const int anyo = Dos_Cifras(linea, 6);
        // Two digits stand for 1950 to 2049: 50 becomes 1950 and 24 becomes 2024.
        d.Anyo = anyo >= 50 ? 1900 + anyo : 2000 + anyo;
        d.Hora = Dos_Cifras(linea, 8);
        d.Minuto = Dos_Cifras(linea, 10);
        d.Segundos = float(Dos_Cifras(linea, 12));
        id_tarea = DString(std::string(Resto_Desde(linea, 20).substr(0, 4)).c_str());
        fichero = DString(std::string(Resto_Desde(linea, 26)).c_str());
    } else {
        TPuntoGrados g;
        if (g.Lee_Compacto(Resto_Desde(linea, 2)) && std::fabs(g.y) > Posicion_IGC_Nula &&
            std::fabs(g.x) > Posicion_IGC_Nula) {
            auto* b = new TBaliza(this);
            // The position takes 17 characters after the C, eight for latitude and nine for
            // longitude, so the name starts at 19.
            b->nombre = DString(std::string(Resto_Desde(linea, 19)).c_str());
            b->coord.Set_Grados(g);
            b->coord.Cambia_Datum(0, -1);
            Anyadir_Baliza(b, -1, false);
        }
    }
    Marca_Guardado();
}
