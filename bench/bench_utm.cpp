// Projecting ten million positions to UTM with the program's transverse Mercator,
// beside the same points through PROJ's cct (run by hand on the file written with
// --write FILE: cct -d 4 +proj=utm +zone=31 +ellps=WGS84 < FILE).

#include "base/Dstring.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "coords/Utm_tm.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int Num_Puntos = 10000000;

// A regular spread over zone 31 from the equator to 80 degrees north.
std::vector<TPuntoGrados> Puntos()
{
    std::vector<TPuntoGrados> p;
    p.reserve(Num_Puntos);
    for (int i = 0; i < Num_Puntos; i++)
        p.emplace_back(0.0001 + (i % 1000) * 0.005999, (i / 1000) * 0.0079999);
    return p;
}

void BM_Grados_a_UTM(benchmark::State& state)
{
    static const std::vector<TPuntoGrados> puntos = Puntos();
    DString error;
    for (auto _ : state) {
        double suma = 0;
        for (const TPuntoGrados& g : puntos) {
            TPuntoUTM u;
            Grados_a_TM(g, u, -1, -1, error);
            suma += u.x;
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}
BENCHMARK(BM_Grados_a_UTM)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    DString error;
    if (!Lista_Datums().Lee(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--write") == 0) {
            std::FILE* f = std::fopen(argv[i + 1], "w");
            if (!f) return 1;
            for (const TPuntoGrados& g : Puntos()) std::fprintf(f, "%.7f %.7f\n", g.x, g.y);
            std::fclose(f);
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
