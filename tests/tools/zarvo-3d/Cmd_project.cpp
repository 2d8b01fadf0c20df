// zarvo-3d project [options] FILE...: stdin lines "LON LAT ALT", each printed as the
// window pixel "X Y DEPTH" (y from the top) or "outside".

#include "Entorno_3d.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace {

int Project(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    v3d_runner::TEscena escena;
    if (!escena.Abre(args, o, error)) return runner::Fail(error);
    IDC_3D_Coords& c = escena.visor.Camara();
    c.MakeCurrent();
    escena.visor.Ajusta_Planos_Corte();
    c.Actualiza();
    std::string linea;
    while (std::getline(std::cin, linea)) {
        std::istringstream in(linea);
        double lon = 0, lat = 0, alt = 0;
        if (!(in >> lon >> lat >> alt)) continue;
        vector3D s;
        bool visible = false;
        c.Coord_a_Pantalla(TPuntoCoord(float(lon), float(lat)), alt, s, visible, true);
        if (s.x < 0 || s.y < 0 || s.x > o.ancho || s.y > o.alto || s.z < 0 || s.z > 1) std::printf("outside\n");
        else std::printf("%.4f %.4f %.7f\n", s.x, s.y, s.z);
    }
    return 0;
}

runner::Runner_Command project("project", "[--size WxH] [--camera LON,LAT,DIST,HEADING,PITCH] [--set S/K=V] FILE...",
                               Project);

} // namespace
