// The tracking server's poll answer: 100,000 position lines of 20 mobiles cut into
// lines and read into current-GPS records, as one poll of the real-time thread
// does after the transfer.
#include "app/settings/Config.h"
#include "net/Protocolo_dud.h"
#include "tracks/Datos_gps_actual.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int Num_Registros = 100000;

const std::string& Respuesta()
{
    static const std::string texto = [] {
        std::string t = "STATUS=OK\n";
        char linea[64];
        for (int i = 0; i < Num_Registros; i++) {
            if (i % 5000 == 0) t += "A" + std::to_string(1000 + i / 5000) + "\n";
            std::snprintf(linea, sizeof linea, "B%010d%010dN%07dE%08d+%04d\n", 1, 850000000 + i, 4100000 + i % 90000,
                          200000 + i % 70000, i % 3000);
            t += linea;
        }
        return t + "F850100000\n";
    }();
    return texto;
}

void BM_Lee_Respuesta(benchmark::State& state)
{
    Crea_Config_Global();
    TProtocolo_DUD protocolo;
    for (auto _ : state) {
        TVecDatosGPSActual datos;
        DString error;
        const bool ok = protocolo.Lee_Respuesta(Corta_Lineas_DUD(Respuesta()), datos, error, false);
        if (!ok || datos.Num() != Num_Registros) state.SkipWithError("answer not read");
        benchmark::DoNotOptimize(datos.Num());
    }
    state.SetItemsProcessed(state.iterations() * Num_Registros);
}
BENCHMARK(BM_Lee_Respuesta)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
