/*
 * Converts between degrees and plane metres on a sphere, in closed form one way and by Newton's
 * method the other. Both directions measure longitude from the same central meridian in degrees
 * and shift latitude by the same Fi0, so a change in one must be matched in the other.
 */
#include "coords/Proy_polyconic.h"

#include "base/Matrix3.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"

#include <cmath>

namespace {

// The fixed latitude of origin.
constexpr double Fi0 = -3.141592653589793;

} // namespace

bool TProyeccionPolyconic::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum)
{
    double r = Lista_Datums().Datum(datum).semieje_mayor;
    double fi = g.y * Grados_a_Rad, dl = (g.x - meridiano_central) * Grados_a_Rad;
    double x, y;
    // The cotangent has no finite value on the equator, so latitudes within 1e-10 radians take the
    // limit: x = dl and y = pi, which puts the equator about 20037508 m up for a semi-axis of
    // 6378137 m.
    if (std::fabs(fi) > 1e-10) {
        double e = dl * std::sin(fi), cot = 1 / std::tan(fi);
        x = cot * std::sin(e);
        y = fi - Fi0 + cot * (1 - std::cos(e));
    } else {
        x = dl;
        y = -Fi0;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    p.x = x * r;
    p.y = y * r;
    return true;
}

bool TProyeccionPolyconic::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    double r = Lista_Datums().Datum(datum).semieje_mayor;
    double x = p.x / r, a = p.y / r + Fi0, b = x * x + a * a;
    double fi = 0, la = x;
    if (std::fabs(a) > 1e-10) {
        fi = a;
        bool fin = false;
        // Newton's method on the latitude, starting from a. On the central meridian x is 0, b
        // equals a squared and the first step is already 0; a point that does not settle within
        // ten steps fails.
        for (int i = 0; i < 10 && !fin; i++) {
            double t = std::tan(fi);
            double d = (a * (fi * t + 1) - fi - 0.5 * (fi * fi + b) * t) / ((fi - a) / t - 1);
            if (!std::isfinite(d)) return false;
            fi -= d;
            fin = std::fabs(d) <= 1e-10;
        }
        if (!fin) return false;
        // The forward formula x = cot(fi) sin(e) gives e = asin(x tan fi), and e over sin(fi) is
        // the longitude difference. Where x tan fi passes 1 in size, asin gives NaN and the next
        // test fails the point.
        la = std::asin(x * std::tan(fi)) / std::sin(fi);
        if (!std::isfinite(la)) return false;
    }
    g.y = fi * Rad_a_Grados;
    g.x = meridiano_central + la * 180 * 0.3183098861837907;
    g.altitud = p.z;
    return true;
}

bool TProyeccionPolyconic::Calcula()
{
    meridiano_central_rad = meridiano_central * Grados_a_Rad;
    return true;
}

TProyeccionVirtual* TProyeccionPolyconic::Clona() const
{
    TProyeccionPolyconic* p = new TProyeccionPolyconic;
    p->meridiano_central = meridiano_central;
    p->Calcula();
    return Copia_Base(p);
}

void TProyeccionPolyconic::Escribe_Params(DString& texto) const
{
    texto << meridiano_central << ',';
}

bool TProyeccionPolyconic::Lee_Params(const Vector<DString>& t)
{
    if (t.Num() < 2) return false;
    meridiano_central = t.Elem(1).A_Double();
    Calcula();
    return true;
}

// Here the meridian is the element at index 2, against index 1 in Lee_Params.
bool TProyeccionPolyconic::Lee_Params_Completos(const Vector<DString>& t)
{
    if (t.Num() < 3) return false;
    meridiano_central = t.Elem(2).A_Double();
    Calcula();
    return true;
}

void TProyeccionPolyconic::Lista_Params(TParamsProy& l, bool)
{
    l.Anyade_Angulo(&meridiano_central, "Lon Origin", false);
}

void TProyeccionPolyconic::Limita_Rectangulo(TRectCoord& r) const
{
    r.Limita_Longitudes(meridiano_central - 90.5, meridiano_central + 90.5);
}
