// The view: a track of 200,000 points opened through the viewer's file opening into a
// viewer bound to no window, which makes the chart around it and fits the 800 x 600
// view to it; then closed again. The track file (own format) is made first. And the
// refit alone over that track.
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

namespace {

constexpr int Num_Puntos = 200000;

struct TFichero : TCarpetaBench {
    TStringNomFitx trk;

    TFichero() : TCarpetaBench("view")
    {
        Crea_Config_Global();
        Instala_Mapas_Raster();
        trk = TStringNomFitx(DString((carpeta / "big.trk").c_str()));
        TVolGPS t(nullptr);
        Llena_Vuelo_Sintetico(t, Num_Puntos);
        DString e;
        if (!t.Guarda_Como(trk, e, nullptr)) std::fprintf(stderr, "%s\n", e.c_str());
    }
};

TFichero& Fichero()
{
    static TFichero f;
    return f;
}

void BM_OpenAndRefit(benchmark::State& state)
{
    TFichero& fichero = Fichero();
    TVisorSinVentana visor(800, 600);
    for (auto _ : state) {
        TElementoGPS* vol = visor.Abre_Archivo(fichero.trk, false, nullptr, nullptr, nullptr);
        if (!vol || visor.Sin_Referencia()) {
            state.SkipWithError("the track did not open into a fitted view");
            break;
        }
        state.PauseTiming();
        visor.Cierra_Elemento(vol);
        visor.Cjto_Charts->Vacia();
        visor.Vista.Borra_Proyeccion();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}
BENCHMARK(BM_OpenAndRefit)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_Refit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
