// Subcommands of zarvo-coords: datum shifts, NTv2 grids, degree texts, distances.

#include "Entorno_coords.h"
#include "Runner.h"

#include "base/Dstring.h"
#include "coords/Datum_ntv2.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

// Shifts points between datums, applies an NTv2 grid, writes positions as degree texts and
// measures distances. Each function first checks its arguments and loads what it needs, then gives
// coords_runner::Por_Linea the count of numbers a line needs and a lambda that handles one line.
// Each lambda checks its positions before computing and returns a status, 0 when the line was
// handled.
int Cmd_Datum(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: datum FROM TO");
    std::string error;
    if (!coords_runner::Prepara(error)) return runner::Fail(error);
    int de = Lista_Datums().Busca_Datum(args[0].c_str()), a = Lista_Datums().Busca_Datum(args[1].c_str());
    // Busca_Datum gives a negative index for an unknown name, and both must be refused before they
    // reach the transformation.
    if (de < 0) return runner::Fail("unknown datum " + args[0]);
    if (a < 0) return runner::Fail("unknown datum " + args[1]);
    return coords_runner::Por_Linea(2, [&](const double* v, int n) {
        if (!coords_runner::Posicion_Valida(v[0], v[1])) return coords_runner::Falla_Posicion(v[0], v[1]);
        TPuntoGrados p(v[0], v[1]);
        // The height is optional: a third number on the line sets it, and without one the shift
        // starts from 0.
        p.altitud = n > 2 ? v[2] : 0.0;
        DString e;
        if (!Transforma_Grados_Datum(p, de, a, e)) return runner::Fail(e.Std());
        std::printf("%.10f %.10f %.4f\n", p.x, p.y, p.altitud);
        return 0;
    });
}

int Cmd_Ntv2(const runner::Args& args)
{
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--inverse"))
        return runner::Fail("usage: ntv2 FILE.gsb [--inverse]");
    TDatumFileNTV2 rejilla;
    // The header is read before the grid data, and either step failing ends the command with the
    // text left in e.
    DString e;
    // A damaged file is refused before any point: "outside" means not covered.
    if (!rejilla.Lee_Cabecera(args[0], e) || !rejilla.Carga(e)) return runner::Fail(e.Std());
    bool directa = args.size() == 1;
    return coords_runner::Por_Linea(2, [&](const double* v, int) {
        if (!coords_runner::Posicion_Valida(v[0], v[1])) return coords_runner::Falla_Posicion(v[0], v[1]);
        TPuntoGrados p(v[0], v[1]);
        // A point not covered by the grid is an answer, not a failure: it prints "outside" and the
        // line still returns 0. Otherwise p has been changed in place.
        if (rejilla.Transforma(p, directa))
            runner::Escribe_Fijos({p.x, p.y}, 10);
        else
            std::printf("outside\n");
        return 0;
    });
}

int Cmd_Text(const runner::Args& args)
{
    // Formats 0 to 4; a negative one takes the setting.
    int formato = 0;
    if (args.size() != 1 || !coords_runner::Lee_Entero(args[0], -1, 4, formato))
        return runner::Fail("usage: text FORMAT  (0 to 4, -1 the setting)");
    return coords_runner::Por_Linea(2, [&](const double* v, int) {
        if (!coords_runner::Posicion_Valida(v[0], v[1])) return coords_runner::Falla_Posicion(v[0], v[1]);
        DString t;
        TPuntoGrados(v[0], v[1]).Texto(t, false, formato);
        std::printf("%s\n", t.c_str());
        return 0;
    });
}

int Cmd_Dist(const runner::Args& args)
{
    int metodo = 0;
    if (args.size() != 1 || !coords_runner::Lee_Entero(args[0], 1, 5, metodo))
        return runner::Fail("usage: dist METHOD  (1 to 5)");
    std::string error;
    if (!coords_runner::Prepara(error)) return runner::Fail(error);
    return coords_runner::Por_Linea(4, [&](const double* v, int) {
        // The four numbers are two lon lat pairs, starting at indexes 0 and 2; both are checked
        // before either point is built.
        for (int i : {0, 2})
            if (!coords_runner::Posicion_Valida(v[i], v[i + 1]))
                return coords_runner::Falla_Posicion(v[i], v[i + 1]);
        TPuntoGrados p1(v[0], v[1]), p2(v[2], v[3]);
        double azimut = p1.Rumbo(p2);
        // Rumbo gives radians, and a negative result means there is no bearing, so -1 is printed
        // unconverted. A bearing of pi/2 comes out as 90.
        std::printf("%.4f %.9f\n", p1.Distancia(p2, metodo),
                    azimut < 0 ? -1.0 : azimut * 180.0 / std::numbers::pi);
        return 0;
    });
}

runner::Runner_Command c1("datum", "FROM TO  (stdin: lon lat [h] in degrees)", Cmd_Datum);
runner::Runner_Command c2("ntv2", "FILE.gsb [--inverse]  (stdin: lon lat)", Cmd_Ntv2);
runner::Runner_Command c3("text", "FORMAT  (stdin: lon lat)", Cmd_Text);
runner::Runner_Command c4("dist", "METHOD  (stdin: lon1 lat1 lon2 lat2)", Cmd_Dist);

} // namespace
