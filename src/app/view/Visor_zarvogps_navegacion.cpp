// Navigation of the followed mobile from the viewer: straight or along roads to a
// waypoint, to a position under a name, and the automation interface's go-to
// request.

#include "app/view/Navegacion_flota.h"

#include "app/view/Datos_zarvogps.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Nombres_descarga.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "app/view/Visor_zarvogps_comun.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "base/Nom_fitx.h"
#include "base/Procesos_lentos.h"
#include "base/Temps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Thread_block_elem.h"
#include "drawing/Idc_coord.h"
#include "drawing/Idc_zarvogps.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Takes the followed mobile to a target given as a waypoint, a named position, an address or a
// numbered order with text. These requests converge on Moving_Map_Goto_Waypoint, which sets a
// plain target or builds a TRuta by road search, with a two-point route as the fallback. The
// finished route passes to the viewer's Rutas, while the TNavegacionFlota behind the viewer's
// Flota only gets a pointer to it, so following has to stop before a route is closed.
// Navegacion_OnRoad serves a route under way: it requests a new search, takes in its result or
// computes the manoeuvres ahead.
constexpr int Campos_Ir_A = 5; // longitude, latitude, two unused fields, name
constexpr int Maximo_Direcciones = 10;
constexpr int Linea_Sin_Mapa_Carreteras = 105;
constexpr int Linea_Calculando_Ruta = 128;
constexpr int Mascara_Mapas_Carreteras = 1;
constexpr int Campo_Ancho_Linea = 1205;
constexpr int Ancho_Ruta_Navegacion = 5;

// The road search as a slow task: the chart set fills the route.
struct TBusquedaRuta {
    // The viewer and the route are borrowed pointers. Calcula_Ruta_Corta keeps this struct on its
    // stack for the length of the slow task, so nothing may hold on to it afterwards.
    TVisor_ZarvoGPS* visor;
    TPuntoCoord inicio, fin;
    double rumbo;
    TRuta* ruta;
};

// The slow task hands its data over as an untyped pointer, so the cast holds only while the caller
// passes a TBusquedaRuta, as Calcula_Ruta_Corta does.
bool Busca_Ruta(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& b = *static_cast<TBusquedaRuta*>(datos);
    return b.visor->Cjto_Charts->Calcula_Ruta(b.inicio, b.rumbo, b.fin, *b.ruta, monitor, error);
}

void Prepara_Ruta(TRuta& ruta)
{
    // The same route object can be prepared up to three times: for the search, for the second
    // search on the debug map and for the straight fallback. Emptying it keeps points of a failed
    // attempt out of the next one.
    ruta.Vacia();
    ruta.Asigna_Val_Campo_Texto(Campo_Ancho_Linea, "", Ancho_Ruta_Navegacion);
    ruta.Asigna_Color(uint32_t(ConfigGPS->Color_Routing.Valor()));
}

// The waypoint gets its container as parent and is handed over to it; nothing here deletes it. The
// returned pointer is for setting further fields, as Guarda_Extremos does with the radius.
TBaliza* Nueva_Baliza(TBalizasBase& balizas, const TPuntoCoord& c, const char* nombre)
{
    auto* b = new TBaliza(&balizas);
    b->coord = c;
    b->nombre = nombre;
    balizas.Anyadir_Baliza(b, -1, false);
    return b;
}

// The waypoints "start" (radius 1000) and "end" of a failed search into the file.
void Guarda_Extremos(const TPuntoCoord& inicio, const TPuntoCoord& fin, const TStringNomFitx& fichero)
{
    TBalizas balizas(nullptr);
    Nueva_Baliza(balizas, inicio, "start")->radio = 1000;
    Nueva_Baliza(balizas, fin, "end");
    // The error text stays local: the file is a side record, and whether it could be written does
    // not reach the caller.
    DString error;
    balizas.Guarda_Como(fichero, error, nullptr);
}

TStringNomFitx Carpeta_Debug()
{
    TStringNomFitx carpeta;
    carpeta.Pon_Dir_Nombre(Retorna_Directorio_Usuario().c_str(), "debug");
    return carpeta;
}

