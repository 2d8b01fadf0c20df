// Tracks: writing and reading an own track file of 500,000 points, drawing the
// track on a 1920 x 1080 UTM view (the whole track in sight, at 10 m a pixel), and
// opening an IGC flight of 66,000 fixes and a GPX track of about 50 MB.
// bench/bench_track.py times gpsbabel converting those two files to GPX in the same
// run. With ZARVO_BENCH_TRACK set to a folder the files are made there and kept.
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyeccion.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"
#include "tracks/Vol_gps.h"

#include "Entorno_bench.h"
#include "Vuelo_sintetico.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int Num_Puntos = 500000;
constexpr int Fixes_IGC = 66000;
constexpr int Puntos_GPX = 420000;

struct TFicheros : TCarpetaBench {
    std::filesystem::path trk;
    TStringNomFitx igc, gpx;

    TFicheros() : TCarpetaBench("track", "ZARVO_BENCH_TRACK")
    {
        trk = carpeta / "big.trk";
        igc = TStringNomFitx(DString((carpeta / "flight.igc").c_str()));
        gpx = TStringNomFitx(DString((carpeta / "track.gpx").c_str()));
    }
};

TFicheros& Ficheros()
{
    static TFicheros f;
    return f;
}

void BM_Escribe_TRK(benchmark::State& state)
{
    TVolGPS t(nullptr);
    Llena_Vuelo_Sintetico(t, Num_Puntos);
    const TStringNomFitx nombre(DString(Ficheros().trk.c_str()));
    DString e;
    for (auto _ : state)
        if (!t.Guarda_Como(nombre, e, nullptr)) state.SkipWithError(e.c_str());
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}
BENCHMARK(BM_Escribe_TRK)->Unit(benchmark::kMillisecond);

void BM_Lee_TRK(benchmark::State& state)
{
    const TStringNomFitx nombre(DString(Ficheros().trk.c_str()));
    DString e;
    for (auto _ : state) {
        TVolGPS t(nullptr);
        if (!t.Abre(nombre, e, nullptr)) state.SkipWithError(e.c_str());
        benchmark::DoNotOptimize(t.Num());
    }
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}
BENCHMARK(BM_Lee_TRK)->Unit(benchmark::kMillisecond);

void BM_Dibuja_Track(benchmark::State& state)
{
    Ficheros();
    TVolGPS t(nullptr);
    Llena_Vuelo_Sintetico(t, Num_Puntos);
    TVistaBench vista;
    IDC_ZarvoGPS& dc = vista.dc;
    for (auto _ : state) {
        dc.Borra(ColorIG_White());
        t.Pinta_Rango(0, dc, -1, -1, nullptr, true, 0, false);
    }
    dc.SetHDC(nullptr);
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}
BENCHMARK(BM_Dibuja_Track)->Unit(benchmark::kMillisecond);

// Opening a file of another program, made first (from a track of n points) when
// it is missing.
void Abre(benchmark::State& state, const TStringNomFitx& nombre, int puntos)
{
    DString e;
    bool reconocido = false;
    if (!nombre.Existe()) {
        TVolGPS t(nullptr);
        Llena_Vuelo_Sintetico(t, puntos);
        if (!t.Guarda_Intercambio(nombre, e, nullptr, reconocido)) {
            state.SkipWithError(e.c_str());
            return;
        }
    }
    for (auto _ : state) {
        TVolGPS t(nullptr);
        if (!t.Abre_Intercambio(nombre, e, nullptr, false, reconocido) || t.Num() != puntos)
            state.SkipWithError(e.c_str());
        benchmark::DoNotOptimize(t.Num());
    }
    state.SetItemsProcessed(state.iterations() * puntos);
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(nombre.c_str()));
}

void BM_Abre_IGC(benchmark::State& state)
{
    Abre(state, Ficheros().igc, Fixes_IGC);
}
BENCHMARK(BM_Abre_IGC)->Unit(benchmark::kMillisecond);

void BM_Abre_GPX(benchmark::State& state)
{
    Abre(state, Ficheros().gpx, Puntos_GPX);
}
BENCHMARK(BM_Abre_GPX)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
