// Track files of other programs: opening an IGC flight of 66,000 fixes and a GPX
// track of about 50 MB. bench/bench_vuelos_intercambio.py times gpsbabel converting
// the same files to GPX in the same run. With ZARVO_BENCH_VUELOS set to a folder the
// files are made there and kept.
#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "tracks/Vol_gps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int Fixes_IGC = 66000;
constexpr int Puntos_GPX = 420000;

// A flight of n fixes a second apart, winding over a valley, with both altitudes.
void Llena(TVolGPS& v, int n)
{
    // One second a fix takes the tracks past midnight: 66,000 fixes end at 03:19:59 the next day,
    // and 420,000 points end on the fifth day after the start.
    TTempsUTC t(2024, 7, 3, 9, 0, 0);
    for (int i = 0; i < n; i++) {
        TPuntVol& p = v.Puntos.Nuevo();
        p.Pon_Padre(&v);
        const double a = i * 0.001;
        // The sums are made in double and cut to float only at the end. The 1e-7° drift is finer
        // than a float step near 6°, so adding it fix by fix in float would lose it.
        p.Posicion = TPuntoCoord(float(6.2 + 0.05 * std::sin(a) + i * 1e-7), float(45.1 + 0.03 * std::cos(a * 1.3)));
        p.Altitud_GPS = float(1500 + 400 * std::sin(a * 0.7));
        p.Altitud_Baro = p.Altitud_GPS - 12;
        p.Hora = t;
        t.Suma_Segundos(TDifTemps(1.0));
    }
    v.Recalculate();
}

struct TFicheros {
    std::filesystem::path carpeta;
    bool propia = false;
    TStringNomFitx igc, gpx;

    TFicheros()
    {
        const char* dada = std::getenv("ZARVO_BENCH_VUELOS");
        // Only a folder made here is removed by the destructor; one named by the variable is kept
        // with its files.
        propia = !dada;
        carpeta = dada ? std::filesystem::path(dada)
                       : std::filesystem::temp_directory_path() / ("zarvo_bench_vuelos_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
        // A home already set is respected; otherwise the bench folder serves. It is set before the
        // datum list is read and the first track is made.
        if (!std::getenv("ZARVOGPS_HOME")) ::setenv("ZARVOGPS_HOME", carpeta.c_str(), 1);
        DString e;
        if (!Lista_Datums().Lee(e)) Sale(e);
        igc = TStringNomFitx(DString((carpeta / "flight.igc").c_str()));
        gpx = TStringNomFitx(DString((carpeta / "track.gpx").c_str()));
        Escribe(igc, Fixes_IGC);
        Escribe(gpx, Puntos_GPX);
    }
    ~TFicheros()
    {
        if (propia) std::filesystem::remove_all(carpeta);
    }
    static void Sale(const DString& e)
    {
        std::fprintf(stderr, "%s\n", e.c_str());
        std::exit(1);
    }
    static void Escribe(const TStringNomFitx& nombre, int n)
    {
        // A kept folder reuses its files as they are. After a change to Llena or to the counts,
        // empty it: a file with the old number of points fails the check in Abre.
        if (nombre.Existe()) return;
        TVolGPS v(nullptr);
        Llena(v, n);
        DString e;
        bool reconocido = false;
        if (!v.Guarda_Intercambio(nombre, e, nullptr, reconocido)) Sale(e);
    }
};

// Made by the first benchmark that asks for it, before its timed loop, and destroyed at program
// exit, so both benchmarks share one pair of files.
TFicheros& Ficheros()
{
    static TFicheros f;
    return f;
}

void Abre(benchmark::State& state, const TStringNomFitx& nombre, int puntos)
{
    DString e;
    for (auto _ : state) {
        TVolGPS v(nullptr);
        bool reconocido = false;
        // The number of points is checked too, so a reader that drops fixes cannot pass as a fast
        // one.
        if (!v.Abre_Intercambio(nombre, e, nullptr, false, reconocido) || v.Num() != puntos)
            state.SkipWithError(e.c_str());
        benchmark::DoNotOptimize(v.Num());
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
