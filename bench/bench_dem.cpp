// The elevation filter: hypsometric colours with hill shading over 512 x 512 tiles
// (also with contours and four neighbour tiles) and over a 3601 x 3601 grid. The
// grid is written to ZARVO_BENCH_DIR (else the temporary folder) as
// zarvo_bench_3601.bil with its .hdr, so that bench_dem.py can time gdaldem on it.
#include "base/Config_base.h"
#include "drawing/Color_variable.h"
#include "drawing/Dib_ig.h"
#include "drawing/Filtro_dib_dem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Carpeta()
{
    const char* d = std::getenv("ZARVO_BENCH_DIR");
    return d && *d ? d : std::filesystem::temp_directory_path().string();
}

// Hills and valleys between about 200 and 2800 m, rows top-down.
void Terreno(TDibIG& d, int n, int x0, int y0)
{
    d.Crea(n, -n, 16, 0, nullptr);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            const double u = (x + x0) / 97.0, v = (y + y0) / 131.0;
            const int16_t h =
                int16_t(1500 + 800 * std::sin(u) * std::cos(v) + 500 * std::sin(0.37 * u + 1.3 * v));
            std::memcpy(d.Bits() + int64_t(y) * d.Bytes_Fila() + 2 * x, &h, 2);
        }
}

void Ajustes(bool curvas)
{
    Config_Base().Salto_Color_Todo_DEM.Pon(curvas ? 50.0 : 0.0);
    Config_Base().Sombreado_Todo_DEM.Pon(true);
    Config_Base().Pintar_Curvas_Nivel_DEM.Pon(curvas);
}

void BM_Filtro_Tesela_512(benchmark::State& state)
{
    const bool curvas = state.range(0) != 0;
    Ajustes(curvas);
    TDibIG tesela, salida;
    Terreno(tesela, 512, 0, 0);
    VectorP<TDibIG> vecinos(4, 4, true);
    const int desplazamientos[4][2] = {{0, -512}, {0, 512}, {-512, 0}, {512, 0}};
    for (const auto& d : desplazamientos) {
        auto v = new TDibIG;
        Terreno(*v, 512, d[0], d[1]);
        vecinos.Inserta(v);
    }
    TFiltroDibDem filtro;
    filtro.espaciado = 60;
    for (auto _ : state) benchmark::DoNotOptimize(filtro.Aplica(tesela, salida, &vecinos, 1.0, nullptr));
    state.SetItemsProcessed(state.iterations() * 512 * 512);
}

void BM_Filtro_Rejilla_3601(benchmark::State& state)
{
    Ajustes(false);
    TDibIG rejilla, salida;
    Terreno(rejilla, 3601, 0, 0);
    const std::string base = Carpeta() + "/zarvo_bench_3601";
    std::ofstream bil(base + ".bil", std::ios::binary);
    for (int y = 0; y < 3601; y++)
        bil.write(reinterpret_cast<const char*>(rejilla.Bits() + int64_t(y) * rejilla.Bytes_Fila()),
                  2 * 3601);
    std::ofstream(base + ".hdr") << "BYTEORDER I\nLAYOUT BIL\nNROWS 3601\nNCOLS 3601\nNBANDS 1\nNBITS 16\n"
                                    "PIXELTYPE SIGNEDINT\nULXMAP 0.5\nULYMAP 3600.5\nXDIM 30\nYDIM 30\n";
    TFiltroDibDem filtro;
    filtro.espaciado = 60;
    for (auto _ : state) benchmark::DoNotOptimize(filtro.Aplica(rejilla, salida, nullptr, 1.0, nullptr));
    state.SetItemsProcessed(state.iterations() * 3601 * 3601);
}

} // namespace

BENCHMARK(BM_Filtro_Tesela_512)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filtro_Rejilla_3601)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_MAIN();
