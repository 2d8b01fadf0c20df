// Contest route searches on a winding flight of 66,000 points, one per route kind
// (the search copies the track itself, as a user's search does), and the automatic
// choice of the hang-glider and paraglider contest. The whole process of a search is
// timed by running zarvo-flight score on a flight file (see bench_optimizacion.md).
#include "Vuelo_sintetico.h"

#include "base/Dstring.h"
#include "coords/Datums.h"
#include "data/Ruta.h"
#include "flight/Calculos_rutas_tracks.h"
#include "flight/Olc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Num_Puntos = 66000;

const TVolGPS& Vuelo()
{
    static TVolGPS* t = [] {
        DString e;
        if (!Lista_Datums().Lee(e)) {
            std::fprintf(stderr, "datums: %s\n", e.c_str());
            std::exit(1);
        }
        auto* v = new TVolGPS(nullptr);
        Llena_Vuelo_Sintetico(*v, Num_Puntos);
        return v;
    }();
    return *t;
}

void BM_Optimiza_Ruta(benchmark::State& state)
{
    const int tipo = int(state.range(0));
    const TVolGPS& t = Vuelo();
    for (auto _ : state) {
        TRuta ruta(nullptr);
        int indices[Max_Indices_Ruta];
        Optimiza_Ruta_Track(t, ruta, tipo, nullptr, indices);
        if (ruta.Num_Balizas() < 2) state.SkipWithError("no route");
        benchmark::DoNotOptimize(indices);
    }
    state.SetLabel(Nombre_Tipo_Ruta_OLC(tipo));
}
BENCHMARK(BM_Optimiza_Ruta)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
