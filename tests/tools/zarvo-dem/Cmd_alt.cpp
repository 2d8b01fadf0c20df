// zarvo-dem alt: the altitude at the positions (or plane points) read from stdin, of
// a grid or of a landscape (".3dr", positions only).

#include "Entorno_dem.h"
#include "Entrada_lineas.h"

#include "coords/Punt_coords.h"
#include "terrain/Tin.h"

#include <algorithm>

namespace {

// One loop serves three kinds of query: a landscape by position, a grid by position, or a grid by
// plane point. Which file is opened and which altitude method is called both depend on paisaje and
// plano, settled before stdin is read.
int Cmd_Alt(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, modo_texto, defecto_texto;
    // Options are taken out of the copied arguments first, so that only FILE should remain when
    // the count is checked.
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--mode", modo_texto, error) ||
        !runner::Saca_Opcion(args, "--default", defecto_texto, error))
        return runner::Fail(error);
    const auto p = std::find(args.begin(), args.end(), "--proj");
    const bool plano = p != args.end();
    if (plano) args.erase(p);
    double modo = 0, defecto = -9999;
    // The mode may be fractional within 0..4, but it is cut to a whole number when used: 2.7
    // queries with mode 2.
    if (args.size() != 1 || (!modo_texto.empty() && (!runner::Lee_Numero(modo_texto, modo) || modo < 0 || modo > 4)) ||
        (!defecto_texto.empty() && !runner::Lee_Numero(defecto_texto, defecto)))
        return runner::Fail("usage: alt FILE [--mode 0..4] [--default D] [--proj]");
    const bool paisaje = dem_runner::Es_3DR(args[0]);
    if (paisaje && plano) return runner::Fail("a landscape answers positions only");
    Ttin tin;
    Tdem dem(nullptr, nullptr);
    if (paisaje ? !dem_runner::Abre_3DR(args[0], tin, error) : !dem_runner::Abre(args[0], true, dem, error))
        return runner::Fail(error);
    runner::Entrada_Lineas entrada;
    std::string_view linea;
    while (entrada.Siguiente(linea)) {
        double v[2];
        // A line that does not give two numbers ends the run; the altitudes printed before it
        // stand.
        if (runner::Numeros_Linea(linea, v, 2) != 2) return runner::Fail("bad line: " + std::string(linea));
        // Positions are narrowed to float, which near longitude 100 means steps of about 0.0000076
        // degrees. The --proj query passes the doubles of v instead.
        const TPuntoCoord c{float(v[0]), float(v[1])};
        const double h = paisaje ? tin.Altura(c, defecto)
                         : plano ? dem.Altura_Proy(v[0], v[1], int(modo), defecto, 1)
                                 : dem.Altura(c, int(modo), defecto);
        runner::Escribe_Fijos({h}, 3);
    }
    return 0;
}

runner::Runner_Command c1("alt", "FILE [--mode 0..4] [--default D] [--proj]  (stdin: LON LAT, or X Y with --proj)",
                          Cmd_Alt);

} // namespace
