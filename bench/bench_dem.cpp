// The elevation filter: hypsometric colours with hill shading over 512 x 512 tiles
// (also with contours and four neighbour tiles) and over a 3601 x 3601 grid; and the
// elevation grid on that grid: opening it as a header grid and its bilinear
// altitude query at 100 000 points. The grid is written to ZARVO_BENCH_DIR (else the
// temporary folder) as zarvo_bench_3601.bil with its .hdr and .prj (UTM 31 N), so
// that bench_dem.py can time gdaldem and dem_vs_gdal.sh gdallocationinfo on it.
#include "base/Config_base.h"
#include "coords/Datums.h"
#include "terrain/Dem.h"
#include "drawing/Color_variable.h"
#include "drawing/Dib_ig.h"
#include "drawing/Filtro_dib_dem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

// The 3601 x 3601 grid as a header grid, written once; its header's path.
const std::string& Rejilla_3601()
{
    static const std::string hdr = [] {
        TDibIG rejilla;
        Terreno(rejilla, 3601, 0, 0);
        const std::string base = Carpeta() + "/zarvo_bench_3601";
        std::ofstream bil(base + ".bil", std::ios::binary);
        for (int y = 0; y < 3601; y++)
            bil.write(reinterpret_cast<const char*>(rejilla.Bits() + int64_t(y) * rejilla.Bytes_Fila()), 2 * 3601);
        std::ofstream(base + ".hdr") << "BYTEORDER I\nLAYOUT BIL\nNROWS 3601\nNCOLS 3601\nNBANDS 1\nNBITS 16\n"
                                        "PIXELTYPE SIGNEDINT\nULXMAP 400015\nULYMAP 4600015\nXDIM 30\nYDIM 30\n";
        std::ofstream(base + ".prj") << "Projection    UTM\r\nZone          31\r\nDatum         WGS 84\r\n";
        return base + ".hdr";
    }();
    return hdr;
}

bool Abre_Rejilla(Tdem& d, benchmark::State& state)
{
    static const bool datums = [] {
        DString e;
        return Lista_Datums().Lee(e);
    }();
    DString e;
    if (datums && d.Lee2(TStringNomFitx(Rejilla_3601().c_str()), e, true, false, nullptr)) return true;
    state.SkipWithError(datums ? e.c_str() : "no datum catalogue");
    return false;
}

void BM_Filtro_Rejilla_3601(benchmark::State& state)
{
    Ajustes(false);
    TDibIG rejilla, salida;
    Terreno(rejilla, 3601, 0, 0);
    Rejilla_3601();
    TFiltroDibDem filtro;
    filtro.espaciado = 60;
    for (auto _ : state) benchmark::DoNotOptimize(filtro.Aplica(rejilla, salida, nullptr, 1.0, nullptr));
    state.SetItemsProcessed(state.iterations() * 3601 * 3601);
}

void BM_Dem_Abre_3601(benchmark::State& state)
{
    Rejilla_3601();
    for (auto _ : state) {
        Tdem d(nullptr, nullptr);
        if (!Abre_Rejilla(d, state)) break;
    }
    state.SetBytesProcessed(state.iterations() * 3601 * 3601 * 2);
}

// Mode 0 at the same 100 000 random points dem_vs_gdal.sh gives gdallocationinfo.
void BM_Dem_Altura_3601(benchmark::State& state)
{
    Tdem d(nullptr, nullptr);
    if (!Abre_Rejilla(d, state)) return;
    std::mt19937 azar(64);
    std::uniform_real_distribution<double> x(400015, 400015 + 3600 * 30.0), y(4600015 - 3600 * 30.0, 4600015);
    std::vector<vector2D> puntos;
    for (int i = 0; i < 100000; i++) puntos.emplace_back(x(azar), y(azar));
    for (auto _ : state) {
        double suma = 0;
        for (const vector2D& p : puntos) suma += d.Altura_Proy(p.x, p.y, 0, -9999, 1);
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(puntos.size()));
}

} // namespace

BENCHMARK(BM_Dem_Abre_3601)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dem_Altura_3601)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filtro_Tesela_512)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filtro_Rejilla_3601)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_MAIN();
