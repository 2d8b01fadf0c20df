// Subcommands of zarvo-coords: positions to projected coordinates and back.

#include "Runner.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Matrix3.h"
#include "base/Nom_fitx.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyeccion.h"
#include "coords/Proyecciones.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// A projection name (any that the holder accepts), optionally followed by the
// parameters of its calibration text: "Lambert 2SP,40,50,45,10,0,0".
bool Lee_Proyeccion(const std::string& texto, TProyeccion& proy, std::string& error)
{
    Vector<DString> tokens;
    DString(texto).Separa(",", tokens, 100, false);
    if (tokens.Num() == 0 || !proy.Set_Nombre(tokens.Elem(0).c_str())) {
        error = "unknown projection " + texto;
        return false;
    }
    if (tokens.Num() > 1 && !proy.proyeccion->Lee_Params(tokens)) {
        error = "bad parameters for " + tokens.Elem(0).Std();
        return false;
    }
    if (!proy.Calcula()) {
        error = "unusable parameters for " + tokens.Elem(0).Std();
        return false;
    }
    return true;
}

// The datum list, the working datum of --datum NAME and the registry.
bool Prepara(const runner::Args& args, TProyeccion& proy, int& datum, std::string& error)
{
    std::string nombre_datum = "WGS 84";
    if (args.size() == 3 && args[1] == "--datum")
        nombre_datum = args[2];
    else if (args.size() != 1) {
        error = "usage: TEXT [--datum NAME]";
        return false;
    }
    DString e;
    if (Lista_Datums().Num_Datums() == 0 && !Lista_Datums().Lee(e)) {
        error = e.Std();
        return false;
    }
    datum = Lista_Datums().Busca_Datum(nombre_datum.c_str());
    if (datum < 0) {
        error = "unknown datum " + nombre_datum;
        return false;
    }
    Ajustes_Coord().Pon_Datum(datum);
    TIdiomaDefGPS idioma((Retorna_Directorio_Exe() + "/Idioma.DEF").c_str());
    idioma.Inicializa(0, e, 0);
    if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
    return Lee_Proyeccion(args[0], proy, error);
}

template <class F> int Por_Linea(F f)
{
    std::string linea;
    while (std::getline(std::cin, linea)) {
        std::istringstream in(linea);
        double a, b;
        if (!(in >> a >> b)) continue;
        f(a, b);
    }
    return 0;
}

int Cmd_Proj(const runner::Args& args)
{
    TProyeccion proy;
    int datum;
    std::string error;
    if (!Prepara(args, proy, datum, error)) return runner::Fail(error);
    return Por_Linea([&](double lon, double lat) {
        TPuntoGrados g(lon, lat);
        vector3D p(0, 0, 0);
        // Doubles all the way: the float position would cost a metre.
        if (proy.proyeccion->Proyecta(g, p, -1))
            std::printf("%.4f %.4f\n", p.x, p.y);
        else
            std::printf("error\n");
    });
}

int Cmd_Unproj(const runner::Args& args)
{
    TProyeccion proy;
    int datum;
    std::string error;
    if (!Prepara(args, proy, datum, error)) return runner::Fail(error);
    return Por_Linea([&](double x, double y) {
        TPuntoGrados g(0, 0);
        if (proy.proyeccion->Desproyecta(vector3D(x, y, 0), g, -1))
            std::printf("%.10f %.10f\n", g.x, g.y);
        else
            std::printf("error\n");
    });
}

const runner::Runner_Command proj("proj", "TEXT [--datum NAME]  (lon lat lines on stdin; prints x y)",
                                  Cmd_Proj);
const runner::Runner_Command unproj("unproj", "TEXT [--datum NAME]  (x y lines on stdin; prints lon lat)",
                                    Cmd_Unproj);

} // namespace
