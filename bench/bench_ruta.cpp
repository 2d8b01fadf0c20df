// Shortest road routes on a generated street grid of about 1,000,000 links (500 x 500
// crossing streets): our search from node to node beside Boost Graph's
// dijkstra_shortest_paths on the same links, same random pairs; microseconds per
// query, nodes settled and cells loaded. bench/ruta_vs_networkx.py times whole
// zarvo-route processes beside networkx in one run.
#include "coords/Punt_coords.h"
#include "Entorno_bench.h"

#include "data/Ruta.h"
#include "maps/vector/Polilineas.h"
#include "routing/Camino_corto.h"
#include "routing/Red_mapa.h"
#include "routing/builders/Red_creator.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <memory>
#include <random>

namespace {

using TGrafo = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                     boost::property<boost::edge_weight_t, float>>;

// One street network held twice, as red for our search and as grafo for Boost. A node has the same
// number in both, so the pairs drawn from red's nodes also serve the Boost search.
struct TRedBench {
    TRedMapa red{true};
    TGrafo grafo;
    std::vector<std::pair<int32_t, int32_t>> pares;

    // Lays lado streets along each axis, each a polyline of lado points. With lado = 500 that is
    // 1000 polylines crossing at 250,000 points, and 2 x 500 x 499 = 499,000 street segments.
    explicit TRedBench(int lado)
    {
        TCjtoPolilineasCoords cjto;
        TCapaPolilineas& capa = cjto.capas.Anyade_Capa_Id(1);
        capa.clase_routing = 1;
        capa.velocidad = 13.9f;
        for (int i = 0; i < lado; i++)
            for (int eje = 0; eje < 2; eje++) {
                auto* p = new TPolilineaCoords;
                for (int j = 0; j < lado; j++) {
                    const float a = float(i * 0.001), b = float(j * 0.001);
                    // The offsets swap places with the axis, so point j of street i on one axis
                    // gets exactly the same floats as point i of street j on the other. The
                    // crossings therefore coincide without any rounding difference.
                    p->puntos.Nuevo() = eje ? TPuntoCoord(2.0f + a, 41.0f + b) : TPuntoCoord(2.0f + b, 41.0f + a);
                }
                p->id_capa = 1;
                p->Calcula_Extremos();
                cjto.Anyade_Polilinea(p);
            }
        cjto.Asigna_Capas();
        TRedCreator creador;
        creador.limite_celda = 20000;
        DString error;
        if (!creador.Crea({&cjto}, red, nullptr, error, -1, 1.0, true, 0)) return;
        // The vertices are created up front and are plain indices (vecS), which is what lets u and
        // the link's destination go straight into add_edge below.
        grafo = TGrafo(size_t(red.numnodes));
        TVistaNodo v;
        for (int32_t u = 0; u < red.numnodes; u++) {
            red.Vista_Nodo(u, v);
            // Links with no positive speed are left out. The weight is the link's length, so
            // Boost's shortest path is the shortest in distance, not in time.
            for (int k = 0; k < v.Num_Enlaces(); k++)
                if (v.Velocidad_Enlace(k) > 0) boost::add_edge(u, v.Destino_Enlace(k), v.Longitud_Enlace(k), grafo);
        }
        // The seed is fixed, so repeated runs of the same program query the same 64 pairs. The
        // remainder keeps both ends within 0 to numnodes - 1; a pair may have the same node twice.
        std::mt19937 azar(5);
        for (int i = 0; i < 64; i++)
            pares.emplace_back(int32_t(azar() % uint32_t(red.numnodes)), int32_t(azar() % uint32_t(red.numnodes)));
    }
};

// The network is built on the first call and kept, so its cost stays out of the timed loops. After
// that call lado is ignored: the benchmarks sharing it must be registered with the same size, as
// both are with 500.
TRedBench& Red(int lado)
{
    static TCarpetaBench carpeta("ruta");
    static std::unique_ptr<TRedBench> r;
    if (!r) r = std::make_unique<TRedBench>(lado);
    return *r;
}

void BM_Ruta_Propia(benchmark::State& estado)
{
    TRedBench& b = Red(int(estado.range(0)));
    size_t i = 0;
    int64_t asentados = 0, consultas = 0;
    for (auto _ : estado) {
        // Goes round the pairs: with 64 of them, the 65th query takes the first pair again.
        const auto [s, d] = b.pares[i++ % b.pares.size()];
        TRuta ruta(nullptr);
        TDadesCamiCurt datos;
        datos.inicio = datos.inicio_trabajo = b.red.Posicion_Nodo(s);
        datos.fin = datos.fin_trabajo = b.red.Posicion_Nodo(d);
        datos.ruta = &ruta;
        datos.opciones.algoritmo = 0;
        if (!b.red.Calcula_Camino(datos, 1e-8, nullptr, 2)) estado.SkipWithError(datos.error.c_str());
        asentados += datos.asentados;
        consultas++;
    }
    estado.counters["links"] = double(b.red.Num_Enlaces());
    // The mean per query; the floor of 1 keeps the division defined when no query was counted.
    estado.counters["settled"] = double(asentados) / double(std::max<int64_t>(consultas, 1));
    estado.counters["cells_loaded"] = double(b.red.Num_Celdas_Cargadas());
}

void BM_Ruta_Boost(benchmark::State& estado)
{
    TRedBench& b = Red(int(estado.range(0)));
    // One distance per vertex, allocated once outside the timing. Boost resets the whole array at
    // the start of each search, so nothing from the previous query remains.
    std::vector<float> distancia(boost::num_vertices(b.grafo));
    size_t i = 0;
    for (auto _ : estado) {
        // Only the start of the pair is used: the search has no target and no visitor to stop it,
        // so it goes on until it has settled all it can reach.
        const auto s = b.pares[i++ % b.pares.size()].first;
        boost::dijkstra_shortest_paths(b.grafo, size_t(s), boost::distance_map(distancia.data()));
        benchmark::DoNotOptimize(distancia.data());
    }
    // Taken from the size of the graph, not counted during the search.
    estado.counters["settled"] = double(boost::num_vertices(b.grafo));
}

BENCHMARK(BM_Ruta_Propia)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ruta_Boost)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
