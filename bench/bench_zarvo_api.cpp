// Round trips of the automation socket: GetString "0" through the client functions,
// each a connection, a request and its reply. Against the server that answers in the
// runtime folder (bench/peers.py api starts one and times a Python client beside
// this), else against one of its own in a temporary runtime folder.
#include "app/settings/Cliente_zarvo_api.h"
#include "app/settings/Thread_zarvo_api.h"
#include "app/settings/zarvogpsport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void BM_GetString_Saludo(benchmark::State& state)
{
    std::unique_ptr<TThreadZarvoAPI> propio;
    if (!Instancia_Zarvo_Responde()) {
        const std::string run =
            (std::filesystem::temp_directory_path() / ("zarvo_bench_api_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(run);
        std::filesystem::permissions(run, std::filesystem::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        ::setenv("ZARVOGPS_HOME", run.c_str(), 1);
        propio = std::make_unique<TThreadZarvoAPI>();
        DString error;
        if (!propio->Arranca(nullptr, nullptr, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    char texto[100];
    for (auto _ : state) {
        if (ZarvoGPSPort_GetString("0", sizeof texto, texto) != 0 || std::strcmp(texto, "hello world!") != 0) {
            state.SkipWithError("no answer");
            break;
        }
    }
    state.counters["server"] = propio ? 0 : 1; // 1: the server of the runtime folder
    if (propio) {
        propio->Para();
        std::filesystem::remove_all(std::getenv("XDG_RUNTIME_DIR"));
    }
}
BENCHMARK(BM_GetString_Saludo)->Iterations(1000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
