// Clipping two star-shaped polygons of 10,000 vertices each with every operation.

#include "base/Gpc_polygon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr int kVertices = 10000;

// A star around (cx, cy): vertices at rising angles with radii from a fixed
// pseudo-random sequence, so both programs of a comparison get the same pair.
void Estrella(Tgpc_polygon& p, double cx, double cy, uint32_t semilla)
{
    p.Dimensiona(1, &kVertices);
    uint32_t s = semilla;
    for (int i = 0; i < kVertices; i++) {
        s = s * 1664525u + 1013904223u;
        const double r = 50 + 50 * (s >> 8) / 16777216.0;
        const double a = 2 * M_PI * i / kVertices;
        p.Pon_Vertice(0, i, {cx + r * std::cos(a), cy + r * std::sin(a)});
    }
}

void Clip(benchmark::State& state)
{
    Tgpc_polygon a, b;
    Estrella(a, 0, 0, 1);
    Estrella(b, 30, 20, 2);
    for (auto _ : state) {
        Tgpc_polygon r;
        Tgpc_polygon::Opera(static_cast<int>(state.range(0)), a, b, r);
        benchmark::DoNotOptimize(r.Num_Contornos());
    }
}

} // namespace

BENCHMARK(Clip)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
