// Road networks built from generated grids of 10,000, 100,000 and 1,000,000 two-point
// road segments sharing their crossing vertices (intersection search on): time of
// the whole build and the process's peak memory after it. bench/bench_red_peer.py
// times zarvo-route build beside networkx building the same graph in one run.
#include "coords/Punt_coords.h"
#include "Entorno_bench.h"

#include "maps/vector/Polilineas.h"
#include "routing/Red_mapa.h"
#include "routing/builders/Red_creator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <sys/resource.h>

namespace {

// Segments of a square grid: n horizontal and n vertical ones per row of cells.
void Rejilla(TCjtoPolilineasCoords& cjto, int segmentos)
{
    TCapaPolilineas& capa = cjto.capas.Anyade_Capa_Id(1);
    capa.clase_routing = 1;
    capa.velocidad = 13.9f;
    const int lado = int(std::sqrt(segmentos / 2.0)) + 1;
    int hechos = 0;
    for (int i = 0; i < lado && hechos < segmentos; i++)
        for (int j = 0; j < lado && hechos < segmentos; j++)
            for (int eje = 0; eje < 2 && hechos < segmentos; eje++, hechos++) {
                auto* p = new TPolilineaCoords;
                const float x = float(2.0 + j * 0.001), y = float(41.0 + i * 0.001);
                p->puntos.Nuevo() = TPuntoCoord(x, y);
                p->puntos.Nuevo() = eje ? TPuntoCoord(x, y + 0.001f) : TPuntoCoord(x + 0.001f, y);
                p->id_capa = 1;
                p->Calcula_Extremos();
                cjto.Anyade_Polilinea(p);
            }
    cjto.Asigna_Capas();
}

void BM_Construye_Red(benchmark::State& estado)
{
    // Road lengths and bearings need the datum catalogue.
    static TCarpetaBench carpeta("red");
    TCjtoPolilineasCoords cjto;
    Rejilla(cjto, int(estado.range(0)));
    int64_t nodos = 0;
    for (auto _ : estado) {
        TRedMapa red(true);
        TRedCreator creador;
        DString error;
        if (!creador.Crea({&cjto}, red, nullptr, error, -1, 1.0, true, 0)) estado.SkipWithError(error.c_str());
        nodos = red.numnodes;
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    estado.counters["nodes"] = double(nodos);
    estado.counters["peak_MiB"] = double(uso.ru_maxrss) / 1024;
}

BENCHMARK(BM_Construye_Red)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
