/*
 * Converts between longitude and latitude in degrees and the plane coordinates of an Albers
 * equal-area cone. Both directions start from Constantes, which gets the cone of the requested
 * datum through cache_. Q turns a latitude into the quantity the cone radius depends on, and
 * Latitud_de_Q undoes it by iteration. The cached constants derive from the parameter fields, so
 * code that changes a field must call Calcula before the next conversion.
 */
#include "coords/Proy_albers.h"

#include "base/Matrix3.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"

#include <algorithm>
#include <cmath>

void TProyeccionAlbers::Escribe_Params(DString& texto) const
{
    for (double v : {lat1, lat2, lat0, lon0, fe, fn}) texto << v << ',';
}

bool TProyeccionAlbers::Lee_Params(const Vector<DString>& t)
{
    // Token 0 is skipped and the six numbers follow in the order Escribe_Params writes them, hence
    // at least 7 tokens. A shorter list leaves the fields untouched.
    if (t.Num() < 7) return false;
    double* campos[] = {&lat1, &lat2, &lat0, &lon0, &fe, &fn};
    for (int i = 0; i < 6; i++) *campos[i] = t.Elem(i + 1).A_Double();
    Calcula();
    return true;
}

bool TProyeccionAlbers::Calcula()
{
    cache_.Vacia();
    return Constantes(-1) != nullptr;
}

double TProyeccionAlbers::Q(const TConstantesAlbers& c, double s)
{
    const double e = c.e, e2 = c.e2;
    // The logarithm term tends to 0/0 as e goes to zero, so a near sphere uses the limit 2s: a
    // sine of 0.5 gives 1.
    if (e <= 1e-7) return 2 * s;
    return (1 - e2) * (s / (1 - e2 * s * s) - (1 / (2 * e)) * std::log((1 - e * s) / (1 + e * s)));
}

const TConstantesAlbers* TProyeccionAlbers::Constantes(int datum) const
{
    if (Lista_Datums().Num_Datums() == 0) return nullptr;
    const TConstantesAlbers& c = cache_.Para(datum < 0 ? Lista_Datums().Indice_Actual() : datum,
                                             [this](int i) { return Calcula_Constantes(i); });
    return c.validas ? &c : nullptr;
}

TConstantesAlbers TProyeccionAlbers::Calcula_Constantes(int datum) const
{
    const TDatum& d = Lista_Datums().Datum(datum);
    TConstantesAlbers c;
    c.a = d.semieje_mayor;
    c.e2 = 1 - (d.semieje_menor / c.a) * (d.semieje_menor / c.a);
    c.e = std::sqrt(c.e2);
    double f1 = lat1 * Grados_a_Rad, f2 = lat2 * Grados_a_Rad, f0 = lat0 * Grados_a_Rad;
    c.lon0_rad = lon0 * Grados_a_Rad;
    auto m = [&](double fi) { return std::cos(fi) / std::sqrt(1 - c.e2 * std::sin(fi) * std::sin(fi)); };
    double m1 = m(f1), m2 = m(f2), q1 = Q(c, std::sin(f1)), q2 = Q(c, std::sin(f2)), q0 = Q(c, std::sin(f0));
    // Equal parallels would give 0/0, so n is then the sine of the parallel. On a sphere, 30 and
    // 45 give (0.75 - 0.5) / (1.4142 - 1) = 0.6036.
    c.n = std::fabs(f1 - f2) > 1e-10 ? (m1 * m1 - m2 * m2) / (q2 - q1) : std::sin(f1);
    c.C = m1 * m1 + c.n * q1;
    c.rho0 = c.a * std::sqrt(c.C - c.n * q0) / c.n;
    // Parallels such as -30 and 30 give n = 0, and the conversions divide by n.
    c.validas = std::isfinite(c.n) && c.n != 0;
    return c;
}

