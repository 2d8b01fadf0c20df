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
    double fi = g.y * Grados_a_Rad;
    double t = std::tan(fi / 2 + Pi_Proy / 4);
    // Both poles lie at infinity: the north one as the south one fails.
    if (!(t >= 1e-9 && t <= 1e9) || !std::isfinite(g.x)) return false;
    double e = esferica ? 0.0 : d.excentricidad, es = e * std::sin(fi);
    double y = d.semieje_mayor * (std::log(t) + e / 2 * std::log((1 - es) / (1 + es)));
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
