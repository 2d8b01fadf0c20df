// The own tiled raster files: the elevation codec on a 128 x 128 tile of terrain
// (coding with its transposed trial, decoding), a 2048 x 2048 colour image saved
// with zlib tiles and its pyramid, and 512 x 512 zones read from it at 1:1 and
// zoomed out, tiles from the cache after the first round.
#include "drawing/Dib_ig.h"
#include "maps/raster/Codec_elevacion.h"
#include "maps/raster/Visor_rmap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<int16_t> Terreno(int n)
{
    std::vector<int16_t> m(size_t(n) * size_t(n));
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++)
            m[size_t(y * n + x)] = int16_t(1500 + 800 * std::sin(x / 17.0) * std::cos(y / 23.0) + (x * y) % 7);
    return m;
}

void CodificaTile(benchmark::State& state)
{
    const auto m = Terreno(128);
    std::vector<uint8_t> d;
    for (auto _ : state) {
        Codifica_Tile_Dem_Mejor(m.data(), 128, 128, 128, d);
        benchmark::DoNotOptimize(d.data());
    }
    state.counters["bytes"] = double(d.size());
}
BENCHMARK(CodificaTile);

void DecodificaTile(benchmark::State& state)
{
    const auto m = Terreno(128);
    std::vector<uint8_t> d;
    Codifica_Tile_Dem_Mejor(m.data(), 128, 128, 128, d);
    std::vector<int16_t> salida(m.size());
    for (auto _ : state) benchmark::DoNotOptimize(Decodifica_Tile_Dem(d.data(), d.size(), 128, 128, salida.data(), 128));
}
BENCHMARK(DecodificaTile);

// The file the save writes and the zone reads read, removed at the end.
struct TFicheroBench {
    const std::string n =
        (std::filesystem::temp_directory_path() / ("zarvo_bench_rmap_" + std::to_string(getpid()) + ".rmap")).string();
    ~TFicheroBench()
    {
        std::error_code ec;
        std::filesystem::remove(n, ec);
    }
};

const std::string& Fichero()
{
    static const TFicheroBench f;
    return f.n;
}

void Imagen(TDibIG& d, int n)
{
    d.Crea(n, -n, 24, 0, nullptr);
    for (int y = 0; y < n; y++) {
        uint8_t* f = d.Bits() + int64_t(y) * d.Bytes_Fila();
        for (int x = 0; x < n; x++) {
            f[3 * x] = uint8_t(x);
            f[3 * x + 1] = uint8_t(y);
            f[3 * x + 2] = uint8_t((x / 9 + y / 13) * 40);
        }
    }
}

void GuardaZlib(benchmark::State& state)
{
    TDibIG d;
    Imagen(d, 2048);
    for (auto _ : state) {
        DString e;
        if (!TVisorZarvoGPSFormat().Guarda_Dib(d, Fichero().c_str(), e, nullptr, 2)) state.SkipWithError(e.c_str());
    }
}
BENCHMARK(GuardaZlib)->Unit(benchmark::kMillisecond);

void LeeZona(benchmark::State& state)
{
    const int reduccion = int(state.range(0));
    TVisorZarvoGPSFormat v;
    DString e;
    if (!v.Abre(Fichero().c_str(), e, true)) {
        state.SkipWithError("no file: run GuardaZlib first");
        return;
    }
    for (auto _ : state) {
        TDibIG destino;
        TParamsSubTDib p;
        p.destino = &destino;
        p.multithread = 0;
        const int lado = 512 * reduccion;
        benchmark::DoNotOptimize(v.Lee_Zona(TRect(0, 0, lado - 1, lado - 1), TRect(0, 0, 512, 512), p));
    }
}
BENCHMARK(LeeZona)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