bool TProyeccionAlbers::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum)
{
    const TConstantesAlbers* c = Constantes(datum);
    if (!c) return false;
    double fi = g.y * Grados_a_Rad, dl = g.x * Grados_a_Rad - c->lon0_rad;
    double rho = c->a * std::sqrt(c->C - c->n * Q(*c, std::sin(fi))) / c->n, theta = c->n * dl;
    double x = fe + rho * std::sin(theta), y = fn + c->rho0 - rho * std::cos(theta);
    // A negative value under the root comes out as NaN; testing before the assignments keeps p
    // unchanged on failure. p.z is not written in either case.
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    p.x = x;
    p.y = y;
    return true;
}

bool TProyeccionAlbers::Latitud_de_Q(const TConstantesAlbers& c, double q, double& fi)
{
    const double e = c.e, e2 = c.e2;
    // On a sphere this arcsine is already the answer; on an ellipsoid it starts a Newton
    // iteration. The clamp keeps a q slightly beyond 2 from giving NaN.
    fi = std::asin(std::clamp(q / 2, -1.0, 1.0));
    if (e < 1e-10) return true;
    for (int i = 0; i < 25; i++) {
        if (!(std::fabs(fi) <= 1e15)) return false;
        double s = std::sin(fi), co = std::cos(fi), w = 1 - e2 * s * s;
        double d =
            (w * w / (2 * co)) * (q / (1 - e2) - s / w + (1 / (2 * e)) * std::log((1 - e * s) / (1 + e * s)));
        fi += d;
        if (std::fabs(d) <= 1e-7) return true;
    }
    return false;
}

bool TProyeccionAlbers::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum)
{
    const TConstantesAlbers* c = Constantes(datum);
    if (!c || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    const double n = c->n, e = c->e, e2 = c->e2;
    double x = p.x - fe, y = c->rho0 - (p.y - fn);
    double rho = std::hypot(x, y);
    // With n negative the cone radius is negative too, so both offsets change sign to keep theta
    // measured from the central meridian.
    if (n < 0) {
        rho = -rho;
        x = -x;
        y = -y;
    }
    double theta = rho == 0 ? 0 : std::atan2(x, y);
    double r = rho * n / c->a, q = (c->C - r * r) / n;
    double fi;
    if (e >= 1e-10) {
        double qp = 1 - ((1 - e2) / (2 * e)) * std::log((1 - e) / (1 + e));
        // qp is the value of q at the pole. The cosine that Latitud_de_Q divides by vanishes
        // there, so a q this close gives 90 or -90 degrees directly.
        if (std::fabs(std::fabs(qp) - std::fabs(q)) > 1e-10) {
            if (!Latitud_de_Q(*c, q, fi)) return false;
        } else {
            fi = q >= 0 ? Pi_Proy / 2 : -Pi_Proy / 2;
        }
    } else if (!Latitud_de_Q(*c, q, fi)) {
        return false;
    }
    g.x = (theta / n + c->lon0_rad) * Rad_a_Grados;
    g.y = fi * Rad_a_Grados;
    g.altitud = p.z;
    return true;
}

TProyeccionVirtual* TProyeccionAlbers::Clona() const
{
    TProyeccionAlbers* p = new TProyeccionAlbers;
    p->lon0 = lon0;
    p->lat0 = lat0;
    p->fe = fe;
    p->fn = fn;
    p->lat1 = lat1;
    p->lat2 = lat2;
    p->Calcula();
    return Copia_Base(p);
}

void TProyeccionAlbers::Lista_Params(TParamsProy& l, bool)
{
    l.Anyade_Angulo(&lat1, "Lat Standard 1", true);
    l.Anyade_Angulo(&lat2, "Lat Standard 2", true);
    l.Anyade_Angulo(&lat0, "Origin Lat:", true);
    l.Anyade_Angulo(&lon0, "Origin Lon:", false);
    l.Anyade_Real(&fe, "False Easting");
    l.Anyade_Real(&fn, "False Northing");
}

void TProyeccionAlbers::Limita_Rectangulo(TRectCoord& r) const
{
    double m = (lat1 + lat2) / 2;
    r.Limita_Latitudes(std::max(m - 45, -90.0), std::min(m + 45, 90.0));
}
