// Contest route searches on a flight of 66,000 points, one a second, around a
// triangle of about 30 km legs with a thermalling circle every 2 km, one search per
// route kind (the search copies the track itself, as a user's search does). The
// whole process of a search is timed by zarvo-score route on the shared flights
// (bench_optimizacion.md).
#include "base/Dstring.h"
#include "coords/Datums.h"
#include "data/Ruta.h"
#include "flight/Calculos_rutas_tracks.h"
#include "tracks/Vol_gps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Num_Puntos = 66000;
const char* const Nombres[] = {"flat triangle", "FAI triangle", "free 5", "free 6", "free 2",
                               "free 3",        "free 4",       "out-and-return", "quadrilateral"};

void Llena(TVolGPS& t)
{
    const double vertices[4][2] = {{6.9, 45.9}, {7.3, 45.95}, {7.08, 46.2}, {6.9, 45.9}};
    TTempsUTC hora(2024, 7, 3, 10, 0, 0);
    const int por_tramo = Num_Puntos / 3;
    for (int i = 0; i < Num_Puntos; i++) {
        const int tramo = std::min(2, i / por_tramo);
        const double f = double(i - tramo * por_tramo) / por_tramo;
        double lon = vertices[tramo][0] + f * (vertices[tramo + 1][0] - vertices[tramo][0]);
        double lat = vertices[tramo][1] + f * (vertices[tramo + 1][1] - vertices[tramo][1]);
        // A circle of 150 m radius now and then, a wobble of the rest.
        const double a = i * 0.21;
        const double r = (i % 1000) < 120 ? 0.0015 : 0.0002;
        lon += r * std::cos(a) / std::cos(lat * M_PI / 180);
        lat += r * std::sin(a);
        auto* p = new TPuntVol(&t);
        p->Posicion = TPuntoCoord(float(lon), float(lat));
        p->Hora = hora;
        p->Pon_Altitudes(1500);
        t.Anyadir_Punto(p, -1, false);
        hora.Suma_Segundos(TDifTemps(1.0));
    }
    t.Recalculate();
}

const TVolGPS& Vuelo()
{
    static TVolGPS* t = [] {
        DString e;
        if (!Lista_Datums().Lee(e)) {
            std::fprintf(stderr, "datums: %s\n", e.c_str());
            std::exit(1);
        }
        auto* v = new TVolGPS(nullptr);
        Llena(*v);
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
        Optimiza_Ruta_Track(t, ruta, tipo, TCierreRuta{}, nullptr, indices);
        if (ruta.Num_Balizas() < 2) state.SkipWithError("no route");
        benchmark::DoNotOptimize(indices);
    }
    state.SetLabel(Nombres[tipo]);
}
BENCHMARK(BM_Optimiza_Ruta)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
