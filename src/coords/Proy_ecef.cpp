/*
 * Converts between geographic coordinates with height and earth-centred X, Y, Z. Elipsoide feeds
 * both directions from datum 0, so the datum argument has no effect; the sphere differs just in
 * its zero eccentricity.
 */
#include "coords/Proy_ecef.h"

#include "base/Matrix3.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"

#include <cmath>

void TProyeccionECEF::Elipsoide(double& a, double& e2) const
{
    const TDatum& d = Lista_Datums().Datum(0);
    a = d.semieje_mayor;
    e2 = esfera ? 0.0 : d.e2;
}

bool TProyeccionECEF::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int)
{
    double a, e2;
    Elipsoide(a, e2);
    double fi = g.y * Grados_a_Rad, la = g.x * Grados_a_Rad, h = g.altitud;
    double s = std::sin(fi), n = a / std::sqrt(1 - e2 * s * s);
    p.x = (n + h) * std::cos(fi) * std::cos(la);
    p.y = (n + h) * std::cos(fi) * std::sin(la);
    p.z = (n * (1 - e2) + h) * s;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool TProyeccionECEF::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    double a, e2;
    Elipsoide(a, e2);
    double la = std::atan2(p.y, p.x), r = std::hypot(p.x, p.y);
    // This first latitude is exact for a point on the ellipsoid, and the loop corrects it for
    // height. Running out of rounds still gives a result, not a failure.
    double fi = std::atan2(p.z, r * (1 - e2)), nuevo = fi, n = a;
    for (int i = 0; i < 20; i++) {
        double s = std::sin(fi);
        n = a / std::sqrt(1 - e2 * s * s);
        nuevo = std::atan2(p.z + e2 * n * s, r);
        // A step this small is about 3 mm on the ground for an earth-sized ellipsoid.
        if (std::fabs(nuevo - fi) < 4.84813681109536e-10) break;
        fi = nuevo;
    }
    // Near the poles the height follows from z, where cos(latitude) vanishes.
    double s = std::sin(nuevo), c = std::cos(nuevo);
    double h = std::fabs(c) > 1e-3 ? r / c - n : p.z / s - n * (1 - e2);
    g.x = la * Rad_a_Grados;
    g.y = nuevo * Rad_a_Grados;
    g.altitud = h;
    return true;
}

TProyeccionVirtual* TProyeccionECEF::Clona() const
{
    // The constructor derives esfera from the type, so passing tipo is enough to keep the sphere.
    return Copia_Base(new TProyeccionECEF(tipo));
}
