// zarvo-vmap geom: the polyline geometry on WKT lines of standard input, in the raw
// longitude/latitude plane, one answer a line: area, point in polygon, thinning,
// densifying, the nearest point ("DISTANCE<TAB>INDEX<TAB>POINT"), the great-circle
// length in metres and the point a distance along the line ("none" past its end).

#include "Entorno_vmap.h"

#include "coords/Proyeccion.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

int Cmd_Geom(const runner::Args& args)
{
    const char* uso =
        "usage: geom area|length|inside LON,LAT|nearest LON,LAT|simplify TOL|densify M|point-at KM < WKT";
    if (args.empty()) return runner::Fail(uso);
    const std::string& op = args[0];
    double a = 0, b = 0;
    const bool ok =
        ((op == "area" || op == "length") && args.size() == 1) ||
        ((op == "inside" || op == "nearest") && args.size() == 2 && runner::Lee_Par(args[1], ',', a, b)) ||
        ((op == "simplify" || op == "densify" || op == "point-at") && args.size() == 2 &&
         runner::Lee_Numero(args[1], a));
    if (!ok) return runner::Fail(uso);
    std::string linea, error;
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    TProyeccion grados;
    grados.Set_Tipo(1);
    // The input in blocks of its own buffer, not a character at a time through stdio:
    // a line can hold a million points.
    std::ios::sync_with_stdio(false);
    while (std::getline(std::cin, linea)) {
        if (linea.empty()) continue;
        TPolilineaCoords p;
        if (!vmap_runner::Lee_Wkt(linea, p, true, error)) return runner::Fail(error);
        if (op == "area") {
            p.Calcula_Proyectados(&grados, false);
            std::printf("%.17g\n", std::fabs(p.Area()));
        } else if (op == "length") {
            p.Calcula_Longitud();
            std::printf("%.17g\n", double(p.longitud));
        } else if (op == "nearest") {
            int indice = -1;
            vector2D pie;
            const double d =
                p.Distancia_Punto(vector2D(Float_Acotado(a), Float_Acotado(b)), &grados, indice, &pie);
            if (d < 0) {
                std::printf("none\n");
                continue;
            }
            std::printf("%.17g\t%d\tPOINT (%.17g %.17g)\n", d, indice, pie.x, pie.y);
        } else if (op == "point-at") {
            TPuntoCoord c;
            if (p.Punto_en_Km(a, c))
                std::printf("POINT (%.9g %.9g)\n", double(c.longitud), double(c.latitud));
            else
                std::printf("none\n");
        } else if (op == "inside") {
            std::printf("%d\n",
                        p.Punto_Dentro(TPuntoCoord(Float_Acotado(a), Float_Acotado(b)), &grados) ? 1 : 0);
        } else {
            if (op == "simplify")
                p.Simplifica(&grados, a, 0);
            else
                p.Densifica(a);
            std::printf("%s\n", vmap_runner::Wkt(p).c_str());
        }
    }
    return 0;
}

const runner::Runner_Command geom(
    "geom",
    "geom area|length|inside LON,LAT|nearest LON,LAT|simplify TOL|densify M|point-at KM: WKT lines on stdin",
    Cmd_Geom);

} // namespace
