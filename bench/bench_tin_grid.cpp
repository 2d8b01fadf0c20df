// A grid of 20 m cells from the points of level lines in-process: 99 level lines of
// a cone 10 km wide (every 10 m, 100 000 points in all) in one relief layer. The
// lines are written to ZARVO_BENCH_DIR (else the temporary folder) as
// zarvo_bench_lineas.txt for zarvo-dem grid-from-lines, and the same points (the
// positions as the program holds them, on UTM 31 N) as zarvo_bench_lineas.csv for
// gdal_grid, so that tin_grid_vs_gdal.sh times both on them.
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_utm.h"
#include "data/Polilinea_coords.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Tin.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

namespace {

constexpr int Puntos = 100000;
constexpr double X0 = 400000, Y0 = 4700000, Radio = 5000;

std::string Carpeta()
{
    const char* d = std::getenv("ZARVO_BENCH_DIR");
    return d && *d ? d : std::filesystem::temp_directory_path().string();
}

// Level lines every 10 m from 10 to 990 m of a cone of 1000 m, points spread evenly
// along them; written as the line file and the CSV of their plane points.
void Lineas_Cono(Ttin& tin)
{
    double total = 0;
    for (int h = 10; h < 1000; h += 10) total += 2 * std::numbers::pi * Radio * (1000 - h) / 1000;
    const double paso = total / Puntos;
    FILE* txt = std::fopen((Carpeta() + "/zarvo_bench_lineas.txt").c_str(), "w");
    FILE* csv = std::fopen((Carpeta() + "/zarvo_bench_lineas.csv").c_str(), "w");
    std::fprintf(csv, "x,y,z\n");
    for (int h = 10; h < 1000; h += 10) {
        const double r = Radio * (1000 - h) / 1000;
        const int n = int(2 * std::numbers::pi * r / paso);
        auto* linea = new TPolilineaCoords(&tin);
        linea->tipo = Polilinea_Nivel;
        std::fprintf(txt, "line 0\n");
        for (int i = 0; i < n; i++) {
            const double a = 2 * std::numbers::pi * i / n;
            TPuntoCoord c;
            c.Set_UTM(TPuntoUTM(X0 + Radio + r * std::cos(a), Y0 + Radio + r * std::sin(a), 31, 'T'));
            linea->puntos.Anyadir(new TPuntoCoord(c));
            linea->Pon_Altitud(i, h);
            TPuntoUTM u;
            c.Get_UTM(u, -1);
            std::fprintf(txt, "%.9g %.9g %d\n", c.longitud, c.latitud, h);
            std::fprintf(csv, "%.3f,%.3f,%d\n", u.x, u.y, h);
        }
        tin.lineas.Inserta(linea);
    }
    std::fclose(txt);
    std::fclose(csv);
}

void BM_Rejilla_de_Lineas(benchmark::State& state)
{
    DString error;
    Lista_Datums().Lee(error);
    TProyeccion p;
    p.Set_Nombre("NUTM31");
    p.Calcula();
    TRelieve capa(nullptr);
    Lineas_Cono(capa.Paisaje());
    for (auto _ : state) {
        if (!capa.Crea_Dem_de_Lineas(20, p, nullptr, error, false)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(capa.Dem());
    }
    state.counters["nodes"] = double(capa.Dem()->filas) * capa.Dem()->columnas;
    state.counters["points"] = Puntos;
}
BENCHMARK(BM_Rejilla_de_Lineas)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
