// zarvo-dem info and dump: a grid's header and state, a landscape's version and
// counts, and a grid's samples row by row.

#include "Entorno_dem.h"

#include "coords/Punto_proy.h"
#include "terrain/Tin.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes a flag out of the arguments; true when it was there.
bool Saca_Flag(runner::Args& args, const char* flag)
{
    // Only the first occurrence is removed; a repeated flag stays in the arguments and fails the
    // caller's count check.
    const auto i = std::find(args.begin(), args.end(), flag);
    if (i == args.end()) return false;
    args.erase(i);
    return true;
}

// Prints the version, the counts and the extent in degrees of a landscape, which is opened in
// full.
int Info_3DR(const std::string& fichero)
{
    Ttin tin;
    std::string error;
    if (!dem_runner::Abre_3DR(fichero, tin, error)) return runner::Fail(error);
    std::printf("version %d\ntriangles %d\nlines %d\n", tin.version_fichero, tin.triangulos.Num(), tin.lineas.Num());
    TRectCoord rect;
    tin.Calcula_Extension(rect);
    // The zeros are what gets printed when the landscape has no valid extent, so the "extent" line
    // appears with four numbers in either case.
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    if (rect.Es_Valido()) rect.Limites_Grados(lon1, lat1, lon2, lat2);
    std::printf("extent %.7f %.7f %.7f %.7f\n", lon1, lat1, lon2, lat2);
    return 0;
}

// Prepares the run, takes out the flag, then branches on the kind of file. For a landscape
// --header-only is accepted but changes nothing.
int Cmd_Info(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!dem_runner::Prepara(args, error)) return runner::Fail(error);
    const bool cabecera = Saca_Flag(args, "--header-only");
    if (args.size() != 1) return runner::Fail("usage: info FILE [--header-only]");
    if (dem_runner::Es_3DR(args[0])) return Info_3DR(args[0]);
    Tdem dem(nullptr, nullptr);
    // The second argument asks for the samples, so --header-only passes false and the report comes
    // from a grid opened without them.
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
    // Level 1 is the default and the lowest accepted. A fraction is cut off when used, so 2.5
    // reads level 2.
    double l = 1;
    if (args.size() != 1 || (!nivel.empty() && (!runner::Lee_Numero(nivel, l) || l < 1)))
        return runner::Fail("usage: dump FILE [--level L]");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], true, dem, error)) return runner::Fail(error);
    // The loops run over the grid's full rows and columns whatever the level; the level only
    // changes what Valor returns for each node.
    for (int32_t r = 0; r < dem.filas; r++)
        for (int32_t c = 0; c < dem.columnas; c++)
            std::printf(c + 1 < dem.columnas ? "%g " : "%g\n", dem.Valor(c, r, int32_t(l)));
    return 0;
}

runner::Runner_Command c1("info", "FILE [--header-only]", Cmd_Info);
runner::Runner_Command c2("dump", "FILE [--level L]  (one line per row, row 0 first)", Cmd_Dump);

} // namespace
