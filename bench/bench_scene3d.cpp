// The 3-D scene on llvmpipe at 1920 x 1080 over the analytic terrain (the single-grid
// model): one frame with a 200 000-point track (its altitude line and ground
// shadow) and 500 waypoints; the track's conversion into its 3-D lines; the pick
// of the nearest object to a pixel. The peak memory of the process is "peak_MB".
#include "../tests/common/Documento_sin_vista.h"
#include "../tests/view3d/Visor_sin_ventana_3d.h"
#include "Entorno_bench.h"
#include "Terreno_analitico_bench.h"
#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Rect4_ig.h"
#include "platform/gl/Contexto_gl.h"
#include "terrain/Relieves.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"
#include "view3d/Lista_objetos_z.h"

#include <GL/gl.h>
#include <QGuiApplication>

#include <cmath>
#include <memory>

namespace {

// Times a whole frame, the conversion of the track into 3-D lines and a pick under one pixel, on
// one scene that lives as long as the process. The first call of Escena prepares the platform,
// configuration and terrain, then Abre fills a document with the relief, a spiral track and the
// waypoints, and starts the viewer on an off-screen context. Later calls return the same scene, so
// what a benchmark changes in it is seen by the next. The pick paints its own frame first and so
// does not need the frame benchmark to have run.
constexpr int Puntos_Track = 200000;
constexpr int Num_Balizas = 500;

struct TEscenaObjetos {
    std::unique_ptr<gl::TContextoGL> contexto;
    TDocumentoSinVista documento;
    TVisor3D_Sin_Ventana visor;
    // Given to documento in Abre; kept here so that BM_Crea_Track_3D can convert the same track
    // again.
    TVolGPS* track = nullptr;

    // The order matters: the relief goes in first because its extent gives the centre for the
    // track and waypoints and the area for the viewer, and the context must exist before Inicia_3D
    // receives it. Returns false when the context or the viewer does not start.
    bool Abre()
    {
        documento.Relieves->Anyade(Relieve_Analitico());
        TRectCoord area;
        documento.Relieves->Calcula_Extension(area);
        TPuntoCoord centro;
        area.Centro(centro);
        // A spiral flight over the peak, one point a second.
        track = new TVolGPS(&documento.Vuelos);
        track->Color = 0x0000FF;
        for (int i = 0; i < Puntos_Track; ++i) {
            auto* p = new TPuntVol(track);
            // The angle ends near 100 radians, about 16 turns, while the radius grows from 0.02 to
            // 0.12 degrees. The factor 0.7 below flattens the circles in latitude.
            const double a = i * 0.0005, r = 0.02 + 0.1 * i / Puntos_Track;
            p->Posicion = TPuntoCoord(float(centro.longitud + r * std::cos(a)), float(centro.latitud + 0.7 * r * std::sin(a)));
            // A slow wave between 2000 and 3000; its argument reaches only about 10 radians, so it
            // makes some 1.6 cycles over the flight.
            p->Pon_Altitudes(2500 + 500 * std::sin(a * 0.1));
            p->Hora.Desde_Segundos_1970(1.7e9 + i);
            track->Anyadir_Punto(p, -1, false);
        }
        documento.Adopta_Elemento(track);
        auto* balizas = new TBalizas(&documento.Balizas);
        for (int i = 0; i < Num_Balizas; ++i) {
            // The square root gives equal areas equal numbers of waypoints, so they do not crowd
            // at the centre, and the turn of about 137.5 degrees from one to the next keeps them
            // from lining up. The radius goes from 0.12 * sqrt(0.001) = 0.0038 to just under 0.12
            // degrees.
            const double a = i * 2.399963, r = 0.12 * std::sqrt((i + 0.5) / Num_Balizas);
            auto* w = new TBaliza(balizas);
            w->coord = TPuntoCoord(float(centro.longitud + r * std::cos(a)), float(centro.latitud + 0.7 * r * std::sin(a)));
            w->nombre = DString(("W" + std::to_string(i)).c_str());
            balizas->Anyadir_Baliza(w, -1, false);
        }
        documento.Adopta_Elemento(balizas);
        std::string error;
        contexto = gl::Crea_Contexto_EGL(1920, 1080, error);
        if (!contexto) return false;
        visor.fuerza_rejilla_unica = true;
        visor.Inicializa(&documento, area, false, 6000);
        if (!visor.Inicia_3D(4, true, TRect(0, 0, 1920, 1080), contexto.get())) return false;
        IDC_3D_Coords& c = visor.Camara();
        c.Pon_Perspectiva();
        c.Pon_Distancia(25000);
        c.Rumbo = 3.5;
        c.Cabeceo = 0.5;
        // Set before the reload below, so that the tracks are loaded with this value in place.
        // ConfigGPS exists by now because Escena creates the configuration before calling Abre.
        ConfigGPS->Modo_Pintar_Track_Suelo_3D = 1;
        visor.Recarga_Tracks_3D();
        return true;
    }
};

TEscenaObjetos& Escena()
{
    static TCarpetaBench carpeta("scene3d");
    // Static because QGuiApplication keeps references to argc and argv, which must stay valid as
    // long as it lives.
    static int argc = 1;
    static char nombre[] = "bench_scene3d";
    static char* argv[] = {nombre, nullptr};
    static QGuiApplication* aplicacion = [] {
        // Must come before the application is constructed, which is when Qt picks its platform.
        // The last argument, 0, keeps a value already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        Crea_Config_Global();
        Instala_Terrenos();
        return new QGuiApplication(argc, argv);
    }();
    (void)aplicacion;
    // Never destroyed: the document would outlive the thread-local element holds.
    static TEscenaObjetos& escena = *new TEscenaObjetos;
    static const bool abierta = escena.Abre();
    if (!abierta) std::fprintf(stderr, "the 3-D scene did not open\n");
    return escena;
}

void BM_Fotograma_Track_Balizas(benchmark::State& state)
{
    TEscenaObjetos& e = Escena();
    for (auto _ : state) {
        e.visor.Repintate(false, false);
        // Waits until the drawing is finished; without it the time could cover little more than
        // issuing the commands.
        glFinish();
    }
    state.counters["objects"] = e.visor.Objetos_Z().Num();
    state.counters["peak_MB"] = Memoria_Pico_MB();
}
BENCHMARK(BM_Fotograma_Track_Balizas)->Unit(benchmark::kMillisecond);

void BM_Crea_Track_3D(benchmark::State& state)
{
    TEscenaObjetos& e = Escena();
    for (auto _ : state) e.visor.Crea_Track_3D(*e.track, true);
    state.counters["points"] = e.track->Num();
}
BENCHMARK(BM_Crea_Track_3D)->Unit(benchmark::kMillisecond);

void BM_Objeto_En_Punto(benchmark::State& state)
{
    TEscenaObjetos& e = Escena();
    // Painted outside the timing, so the loop measures picks alone on a scene already drawn. The
    // pixel is the middle of the 1920 x 1080 view.
    e.visor.Repintate(false, false);
    for (auto _ : state) benchmark::DoNotOptimize(e.visor.Objeto_En_Punto({960, 540}));
}
BENCHMARK(BM_Objeto_En_Punto)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
