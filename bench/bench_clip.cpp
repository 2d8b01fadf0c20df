// Clipping two star-shaped polygons with every operation, for growing vertex
// counts, on smooth stars (a few wide lobes: few edges cross a scanline) and on
// spiky stars (pseudo-random radii: a scanline crosses a share of all edges).
// bench_clip_peer.py builds the same pairs, times GEOS (shapely) on them and
// prints both side by side.

#include "base/Gpc_polygon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

enum { SUAVE = 0, PUNTIAGUDA = 1 };

// A star of n vertices around (cx, cy) at rising angles. Smooth: radius
// 75 + 15 sin(7a + semilla). Spiky: radii 50 to 100 from a fixed pseudo-random
// sequence. Both programs of a comparison get the same pair.
void Estrella(Tgpc_polygon& p, int forma, int n, double cx, double cy, uint32_t semilla)
{
    p.Dimensiona(1, &n);
    uint32_t s = semilla;
    for (int i = 0; i < n; i++) {
        const double a = 2 * M_PI * i / n;
        double r = 75 + 15 * std::sin(7 * a + semilla);
        if (forma == PUNTIAGUDA) {
            s = s * 1664525u + 1013904223u;
            r = 50 + 50 * (s >> 8) / 16777216.0;
        }
        p.Pon_Vertice(0, i, {cx + r * std::cos(a), cy + r * std::sin(a)});
    }
}

int Vertices(const Tgpc_polygon& p)
{
    int total = 0;
    for (int c = 0; c < p.Num_Contornos(); c++) total += p.Num_Vertices(c);
    return total;
}

// Arguments: shape, vertices per star, operation code.
void Clip(benchmark::State& state)
{
    const int forma = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const int op = static_cast<int>(state.range(2));
    Tgpc_polygon a, b;
    Estrella(a, forma, n, 0, 0, 1);
    Estrella(b, forma, n, 30, 20, 2);
    int contornos = 0, vertices = 0;
    for (auto _ : state) {
        Tgpc_polygon r;
        Tgpc_polygon::Opera(op, a, b, r);
        contornos = r.Num_Contornos();
        vertices = Vertices(r);
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["contours"] = contornos;
    state.counters["vertices"] = vertices;
}

} // namespace

// The result of two spiky stars grows with the square of their size (every spike
// of one crosses many of the other), so they are clipped at smaller sizes.
BENCHMARK(Clip)
    ->ArgNames({"shape", "n", "op"})
    ->ArgsProduct({{SUAVE}, {25000, 50000, 100000, 200000}, {0, 1, 2, 3}})
    ->ArgsProduct({{PUNTIAGUDA}, {2500, 5000, 10000, 20000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
