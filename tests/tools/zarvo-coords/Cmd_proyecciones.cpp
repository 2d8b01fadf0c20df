// Subcommands of zarvo-coords: positions to projected coordinates and back.

#include "Entorno_coords.h"
#include "Runner.h"

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Proy_utm.h"
#include "coords/Proyeccion.h"
#include "coords/Proyecciones.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"

#include <cstdio>
#include <string>

namespace {

// A projection name (any that the holder accepts) or a calibration text with its
// parameters: "Lambert 2SP,40,50,45,10,0,0".
bool Lee_Proyeccion(const std::string& texto, TProyeccion& proy, std::string& error)
{
    // A comma decides the reading: "UTM31N" has none and goes to Set_Nombre as a name, while
    // "Lambert 2SP,40,50,45,10,0,0" goes to Lee_IMP as a calibration text.
    DString e;
    bool leida = texto.find(',') == std::string::npos ? proy.Set_Nombre(texto.c_str())
                                                      : proy.Lee_IMP(texto.c_str(), e);
    // Set_Nombre is not given e, so an unknown name leaves it empty and gets the generic message;
    // a failed Lee_IMP can bring its own text.
    if (!leida) {
        error = e.Es_Vacia() ? "unknown projection " + texto : e.Std();
        return false;
    }
    if (!proy.Calcula()) {
        error = "unusable parameters for " + texto;
        return false;
    }
    // A UTM holder without a zone converts no point.
    if (auto* utm = dynamic_cast<const TProyeccionUTM*>(proy.proyeccion);
        utm && proy.Retorna_Tipo() == 0 && utm->zona == 0) {
        error = "UTM without a zone: " + texto + " (give one, as in UTM31N)";
        return false;
    }
    return true;
}

// The common setup, the working datum of --datum NAME and the projection.
bool Prepara(const runner::Args& args, TProyeccion& proy, std::string& error)
{
    // TEXT comes first, so the option is accepted only as the second and third arguments; two
    // arguments, or more than three, end in the usage text.
    std::string nombre_datum = "WGS 84";
    if (args.size() == 3 && args[1] == "--datum")
        nombre_datum = args[2];
    else if (args.size() != 1) {
        error = "usage: TEXT [--datum NAME]";
        return false;
    }
    // The qualified name is needed: this loads the datum list that Busca_Datum searches just
    // below.
    if (!coords_runner::Prepara(error)) return false;
    int datum = Lista_Datums().Busca_Datum(nombre_datum.c_str());
    if (datum < 0) {
        error = "unknown datum " + nombre_datum;
        return false;
    }
    // The working datum is set before the projection is read and calculated, so both steps run
    // with it in place.
    Ajustes_Coord().Pon_Datum(datum);
    return Lee_Proyeccion(args[0], proy, error);
}

// Answers one output line per accepted input line. A point that does not project prints "error"
// and the run goes on, but a position out of range ends it with a failure code. Lines with fewer
// than two numbers are skipped by Por_Linea and leave no output line.
int Cmd_Proj(const runner::Args& args)
{
    TProyeccion proy;
    std::string error;
    if (!Prepara(args, proy, error)) return runner::Fail(error);
    return coords_runner::Por_Linea(2, [&](const double* v, int) {
        if (!coords_runner::Posicion_Valida(v[0], v[1])) return coords_runner::Falla_Posicion(v[0], v[1]);
        TPuntoGrados g(v[0], v[1]);
        vector3D p(0, 0, 0);
        // Doubles all the way: the float position would cost a metre.
        if (proy.proyeccion->Proyecta(g, p, -1))
            runner::Escribe_Fijos({p.x, p.y}, 4);
        else
            std::printf("error\n");
        return 0;
    });
}

// The inverse of Cmd_Proj, without a range check because x and y are plane coordinates. Ten
// decimals of a degree keep the output to about a hundredth of a millimetre on the ground.
int Cmd_Unproj(const runner::Args& args)
{
    TProyeccion proy;
    std::string error;
    if (!Prepara(args, proy, error)) return runner::Fail(error);
    return coords_runner::Por_Linea(2, [&](const double* v, int) {
        TPuntoGrados g(0, 0);
        if (proy.proyeccion->Desproyecta(vector3D(v[0], v[1], 0), g, -1))
            runner::Escribe_Fijos({g.x, g.y}, 10);
        else
            std::printf("error\n");
        return 0;
    });
}

const runner::Runner_Command proj("proj", "TEXT [--datum NAME]  (lon lat lines on stdin; prints x y)",
                                  Cmd_Proj);
const runner::Runner_Command unproj("unproj", "TEXT [--datum NAME]  (x y lines on stdin; prints lon lat)",
                                    Cmd_Unproj);

} // namespace