// A failed search leaves a numbered folder "DebugN" (N from the setting ShortRuteKo)
// in the settings folder's "debug" folder, when that exists: a text file named after
// the error, and a copy of the "debugmap.MPV" kept there, opened as a chart and
// searched again; when that search fails too the map is saved and the end points
// are written to "wptsdebug.wpt". True when the second search found the route.
bool Diagnostica_Ruta(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin,
                      TRuta& ruta, const DString& error)
{
    const TStringNomFitx debug = Carpeta_Debug();
    // The existence of the folder is the switch for the whole diagnosis. Without it the route and
    // the counter stay untouched.
    if (!debug.Existe_Directorio()) return false;
    const int n = ConfigGPS->ShortRuteKo.Valor();
    // The counter moves on before the folder is made, so a number is used up even when a later
    // step fails: 7 gives "Debug7" and the next failure takes 8.
    ConfigGPS->ShortRuteKo = n + 1;
    DString nombre;
    nombre.Formatea("Debug%d", n);
    std::error_code ec;
    const std::filesystem::path carpeta = std::filesystem::path(debug.Ruta_Sistema().c_str()) / nombre.c_str();
    // create_directory also returns false for a folder that already exists, so an earlier record
    // of the same number is not written into.
    if (!std::filesystem::create_directory(carpeta, ec)) return false;
    DString texto = error;
    texto.Reemplaza_Caracter(':', '_');
    DString fichero_texto = texto;
    fichero_texto << ".txt";
    // Only the file name loses these characters; the text inside the file keeps them. "No road:
    // a/b" is written as "No road_ a/b" into a file whose name is built from "No road_ a_b.txt".
    // Replacing the slashes keeps the name from being split into folders.
    for (char c : {',', '!', '/', '\\'}) fichero_texto.Reemplaza_Caracter(c, '_');
    const DString desnudo = Nombre_Desnudo(fichero_texto.c_str());
    if (!desnudo.Es_Vacia()) std::ofstream(carpeta / desnudo.c_str()) << texto.c_str();
    const std::filesystem::path copia = carpeta / "debugmap.mpv";
    // The search runs on a copy because the map may be saved back to its own path further down,
    // which would otherwise overwrite the kept "debugmap.MPV".
    if (!std::filesystem::copy_file(std::filesystem::path(debug.Ruta_Sistema().c_str()) / "debugmap.MPV", copia, ec))
        return false;
    TStringNomFitx mapa(copia.c_str());
    TInterfazMapa* chart = v.Abre_Mapa(mapa, 1, false, nullptr);
    if (!chart) return false;
    DString error2;
    Prepara_Ruta(ruta);
    // Success here counts as success of the whole search: Calcula_Ruta_Corta passes it on and the
    // route found on the copy is the one followed.
    if (chart->Calcula_Ruta_Propia(inicio, rumbo, fin, ruta, error2)) return true;
    if (TElementoGPS* vectorial = chart->Retorna_Mapa_Vectorial()) vectorial->Guarda_Como(mapa, error2, nullptr);
    Guarda_Extremos(inicio, fin, TStringNomFitx((carpeta / "wptsdebug.wpt").c_str()));
    return false;
}

// The road route from start to end behind a wait window; a failure is shown and
// diagnosed.
bool Calcula_Ruta_Corta(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin,
                        TRuta& ruta)
{
    Prepara_Ruta(ruta);
    // The struct points at the caller's route, so the task writes its result straight into it and
    // nothing has to be copied back.
    TBusquedaRuta busqueda{v.Visor, inicio, fin, rumbo, &ruta};
    DString error;
    const char* titulo = IdiomaMovingmap.Texto(Linea_Calculando_Ruta);
    if (Ejecuta_Proceso_Lento(Busca_Ruta, &busqueda, error, titulo, titulo, false, true, false)) return true;
    Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error);
    // The message comes first and the diagnosis decides the result, so true can still be returned
    // after an error was shown.
    return Diagnostica_Ruta(v, inicio, rumbo, fin, ruta, error);
}

// A straight route of two waypoints, from the start (the end again without one).
bool Ruta_Directa(const TPuntoCoord& inicio, const TPuntoCoord& fin, TRuta& ruta)
{
    // Only the end is required. The test comes before the route is prepared, so a refusal leaves
    // the route as it was.
    if (!fin.Grados_Validos()) return false;
    Prepara_Ruta(ruta);
    Nueva_Baliza(ruta, inicio.Grados_Validos() ? inicio : fin, "");
    Nueva_Baliza(ruta, fin, "");
    return true;
}

