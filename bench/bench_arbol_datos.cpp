// The data tree with a waypoint file of 100,000 waypoints: the file read from GPX,
// added to the document and the tree brought up to date until its first paint, with
// the file's node collapsed and expanded (a first batch of 1,000 nodes), offscreen.
#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "common/Visor_sin_ventana.h"
#include "data/Cjto_balizas.h"
#include "data/forms/Modelo_arbol_datos.h"
#include "data/forms/Unit_frame_arbol_datos.h"
#include "platform/ui/Aplicacion_ui.h"

#include "Entorno_bench.h"

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Times how long a waypoint set takes from its file to pixels in the tree widget. Both benchmarks
// run the same body and differ just in the expanded flag put on the set. The body relies on a
// shared fixture that prepares the settings, the application and the GPX input on first use; each
// iteration then reads, inserts and paints a set, and takes it out again with the clock stopped.
constexpr int Num_Balizas = 100000;

struct TDatosArbol : TCarpetaBench {
    std::filesystem::path gpx;

    TDatosArbol() : TCarpetaBench("arbol")
    {
        // Static because QApplication refers to argc and argv for its whole life, which outlasts
        // this constructor.
        static int argc = 1;
        static char nombre[] = "bench_arbol_datos";
        static char* argv[] = {nombre, nullptr};
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ui::Crea_Aplicacion(argc, argv);
        Crea_Config_Global();
        ConfigGPS->Multiples_WaypointFiles = true;
        gpx = carpeta / "big.gpx";
        std::mt19937 rng(1);
        std::uniform_real_distribution<double> lat(40, 43), lon(0, 3);
        std::FILE* f = std::fopen(gpx.c_str(), "w");
        std::fprintf(f, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n");
        for (int i = 0; i < Num_Balizas; i++)
            std::fprintf(f, "<wpt lat=\"%.6f\" lon=\"%.6f\"><name>W%06d</name></wpt>\n", lat(rng), lon(rng), i);
        std::fprintf(f, "</gpx>\n");
        std::fclose(f);
    }
};

TDatosArbol& Datos()
{
    static TDatosArbol datos;
    return datos;
}

void Abre_Hasta_Pintar(benchmark::State& state, bool expandido)
{
    // Must come before the viewer and the frame, since a widget needs an existing application. It
    // also keeps the writing of the file out of the timed loop.
    Datos();
    TVisorSinVentana visor;
    TFrame_Arbol_Datos frame;
    frame.resize(300, 800);
    frame.Inicia(&visor, nullptr);
    frame.show();
    QApplication::processEvents();
    for (auto _ : state) {
        auto* b = new TBalizas(&visor.Balizas);
        DString error;
        if (!Abre_Elemento(*b, Datos().gpx.c_str(), error)) {
            state.SkipWithError(error.c_str());
            delete b;
            break;
        }
        b->Pon_Flag(Flag_Expandido, expandido);
        visor.Balizas.balizas.Inserta(b);
        frame.Actualiza(b);
        // grab() renders the viewport at once into a pixmap, so the painting falls inside the
        // measured time without waiting for the event loop.
        benchmark::DoNotOptimize(frame.TreeViewDatos()->viewport()->grab());
        state.PauseTiming();
        // The model is rebuilt on null before the set is removed and deleted, and the frame
        // afterwards, so that the next iteration starts without this set.
        frame.Modelo().Reconstruye(nullptr, QString(), 0);
        visor.Balizas.Quita_Hijo(b);
        delete b;
        frame.Reconstruye();
        state.ResumeTiming();
    }
}

void BM_Arbol_Abre_100000_Plegado(benchmark::State& state)
{
    Abre_Hasta_Pintar(state, false);
}
BENCHMARK(BM_Arbol_Abre_100000_Plegado)->Unit(benchmark::kMillisecond);

void BM_Arbol_Abre_100000_Expandido(benchmark::State& state)
{
    Abre_Hasta_Pintar(state, true);
}
BENCHMARK(BM_Arbol_Abre_100000_Expandido)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
