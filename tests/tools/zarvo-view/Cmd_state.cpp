// zarvo-view state: files opened into a viewer bound to no window, then commands run
// on it, and the state of the view printed.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Estado_visor.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace view_runner {

namespace {

// Opens the named files in a viewer, runs the listed commands on its selected element and prints
// the view; other subcommands call the same parsing, opening and printing functions. Lee_Opciones
// fills a TOpciones, Abre_Y_Ejecuta consumes it, and Imprime_Estado prints with the size it holds.
// Its comandas and con_texto are parallel: entry i of both describes the same command, so they
// must grow together.
constexpr int Tipo_Sesion = 19;

// "ID" or "ID=TEXT", comma-separated.
bool Lee_Comandas(const std::string& lista, TOpciones& o)
{
    // For "12,40=abc" the first pass takes "12" and moves inicio to 3; the second takes "40=abc"
    // and moves it to 10, past the size of 9, which ends the loop. The <= lets an empty item after
    // a trailing comma be checked as well.
    size_t inicio = 0;
    while (inicio <= lista.size()) {
        size_t fin = lista.find(',', inicio);
        if (fin == std::string::npos) fin = lista.size();
        const std::string item = lista.substr(inicio, fin - inicio);
        const size_t igual = item.find('=');
        double id = 0;
        // The range is checked on the double, before the cast to int. Only the first "="
        // separates, so the text may hold further ones, but not a comma.
        if (!runner::Lee_Numero(item.substr(0, igual), id) || id != std::floor(id) || id < 0 || id > 65535)
            return false;
        o.comandas.emplace_back(int(id), igual == std::string::npos ? "" : item.substr(igual + 1));
        // Keeps "40=" (an empty text) apart from "40" (no text), since both store an empty string
        // in comandas.
        o.con_texto.push_back(igual != std::string::npos);
        inicio = fin + 1;
    }
    return true;
}

} // namespace

bool Lee_Opciones(const runner::Args& args, TOpciones& o, std::string& error)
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
                // Both sides must lie in 16 to 8000; a fraction is cut by the cast, so 800.5
                // becomes 800.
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
    // Callers with a syntax of their own recognise this case by the "usage:" prefix, so the prefix
    // must stay.
    if (o.ficheros.empty()) error = std::string("usage: state ") + Uso_Estado;
    return !o.ficheros.empty();
}


void Imprime_Estado(TVisorSinVentana& visor, const TOpciones& o)
{
    runner::Imprime_Estado_Visor(visor, visor.Vista, o.ancho, o.alto);
}

void Abre_Y_Ejecuta(TVisorSinVentana& visor, const TOpciones& o, std::vector<std::string>& errores)
{
    for (const std::string& f : o.ficheros) {
        const size_t antes = visor.Mensajes.size();
        // A folder opens as a photo group.
        DString error_fotos;
        // Both ways of opening give null on failure, so one check below serves folders and files.
        const TElementoGPS* e = TStringNomFitx(f.c_str()).Existe_Directorio()
                                    ? visor.Abre_Fotos(f.c_str(), error_fotos)
                                    : visor.Abre_Archivo(TStringNomFitx(f.c_str()), false, nullptr, nullptr, nullptr);
        // For this kind a null element is not an error by itself: it counts as failed only if the
        // viewer also added a message while opening it.
        const bool sesion = Tipo_Elemento_Extension(f.c_str()) == Tipo_Sesion;
        const bool mensaje = visor.Mensajes.size() > antes;
        if (!e && (!sesion || mensaje))
            errores.push_back(mensaje ? visor.Mensajes.back().texto : "cannot open " + f);
    }
    // Commands start once every file has been tried, even if some failed. Seleccionado is read
    // anew for each command, so one that changes the selection affects the next. A command given
    // without text passes null, not "".
    for (size_t i = 0; i < o.comandas.size(); i++)
        visor.Ejecuta_Comanda_Elemento(o.comandas[i].first, visor.Seleccionado, 0,
                                       o.con_texto[i] ? o.comandas[i].second.c_str() : nullptr);
}

} // namespace view_runner

namespace {

using namespace view_runner;

int State(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    TOpciones o;
    if (!Lee_Opciones(resto, o, error)) return runner::Fail(error);
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    Abre_Y_Ejecuta(visor, o, errores);
    Imprime_Estado(visor, o);
    // Errors come after the state lines, so what did open is still shown, and the exit code is 1.
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command estado("state", Uso_Estado, State);

} // namespace
