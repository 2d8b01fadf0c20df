// Tracks: recalculation of tracks of 62,500 to 500,000 points (its growth must stay
// linear), the per-point speed, vertical speed and slope fields over a whole track
// (as the graphs ask them), and the state at a time as replay asks it every frame.
#include "base/Dstring.h"
#include "coords/Datums.h"
#include "data/Campos.h"
#include "tracks/Vol_gps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

// A winding flight of n points, one a second, climbing and sinking.
std::unique_ptr<TVolGPS> Vuelo(int n)
{
    // The fixed seed makes a flight of a given length identical on every run.
    auto t = std::make_unique<TVolGPS>(nullptr);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> paso(-0.5, 0.5);
    double lon = 1.9, lat = 41.45, rumbo = 0.3, alt = 1500;
    TTempsUTC hora(2024, 7, 3, 9, 0, 0);
    t->Puntos.Reserva(n, false);
    for (int i = 0; i < n; i++) {
        // The heading turns by at most 0.2 radians a point, since the draw of up to 0.5 is scaled
        // by 0.4, which bends the path smoothly.
        rumbo += paso(rng) * 0.4;
        lon += 0.0001 * std::cos(rumbo);
        lat += 0.00005 * std::sin(rumbo);
        // Taking the heading from pi reverses its east-west part and keeps the north-south one:
        // 0.3 becomes about 2.84, and its cosine goes from 0.955 to -0.955. Negating it, as for
        // the latitude, does the opposite.
        if (lon > 2.11 || lon < 1.89) rumbo = M_PI - rumbo;
        if (lat > 41.54 || lat < 41.46) rumbo = -rumbo;
        alt += paso(rng) * 4;
        auto* p = new TPuntVol(t.get());
        p->Posicion = TPuntoCoord(float(lon), float(lat));
        p->Hora = hora;
        p->Pon_Altitudes(alt);
        // The clock advances after the point has taken its time, so point i is i seconds after
        // 09:00:00.
        hora.Suma_Segundos(TDifTemps(1));
        t->Anyadir_Punto(p, -1, false);
    }
    return t;
}

// Runs once per process, whatever number of flights is built, and ends the program if the datum
// list can't be read. The process number in the folder name keeps simultaneous runs apart.
void Prepara()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    const auto carpeta = std::filesystem::temp_directory_path() / ("zarvo_bench_recalculo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    ::setenv("ZARVOGPS_HOME", carpeta.c_str(), 1);
    DString e;
    if (!Lista_Datums().Lee(e)) {
        std::fprintf(stderr, "%s\n", e.c_str());
        std::exit(1);
    }
}

// Builds the flight of n points on first request and keeps it, so its construction stays out of
// the timed loops and benchmarks asking for the same length share one track. References remain
// valid when other lengths are added.
TVolGPS& Vuelo_Guardado(int n)
{
    static std::map<int, std::unique_ptr<TVolGPS>> vuelos;
    auto& v = vuelos[n];
    if (!v) {
        Prepara();
        v = Vuelo(n);
        v->Recalculate();
    }
    return *v;
}

void BM_Recalculo(benchmark::State& state)
{
    const int n = int(state.range(0));
    TVolGPS& t = Vuelo_Guardado(n);
    for (auto _ : state) {
        // The stored flight was already recalculated when built, so the flag is raised again
        // before each call.
        t.Recalcular = 1;
        t.Recalculate();
        benchmark::DoNotOptimize(t.Distancia_Total);
    }
    // Gives the length to the linear fit requested at registration.
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Recalculo)
    ->Arg(62500)
    ->Arg(125000)
    ->Arg(250000)
    ->Arg(500000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_Campos_Punto(benchmark::State& state)
{
    TVolGPS& t = Vuelo_Guardado(500000);
    for (auto _ : state) {
        double suma = 0;
        for (int id : {3, 10, 60})
            for (int i = 0; i < t.Num(); i++) {
                TValCampo v;
                t.Retorna_Val_Campo_Punto(id, i, v, true, false);
                // Adding up the values makes every field result count towards the sum handed to
                // DoNotOptimize.
                suma += v.valor;
            }
        benchmark::DoNotOptimize(suma);
    }
    // Three fields over 500,000 points make 1.5 million items a pass.
    state.SetItemsProcessed(state.iterations() * 3 * 500000);
}
BENCHMARK(BM_Campos_Punto)->Unit(benchmark::kMillisecond);

// One replay frame: the full state of the track at a time.
void BM_Estado_En_Hora(benchmark::State& state)
{
    TVolGPS& t = Vuelo_Guardado(500000);
    TTempsUTC hora = t.Retorna_Hora_Inicio();
    TDatosPosTrack d;
    // Asks for everything except the two parts named here, by clearing their bits from a full
    // mask.
    d.Mascara = ~(TDatosPosTrack::Pide_Adjuntos | TDatosPosTrack::Pide_Campo);
    int paso = 0;
    for (auto _ : state) {
        TTempsUTC h = hora;
        // The first queries fall at 0.5, 7919.5 and 15838.5 seconds, far apart along the track and
        // halfway between fixes one second apart.
        h.Suma_Segundos(TDifTemps((paso++ * 7919) % 500000 + 0.5));
        benchmark::DoNotOptimize(t.Interpola_Punto_Tiempo(h, d));
    }
}
BENCHMARK(BM_Estado_En_Hora);

} // namespace

BENCHMARK_MAIN();
