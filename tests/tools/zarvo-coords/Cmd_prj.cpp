// Subcommands of zarvo-coords: PRJ side files, calibration texts and the geoid.

#include "Entorno_coords.h"
#include "Runner.h"

#include "base/Dstring.h"
#include "coords/Datums.h"
#include "coords/Geoide.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"

#include <cstdio>
#include <string>

namespace {

// Reads and writes PRJ files, passes a calibration text through the projection object and back,
// and prints geoid undulations. The first three call coords_runner::Prepara before they use a
// TProyeccion, which is the common form: it is filled from a PRJ file or a text and written out as
// either. The geoid command needs no projection and handles stdin line by line.
int Cmd_Prj_Read(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: prj-read FILE.prj");
    std::string error;
    if (!coords_runner::Prepara(error)) return runner::Fail(error);
    TProyeccion p;
    DString e;
    int datum = -1;
    // Lee_PRJ yields two results, the projection in p and the datum index in datum, and the name
    // lookup below relies on the second.
    if (!p.Lee_PRJ(args[0].c_str(), e, datum)) return runner::Fail(e.Std());
    DString texto, nombre;
    p.Escribe_Texto(texto);
    Lista_Datums().Nombre(datum, nombre);
    std::printf("projection: %s\ndatum: %s\n", texto.c_str(), nombre.c_str());
    return 0;
}

int Cmd_Prj_Write(const runner::Args& args)
{
    if (args.size() != 3) return runner::Fail("usage: prj-write TEXT DATUM DATAFILE");
    std::string error;
    if (!coords_runner::Prepara(error)) return runner::Fail(error);
    TProyeccion p;
    DString e;
    if (!p.Lee_IMP(args[0].c_str(), e)) return runner::Fail(e.Std());
    int datum = Lista_Datums().Busca_Datum(args[1].c_str());
    if (datum < 0) return runner::Fail("unknown datum " + args[1]);
    // Writing comes last, so a projection text that cannot be read or an unknown datum ends the
    // command before Graba_PRJ is called.
    if (!p.Graba_PRJ(args[2].c_str(), e, datum)) return runner::Fail(e.Std());
    return 0;
}

int Cmd_Calib(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: calib TEXT");
    std::string error;
    if (!coords_runner::Prepara(error)) return runner::Fail(error);
    TProyeccion p;
    DString e;
    if (!p.Lee_IMP(args[0].c_str(), e)) return runner::Fail(e.Std());
    DString texto;
    // The text is made again from the parsed projection, so the output shows what Lee_IMP
    // understood and not a copy of the argument.
    p.Escribe_Texto(texto);
    std::printf("%s\n", texto.c_str());
    return 0;
}

int Cmd_Geoid(const runner::Args& args)
{
    if (!args.empty()) return runner::Fail("usage: geoid  (lon lat lines on stdin)");
    return coords_runner::Por_Linea(2, [](const double* v, int) {
        if (!coords_runner::Posicion_Valida(v[0], v[1])) return coords_runner::Falla_Posicion(v[0], v[1]);
        // The point takes floats, so the position is rounded after its check as doubles. Near
        // longitude 180 neighbouring floats lie about 0.000015 degrees apart, some 1.7 metres at
        // the equator.
        std::printf("%.4f\n", Ondulacion_Geoide(TPuntoCoord(float(v[0]), float(v[1]))));
        return 0;
    });
}

const runner::Runner_Command prj_read("prj-read", "FILE.prj  (prints the projection text and the datum)",
                                      Cmd_Prj_Read);
const runner::Runner_Command prj_write("prj-write", "TEXT DATUM DATAFILE  (writes DATAFILE's PRJ file)",
                                       Cmd_Prj_Write);
const runner::Runner_Command calib("calib", "TEXT  (reads a calibration text and writes it back)", Cmd_Calib);
const runner::Runner_Command geoid("geoid", "(lon lat lines on stdin; prints the undulation in metres)",
                                   Cmd_Geoid);

} // namespace
