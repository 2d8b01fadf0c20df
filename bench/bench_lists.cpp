// The element list of the main window over 5,000 waypoints: filling the table, and
// sorting it by name (the selection sort with the table refilled), offscreen.
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "platform/ui/Aplicacion_ui.h"

#include <QTableWidget>

#include "Entorno_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr int Num_Balizas = 5000;
constexpr int Campo_Nombre = 701;
constexpr int Campo_Descripcion = 702;

// The application, the settings and 5,000 waypoints named in random order.
struct TDatosLista : TCarpetaBench {
    TBalizas balizas{nullptr};

    TDatosLista() : TCarpetaBench("listas")
    {
        // Static because a Qt application keeps referring to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char nombre[] = "bench_lists";
        static char* argv[] = {nombre, nullptr};
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The platform variable has to be set before this call, as Qt reads it when the
        // application is created; a value already in the environment is kept.
        ui::Crea_Aplicacion(argc, argv);
        Crea_Config_Global();
        // The fixed seed gives the same names each run. Zero padding makes 42 become WPT000042, so
        // text order matches number order; names may repeat.
        std::mt19937 rng(1);
        for (int i = 0; i < Num_Balizas; i++) {
            auto* b = new TBaliza(&balizas);
            char texto[32];
            std::snprintf(texto, sizeof texto, "WPT%06u", unsigned(rng() % 1000000));
            b->nombre = texto;
            b->descripcion = "waypoint";
            balizas.Anyadir_Baliza(b, -1, false);
        }
    }
};

TDatosLista& Datos()
{
    static TDatosLista datos;
    return datos;
}

// A list of the waypoints in their file order, by name and description.
void Prepara(TFrame_Lista_Elementos& lista)
{
    // The lists receive pointers into this shared set, which is static and so outlives them.
    TBalizas& b = Datos().balizas;
    lista.Campos.Anyadir_Campo(Campo_Nombre);
    lista.Campos.Anyadir_Campo(Campo_Descripcion);
    // The fields are added first, since the columns are made from them.
    lista.Pon_Columnas();
    lista.Elementos.Vacia();
    for (int i = b.Primera_Baliza(); i < b.Num_Balizas(); i++) lista.Elementos.Inserta(&b.Retorna_Baliza(i));
}

void BM_Rellena_Lista(benchmark::State& state)
{
    // Must come before the frame: its first call creates the application, without which Qt can't
    // build a widget.
    Datos();
    TFrame_Lista_Elementos lista;
    Prepara(lista);
    for (auto _ : state) lista.Rellena(nullptr);
    state.SetItemsProcessed(state.iterations() * Num_Balizas);
}
BENCHMARK(BM_Rellena_Lista)->Unit(benchmark::kMillisecond);

void BM_Ordena_Por_Nombre(benchmark::State& state)
{
    Datos();
    for (auto _ : state) {
        state.PauseTiming();
        // Sorting changes the list, so each pass gets a new one in file order, prepared off the
        // clock.
        TFrame_Lista_Elementos lista;
        Prepara(lista);
        lista.Campo_Orden = Campo_Nombre;
        state.ResumeTiming();
        lista.Ordena(nullptr);
        state.PauseTiming();
        // A quick check of the first two rows only; equal names pass.
        if (lista.Grid().item(0, 0)->text() > lista.Grid().item(1, 0)->text()) state.SkipWithError("not sorted");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Num_Balizas);
}
// A selection sort of 5,000 names needs about 12.5 million comparisons, so a single pass is run.
BENCHMARK(BM_Ordena_Por_Nombre)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