// Whether the waypoint is a route's.
bool Es_Baliza_Ruta(const TBaliza& baliza)
{
    // Retorna_Padre is not const, hence the cast; the waypoint is not changed. One without a
    // parent counts as not belonging to a route.
    const TElementoGPS* padre = const_cast<TBaliza&>(baliza).Retorna_Padre();
    return padre && dynamic_cast<const TRuta*>(padre);
}

} // namespace

namespace {

// The route becomes the document's navigation route, which the followed mobile
// follows on roads; the old navigation routes go.
void Sigue_Ruta_Navegacion(TVisor_ZarvoGPS_Comun& v, std::unique_ptr<TRuta> ruta)
{
    TVisor_ZarvoGPS& d = *v.Visor;
    // This has to come before the new route is added: it closes the routes that carry the
    // navigation name, and the new one is about to get that name.
    Para_Navegacion(v);
    // The name is the mark by which the next Para_Navegacion finds this route, also when it is a
    // straight one without road data.
    ruta->fichero = TStringNomFitx(d.Rutas.nombre_navegacion.c_str());
    ruta->Recalcula_Extension();
    // The plain pointer is taken before release() hands the route to Rutas; the follower and the
    // view update need it afterwards.
    TRuta* r = ruta.get();
    d.Rutas.Anyadir_Ruta(ruta.release(), -1);
    if (TNavegacionFlota* n = Navegacion_Flota(v)) n->Sigue_Ruta(r, true);
    d.Actualiza_Vista(0, r);
    v.Repinta(nullptr);
}

} // namespace

void Guarda_Debug_Camino(const TPuntoCoord& inicio, const TPuntoCoord& fin, const DString& mensaje)
{
    const TStringNomFitx carpeta = Carpeta_Debug();
    if (!carpeta.Existe_Directorio()) return;
    TTempsUTC ahora;
    ahora.Ahora();
    DString nombre;
    ahora.Fecha_Hora_A_Texto(nombre);
    // The time leads the name and the error follows, which keeps records of the same error apart.
    // Colons, from the time or the message, are replaced because Windows does not accept them in
    // file names.
    nombre << " " << mensaje << ".wpt";
    nombre.Reemplaza_Caracter(':', '_');
    TStringNomFitx fichero;
    fichero.Pon_Dir_Nombre(carpeta.c_str(), Nombre_Desnudo(nombre.c_str()).c_str());
    Guarda_Extremos(inicio, fin, fichero);
}

