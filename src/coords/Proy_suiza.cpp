/*
 * Evaluates fixed polynomials, one pair from degrees to grid metres and another pair back, with no
 * iteration. The conversions ignore the datum argument, since the coefficients hold for one datum
 * only; the constructor therefore names CH-1903 as the preferred one.
 */
#include "coords/Proy_suiza.h"

#include "base/Matrix3.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"

#include <cmath>

TProyeccionSuiza::TProyeccionSuiza() : TProyeccionVirtual(14)
{
    Pon_Datum_Preferido("CH-1903", true);
}

bool TProyeccionSuiza::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int)
{
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) return false;
    // Units of 10000 seconds of arc from the origin at Bern.
    double f = g.y * 60 * 60 * 0.0001 - 16.902866, l = g.x * 60 * 60 * 0.0001 - 2.67825;
    double f2 = f * f, f3 = f2 * f, l2 = l * l, l3 = l2 * l;
    // At the origin f and l are 0 and only the constants remain: 600000 east, 200000 north.
    p.x = 600000 + 1000000 * (0.2114285339 * l - 0.010939608 * f * l - 2.658e-6 * f2 * l - 8.53e-6 * f3 * l -
                              4.42327e-5 * l3 + 4.291e-6 * f * l3 - 3.09e-7 * f2 * l3 + 1.97e-8 * l3 * l2);
    p.y = 200000 + 1000000 * (0.3087707463 * f + 7.5028e-5 * f2 + 0.000120435 * f3 + 7e-8 * f3 * f2 +
                              0.0037454089 * l2 - 0.0001937927 * f * l2 + 4.34e-6 * f2 * l2 -
                              3.76e-7 * f3 * l2 - 7.346e-7 * l2 * l2 + 1.444e-7 * f * l2 * l2);
    return true;
}

bool TProyeccionSuiza::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Offsets from the origin in units of 1000 km, undoing the factor 1000000 of the forward
    // series.
    double x = (p.x - 600000) * 1e-6, y = (p.y - 200000) * 1e-6;
    double x2 = x * x, x3 = x2 * x, y2 = y * y, y3 = y2 * y;
    double l = 2.67825 + 4.72973056 * x + 0.7925714 * x * y + 0.132812 * x * y2 + 0.0255 * x * y3 -
               0.04427 * x3 - 0.0255 * x3 * y - 0.0096 * x3 * y2 - 0.00096 * x3 * x2;
    double f = 16.902866 + 3.23864877 * y - 0.0025486 * y2 - 0.013245 * y3 + 0.000048 * y3 * y -
               0.27135379 * x2 - 0.0450442 * x2 * y - 0.007553 * x2 * y2 - 0.00146 * x2 * y3 +
               0.002442 * x2 * x2 + 0.00132 * x2 * x2 * y;
    // From units of 10000 seconds to degrees the factor is 10000 / 3600 = 100 / 36: the origin's
    // 16.902866 becomes 46.9524056 and its 2.67825 becomes 7.4395833.
    g.x = l * 100 * 0.027777777777777776;
    g.y = f * 100 * 0.027777777777777776;
    g.altitud = p.z;
    return true;
}

void TProyeccionSuiza::Limita_Rectangulo(TRectCoord& r) const
{
    r.Limita_Longitudes(-38, 53);
    r.Limita_Latitudes(35, 90);
}
