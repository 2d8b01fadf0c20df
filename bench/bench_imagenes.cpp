// Reading and writing an 8000 x 8000 24-bit BMP and a 4096 x 4096 8-bit GIF.
// The files are made in ZARVO_BENCH_DIR (else the temporary folder) and left there,
// so that bench_imagenes.py can time Pillow and ImageMagick on the same files.
#include "base/Dstring.h"
#include "drawing/Dib_ig.h"
#include "drawing/Gif.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A ZARVO_BENCH_DIR that is set but empty counts as not set, so the paths built from the result
// never start at the root by accident.
std::string Carpeta()
{
    const char* d = std::getenv("ZARVO_BENCH_DIR");
    return d && *d ? d : std::filesystem::temp_directory_path().string();
}

// A picture with smooth gradients and some noise, so that neither format can pack
// it trivially.
void Pinta(TDibIG& d)
{
    // The generator starts from the same seed on each call, so the pixels are identical from run
    // to run and timings can be compared.
    uint32_t s = 1;
    for (int y = 0; y < d.Alto_Absoluto(); y++) {
        // The row offset is computed in 64 bits and uses the stored row length, which may include
        // padding beyond the pixels.
        uint8_t* fila = d.Bits() + int64_t(y) * d.Bytes_Fila();
        for (int x = 0; x < d.Retorna_Ancho(); x++) {
            s = s * 1664525 + 1013904223;
            // The top three bits give noise from 0 to 7; the first pixel gets 1.
            const uint8_t ruido = uint8_t(s >> 29);
            if (d.Retorna_Bits_Pixel() == 8) {
                // The sum can reach 255 + 170 + 7 = 432 in a 4096 x 4096 image and wraps modulo
                // 256, which keeps it a valid index into the 256 colours.
                fila[x] = uint8_t((x / 16 + y / 24) + ruido);
            } else {
                fila[3 * x] = uint8_t(x / 32 + ruido);
                fila[3 * x + 1] = uint8_t(y / 32);
                fila[3 * x + 2] = uint8_t((x + y) / 64 + ruido);
            }
        }
    }
}

// Both files are made on the first call, whichever one is asked for, and later calls only return
// the stored path.
const std::string& Fichero(bool gif)
{
    static const std::string bmp = [] {
        TDibIG d;
        d.Crea(8000, 8000, 24, 0, nullptr);
        Pinta(d);
        const std::string p = Carpeta() + "/zarvo_bench_8000.bmp";
        d.Guarda_BMP(p.c_str());
        return p;
    }();
    static const std::string gif_path = [] {
        TDibIG d;
        std::vector<uint32_t> tabla(256);
        // Each entry packs three bytes: for i = 100 they are 100, 155 and 700 & 0xFF = 188. The
        // top byte is i itself, so no two entries are equal.
        for (uint32_t i = 0; i < 256; i++) tabla[i] = i << 16 | (255 - i) << 8 | (i * 7 & 0xFF);
        d.Crea(4096, 4096, 8, 256, tabla.data());
        Pinta(d);
        const std::string p = Carpeta() + "/zarvo_bench_4096.gif";
        DString e;
        Graba_GIF(p.c_str(), d, e);
        return p;
    }();
    return gif ? gif_path : bmp;
}

void BM_Lee_BMP_8000(benchmark::State& state)
{
    // This call makes the files before the loop, so their creation isn't timed.
    Fichero(false);
    for (auto _ : state) {
        TDibIG d;
        DString e;
        if (!d.Lee_Fichero_BMP(Fichero(false).c_str(), e)) state.SkipWithError(e.c_str());
        benchmark::DoNotOptimize(d.Bits());
    }
}

void BM_Graba_BMP_8000(benchmark::State& state)
{
    TDibIG d;
    DString e;
    d.Lee_Fichero_BMP(Fichero(false).c_str(), e);
    // Writing to a separate file leaves the source picture intact for the read benchmarks and the
    // script.
    const std::string out = Carpeta() + "/zarvo_bench_out.bmp";
    for (auto _ : state)
        if (!d.Guarda_BMP(out.c_str())) state.SkipWithError("write failed");
    std::filesystem::remove(out);
}

void BM_Lee_GIF_4096(benchmark::State& state)
{
    Fichero(true);
    for (auto _ : state) {
        TDibIG d;
        DString e;
        if (!Lee_GIF(Fichero(true).c_str(), d, e)) state.SkipWithError(e.c_str());
        benchmark::DoNotOptimize(d.Bits());
    }
}

void BM_Graba_GIF_4096(benchmark::State& state)
{
    TDibIG d;
    DString e;
    Lee_GIF(Fichero(true).c_str(), d, e);
    const std::string out = Carpeta() + "/zarvo_bench_out.gif";
    for (auto _ : state)
        if (!Graba_GIF(out.c_str(), d, e)) state.SkipWithError(e.c_str());
    std::filesystem::remove(out);
}

} // namespace

BENCHMARK(BM_Lee_BMP_8000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Graba_BMP_8000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Lee_GIF_4096)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Graba_GIF_4096)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_MAIN();
