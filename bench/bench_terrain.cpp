// The set of elevation models and the grid processing, in-process: ground-altitude
// queries of a set of a 30 m and a 90 m grid, filling the holes of a 3601 x 3601
// grid with 10 % blob voids, and merging four 5000 x 5000 grids (written once as
// header grids) into a 10000 x 10000 ".vdem". terrain_vs_gdal.sh times the whole
// processes of zarvo-dem beside gdal_fillnodata.py and gdal_merge.py in the same run.
#include "../tests/common/Proyecciones_prueba.h"
#include "coords/Punt_coords.h"

#include "Entorno_bench.h"

#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double X0 = 500000, Y0 = 4100000;

double Superficie(double x, double y)
{
    return 1500 + 800 * std::sin(x / 1700.0) * std::cos(y / 2300.0) + 300 * std::sin(x / 900.0 + y / 1100.0);
}

// A grid of the surface whose upper-left node is (x0, y0), n x n nodes of spacing d.
std::unique_ptr<Tdem> Rejilla(double x0, double y0, int n, double d)
{
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    dem->Crea_Grid(UTM31(), x0, y0 - n * d, x0 + n * d, y0, d, d);
    dem->datum = Lista_Datums().Busca_Datum("WGS 84");
    for (int r = 0; r < dem->filas; r++)
        for (int c = 0; c < dem->columnas; c++) dem->Pon_Altura_Nodo(c, r, std::round(Superficie(x0 + c * d, y0 - r * d)));
    return dem;
}

TRelieve* Capa(std::unique_ptr<Tdem> dem)
{
    auto* capa = new TRelieve(nullptr);
    capa->Pon_Dem(std::move(dem));
    return capa;
}

// Blobs of -9999 until a tenth of the nodes are holes.
void Huecos(Tdem& d, unsigned semilla)
{
    std::mt19937 azar(semilla);
    const int64_t objetivo = int64_t(d.filas) * d.columnas / 10;
    int64_t huecos = 0;
    while (huecos < objetivo) {
        const int cx = int(azar() % unsigned(d.columnas)), cy = int(azar() % unsigned(d.filas));
        const int radio = 5 + int(azar() % 36);
        for (int r = std::max(0, cy - radio); r <= std::min(d.filas - 1, cy + radio); r++)
            for (int c = std::max(0, cx - radio); c <= std::min(d.columnas - 1, cx + radio); c++)
                if ((r - cy) * (r - cy) + (c - cx) * (c - cx) <= radio * radio && d.Valor(c, r, 1) > -9998) {
                    d.Pon_Altura_Nodo(c, r, -9999);
                    huecos++;
                }
    }
}

void BM_Relieves_Altura(benchmark::State& state)
{
    static TCarpetaBench carpeta("terrain");
    TRelieves set;
    set.Anyadir(Capa(Rejilla(X0, Y0, 1000, 30)), -1);
    set.Anyadir(Capa(Rejilla(X0 - 20000, Y0 + 20000, 1000, 90)), -1);
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> x(X0 - 10000, X0 + 40000), y(Y0 - 40000, Y0 + 10000);
    std::vector<TPuntoCoord> puntos(100000);
    for (TPuntoCoord& p : puntos) UTM31().XY_a_Coord(vector2D(x(azar), y(azar)), p, -1);
    double suma = 0;
    for (auto _ : state)
        for (const TPuntoCoord& p : puntos) suma += set.Altura(p, -1);
    benchmark::DoNotOptimize(suma);
    state.SetItemsProcessed(state.iterations() * int64_t(puntos.size()));
}
BENCHMARK(BM_Relieves_Altura)->Unit(benchmark::kMillisecond);

void BM_Arregla_Agujeros_3601(benchmark::State& state)
{
    static TCarpetaBench carpeta("terrain");
    std::unique_ptr<Tdem> original = Rejilla(X0, Y0, 3601, 30);
    Huecos(*original, 3);
    const size_t bytes = size_t(original->bytes_fila) * size_t(original->filas);
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<Tdem>(nullptr, nullptr);
        d->Crea_Grid(UTM31(), X0, Y0 - 3601 * 30, X0 + 3601 * 30, Y0, 30, 30);
        std::memcpy(d->Datos(), original->Datos(), bytes);
        state.ResumeTiming();
        DString error;
        if (!d->Arregla_Agujeros(nullptr, -9998, error, nullptr)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_Arregla_Agujeros_3601)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Une_Cuatro_5000_Vdem(benchmark::State& state)
{
    static TCarpetaBench carpeta("terrain");
    std::vector<TStringNomFitx> teselas;
    for (int i = 0; i < 4; i++) {
        std::unique_ptr<Tdem> d = Rejilla(X0 + (i % 2) * 5000 * 30.0, Y0 - (i / 2) * 5000 * 30.0, 5000, 30);
        d->fichero = TStringNomFitx((carpeta.carpeta / ("tesela" + std::to_string(i) + ".hdr")).c_str());
        DString error;
        if (!d->Guarda_Como(d->fichero, error, nullptr)) {
            state.SkipWithError(error.c_str());
            return;
        }
        teselas.push_back(d->fichero);
    }
    const TStringNomFitx salida((carpeta.carpeta / "unida.vdem").c_str());
    for (auto _ : state) {
        TRelieves set;
        DString error;
        for (const TStringNomFitx& t : teselas)
            if (!set.Abre(t, "/nofilter /nobits", error)) state.SkipWithError(error.c_str());
        if (!set.Une_DEMS(salida, error, nullptr)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_Une_Cuatro_5000_Vdem)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