void Navegacion_OnRoad(TVisor_ZarvoGPS_Comun& v)
{
    TNavegacionFlota* n = Navegacion_Flota(v);
    // A follower also proves that v.Visor is set, as Navegacion_Flota returns null without it, so
    // the dereference below needs no test of its own.
    if (!n) return;
    TVisor_ZarvoGPS& d = *v.Visor;
    double tramo = -1;
    // The cast gives null when nothing is followed or when what is followed is not a TRuta; the
    // request, the collection and the manoeuvres are then all skipped.
    auto* seguida = dynamic_cast<TRuta*>(n->Ruta_Seguida(tramo));
    bool hecho = false;
    // Away from its road route for long enough: the route is searched again in the
    // background, from the mobile to its end; a failed search keeps the old route and
    // leaves its end points for diagnosis.
    if (n->Pide_Recalculo(ConfigGPS->Time_To_Recalc_OnRoad.Valor())) {
        // Set even if no search can be requested below, so a call made off the route does not go
        // on to compute manoeuvres for it.
        hecho = true;
        if (!d.Recalculo_Ruta) {
            TVisor_ZarvoGPS* visor = &d;
            // Created at the first need and kept for later searches. The search function captures
            // a plain pointer to the viewer that owns this object, so the object must not outlive
            // the viewer.
            d.Recalculo_Ruta.reset(Crea_Recalculo_Ruta(
                [visor](const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                        TMonitorProc* monitor, DString& error) {
                    return visor->Cjto_Charts->Calcula_Ruta(inicio, rumbo, fin, ruta, monitor, error);
                },
                [](const TPuntoCoord& inicio, const TPuntoCoord& fin, const DString& error) {
                    Guarda_Debug_Camino(inicio, fin, error);
                }));
        }
        TPuntoCoord inicio;
        double rumbo = -1;
        if (d.Recalculo_Ruta && seguida && n->Inicio_Ruta(inicio, rumbo))
            d.Recalculo_Ruta->Pide_Recalculo(seguida, inicio, rumbo);
    }
    // A finished search's route goes into the followed one, which is followed again
    // from its start.
    TRuta* nueva = nullptr;
    if (d.Recalculo_Ruta && seguida) {
        // The hold covers taking the result into the route and renewing its extension. Its block
        // ends before the follower and the view are told, so they do not run under it.
        TThreadBlockElem hold(seguida, true);
        if ((nueva = d.Recalculo_Ruta->Recoge_Resultado())) nueva->Recalcula_Extension();
    }
    if (nueva) {
        n->Sigue_Ruta(nullptr, false);
        n->Sigue_Ruta(nueva, true);
        d.Actualiza_Vista(0, nueva);
        v.Repinta(nullptr);
        // The stretch in tramo was read before the route changed and no longer fits it, so the
        // manoeuvres wait for the next call.
        return;
    }
    // On the route: the manoeuvres ahead are computed in batches as it goes.
    if (hecho || !seguida || n->Estado_Navegacion() != TNavegacionFlota::Por_Carretera) return;
    TThreadBlockElem hold(seguida, true);
    // The fractional stretch is cut to its index, 3.7 to 3, and the initial -1 becomes 0, so the
    // batch starts at the first stretch.
    Calcula_Lote_Maniobras_Ruta(*seguida, std::max(0, int(tramo)));
}

// Builds a waypoint at the mobile's position without adding it to the set: the caller owns it and
// decides. The set is returned through balizas even when the result is null.
std::unique_ptr<TBaliza> Marca_Movil(TVisor_ZarvoGPS& d, TBalizas*& balizas)
{
    TNavegacionFlota* n = Navegacion_Flota(d);
    balizas = d.Balizas_Activas();
    TPuntoCoord posicion;
    double rumbo = 0;
    // The order of the tests matters: n comes from a cast of d.Flota, so a valid n guarantees the
    // fleet that is used after it.
    if (!n || !balizas || !d.Flota->Tiempo_Real_Activo() || !n->Inicio_Ruta(posicion, rumbo)) return nullptr;
    auto baliza = std::make_unique<TBaliza>(balizas);
    baliza->coord = posicion;
    balizas->Nombre_Baliza_Defecto(*baliza, nullptr);
    return baliza;
}

void Para_Navegacion(TVisor_ZarvoGPS_Comun& v)
{
    // The follower lets go first; otherwise it would still hold a route that the loop closes.
    if (TNavegacionFlota* n = Navegacion_Flota(v)) n->Sigue_Ruta(nullptr, false);
    TVisor_ZarvoGPS& d = *v.Visor;
    // Counting down keeps the indexes still to be visited valid when a closed route leaves the
    // list.
    for (int i = d.Rutas.Num() - 1; i >= d.Rutas.Primero(); i--) {
        if (!d.Rutas.Existe(i)) continue;
        TRuta& r = d.Rutas.Ruta(i);
        // Two marks are needed: road data catches road routes under whatever name, and the name,
        // compared without case, catches the straight routes of Ruta_Directa.
        if (r.Tiene_Ruta_Carretera() || r.fichero.Nombre().Compara_Sin_Mayusculas(d.Rutas.nombre_navegacion.c_str()) == 0) d.Cierra_Elemento(&r);
    }
    v.Repinta(&Modo_Repintado_Total);
}

