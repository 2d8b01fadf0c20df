#include "coords/Proy_latlon.h"

#include "base/Idioma_zarvogps.h"
#include "base/Matrix3.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"

#include <cmath>

namespace {

constexpr double Metros_Grado = 111323.87156969607;

double Semieje(int datum)
{
    return Lista_Datums().Datum(datum).semieje_mayor;
}

// Up to this latitude (radians, about 86 degrees) a point is well away from the
// poles' limit of the Mercator range check.
constexpr double Latitud_Sin_Polos = 1.5;
// Every ellipsoid of the Earth has a smaller eccentricity; its term's series is used
// up to it.
constexpr double Excentricidad_Serie = 0.1;

// The isometric latitude atanh(sin fi) - e atanh(e sin fi). The first term comes
// from the cosine too once the sine nears 1, where atanh(s) would lose digits to
// 1 - s; the second by its series, e sin fi staying under 0.1, whose terms to the
// 15th power reach the precision of a double.
double Latitud_Isometrica(double fi, double e)
{
    const double s = std::sin(fi), c = std::cos(fi);
    const double t = std::fabs(s) < 0.5 ? std::atanh(s) : std::copysign(std::log((1 + std::fabs(s)) / c), s);
    if (e > Excentricidad_Serie) return t - e * std::atanh(e * s);
    const double x = e * s, x2 = x * x;
    const double serie =
        x * (1 + x2 * (1.0 / 3 + x2 * (1.0 / 5 + x2 * (1.0 / 7 + x2 * (1.0 / 9 + x2 * (1.0 / 11 + x2 * (1.0 / 13 + x2 / 15)))))));
    return t - e * serie;
}

} // namespace

bool TProyeccionLatLon::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum)
{
    p = vector3D(Longitud_Plano(g.x), g.y, g.altitud);
    if (metrica) {
        double k = Semieje(datum) * Grados_a_Rad;
        p.x *= k;
        p.y *= k;
    }
    return true;
}

bool TProyeccionLatLon::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum)
{
    g.x = p.x;
    g.y = p.y;
    g.altitud = p.z;
    if (metrica) {
        double k = Semieje(datum) * Grados_a_Rad;
        g.x /= k;
        g.y /= k;
    }
    if (!std::isnan(meridiano_plano)) g.x = std::remainder(g.x, 360.0);
    return true;
}

TProyeccionVirtual* TProyeccionLatLon::Clona() const
{
    return Copia_Base(new TProyeccionLatLon);
}

DString TProyeccionLatLon::Nombre() const
{
    return DString(IdiomaMapas.Texto(21));
}

void TProyeccionLatLon::Lista_Params(TParamsProy& params, bool editor)
{
    if (!editor) params.Anyade_SiNo(&metrica, "Meters");
}

void TProyeccionLatLon::Factores_Escala(const TPuntoCoord& c, double& fx, double& fy) const
{
    double k = metrica ? 1.0 : Metros_Grado;
    fx = std::cos(c.latitud * Grados_a_Rad) * k;
    fy = k;
}

// ---- TProyeccionMercator ----

bool TProyeccionMercator::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum)
{
    return Proyecta_En(Lista_Datums().Datum(datum), g, p);
}

bool TProyeccionMercator::Proyecta_Serie(const TPuntoGrados* g, int n, vector3D* p, int datum)
{
    // Proyecta moves the points to the grid's own datum, when it has one.
    if (Datum_Calculo(datum) != datum) return TProyeccionVirtual::Proyecta_Serie(g, n, p, datum);
    const TDatum& d = Lista_Datums().Datum(datum);
    bool ok = true;
    for (int i = 0; i < n; i++)
        if (!Proyecta_En(d, g[i], p[i])) ok = false;
    return ok;
}

bool TProyeccionMercator::Proyecta_En(const TDatum& d, const TPuntoGrados& g, vector3D& p) const
{
    const double fi = g.y * Grados_a_Rad;
    if (!std::isfinite(g.x)) return false;
    // Both poles lie at infinity: the north one as the south one fails.
    if (!(std::fabs(fi) <= Latitud_Sin_Polos)) {
        const double t = std::tan(fi / 2 + Pi_Proy / 4);
        if (!(t >= 1e-9 && t <= 1e9)) return false;
    }
    const double y = d.semieje_mayor * Latitud_Isometrica(fi, esferica ? 0.0 : d.excentricidad);
    if (!std::isfinite(y)) return false;
    p = vector3D(d.semieje_mayor * Longitud_Plano(g.x) * Grados_a_Rad, y, g.altitud);
    return true;
}

bool TProyeccionMercator::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum)
{
    const TDatum& d = Lista_Datums().Datum(datum);
    double u = p.x / d.semieje_mayor, v = p.y / d.semieje_mayor;
    if (!(std::fabs(v) <= 500) || !std::isfinite(u)) return false;
    double fi = 2 * (std::atan(std::exp(v)) - Pi_Proy / 4);
    double e = esferica ? 0.0 : d.excentricidad;
    if (e > 0) {
        // Conformal latitude back to geodetic latitude, a few steps of fixed point.
        double t = std::exp(-v);
        for (int i = 0; i < 30; i++) {
            double es = e * std::sin(fi);
            double nuevo = Pi_Proy / 2 - 2 * std::atan(t * std::pow((1 - es) / (1 + es), e / 2));
            bool fin = std::fabs(nuevo - fi) < 1e-13;
            fi = nuevo;
            if (fin) break;
        }
    }
    g.x = u * Rad_a_Grados;
    if (!std::isnan(meridiano_plano)) g.x = std::remainder(g.x, 360.0);
    g.y = fi * Rad_a_Grados;
    g.altitud = p.z;
    return true;
}

TProyeccionVirtual* TProyeccionMercator::Clona() const
{
    TProyeccionMercator* p = new TProyeccionMercator;
    p->esferica = esferica;
    return Copia_Base(p);
}

DString TProyeccionMercator::Nombre() const
{
    return DString(IdiomaMapas.Texto(22));
}

void TProyeccionMercator::Lista_Params(TParamsProy& params, bool)
{
    params.Anyade_SiNo(&esferica, "Spherical");
}

void TProyeccionMercator::Factores_Escala(const TPuntoCoord& c, double& fx, double& fy) const
{
    fx = fy = std::cos(c.latitud * Grados_a_Rad);
}
