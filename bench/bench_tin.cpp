// The advancing-front triangulation of one contour cell in-process, at 100, 300 and
// 1000 polygon points: a ring sector between two level lines (the usual cell of a
// landscape, long and bent), its points 25 m apart along both arcs. The whole
// construction of a landscape is timed as a process with zarvo-dem tin (see
// bench_tin.md).
#include "terrain/Triangulos.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// A quarter ring of n corners around (500000, 4700000): the outer arc at radius r
// counter-clockwise, then the inner arc 50 m inside back.
std::unique_ptr<TContorno> Sector(int n)
{
    const int lado = n / 2;
    const double paso = 25.0, r = paso * lado / (std::numbers::pi / 2);
    auto c = std::make_unique<TContorno>();
    auto punto = [&c](double radio, double a, double h) {
        c->poligono.Anyade_Punto(new vector3D(500000 + radio * std::cos(a), 4700000 + radio * std::sin(a), h));
    };
    for (int i = 0; i < lado; i++) punto(r, std::numbers::pi / 2 * i / (lado - 1), 100);
    for (int i = lado - 1; i >= 0; i--) punto(r - 50, std::numbers::pi / 2 * i / (lado - 1), 150);
    c->poligono.Anyade_Punto(new vector3D(c->poligono.Elem(0)));
    return c;
}

void BM_Triangula_Celda(benchmark::State& state)
{
    const auto celda = Sector(int(state.range(0)));
    int64_t triangulos = 0;
    for (auto _ : state) {
        TCjtoTriangulos3D t;
        t.Triangula(*celda);
        triangulos = t.Num();
        benchmark::DoNotOptimize(triangulos);
    }
    state.counters["triangles"] = double(triangulos);
}
BENCHMARK(BM_Triangula_Celda)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
