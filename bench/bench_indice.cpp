// The map index over 10,000 OziExplorer MAP charts, each with its own 8 x 8 BMP
// image, in 100 folders of 100, laid out on a grid in UTM 31 where neighbours
// overlap: the scan cold (no index file, so every chart is opened), the scan warm
// (the index file read and every file's date unchanged, so none is reopened), and
// 10,000 queries of the maps at a random point of the grid.
// "bench_indice --write-charts DIR" only writes the charts, for indice_vs_gdal.sh.
#include "coords/Punt_coords.h"
#include "Entorno_bench.h"

#include "coords/Punto_utm.h"
#include "maps/raster/Indice_mapas.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Lado_Rejilla = 100;   // charts a side: 10,000 in all
constexpr double Paso = 2000;      // metres between chart origins
constexpr int Pixels = 8;          // image side
// A chart covers 8 x 300 = 2400 m but the next starts after 2000 m, so neighbours share a 400 m
// strip.
constexpr double Metros_Pixel = 300; // 2400 m a chart: neighbours overlap
constexpr double Este0 = 400000, Norte0 = 4500000;

void Escribe_BMP(const fs::path& p)
{
    // BMP rows are padded to a multiple of 4 bytes. Here 3 x 8 = 24 needs no padding, so the data
    // take 192 bytes and the file 246.
    const uint32_t fila = (3 * Pixels + 3) & ~3u, datos = fila * Pixels;
    // The 14-byte file header and the 40-byte info header together. Fields not set below stay
    // zero.
    uint8_t b[54] = {'B', 'M'};
    // Writes the low byte first, as BMP requires, whatever the byte order of the machine.
    auto u32 = [&](int pos, uint32_t v) {
        for (int k = 0; k < 4; k++) b[pos + k] = uint8_t(v >> (8 * k));
    };
    u32(2, 54 + datos);
    u32(10, 54);
    u32(14, 40);
    u32(18, Pixels);
    u32(22, Pixels);
    // Planes and bits per pixel are 16-bit fields; both values fit the low byte and the high one
    // is already zero.
    b[26] = 1;
    b[28] = 24;
    u32(34, datos);
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b), sizeof b);
    const std::string pixels(datos, '\x80');
    f.write(pixels.data(), std::streamsize(pixels.size()));
}

// The position given is the south-west corner of the chart. Pixel rows run down while northings
// run up, so pixel (0, 0) takes the north edge: for the first chart it's 400000, 4502400, and
// pixel (8, 8) is 402400, 4500000.
void Escribe_MAP(const fs::path& p, const std::string& imagen, double este, double norte)
{
    const double lado = Pixels * Metros_Pixel;
    const struct {
        int x, y;
        double e, n;
    } puntos[3] = {{0, 0, este, norte + lado}, {Pixels, Pixels, este + lado, norte}, {Pixels, 0, este + lado, norte + lado}};
    // The third line names the image by its bare file name, since chart and image are written in
    // the same folder.
    std::string t = "OziExplorer Map Data File Version 2.2\r\nbench\r\n" + imagen +
                    "\r\n1 ,Map Code,\r\nWGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\nReserved 1\r\nReserved 2\r\n"
                    "Magnetic Variation,,,E\r\nMap Projection,(UTM) Universal Transverse Mercator,PolyCal,No,"
                    "AutoCalOnly,No,BSBUseWPX,No\r\n";
    char linea[200];
    // All thirty point lines are written; the first three carry the calibration and the rest are
    // left blank.
    for (int i = 0; i < 30; i++) {
        if (i < 3)
            std::snprintf(linea, sizeof linea,
                          "Point%02d,xy,%5d,%5d,in, deg,    ,        ,N,    ,        ,E, grid,   31,%12.1f,%12.1f,N\r\n",
                          i + 1, puntos[i].x, puntos[i].y, puntos[i].e, puntos[i].n);
        else
            std::snprintf(linea, sizeof linea,
                          "Point%02d,xy,     ,     ,in, deg,    ,        ,,    ,        ,, grid,   ,           ,"
                          "           ,\r\n",
                          i + 1);
        t += linea;
    }
    t += "Projection Setup,,,,,,,,,,\r\nMM0,Yes\r\nMOP,Map Open Position,0,0\r\nIWH,Map Image Width/Height," +
         std::to_string(Pixels) + "," + std::to_string(Pixels) + "\r\n";
    std::ofstream(p, std::ios::binary) << t;
}

