// zarvo-view track-cmd ID [--answer TEXT]... [--choice N] TRACK OUTDIR: opens TRACK
// (a track or a route file), runs command ID on its element through the viewer's
// chain and writes every track, route and waypoint file of the document to OUTDIR
// as GPX (track-N.gpx, route-N.gpx, waypoints-N.gpx in the document's order),
// printing "track NAME POINTS", "route NAME POINTS" or "waypoints NAME COUNT" for
// each. The answers go in order to the text prompts and the Yes/No questions
// ("yes" or "no"); --choice answers the radio-button question. The message boxes
// are written to standard error.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Dialogos_track_sin_ventana.h"
#include "../../common/Visor_sin_ventana.h"
#include "app/view/Pregunta_texto.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <deque>
#include <string>

namespace {

constexpr const char* Uso = "ID [--answer TEXT]... [--choice N] [--set SECTION/KEY=VALUE]... TRACK OUTDIR";

std::deque<std::string> respuestas;

bool Responde_Texto(void*, const char*, const char*, DString& respuesta)
{
    if (respuestas.empty()) return false;
    respuesta = respuestas.front().c_str();
    respuestas.pop_front();
    return true;
}

int Responde_Mensaje(void*, const char* texto, const char*, int estilo, int)
{
    std::fprintf(stderr, "message %s\n", texto ? texto : "");
    if ((estilo & 0xF) == 0) return 1;
    if (respuestas.empty()) return 7;
    const bool si = respuestas.front() == "yes";
    respuestas.pop_front();
    return si ? 6 : 7;
}

bool Guarda(TElementoGPS& e, const std::string& carpeta, const char* tipo, int n, int cuenta, std::string& error)
{
    const DString nombre = e.fichero.Nombre_Sin_Ext();
    std::string salida = carpeta + "/" + tipo + "-" + std::to_string(n) + ".gpx";
    DString texto;
    if (!e.Guarda_Como(TStringNomFitx(salida.c_str()), texto, nullptr)) {
        error = salida + ": " + texto.Std();
        return false;
    }
    std::printf("%s %s %d\n", tipo, nombre.c_str(), cuenta);
    return true;
}

bool Guarda_Documento(TVisorSinVentana& v, const std::string& carpeta, std::string& error)
{
    for (int i = 0; i < v.Vuelos.Vuelos.Num(); i++) {
        TVolGPS& t = v.Vuelos.Vuelo(i);
        if (!Guarda(t, carpeta, "track", i + 1, t.Num(), error)) return false;
    }
    int n = 0;
    for (int i = v.Rutas.Primero(); v.Rutas.Existe(i); i++) {
        TRuta& r = v.Rutas.Ruta(i);
        if (!Guarda(r, carpeta, "route", ++n, r.Num_Balizas(), error)) return false;
    }
    n = 0;
    for (int i = v.Balizas.Primero(); v.Balizas.Existe(i); i++) {
        TBalizas& b = v.Balizas.Balizas(i);
        if (!Guarda(b, carpeta, "waypoints", ++n, b.Num_Balizas(), error)) return false;
    }
    return true;
}

int Track_Cmd(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error, eleccion;
    if (!view_runner::Prepara(resto, error) || !runner::Saca_Opcion(resto, "--choice", eleccion, error))
        return runner::Fail(error);
    respuestas.clear();
    for (std::string r; runner::Saca_Opcion(resto, "--answer", r, error) && !r.empty();) respuestas.push_back(r);
    if (!error.empty()) return runner::Fail(error);
    if (resto.size() != 3) return runner::Fail(std::string("usage: track-cmd ") + Uso);
    const int id = std::atoi(resto[0].c_str());
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();

    TVisorSinVentana visor;
    visor.Callback_Mensaje = Responde_Mensaje;
    Instala_Pregunta_Texto(Responde_Texto, nullptr);
    TDialogosTrackSinVentana dialogos;
    if (!eleccion.empty()) dialogos.Elecciones.push_back(std::atoi(eleccion.c_str()));

    view_runner::TOpciones o;
    o.ficheros = {resto[1]};
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    TElementoGPS* elemento = nullptr;
    if (visor.Vuelos.Hay_Vuelos())
        elemento = &visor.Vuelos.Vuelo(0);
    else if (visor.Rutas.Existe(visor.Rutas.Primero()))
        elemento = &visor.Rutas.Ruta(visor.Rutas.Primero());
    if (elemento) visor.Ejecuta_Comanda_Elemento(id, elemento, 0, nullptr);
    Instala_Pregunta_Texto(nullptr, nullptr);
    if (!elemento) errores.push_back("no track or route in " + resto[1]);
    if (errores.empty() && !Guarda_Documento(visor, resto[2], error)) errores.push_back(error);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command track_cmd("track-cmd", Uso, Track_Cmd);

} // namespace
