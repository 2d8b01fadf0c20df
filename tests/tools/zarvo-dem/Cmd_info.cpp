// zarvo-dem info and dump: a grid's header and state, and its samples row by row.

#include "Entorno_dem.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes a flag out of the arguments; true when it was there.
bool Saca_Flag(runner::Args& args, const char* flag)
{
    const auto i = std::find(args.begin(), args.end(), flag);
    if (i == args.end()) return false;
    args.erase(i);
    return true;
}

int Cmd_Info(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!dem_runner::Prepara(args, error)) return runner::Fail(error);
    const bool cabecera = Saca_Flag(args, "--header-only");
    if (args.size() != 1) return runner::Fail("usage: info FILE [--header-only]");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], !cabecera, dem, error)) return runner::Fail(error);
    dem_runner::Escribe_Info(dem);
    return 0;
}

int Cmd_Dump(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, nivel;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--level", nivel, error))
        return runner::Fail(error);
    double l = 1;
    if (args.size() != 1 || (!nivel.empty() && (!runner::Lee_Numero(nivel, l) || l < 1)))
        return runner::Fail("usage: dump FILE [--level L]");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], true, dem, error)) return runner::Fail(error);
    for (int32_t r = 0; r < dem.filas; r++)
        for (int32_t c = 0; c < dem.columnas; c++)
            std::printf(c + 1 < dem.columnas ? "%g " : "%g\n", dem.Valor(c, r, int32_t(l)));
    return 0;
}

runner::Runner_Command c1("info", "FILE [--header-only]", Cmd_Info);
runner::Runner_Command c2("dump", "FILE [--level L]  (one line per row, row 0 first)", Cmd_Dump);

} // namespace
