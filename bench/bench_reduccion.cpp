// Point reduction: a winding track of 100,000 points (five of them carrying segment
// data) reduced to 1000, the copy of the track made outside the timing.
// bench/bench_reduccion.py times zarvo-track edit reduce of a track of 1,000,000
// points against shapely's simplify, and the track length against pyproj, in one run.
#include "base/Dstring.h"
#include "coords/Datums.h"
#include "tracks/Reductor_puntos.h"
#include "tracks/Vol_gps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr int Num_Puntos = 100000;
constexpr int Objetivo = 1000;

void Llena(TVolGPS& t)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> paso(-0.5, 0.5);
    double lon = 1.9, lat = 41.45, rumbo = 0.3;
    TTempsUTC hora(2024, 7, 3, 8, 0, 0);
    for (int i = 0; i < Num_Puntos; i++) {
        rumbo += paso(rng) * 0.4;
        lon += 0.000025 * std::cos(rumbo);
        lat += 0.0000125 * std::sin(rumbo);
        auto* p = new TPuntVol(&t);
        p->Posicion = TPuntoCoord(float(lon), float(lat));
        p->Hora = hora;
        if (i % 20000 == 10000) p->Tramo().Color = 0xFF;
        t.Anyadir_Punto(p, -1, false);
        hora.Suma_Segundos(TDifTemps(1.0));
    }
    t.Recalculate();
}

void BM_Reduce_Track(benchmark::State& state)
{
    DString e;
    if (!Lista_Datums().Lee(e)) {
        std::fprintf(stderr, "datums: %s\n", e.c_str());
        std::exit(1);
    }
    TVolGPS original(nullptr);
    Llena(original);
    for (auto _ : state) {
        state.PauseTiming();
        TVolGPS t(nullptr);
        original.Copia_Tramo(t, 0, -1);
        state.ResumeTiming();
        Fuente_Reduccion fuente;
        fuente.Track = &t;
        TReductorPuntosTrack(fuente).Reduce(Objetivo);
        if (t.Num() != Objetivo) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_Reduce_Track)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
