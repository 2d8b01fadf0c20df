// The state of every command of the default main menu and toolbars, as the main
// window asks after each handled command.
#include "app/settings/Config.h"
#include "app/settings/Estado_comandas.h"
#include "app/settings/Listas_comandas.h"
#include "base/Vector_comandas.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Depth first: an entry that opens a submenu contributes its own id and then those inside it. Ids
// found in several lists are kept each time, so the total is the number of entries and not of
// distinct commands.
void Ids(const TVectorComandas& l, std::vector<int32_t>& out)
{
    for (int i = 0; i < l.Num(); i++) {
        out.push_back(l.Elem(i).Comanda);
        if (l.Elem(i).Submenu) Ids(*l.Elem(i).Submenu, out);
    }
}

// The ids of the shipped main menu (type 5) and the desktop toolbars (0, 16, 2, 3, 6, 17).
std::vector<int32_t> Ids_Por_Defecto()
{
    const std::string home = (std::filesystem::temp_directory_path() / "zarvo_bench_estado").string();
    std::filesystem::create_directories(home);
    ::setenv("ZARVOGPS_HOME", home.c_str(), 1);
    // Called once the folder exists and ZARVOGPS_HOME points to it, so the configuration is not
    // created under the user's own setting of that variable.
    Crea_Config_Global();
    std::vector<int32_t> ids;
    for (int type : {5, 0, 16, 2, 3, 6, 17}) {
        TVectorComandas& list = *Lista_Comandas_Tipo(type);
        DString error;
        // Stops the program, since going on would time a shorter list and give a figure that can't
        // be compared.
        if (!list.Carga(error)) std::abort();
        Ids(list, ids);
    }
    return ids;
}

void BM_Estado_Menu_Y_Barras(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles the number
    // of iterations; the lists are loaded only the first time.
    static const std::vector<int32_t> ids = Ids_Por_Defecto();
    TCondicionesPorNombre conditions;
    conditions.Pon("referenced", 1);
    conditions.Pon("realtime", 1);
    for (auto _ : state) {
        int enabled_count = 0;
        for (int32_t id : ids) {
            int32_t style;
            bool checked, shown, enabled;
            Estado_Comanda(id, style, checked, shown, enabled, conditions);
            // Adds 1 only when the command is both enabled and shown. The sum uses the answers, so
            // the calls can't be dropped.
            enabled_count += enabled && shown;
        }
        benchmark::DoNotOptimize(enabled_count);
    }
    state.counters["commands"] = double(ids.size());
    state.SetItemsProcessed(int64_t(state.iterations() * ids.size()));
}
BENCHMARK(BM_Estado_Menu_Y_Barras);

} // namespace

BENCHMARK_MAIN();
