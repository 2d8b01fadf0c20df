// Waypoint sets: reading 200,000 waypoints from a GPX file and from the own waypoint
// file, the header-only extent of that file, and drawing 5,000 and 50,000 waypoints
// on a 1920 x 1080 UTM view, marked by crosses or by the shipped symbol images.
// gpsbabel on the same files is timed by bench/peers.py BIN wpt.
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include "Balizas_sinteticas.h"
#include "Entorno_bench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

constexpr int Num_Balizas = 200000;

// The settings folder and the two files of the run, made once.
struct TFicheros : TCarpetaBench {
    std::filesystem::path gpx, wpt;

    TFicheros() : TCarpetaBench("balizas")
    {
        DString e;
        gpx = carpeta / "big.gpx";
        wpt = carpeta / "big.wpt";
        Escribe_Balizas_GPX(gpx.c_str(), Num_Balizas, false);
        TBalizas b(nullptr);
        b.Abre(TStringNomFitx(DString(gpx.c_str())), e, nullptr);
        b.Guarda_Como(TStringNomFitx(DString(wpt.c_str())), e, nullptr);
    }
};

TFicheros& Ficheros()
{
    static TFicheros f;
    return f;
}

void Abre(benchmark::State& state, const std::filesystem::path& fichero, int opcion)
{
    const TStringNomFitx nombre(DString(fichero.c_str()));
    DString e;
    for (auto _ : state) {
        TBalizas b(nullptr);
        if (!b.Abre_Ex(nombre, e, nullptr, opcion, nullptr)) state.SkipWithError(e.c_str());
        benchmark::DoNotOptimize(b.Num_Balizas());
    }
}

void BM_Lee_GPX(benchmark::State& state)
{
    Abre(state, Ficheros().gpx, 0);
    state.SetItemsProcessed(state.iterations() * Num_Balizas);
}
BENCHMARK(BM_Lee_GPX)->Unit(benchmark::kMillisecond);

void BM_Lee_WPT(benchmark::State& state)
{
    Abre(state, Ficheros().wpt, 0);
    state.SetItemsProcessed(state.iterations() * Num_Balizas);
}
BENCHMARK(BM_Lee_WPT)->Unit(benchmark::kMillisecond);

void BM_Extension_Cabecera(benchmark::State& state)
{
    Abre(state, Ficheros().wpt, 1);
}
BENCHMARK(BM_Extension_Cabecera)->Unit(benchmark::kMicrosecond);

// n waypoints of which v lie in a 1920 x 1080 view of 10 m per pixel in UTM 31N (the
// others east of it, culled), their labels dropped (more than 100 visible) and from
// 5000 visible on single pixels. Without symbols each shows the cross; with symbols
// each shows one of the images of the shipped symbol set, in turn.
void BM_Dibuja(benchmark::State& state)
{
    Ficheros();
    if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
    const int n = int(state.range(0)), v = int(state.range(1));
    Vector<DString> simbolos;
    if (state.range(2) && CacheBMP().Lista_Simbolos_Zip("garmin.zip", simbolos, false) == 0) {
        state.SkipWithError("no symbol set");
        return;
    }
    TBalizas conjunto(nullptr);
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> dx(-0.11, 0.11), dy(-0.045, 0.045);
    for (int i = 0; i < n; i++) {
        auto* b = new TBaliza(&conjunto);
        b->nombre = "WPT";
        b->simbolo = simbolos.Num() ? simbolos[i % simbolos.Num()] : DString();
        const double fuera = i < v ? 0 : 0.4;
        b->coord = TPuntoCoord(float(2 + fuera + dx(rng)), float(41.5 + dy(rng)));
        conjunto.Anyadir_Baliza(b, -1, false);
    }
    TVistaBench vista;
    IDC_ZarvoGPS& dc = vista.dc;
    // The first drawing looks each waypoint's symbol up in the cache, which loads an
    // image when a set first asks for it; later drawings use the images the waypoints
    // keep. It is timed apart, as first_ms.
    const auto inicio = std::chrono::steady_clock::now();
    dc.Borra(ColorIG_White());
    conjunto.Pinta_Balizas(dc, false);
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    for (auto _ : state) {
        dc.Borra(ColorIG_White());
        conjunto.Pinta_Balizas(dc, false);
    }
    dc.SetHDC(nullptr);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Dibuja)
    ->Args({5000, 5000, 0})
    ->Args({50000, 50000, 0})
    ->Args({5000, 5000, 1})
    ->Args({50000, 50000, 1})
    ->Args({50000, 5000, 1})
    ->ArgNames({"waypoints", "in_view", "symbols"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
