/*
 * Projects the rectangle's corners and the segment's ends onto the plane, clips there with a
 * parameter t that runs from 0 at a to 1 at b, and converts the nearest border hit back to a
 * coordinate.
 */
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"

#include <algorithm>
#include <cmath>

bool TRectCoord::Corte_Segmento(const TPuntoCoord& a, const TPuntoCoord& b, TPuntoCoord& x,
                                const TProyeccion& p) const
{
    if (!Es_Valido()) return false;
    TPuntoCoord c1, c2;
    c1.Set_Proy(p1, -1);
    c2.Set_Proy(p2, -1);
    vector2D e1(0, 0), e2(0, 0), pa(0, 0), pb(0, 0);
    if (!p.Coord_a_XY(c1, e1, -1) || !p.Coord_a_XY(c2, e2, -1) || !p.Coord_a_XY(a, pa, -1) ||
        !p.Coord_a_XY(b, pb, -1))
        return false;
    // The stored corners may project in either order, so each axis is sorted first.
    const double lo[2] = {std::min(e1.x, e2.x), std::min(e1.y, e2.y)};
    const double hi[2] = {std::max(e1.x, e2.x), std::max(e1.y, e2.y)};
    const double o[2] = {pa.x, pa.y}, d[2] = {pb.x - pa.x, pb.y - pa.y};
    // The smallest parameter along a->b at which the segment lies on a border line
    // within the other axis' range.
    double mejor = 2;
    for (int eje = 0; eje < 2; eje++) {
        // A segment parallel to these two borders would divide by zero; its hits come from the
        // other axis.
        if (d[eje] == 0) continue;
        const int otro = 1 - eje;
        // The small margin keeps hits at a corner from being lost to rounding.
        const double margen = 1e-12 * std::max(1.0, hi[otro] - lo[otro]);
        for (double borde : {lo[eje], hi[eje]}) {
            // From x 0 to 20 with a border at 5, t is 0.25.
            const double t = (borde - o[eje]) / d[eje];
            if (t < 0 || t > 1 || t >= mejor) continue;
            const double v = o[otro] + t * d[otro];
            if (v >= lo[otro] - margen && v <= hi[otro] + margen) mejor = t;
        }
    }
    // Accepted values are at most 1, so the initial 2 means no hit.
    if (mejor > 1) return false;
    return p.XY_a_Coord(vector2D(pa.x + mejor * d[0], pa.y + mejor * d[1]), x, -1);
}
