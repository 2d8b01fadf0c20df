// The runners' line loop without the work of a subcommand: reading a million lines of
// two numbers from a file, and writing a million lines of two numbers. bench/peers.py
// times the whole zarvo-coords proj against PROJ's cct.

#include "Entrada_lineas.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int Num_Lineas = 1000000;

const std::string& Fichero_Puntos()
{
    static const std::string path = [] {
        std::string p = "/tmp/bench_entrada_lineas_" + std::to_string(::getpid()) + ".txt";
        std::FILE* f = std::fopen(p.c_str(), "w");
        for (int i = 0; i < Num_Lineas; i++)
            std::fprintf(f, "%.7f %.7f\n", (i % 1000) * 0.005999, (i / 1000) * 0.0079999);
        std::fclose(f);
        return p;
    }();
    return path;
}

void BM_Lee_Lineas(benchmark::State& state)
{
    for (auto _ : state) {
        int fd = ::open(Fichero_Puntos().c_str(), O_RDONLY);
        runner::Entrada_Lineas entrada(fd);
        std::string_view linea;
        double suma = 0, v[4];
        while (entrada.Siguiente(linea))
            if (runner::Numeros_Linea(linea, v, 4) >= 2) suma += v[0] + v[1];
        ::close(fd);
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * Num_Lineas);
}
BENCHMARK(BM_Lee_Lineas)->Unit(benchmark::kMillisecond);

void BM_Escribe_Lineas(benchmark::State& state)
{
    std::FILE* out = std::fopen("/dev/null", "w");
    for (auto _ : state)
        for (int i = 0; i < Num_Lineas; i++) runner::Escribe_Fijos({500000.0 + i * 0.37, 4982950.4002 - i}, 4, out);
    std::fclose(out);
    state.SetItemsProcessed(state.iterations() * Num_Lineas);
}
BENCHMARK(BM_Escribe_Lineas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(Fichero_Puntos().c_str());
    return 0;
}
