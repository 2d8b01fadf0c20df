// GPX writing and waypoint GPX reading: a generated flight of 200,000 points saved as
// GPX, and 10,000 waypoints read from GPX and saved as GPX.
// bench/gpx_vs_gpsbabel.py times the same conversions against gpsbabel as whole
// processes. "bench_gpx --write-gpx FILE" only saves the flight to FILE.
#include "data/Cjto_balizas.h"
#include "tracks/Vol_gps.h"

#include "Balizas_sinteticas.h"
#include "Entorno_bench.h"
#include "Vuelo_sintetico.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Num_Puntos = 200000;
constexpr int Num_Balizas = 10000;

TCarpetaBench& Carpeta()
{
    static TCarpetaBench c("gpx");
    return c;
}

TStringNomFitx Ruta(const char* nombre)
{
    return TStringNomFitx(DString((Carpeta().carpeta / nombre).c_str()));
}

// Waypoints with a name, a comment, a symbol and an elevation.
const TStringNomFitx& Fichero_Balizas()
{
    static const TStringNomFitx nombre = [] {
        TStringNomFitx n = Ruta("balizas.gpx");
        Escribe_Balizas_GPX(n.c_str(), Num_Balizas, true);
        return n;
    }();
    return nombre;
}

void BM_Guarda_Track_GPX(benchmark::State& state)
{
    TVolGPS t(nullptr);
    Llena_Vuelo_Sintetico(t, Num_Puntos);
    const TStringNomFitx nombre = Ruta("vuelo.gpx");
    DString e;
    for (auto _ : state)
        if (!t.Guarda_Como(nombre, e, nullptr)) state.SkipWithError(e.c_str());
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}
BENCHMARK(BM_Guarda_Track_GPX)->Unit(benchmark::kMillisecond);

void BM_Lee_Balizas_GPX(benchmark::State& state)
{
    const TStringNomFitx& nombre = Fichero_Balizas();
    DString e;
    for (auto _ : state) {
        TBalizas b(nullptr);
        if (!b.Abre_Ex(nombre, e, nullptr, 0, nullptr)) state.SkipWithError(e.c_str());
        benchmark::DoNotOptimize(b.Num_Balizas());
    }
    state.SetItemsProcessed(state.iterations() * Num_Balizas);
}
BENCHMARK(BM_Lee_Balizas_GPX)->Unit(benchmark::kMillisecond);

void BM_Guarda_Balizas_GPX(benchmark::State& state)
{
    TBalizas b(nullptr);
    DString e;
    if (!b.Abre_Ex(Fichero_Balizas(), e, nullptr, 0, nullptr)) {
        state.SkipWithError(e.c_str());
        return;
    }
    const TStringNomFitx nombre = Ruta("salida.gpx");
    for (auto _ : state)
        if (!b.Guarda_Como(nombre, e, nullptr)) state.SkipWithError(e.c_str());
    state.SetItemsProcessed(state.iterations() * Num_Balizas);
}
BENCHMARK(BM_Guarda_Balizas_GPX)->Unit(benchmark::kMillisecond);

bool Escribe_Vuelo(const char* fichero)
{
    Carpeta();
    TVolGPS t(nullptr);
    Llena_Vuelo_Sintetico(t, Num_Puntos);
    DString e;
    if (t.Guarda_Como(TStringNomFitx(DString(fichero)), e, nullptr)) return true;
    std::fprintf(stderr, "%s\n", e.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    return Main_Con_GPX(argc, argv, Escribe_Vuelo);
}