bool Asegura_Mapa_Carreteras(TVisor_ZarvoGPS_Comun& v, bool informa)
{
    TVisor_ZarvoGPS& d = *v.Visor;
    if (d.Cjto_Charts->Hay_Red_Carreteras()) return true;
    TPuntoCoord c;
    double rumbo = -1, escala = 0;
    TNavegacionFlota* n = Navegacion_Flota(v);
    // The mobile's position decides which map is looked for; without a follower or a position the
    // centre of the view stands in.
    if (!n || !n->Inicio_Ruta(c, rumbo)) v.IDC_Vista->Retorna_Centro(c, escala);
    bool hay = false;
    TStringNomFitx fichero;
    // Opening a map is not enough: the road network is asked for again afterwards, as the map
    // opened may bring none.
    if (c.Es_Valido() && d.Indice_Mapas && d.Indice_Mapas->Mapa_Resolucion(c, -1, 1, Mascara_Mapas_Carreteras, fichero))
        hay = v.Abre_Mapa(fichero, 2, false, nullptr) && d.Cjto_Charts->Hay_Red_Carreteras();
    if (!hay && informa) Mensaje_Estilo(IdiomaMovingmap.Texto(Linea_Sin_Mapa_Carreteras), IdiomaGPS.Texto(1), Estilo_Error);
    return hay;
}

TNavegacionFlota* Navegacion_Flota(TVisor_ZarvoGPS& d)
{
    // Null when there is no fleet or when it is of another type; callers treat that as no
    // navigation available.
    return dynamic_cast<TNavegacionFlota*>(d.Flota.get());
}

TNavegacionFlota* Navegacion_Flota(TVisor_ZarvoGPS_Comun& v)
{
    return v.Visor ? Navegacion_Flota(*v.Visor) : nullptr;
}

void Navega_a_Baliza(TVisor_ZarvoGPS_Comun& v, const TBaliza& baliza)
{
    if (TNavegacionFlota* n = Navegacion_Flota(v)) n->Pon_Destino(baliza);
}

void Moving_Map_Goto_Waypoint(TVisor_ZarvoGPS_Comun& v, const TBaliza& baliza)
{
    try {
        if (!v.Visor || !v.Visor->Flota || v.Visor->Flota->Num_Moviles() == 0) return;
        if (!baliza.coord.Grados_Validos()) {
            Mensaje_Estilo("Wrong Coordinates!", IdiomaGPS.Texto(1), Estilo_Error);
            return;
        }
        TNavegacionFlota* n = Navegacion_Flota(v);
        // The road map test stands last because it can open a map file, which should not happen
        // for a target that is going to be followed straight anyway.
        if (!n || Es_Baliza_Ruta(baliza) || ConfigGPS->XX_OffRoadOnRoadMode.Valor() != 1 ||
            !Asegura_Mapa_Carreteras(v, false)) {
            Navega_a_Baliza(v, baliza);
            v.Repinta(nullptr);
            return;
        }
        // Copies are taken because the reference may point into the history, as it does from
        // Navega_a_Coordenada, and both the closing of routes and the new history entry come
        // before the last use.
        const TPuntoCoord fin = baliza.coord;
        const DString nombre = baliza.nombre;
        Para_Navegacion(v);
        TVisor_ZarvoGPS& d = *v.Visor;
        auto ruta = std::make_unique<TRuta>(&d.Rutas);
        TPuntoCoord inicio;
        double rumbo = -1;
        const bool con_inicio = n->Inicio_Ruta(inicio, rumbo);
        // Without a start the road search is skipped and the straight route takes over. The same
        // happens when the search fails, and Ruta_Directa then empties what the search left.
        if (!(con_inicio && Calcula_Ruta_Corta(v, inicio, rumbo, fin, *ruta)) && !Ruta_Directa(inicio, fin, *ruta)) {
            n->Anyade_Historico(fin, nombre.c_str());
            if (TBaliza* b = n->Ultimo_Historico()) Navega_a_Baliza(v, *b);
            return;
        }
        Sigue_Ruta_Navegacion(v, std::move(ruta));
        n->Anyade_Historico(fin, nombre.c_str());
    } catch (...) {
        Registra_Linea("Undef. Exception: TVisor_ZarvoGPS_Comun::Moving_Map_Goto_Waypoint");
        throw;
    }
}

void Navega_a_Coordenada(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& posicion, const char* nombre)
{
    TNavegacionFlota* n = Navegacion_Flota(v);
    if (!n) return;
    // Moving_Map_Goto_Waypoint needs a waypoint, not a bare position; the new history entry
    // supplies one with its name.
    n->Anyade_Historico(posicion, nombre);
    if (const TBaliza* b = n->Ultimo_Historico()) Moving_Map_Goto_Waypoint(v, *b);
}

