// JPEG 2000 images read by zones: a lossless 2048 x 2048 colour file written once,
// then 512 x 512 zones read from it straight through its viewer at 1:1 and zoomed
// out by 4, and through the tile-cached viewer (tiles from the cache after the
// first round).
#include "drawing/Dib_ig.h"
#include "maps/raster/Visor_cache.h"
#include "maps/raster/Visor_ecw.h"
#include "platform/gdal/Gdal_raster.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Lado = 2048;

// The file the zone reads read, written on first use and removed at the end.
struct TFicheroBench {
    const std::string n =
        (std::filesystem::temp_directory_path() / ("zarvo_bench_jp2_" + std::to_string(getpid()) + ".jp2")).string();
    bool escrito = false;
    TFicheroBench()
    {
        std::vector<uint8_t> p(size_t(3) * Lado * Lado);
        for (int y = 0; y < Lado; y++)
            for (int x = 0; x < Lado; x++) {
                uint8_t* q = p.data() + 3 * (size_t(y) * Lado + x);
                q[0] = uint8_t(x);
                q[1] = uint8_t(y);
                q[2] = uint8_t((x / 9 + y / 13) * 40);
            }
        std::string e;
        escrito = gdal::Escribe_JP2(n.c_str(), Lado, Lado, 3, p.data(), 3 * Lado, nullptr, e);
    }
    ~TFicheroBench()
    {
        std::error_code ec;
        std::filesystem::remove(n, ec);
    }
};

const TFicheroBench& Fichero()
{
    static const TFicheroBench f;
    return f;
}

void Lee_Zonas(benchmark::State& state, TVisorGrandesBitmaps& v)
{
    DString e;
    if (!Fichero().escrito || !v.Abre(Fichero().n.c_str(), e, true)) {
        state.SkipWithError("the JP2 file cannot be written or opened");
        return;
    }
    const int lado = 512 * int(state.range(0));
    for (auto _ : state) {
        TDibIG destino;
        TParamsSubTDib p;
        p.destino = &destino;
        p.multithread = 0;
        benchmark::DoNotOptimize(v.Lee_Zona(TRect(0, 0, lado - 1, lado - 1), TRect(0, 0, 512, 512), p));
    }
}

void LeeZonaDirecta(benchmark::State& state)
{
    TVisorECW v;
    Lee_Zonas(state, v);
}
BENCHMARK(LeeZonaDirecta)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void LeeZonaCache(benchmark::State& state)
{
    TVisorZarvoGPSFormat_Cache v(std::make_unique<TVisorECW>(), TVisorZarvoGPSFormat_Cache::TOpciones{});
    Lee_Zonas(state, v);
}
BENCHMARK(LeeZonaCache)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
