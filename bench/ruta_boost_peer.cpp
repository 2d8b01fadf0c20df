// The peer of `zarvo-route route` for bench/ruta_vs_boost.sh: reads the links the
// map exports (`zarvo-route export-graph`: from, to, metres, ...), builds Boost
// Graph's adjacency list and prints the shortest distance of each FROM TO pair of
// the arguments by dijkstra_shortest_paths, stopped once the destination is settled.
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using Grafo = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, double>>;

namespace {

struct Llegada {};

// Stops the search when the destination is settled.
struct Parada : boost::default_dijkstra_visitor {
    size_t destino;
    explicit Parada(size_t d) : destino(d) {}
    void examine_vertex(size_t u, const Grafo&) const
    {
        if (u == destino) throw Llegada{};
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc % 2) {
        std::fprintf(stderr, "usage: ruta_boost_peer EDGES.csv FROM TO [FROM TO ...]\n");
        return 2;
    }
    std::ifstream f(argv[1]);
    std::vector<std::pair<size_t, size_t>> lados;
    std::vector<double> metros;
    std::string linea;
    size_t n = 0;
    while (std::getline(f, linea)) {
        char* p = linea.data();
        const size_t u = std::strtoul(p, &p, 10);
        const size_t v = std::strtoul(p + 1, &p, 10);
        lados.emplace_back(u, v);
        metros.push_back(std::strtod(p + 1, nullptr));
        n = std::max({n, u + 1, v + 1});
    }
    const Grafo g(lados.begin(), lados.end(), metros.begin(), n);
    std::vector<double> d(n);
    for (int k = 2; k + 1 < argc; k += 2) {
        const size_t s = std::strtoul(argv[k], nullptr, 10), t = std::strtoul(argv[k + 1], nullptr, 10);
        try {
            boost::dijkstra_shortest_paths(g, s, boost::distance_map(d.data()).visitor(Parada(t)));
        } catch (const Llegada&) {
        }
        std::printf("%zu %zu %.3f\n", s, t, d[t]);
    }
    return 0;
}