double Max_Pixels_Metro(TVisor_ZarvoGPS& v)
{
    double maximo = 0;
    if (TInterfazCjtoCharts* charts = v.Cjto_Charts.get())
        for (int i = 0; i < charts->Num(); i++)
            if (TInterfazMapa* chart = charts->Chart(i)) maximo = std::max(maximo, chart->Retorna_Pixels_Metro());
    // With charts at 0.2 and 0.5 pixels per metre the result is 0.5, the most detailed scale. The
    // 1.0 keeps the result positive when there is no chart or none reports a scale.
    return maximo > 0 ? maximo : 1.0;
}

bool Resuelve_Direccion(TVisor_ZarvoGPS_Comun& v, TGeoCode& direccion)
{
    const bool tenia = direccion.position.Grados_Validos();
    if (!v.Visor) return tenia;
    VectorP<TGeoCode> resultados(Maximo_Direcciones, Maximo_Direcciones, true);
    DString mensaje;
    const bool encontrada = v.Visor->Geocode_a_Coords(direccion, resultados, Maximo_Direcciones, mensaje);
    if (encontrada && resultados.Num() > 0) direccion = resultados.Elem(resultados.Primero());
    // An address that came with a valid position still counts as resolved when the search finds
    // nothing, and keeps that position. As true can also come without a result in the list,
    // callers check the position again.
    return encontrada || tenia;
}

bool Navega_a_Direccion(TVisor_ZarvoGPS_Comun& v, const TGeoCode& direccion)
{
    // Moving_Map_Goto_Waypoint looks for a road route only in mode 1. The setting stays changed
    // after the call, even if the address is not found.
    ConfigGPS->XX_OffRoadOnRoadMode = 1;
    TGeoCode resuelta = direccion;
    Resuelve_Direccion(v, resuelta);
    if (!resuelta.position.Grados_Validos()) return false;
    DString nombre;
    resuelta.Texto(nombre);
    Navega_a_Coordenada(v, resuelta.position, nombre.c_str());
    // True says that a position was handed on, not that a road route to it was found.
    return true;
}

bool Orden_Navegacion(TVisor_ZarvoGPS_Comun& v, int codigo, const DString& texto)
{
    if (codigo == Orden_Navega_Direccion || codigo == Orden_Muestra_Direccion) {
        if (!Asegura_Mapa_Carreteras(v, false)) return false;
        TGeoCode direccion;
        direccion.Lee_Texto(texto.c_str());
        if (codigo == Orden_Navega_Direccion) return Navega_a_Direccion(v, direccion);
        if (!Resuelve_Direccion(v, direccion) || !direccion.position.Grados_Validos()) return false;
        v.IDC_Vista->Centra_Coord_Escala(direccion.position, Max_Pixels_Metro(*v.Visor));
        v.Repinta(&Modo_Repintado_Total);
        return true;
    }
    // Other codes, and go-to texts that cannot be used, are answered with true and ignored; false
    // is kept for address orders that fail.
    if (codigo != 17) return true;
    Vector<DString> campos(10, 10);
    texto.Separa(",", campos, -1, true);
    const int p = campos.Primero();
    // "-3.7,40.4,0,0,Home" has the five fields: longitude -3.7, latitude 40.4 and the name from
    // the fifth. Fewer fields would make the reads below run past the end.
    if (campos.Num() - p < Campos_Ir_A) return true;
    char* fin_lon = nullptr;
    char* fin_lat = nullptr;
    // strtod leaves the end pointer at the start of the text when it reads no number, which is
    // what the test below compares. It stops at the first character that does not fit, so "12abc"
    // counts as 12.
    const double lon = std::strtod(campos.Elem(p).c_str(), &fin_lon);
    const double lat = std::strtod(campos.Elem(p + 1).c_str(), &fin_lat);
    // A field that is no number is no position.
    if (fin_lon == campos.Elem(p).c_str() || fin_lat == campos.Elem(p + 1).c_str()) return true;
    TPuntoCoord c(static_cast<float>(lon), static_cast<float>(lat));
    if (!c.Grados_Validos()) return true;
    c.Cambia_Datum(0, -1);
    Navega_a_Coordenada(v, c, campos.Elem(p + 4).c_str());
    return true;
}
