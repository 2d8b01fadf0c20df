// The track-point table of a 500,000-point flight: from the frame being made to its
// first paint, and the jump to the last row with its paint. The peer script beside
// it times the same rows written as text for every point.
#include "app/settings/Config.h"
#include "data/forms/Unit_frame_lista_puntos.h"
#include "platform/ui/Aplicacion_ui.h"

#include "Entorno_bench.h"
#include "Vuelo_sintetico.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Puntos = 500000;

struct TEntornoLista : TCarpetaBench {
    TEntornoLista() : TCarpetaBench("lista_puntos")
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char nombre[] = "bench_lista_puntos";
        static char* argv[] = {nombre, nullptr};
        ui::Crea_Aplicacion(argc, argv);
        Crea_Config_Global();
        Llena_Vuelo_Sintetico(track, Puntos);
    }
    TVolGPS track{nullptr};
};

TEntornoLista& Entorno()
{
    static TEntornoLista e;
    return e;
}

void BM_Primer_Pintado(benchmark::State& state)
{
    TEntornoLista& e = Entorno();
    for (auto _ : state) {
        TFrame_Lista_Puntos f;
        f.resize(800, 400);
        f.Muestra_Track(&e.track, nullptr, true, 0, false);
        benchmark::DoNotOptimize(f.grab());
    }
}
BENCHMARK(BM_Primer_Pintado)->Unit(benchmark::kMillisecond);

void BM_Salto_Ultima_Fila(benchmark::State& state)
{
    TEntornoLista& e = Entorno();
    TFrame_Lista_Puntos f;
    f.resize(800, 400);
    f.Muestra_Track(&e.track, nullptr, true, 0, false);
    f.grab();
    bool ultima = false;
    for (auto _ : state) {
        ultima = !ultima;
        f.Selecciona_Punto(ultima ? Puntos - 1 : 0);
        benchmark::DoNotOptimize(f.grab());
    }
}
BENCHMARK(BM_Salto_Ultima_Fila)->Unit(benchmark::kMillisecond);

// What a table that writes every row up front spends on the texts alone.
void BM_Textos_Todas_Filas(benchmark::State& state)
{
    TEntornoLista& e = Entorno();
    TFrame_Lista_Puntos f;
    f.Muestra_Track(&e.track, nullptr, true, 0, false);
    for (auto _ : state) benchmark::DoNotOptimize(f.Lineas_Tabla());
}
BENCHMARK(BM_Textos_Todas_Filas)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
