// Douglas-Peucker thinning of a random walk of 1,000,000 points in the degree plane,
// and the area and point-in-polygon test of a ring of 100,000 points.
#include "../tests/common/Proyecciones_prueba.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

// Fills p with a walk whose fixed seed gives the same points on every run. The extents come last
// because they depend on the finished points.
void Paseo(TPolilineaCoords& p, int n)
{
    std::mt19937 r(1);
    std::normal_distribution<float> paso(0, 0.0001f);
    float x = 2, y = 41;
    p.tipo = Polilinea_Linea;
    p.puntos.Reserva(n, true);
    for (int i = 0; i < n; i++) p.puntos.Nuevo() = TPuntoCoord(x += paso(r), y += paso(r));
    p.Calcula_Extremos();
}

void BM_Simplifica(benchmark::State& state)
{
    TPolilineaCoords base;
    Paseo(base, 1000000);
    for (auto _ : state) {
        // Each pass thins a fresh copy of the full walk, made with the clock stopped, so no pass
        // starts from an already thinned line.
        state.PauseTiming();
        TPolilineaCoords p;
        p.Copia(base);
        state.ResumeTiming();
        p.Simplifica(&Grados(), 0.0005, 0);
        benchmark::DoNotOptimize(p.puntos.Num());
    }
}
BENCHMARK(BM_Simplifica)->Unit(benchmark::kMillisecond);

void BM_Punto_Dentro(benchmark::State& state)
{
    TPolilineaCoords p;
    p.tipo = Polilinea_Poligono;
    const int n = 100000;
    // The loop includes n, and the modulo takes i = 100000 back to angle 0, so the last point
    // repeats the first one, (3, 41), and closes the ring exactly.
    for (int i = 0; i <= n; i++) {
        const double a = 2 * M_PI * (i % n) / n;
        p.puntos.Nuevo() = TPuntoCoord(float(2 + std::cos(a)), float(41 + std::sin(a)));
    }
    p.Calcula_Extremos();
    // The tested point is about 0.22 from the centre (2, 41) of a ring of radius 1, so it is
    // inside.
    for (auto _ : state) benchmark::DoNotOptimize(p.Punto_Dentro(TPuntoCoord(2.1f, 41.2f), &Grados()));
}
BENCHMARK(BM_Punto_Dentro)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
