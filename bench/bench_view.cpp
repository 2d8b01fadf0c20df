// The view: a track of 200,000 points opened through the viewer's file opening into a
// viewer bound to no window, which makes the chart around it and fits the 800 x 600
// view to it; then closed again. The track is the document benchmark's GPX file
// (written by bench_document beside this program), which opens as a GPX session, and
// the same number of points in the own track format. And the refit alone. Times are
// wall-clock: a session is read in the slow-task runner's thread.
#include "../tests/common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Vol_gps.h"

#include "Entorno_bench.h"
#include "Vuelo_sintetico.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int Num_Puntos = 200000;

struct TFichero : TCarpetaBench {
    TStringNomFitx trk, gpx;

    TFichero() : TCarpetaBench("view")
    {
        Crea_Config_Global();
        Instala_Mapas_Raster();
        trk = TStringNomFitx(DString((carpeta / "big.trk").c_str()));
        TVolGPS t(nullptr);
        Llena_Vuelo_Sintetico(t, Num_Puntos);
        DString e;
        if (!t.Guarda_Como(trk, e, nullptr)) std::fprintf(stderr, "%s\n", e.c_str());
        gpx = TStringNomFitx(DString((carpeta / "documento_200000.gpx").c_str()));
        const auto programa = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_document";
        const std::string orden = "'" + programa.string() + "' --write-gpx '" + gpx.Std() + "'";
        if (std::system(orden.c_str()) != 0) std::fprintf(stderr, "cannot write %s\n", gpx.c_str());
    }
};

TFichero& Fichero()
{
    static TFichero f;
    return f;
}

void Abre_Y_Ajusta(benchmark::State& state, const TStringNomFitx& fichero)
{
    TVisorSinVentana visor(800, 600);
    for (auto _ : state) {
        visor.Abre_Archivo(fichero, false, nullptr, nullptr, nullptr);
        if (visor.Vuelos.Vuelos.Num() != 1 || visor.Vuelos.Vuelo(0).Num() != Num_Puntos || visor.Sin_Referencia()) {
            state.SkipWithError("the track did not open into a fitted view");
            break;
        }
        state.PauseTiming();
        visor.Cierra_Elemento(&visor.Vuelos.Vuelo(0));
        visor.Cjto_Charts->Vacia();
        visor.Vista.Borra_Proyeccion();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}

void BM_OpenAndRefit(benchmark::State& state)
{
    Abre_Y_Ajusta(state, Fichero().gpx);
}
BENCHMARK(BM_OpenAndRefit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAndRefit_TRK(benchmark::State& state)
{
    Abre_Y_Ajusta(state, Fichero().trk);
}
BENCHMARK(BM_OpenAndRefit_TRK)->Unit(benchmark::kMillisecond)->UseRealTime();

// The refit alone over the open track: the data extent, a new chart around it, the fit.
void BM_Refit(benchmark::State& state)
{
    TFichero& fichero = Fichero();
    TVisorSinVentana visor(800, 600);
    if (!visor.Abre_Archivo(fichero.trk, false, nullptr, nullptr, nullptr)) {
        state.SkipWithError("the track did not open");
        return;
    }
    for (auto _ : state) visor.Reencuadra(true, nullptr);
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}
BENCHMARK(BM_Refit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