// Folders step north and the charts inside each step east: f2/c3.map has its corner at 406000,
// 4504000. The bool result gives it the form that Main_Con_Escritura is passed in main.
bool Escribe_Cartas(const char* carpeta)
{
    char nombre[32];
    for (int i = 0; i < Lado_Rejilla; i++) {
        std::snprintf(nombre, sizeof nombre, "f%d", i);
        const fs::path dir = fs::path(carpeta) / nombre;
        fs::create_directories(dir);
        for (int j = 0; j < Lado_Rejilla; j++) {
            std::snprintf(nombre, sizeof nombre, "c%d.bmp", j);
            Escribe_BMP(dir / nombre);
            // The image name is copied because the buffer is reused for the chart's name before
            // Escribe_MAP needs it.
            const std::string imagen = nombre;
            std::snprintf(nombre, sizeof nombre, "c%d.map", j);
            Escribe_MAP(dir / nombre, imagen, Este0 + j * Paso, Norte0 + i * Paso);
        }
    }
    return true;
}

TCarpetaBench& Entorno()
{
    // The folder must exist before the charts are written into it, so the order of these two
    // statics matters. Both are initialised once per process, on the first call.
    static TCarpetaBench entorno("indice");
    static const bool escritas = Escribe_Cartas((entorno.carpeta / "mapas").c_str());
    (void)escritas;
    return entorno;
}

std::string Fichero_Indice()
{
    return (Entorno().carpeta / "indexmap.dat").string();
}

// A forced refresh over the charts' folder; false unless every chart is indexed.
bool Escanea(TIndiceMapas& indice)
{
    TAjustesIndice ajustes;
    ajustes.carpetas_mapas = {(Entorno().carpeta / "mapas").c_str()};
    ajustes.ahora.Ahora();
    return indice.Actualiza(ajustes, nullptr, true) && indice.mapas.size() == size_t(Lado_Rejilla * Lado_Rejilla);
}

void BM_EscaneoFrio(benchmark::State& state)
{
    // Writes the charts, if not yet written, before any timing starts.
    Entorno();
    for (auto _ : state) {
        state.PauseTiming();
        // The old index must go before the object is built, or the scan could reuse it. Only the
        // index is dropped, not the system's file cache, so "cold" means every chart is reopened,
        // which the check on Reabiertos confirms.
        fs::remove(Fichero_Indice());
        TIndiceMapas indice(Fichero_Indice().c_str());
        state.ResumeTiming();
        if (!Escanea(indice) || indice.Reabiertos() != Lado_Rejilla * Lado_Rejilla) state.SkipWithError("cold scan");
    }
}
BENCHMARK(BM_EscaneoFrio)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EscaneoCaliente(benchmark::State& state)
{
    // An untimed scan brings the index up to date even when a filter has left out the cold
    // benchmark.
    TIndiceMapas primero(Fichero_Indice().c_str());
    if (!Escanea(primero)) state.SkipWithError("first scan");
    for (auto _ : state) {
        // A new object each pass makes the timed scan start from the index file and not from maps
        // already in memory.
        TIndiceMapas indice(Fichero_Indice().c_str());
        if (!Escanea(indice) || indice.Reabiertos() != 0) state.SkipWithError("warm scan");
    }
}
BENCHMARK(BM_EscaneoCaliente)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Consultas(benchmark::State& state)
{
    TIndiceMapas indice(Fichero_Indice().c_str());
    if (!Escanea(indice)) state.SkipWithError("scan");
    // The fixed seed repeats the same points on each run.
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> x(Este0, Este0 + Lado_Rejilla * Paso), y(Norte0, Norte0 + Lado_Rejilla * Paso);
    std::vector<TPuntoCoord> puntos(10000);
    // Zone 31 matches the one written in the charts. The points are prepared here so that the loop
    // times only the lookups.
    for (TPuntoCoord& p : puntos) p.Set_UTM(TPuntoUTM(x(azar), y(azar), 31, 'T'));
    int64_t hallados = 0;
    std::vector<int> lista;
    for (auto _ : state) {
        for (const TPuntoCoord& p : puntos) {
            indice.Mapas_En_Punto(p, lista, false, "", false);
            hallados += int64_t(lista.size());
        }
    }
    // An average over all passes. By the layout, a point lies in about 1.2 charts along each axis,
    // so about 1.44 are expected.
    state.counters["maps_per_query"] = double(hallados) / double(state.iterations() * puntos.size());
}
BENCHMARK(BM_Consultas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Main_Con_Escritura(argc, argv, "--write-charts", Escribe_Cartas);
}
