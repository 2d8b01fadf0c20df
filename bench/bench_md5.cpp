// The MD5 digest over a block of 64 MiB in memory: the digest's own speed, without
// the reading of a file. bench/peers.py times the runner against md5sum on a file.

#include "base/Md5_ulx.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

void BM_Md5(benchmark::State& state)
{
    std::vector<uint8_t> bytes(64 << 20);
    uint32_t x = 12345;
    for (uint8_t& b : bytes) b = uint8_t((x = x * 1103515245 + 12345) >> 24);
    for (auto _ : state) {
        TContextoMd5 ctx;
        Md5_Inicia(ctx);
        Md5_Anyade(ctx, bytes.data(), bytes.size());
        uint8_t digest[16];
        Md5_Termina(digest, ctx);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_Md5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
