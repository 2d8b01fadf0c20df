/*
 * Turns arguments into view options, applies them to a viewer and prints where the view stands and
 * what it holds. Lee_Opciones_Vista fills the options, Abre_Y_Ejecuta opens the files and then
 * runs the commands, and Imprime_Estado reads the viewer afterwards. The size in the options has
 * to be the one the viewer was made with, because the centre and corners are computed from it.
 * Acaba turns the collected errors into the exit code.
 */
#include "Estado_view.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdio>

namespace view_runner {

namespace {

constexpr int Tipo_Sesion = 19;

// "ID" or "ID=TEXT", comma-separated.
bool Lee_Comandas(const std::string& lista, TOpcionesVista& o)
{
    size_t inicio = 0;
    while (inicio <= lista.size()) {
        size_t fin = lista.find(',', inicio);
        if (fin == std::string::npos) fin = lista.size();
        const std::string item = lista.substr(inicio, fin - inicio);
        const size_t igual = item.find('=');
        double id = 0;
        // Rejects fractions, negatives and ids above 65535 while the value is still a double, so
        // the cast to int below is exact.
        if (!runner::Lee_Numero(item.substr(0, igual), id) || id != std::floor(id) || id < 0 || id > 65535)
            return false;
        o.comandas.emplace_back(int(id), igual == std::string::npos ? "" : item.substr(igual + 1));
        // Added together with comandas so that the same index serves both; true even for an empty
        // text, as in "40=".
        o.con_texto.push_back(igual != std::string::npos);
        inicio = fin + 1;
    }
    return true;
}

// A position of the view on WGS 84, "LON LAT" with 7 decimals; "none" when the pixel
// has no position.
std::string Posicion(IDC_ZarvoGPS& dc, double x, double y)
{
    // Two words stand in for a missing position, so each position always fills two fields of its
    // output line.
    TPuntoCoord c;
    if (!dc.Pixel_a_Coord(vector2D(x, y), c)) return "none none";
    c.Cambia_Datum(-1, 0);
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.7f %.7f", double(c.longitud), double(c.latitud));
    return texto;
}

// The waypoint files that hold waypoints or were read from a file (the empty file
// that stands ready for new waypoints does not count).
int Ficheros_Balizas(TVecBalizas& ficheros)
{
    int n = 0;
    // Existe comes first because an index in the range may hold no file. With one empty unnamed
    // file and one file of 3 waypoints the result is 1.
    for (int i = ficheros.Primero(); i < ficheros.Num(); i++)
        if (ficheros.Existe(i) && (ficheros.Balizas(i).Num_Balizas() > 0 || !ficheros.Balizas(i).fichero.Es_Vacia()))
            n++;
    return n;
}

} // namespace

// Returns true both when the option was taken and when it is absent; an empty valor marks the
// absence. Only the first occurrence is removed per call, so a repeated option needs repeated
// calls.
bool Saca_Opcion(runner::Args& args, const std::string& nombre, std::string& valor, std::string& error)
{
    valor.clear();
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] != nombre) continue;
        if (i + 1 >= args.size()) {
            error = nombre + " needs a value";
            return false;
        }
        valor = args[i + 1];
        // Removes the option and its value: "a --box 1x2 b" becomes "a b". Returning at once
        // avoids going on with an index that the erase has shifted.
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        return true;
    }
    return true;
}

// Options and files may come in any order. A later --size replaces the earlier one, while each
// --cmd adds to the list. On failure o may already be partly filled.
bool Lee_Opciones_Vista(const runner::Args& args, TOpcionesVista& o, const std::string& uso, std::string& error)
{
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        if (a == "--size" || a == "--cmd") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            const std::string& v = args[++i];
            double w = 0, h = 0;
            bool ok = true;
            if (a == "--size") {
                ok = runner::Lee_Par(v, 'x', w, h) && w >= 16 && h >= 16 && w <= 8000 && h <= 8000;
                o.ancho = int(w);
                o.alto = int(h);
            } else {
                ok = Lee_Comandas(v, o);
            }
            if (!ok) {
                error = "bad argument " + a + " " + v;
                return false;
            }
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a;
            return false;
        } else {
            o.ficheros.push_back(a);
        }
    }
    if (o.ficheros.empty()) error = "usage: " + uso;
    return !o.ficheros.empty();
}

std::vector<std::string> Abre_Y_Ejecuta(TVisorSinVentana& visor, const TOpcionesVista& o)
{
    std::vector<std::string> errores;
    for (const std::string& f : o.ficheros) {
        // Counted anew for each file, so a message from an earlier file is not blamed on this one.
        const size_t antes = visor.Mensajes.size();
        const TElementoGPS* e = visor.Abre_Archivo(TStringNomFitx(f.c_str()), false, nullptr, nullptr, nullptr);
        const bool sesion = Tipo_Elemento_Extension(f.c_str()) == Tipo_Sesion;
        const bool mensaje = visor.Mensajes.size() > antes;
        // A session file may give no element and still have opened; it fails only if a message was
        // added. Other kinds fail on null alone, with a fallback text when the viewer said
        // nothing.
        if (!e && (!sesion || mensaje))
            errores.push_back(mensaje ? visor.Mensajes.back().texto : "cannot open " + f);
    }
    for (size_t i = 0; i < o.comandas.size(); i++)
        visor.Ejecuta_Comanda_Elemento(o.comandas[i].first, visor.Seleccionado, 0,
                                       o.con_texto[i] ? o.comandas[i].second.c_str() : nullptr);
    return errores;
}

void Imprime_Estado(TVisorSinVentana& visor, const TOpcionesVista& o)
{
    IDC_ZarvoGPS& dc = visor.Vista;
    const TProyeccion* p = dc.Retorna_Proyeccion();
    DString proyeccion;
    // A missing projection and one that writes no text both end as "none".
    if (p) p->Escribe_Texto(proyeccion);
    if (proyeccion.Es_Vacia()) proyeccion = "none";
    std::printf("proj %s\n", proyeccion.c_str());
    // Dividing by 2.0 keeps the half pixel of odd sizes: 801 gives 400.5, 800 gives 400.
    std::printf("center %s\n", Posicion(dc, o.ancho / 2.0, o.alto / 2.0).c_str());
    std::printf("mpp %.6g\n", dc.Retorna_Metros_Pixel());
    // rotacion_usuario is in radians and is printed in degrees, so a quarter turn shows as 90.
    std::printf("rotation %.6g\n", dc.rotacion_usuario * 180 / M_PI);
    std::printf("zooms %d\n", visor.Zooms_Previos.Num());
    std::printf("corners %s %s\n", Posicion(dc, 0, 0).c_str(), Posicion(dc, o.ancho, o.alto).c_str());
    // Waypoint files are counted by Ficheros_Balizas rather than by Num, which would include the
    // empty file kept ready.
    std::printf("sets charts=%d tracks=%d waypoints=%d routes=%d\n", visor.Cjto_Charts->Num(), visor.Vuelos.Num_Hijos(),
                Ficheros_Balizas(visor.Balizas), visor.Rutas.Num());
    std::printf("title %s\n", visor.Titulo_Datos.c_str());
}

int Acaba(const std::vector<std::string>& errores)
{
    // The result of Fail is ignored here so that every error is reported before returning 1.
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

} // namespace view_runner
