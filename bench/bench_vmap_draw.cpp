// Drawing a fast vector map at 1920 x 1080 in Mercator over the whole of its most
// detailed level: with the cell cache cold (the map opened again for each draw),
// warm (its cells cached), and as the quick draw of a dragged view (cached cells
// only). The map is the file that ZARVO_BENCH_VMAP names (bench/vmap_vs_gdal.sh
// writes a 100,000-polyline map with the project's fixture writer).

#include "coords/Punt_coords.h"
#include "drawing/Colores_idc.h"

#include "Entorno_bench.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <memory>

namespace {

const char* Fichero()
{
    const char* f = std::getenv("ZARVO_BENCH_VMAP");
    if (!f) {
        std::fprintf(stderr, "ZARVO_BENCH_VMAP names no map: run bench/vmap_vs_gdal.sh\n");
        std::exit(1);
    }
    return f;
}

struct TEntornoVmap {
    TEntornoVmap()
    {
        Instala_Mapas_Vectoriales();
        TProyeccion p;
        DString e;
        p.Lee_IMP("Mercator", e);
        vista.dc.Set_Proyeccion(p);
        vista.dc.Calcula_Matrices();
        vista.dc.Centra_Coord_Escala(TPuntoCoord(2.2f, 41.45f), 1 / 20.0);
    }
    std::unique_ptr<TMapaVectorialFast> Abre()
    {
        auto mapa = std::make_unique<TMapaVectorialFast>(nullptr);
        DString e;
        if (!mapa->Abre_Cabecera(Fichero(), e, nullptr, nullptr, false)) {
            std::fprintf(stderr, "%s\n", e.c_str());
            std::exit(1);
        }
        return mapa;
    }
    void Pinta(TMapaVectorialFast& mapa)
    {
        vista.dc.Borra(ColorIG_White());
        mapa.Pinta(vista.dc);
    }

    TCarpetaBench carpeta{"vmap"};
    TVistaBench vista;
};

TEntornoVmap& Entorno()
{
    static TEntornoVmap e;
    return e;
}

void BM_DrawCold(benchmark::State& state)
{
    TEntornoVmap& e = Entorno();
    for (auto _ : state) {
        auto mapa = e.Abre();
        e.Pinta(*mapa);
    }
    state.counters["cells"] = Cache_Celdas_MPVF().Num();
}
BENCHMARK(BM_DrawCold)->Unit(benchmark::kMillisecond);

void BM_DrawWarm(benchmark::State& state)
{
    TEntornoVmap& e = Entorno();
    auto mapa = e.Abre();
    e.Pinta(*mapa);
    for (auto _ : state) e.Pinta(*mapa);
    state.counters["cells"] = Cache_Celdas_MPVF().Num();
}
BENCHMARK(BM_DrawWarm)->Unit(benchmark::kMillisecond);

void BM_QuickDraw(benchmark::State& state)
{
    TEntornoVmap& e = Entorno();
    auto mapa = e.Abre();
    e.Pinta(*mapa);
    e.vista.dc.dibujo_rapido = 1;
    for (auto _ : state) e.Pinta(*mapa);
    e.vista.dc.dibujo_rapido = 0;
}
BENCHMARK(BM_QuickDraw)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
