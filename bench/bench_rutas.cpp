// Routes: reading a route file of 100,000 waypoints whole and only up to its extent
// line, and drawing a road route of 100,000 points on a 1920 x 1080 UTM view.
// gpsbabel reading and writing the same route is timed by bench/peers.py BIN rte.
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include "Entorno_bench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

constexpr int Num_Balizas = 100000;

// A winding way of n points across the view of the drawing (about 19 x 11 km).
void Llena(TRuta& r, int n)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> paso(-0.5, 0.5);
    double lon = 1.9, lat = 41.45, rumbo = 0.3;
    for (int i = 0; i < n; i++) {
        rumbo += paso(rng) * 0.4;
        lon += 0.000025 * std::cos(rumbo);
        lat += 0.0000125 * std::sin(rumbo);
        if (lon > 2.11 || lon < 1.89) rumbo = M_PI - rumbo;
        if (lat > 41.54 || lat < 41.46) rumbo = -rumbo;
        auto* b = new TBaliza(&r);
        b->nombre.Formatea("R%06d", i);
        b->coord = TPuntoCoord(float(lon), float(lat));
        r.Anyadir_Baliza(b, -1, false);
    }
}

// The settings folder and the route file of the run, made once.
struct TFicheros : TCarpetaBench {
    std::filesystem::path rte;

    TFicheros() : TCarpetaBench("rutas")
    {
        DString e;
        rte = carpeta / "big.rte";
        TRuta r(nullptr);
        Llena(r, Num_Balizas);
        if (!r.Guarda_Como(TStringNomFitx(DString(rte.c_str())), e, nullptr)) {
            std::fprintf(stderr, "%s\n", e.c_str());
            std::exit(1);
        }
    }
};

TFicheros& Ficheros()
{
    static TFicheros f;
    return f;
}

void Abre(benchmark::State& state, int opcion)
{
    const TStringNomFitx nombre(DString(Ficheros().rte.c_str()));
    DString e;
    for (auto _ : state) {
        TRuta r(nullptr);
        if (!r.Abre_Ex(nombre, e, nullptr, opcion, nullptr)) state.SkipWithError(e.c_str());
        benchmark::DoNotOptimize(r.Num_Balizas());
    }
}

void BM_Lee_RTE(benchmark::State& state)
{
    Abre(state, 0);
    state.SetItemsProcessed(state.iterations() * Num_Balizas);
}
BENCHMARK(BM_Lee_RTE)->Unit(benchmark::kMillisecond);

void BM_Extension_RTE(benchmark::State& state)
{
    Abre(state, 1);
}
BENCHMARK(BM_Extension_RTE)->Unit(benchmark::kMicrosecond);

// The road route at 10 m a pixel: drawn with a waypoint about every 10 pixels.
void BM_Dibuja_Ruta_Carretera(benchmark::State& state)
{
    Ficheros();
    TRuta r(nullptr);
    Llena(r, Num_Balizas);
    r.ruta_carretera = std::make_unique<TRutaOnRoad>();
    for (int i = 0; i + 1 < r.Num_Balizas(); i++)
        r.ruta_carretera->Anyade_Punto(i, -1, float(r.Retorna_Baliza(i).coord.Distancia(r.Retorna_Baliza(i + 1).coord, 1)),
                                       20);
    TVistaBench vista;
    IDC_ZarvoGPS& dc = vista.dc;
    for (auto _ : state) {
        dc.Borra(ColorIG_White());
        r.Pinta_Tramos(dc, false, -1, 0, -1, true);
    }
    dc.SetHDC(nullptr);
    state.SetItemsProcessed(state.iterations() * Num_Balizas);
}
BENCHMARK(BM_Dibuja_Ruta_Carretera)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
