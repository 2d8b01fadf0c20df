// Tracing a drawn line in a scanned map: a black line 2 px wide across 2,000 px of a
// white 2,100 x 300 image, traced from its first pixel to its last (about 667 steps
// of 96 pixel reads), straight and at 20° across a 2,100 x 800 image. The whole
// process is timed by `zarvo-vmap trace` on the same picture (bench_trazado.md).
#include "drawing/Dib_ig.h"
#include "maps/vector/Vectorizador.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int Largo = 2000;

struct TLinea {
    TDibIG imagen;
    double x1 = 50, y1, x2, y2;

    explicit TLinea(double grados)
    {
        const double a = grados * std::numbers::pi / 180;
        const int alto = grados == 0 ? 300 : 800;
        y1 = grados == 0 ? 150 : 50;
        x2 = x1 + Largo * std::cos(a);
        y2 = y1 + Largo * std::sin(a);
        imagen.Crea(2100, alto, 24, 0, nullptr);
        for (int y = 0; y < alto; y++)
            for (int x = 0; x < 2100; x++) imagen.Pon_Pixel(x, y, TColorIG(0xFFFFFF));
        for (int k = 0; k <= Largo * 4; k++) {
            const double t = k / double(Largo * 4);
            const int x = int(x1 + t * (x2 - x1)), y = int(y1 + t * (y2 - y1));
            // Rows are stored bottom-up.
            for (int d = 0; d < 2; d++) imagen.Pon_Pixel(x, alto - 1 - y - d, TColorIG(0));
        }
    }
};

void Traza(benchmark::State& state)
{
    static TLinea recta(0), inclinada(20);
    TLinea& l = state.range(0) == 0 ? recta : inclinada;
    int64_t puntos = 0;
    for (auto _ : state) {
        VectorP<vector3D> p{1000, 1000, true};
        p.Inserta(new vector3D(l.x1, l.y1, 0));
        p.Inserta(new vector3D(l.x2, l.y2, 0));
        benchmark::DoNotOptimize(Vectoriza_Linea(l.imagen, p));
        puntos = p.Num();
    }
    state.counters["points"] = double(puntos);
}

BENCHMARK(Traza)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
