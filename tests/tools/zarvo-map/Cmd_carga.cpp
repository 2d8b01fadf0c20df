// zarvo-map load: a chart's data loaded as the chart set loads them, then what the
// chart holds: its events in order, image size and depth, the memory it takes and
// the estimate it gave before loading, and its loaded mark.

#include "Entorno_map.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const Uso = "load [--thread] FILE";

int Cmd_Load(const runner::Args& dados)
{
    runner::Args args = dados;
    const auto hilo = std::find(args.begin(), args.end(), "--thread");
    const bool en_hilo = hilo != args.end();
    if (en_hilo) args.erase(hilo);
    TMapa mapa(nullptr);
    std::string error;
    if (!map_runner::Abre(args, 1, Uso, mapa, error)) return runner::Fail(error);
    const int64_t estimacion = mapa.Retorna_Memoria(true);
    // At once the chart is also marked loaded; its own thread is asked for the load alone.
    if (!map_runner::Carga(mapa, en_hilo ? 2 : (1 | 4), error)) return runner::Fail(error);
    std::printf("size %d %d\nbits %d\nmemory %lld\nestimate %lld\nloaded %d\n", int(mapa.ancho),
                int(mapa.alto), int(mapa.bits_pixel), static_cast<long long>(mapa.Retorna_Memoria(false)),
                static_cast<long long>(estimacion), mapa.cargado ? 1 : 0);
    return 0;
}

runner::Runner_Command c("load",
                         "[--thread] FILE  (out: event CODE [TEXT]..., size W H, bits B, memory BYTES, "
                         "estimate BYTES (before loading), loaded 0|1)",
                         Cmd_Load);

} // namespace
