/*
 * Converts between geographic and plane coordinates for conformal conic grids with one or two
 * standard parallels. Constantes fills in the ellipsoid values of a datum, has Constantes_Cono add
 * the cone, and keeps the result in cache_. The forward path goes from there to Al_Cono, which
 * both kinds share; each inverse recovers the cone radius and then the latitude with Latitud_de_T.
 * Constructors and readers set the parameters first and call Calcula afterwards, so that the
 * constants follow from the new values.
 */
#include "coords/Proy_lambert.h"

#include "base/Matrix3.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"

#include <algorithm>

namespace {

// Longitude of the meridian of Paris east of Greenwich.
constexpr double Meridiano_Paris = 2.337229166666667;
// Iterations of the inverse latitude stop at this step (well below a millimetre).
constexpr double Tolerancia_Latitud = 1e-12;
constexpr int Max_Pasos_Latitud = 50;

void Anyade_Numeros(DString& texto, std::initializer_list<double> valores)
{
    for (double v : valores) texto << v << ',';
}

} // namespace

// ---- TBaseLambert ----

double TBaseLambert::Funcion_M(double fi, double e)
{
    double s = std::sin(fi);
    return std::cos(fi) / std::sqrt(1 - e * e * s * s);
}

bool TBaseLambert::Funcion_T(double fi, double e, double& t)
{
    double tg = std::tan(Pi_Proy / 4 - fi / 2);
    // The tangent grows without bound towards the south pole, so that latitude is refused here.
    // Written as a negated comparison, the test refuses NaN too.
    if (!(std::fabs(tg) <= 1e10)) return false;
    double es = e * std::sin(fi);
    // t falls from 1 at the equator to 0 at the north pole: latitude 30 on a sphere gives tan(30)
    // = 0.5774.
    t = tg / std::pow((1 - es) / (1 + es), e / 2);
    return std::isfinite(t);
}

bool TBaseLambert::Latitud_de_T(double t, double e, double& fi)
{
    if (!std::isfinite(t) || t < 0) return false;
    fi = 0;
    for (int i = 0; i < Max_Pasos_Latitud; i++) {
        double es = e * std::sin(fi);
        double q = (1 - es) / (1 + es);
        if (q < 0) return false;
        // Each round takes the eccentricity term from the previous latitude. With e = 0 the first
        // round is exact and a second just confirms it; t = 1 gives latitude 0 at once.
        double nuevo = Pi_Proy / 2 - 2 * std::atan(t * std::pow(q, e / 2));
        if (!std::isfinite(nuevo)) return false;
        bool fin = std::fabs(nuevo - fi) <= Tolerancia_Latitud;
        fi = nuevo;
        if (fin) return true;
    }
    return false;
}

const TConstantesLambert* TBaseLambert::Constantes(int datum) const
{
    if (Lista_Datums().Num_Datums() == 0) return nullptr;
    const TConstantesLambert& c =
        cache_.Para(datum < 0 ? Lista_Datums().Indice_Actual() : datum, [this](int i) {
            const TDatum& d = Lista_Datums().Datum(i);
            TConstantesLambert nuevas;
            nuevas.a = d.semieje_mayor;
            nuevas.e = d.excentricidad;
            nuevas.lon0_rad = lon0 * Grados_a_Rad;
            // Constantes_Cono reads the eccentricity from this same struct, so the ellipsoid
            // values must be in place first.
            nuevas.validas = Constantes_Cono(nuevas);
            return nuevas;
        });
    return c.validas ? &c : nullptr;
}

bool TBaseLambert::Al_Cono(const TConstantesLambert& c, const TPuntoGrados& g, vector3D& p) const
{
    double t;
    // A latitude just beyond 90 degrees makes t negative and is refused. p is written after these
    // tests, so a failure leaves it alone; p.z is not written at all.
    if (!Funcion_T(g.y * Grados_a_Rad, c.e, t) || t < 0 || !std::isfinite(g.x)) return false;
    double rho = Radio(c, t), theta = c.n * (g.x * Grados_a_Rad - c.lon0_rad);
    p.x = fe + rho * std::sin(theta);
    p.y = fn + c.rho0 - rho * std::cos(theta);
    return true;
}

// ---- TProyeccionLambert_2SP ----

TProyeccionLambert_2SP::TProyeccionLambert_2SP() : TProyeccionVirtual(4)
{
    Calcula();
}

void TProyeccionLambert_2SP::Pon_Params(double l1, double l2, double l0, double lon, double e_falso,
                                        double n_falso)
{
    lat1 = l1;
    lat2 = l2;
    lat0 = l0;
    lon0 = lon;
    fe = e_falso;
    fn = n_falso;
}

void TProyeccionLambert_2SP::Escribe_Params(DString& texto) const
{
    Anyade_Numeros(texto, {lat1, lat2, lat0, lon0, fe, fn});
}

bool TProyeccionLambert_2SP::Lee_Params(const Vector<DString>& t)
{
    if (t.Num() < 7) return false;
    Pon_Params(t.Elem(1).A_Double(), t.Elem(2).A_Double(), t.Elem(3).A_Double(), t.Elem(4).A_Double(),
               t.Elem(5).A_Double(), t.Elem(6).A_Double());
    Calcula();
    return true;
}

bool TProyeccionLambert_2SP::Lee_Params_Completos(const Vector<DString>& t)
{
    if (t.Num() < 8) return false;
    double l1 = t.Elem(6).A_Double(), l2 = t.Elem(7).A_Double();
    // The latitude of origin is taken as the mean of the two parallels: 30 and 45 give 37.5.
    // Tokens 0, 1 and 3 are not read.
    Pon_Params(l1, l2, (l1 + l2) / 2, t.Elem(2).A_Double(), t.Elem(4).A_Double(), t.Elem(5).A_Double());
    Calcula();
    return true;
}

bool TProyeccionLambert_2SP::Calcula()
{
    return Recalcula();
}

bool TProyeccionLambert_2SP::Constantes_Cono(TConstantesLambert& c) const
{
    double f1 = lat1 * Grados_a_Rad, f2 = lat2 * Grados_a_Rad, f0 = lat0 * Grados_a_Rad;
    double m1 = Funcion_M(f1, c.e), m2 = Funcion_M(f2, c.e), t0, t1, t2;
    if (!Funcion_T(f1, c.e, t1) || !Funcion_T(f2, c.e, t2) || m1 < 0 || m2 < 0 || t1 < 0 || t2 < 0)
        return false;
    // Equal parallels would give 0/0, so n is then the sine of the parallel. On a sphere, 30 and
    // 45 give ln(0.8660 / 0.7071) / ln(0.5774 / 0.4142) = 0.2027 / 0.3321 = 0.6105.
    c.n = std::fabs(f1 - f2) < 1e-10 ? std::sin(f1)
                                     : (std::log(m1) - std::log(m2)) / (std::log(t1) - std::log(t2));
    // Parallels mirrored about the equator, such as -30 and 30, give n = 0, and F divides by n.
    if (!(std::fabs(c.n) >= 1e-8)) return false;
    c.F = m1 / (c.n * std::pow(t1, c.n));
    if (!(std::fabs(c.F) >= 1e-9) || !std::isfinite(c.F)) return false;
    if (!Funcion_T(f0, c.e, t0)) return false;
    c.rho0 = Radio(c, t0);
    return std::isfinite(c.rho0);
}

bool TProyeccionLambert_2SP::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum)
{
    const TConstantesLambert* c = Constantes(datum);
    return c && Al_Cono(*c, g, p);
}

bool TProyeccionLambert_2SP::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum)
{
    const TConstantesLambert* c = Constantes(datum);
    // This limit on n is stricter than the one in Constantes_Cono, because 1 / n serves as an
    // exponent here.
    if (!c || std::fabs(c->n) < 1e-5) return false;
    const double n = c->n, aF = c->a * c->F;
    double norte = p.y;
    Ajusta_Norte(norte);
    double dx = p.x - fe, d = c->rho0 - (norte - fn);
    double r = std::hypot(dx, d);
    // F has the sign of n, so aF is negative on a southern cone; a negative radius keeps r / aF
    // positive, which a fractional power needs.
    if (n < 0) r = -r;
    if (std::fabs(aF) < 1e-4) return false;
    double fi;
    if (!Latitud_de_T(std::pow(r / aF, 1 / n), c->e, fi)) return false;
    // dx and d both carry the sign of the cone radius, which cancels in the quotient. A d of 0
    // goes to atan2 to avoid the division.
    double la = (d == 0 ? std::atan2(dx, d) : std::atan(dx / d)) / n + c->lon0_rad;
    g.x = la * Rad_a_Grados;
    g.y = fi * Rad_a_Grados;
    g.altitud = p.z;
    return true;
}

TProyeccionVirtual* TProyeccionLambert_2SP::Copia_Lambert(TProyeccionLambert_2SP* clon) const
{
    clon->Pon_Params(lat1, lat2, lat0, lon0, fe, fn);
    clon->Calcula();
    return Copia_Base(clon);
}

TProyeccionVirtual* TProyeccionLambert_2SP::Clona() const
{
    return Copia_Lambert(new TProyeccionLambert_2SP);
}

void TProyeccionLambert_2SP::Lista_Params(TParamsProy& l, bool)
{
    l.Anyade_Angulo(&lat1, "Lat Standard 1", true);
    l.Anyade_Angulo(&lat2, "Lat Standard 2", true);
    l.Anyade_Angulo(&lat0, "Origin Lat:", true);
    l.Anyade_Angulo(&lon0, "Origin Lon:", false);
    l.Anyade_Real(&fe, "False Easting");
    l.Anyade_Real(&fn, "False Northing");
}

void TProyeccionLambert_2SP::Limita_Rectangulo(TRectCoord& r) const
{
    double c = (lat1 + lat2) / 2;
    // The band reaches 45 degrees to each side of the mean parallel and is cut at the poles: 60
    // and 70 give 20 to 90.
    r.Limita_Latitudes(std::max(c - 45, -90.0), std::min(c + 45, 90.0));
}

// ---- fixed Lambert grids ----

TProyeccionLambert_Fija::TProyeccionLambert_Fija(int tipo_grid, double l1, double l2, double l0, double lon,
                                                 double e_falso, double n_falso)
{
    tipo = tipo_grid;
    // The two-parallel constructor has already run Calcula on its own defaults, so it has to run
    // again after these values are in.
    Pon_Params(l1, l2, l0, lon, e_falso, n_falso);
    Pon_Datum_Preferido("NTF France", true);
    Calcula();
}

TProyeccionLambert_I::TProyeccionLambert_I()
    : TProyeccionLambert_Fija(8, 48.59852277777778, 50.39591166666666, 49.5, Meridiano_Paris, 600000, 1200000)
{
}

TProyeccionLambert_II::TProyeccionLambert_II()
    : TProyeccionLambert_Fija(9, 45.898918888888886, 47.696014444444444, 46.8, Meridiano_Paris, 600000,
                              2200000)
{
}

TProyeccionLambert_III::TProyeccionLambert_III()
    : TProyeccionLambert_Fija(10, 43.19929138888889, 44.99609388888889, 44.1, Meridiano_Paris, 600000,
                              3200000)
{
}

// With so small a false easting, points more than 234.358 m west of the central meridian on the
// grid get a negative x.
TProyeccionLambert_IV::TProyeccionLambert_IV()
    : TProyeccionLambert_Fija(11, 41.56038777777778, 42.76766333333333, 42.165, Meridiano_Paris, 234.358,
                              4185861.369)
{
}

TProyeccionLambert_II_etendu::TProyeccionLambert_II_etendu()
{
    tipo = 12;
    fn = 2200000;
    Calcula();
}

// The parallels and the origin latitude are those of Lambert II, so the cone is the same on a
// given datum; the central meridian and the false easting differ.
TProyeccionLambert_Alps::TProyeccionLambert_Alps()
    : TProyeccionLambert_Fija(21, 45.898918888888886, 47.696014444444444, 46.8, 12.0, 1000000, 2200000)
{
}

// ---- TProyeccionLambert_1SP ----

TProyeccionLambert_1SP::TProyeccionLambert_1SP() : TProyeccionVirtual(5)
{
    lon0 = -77;
    fe = 250000;
    fn = 150000;
    Calcula();
}

void TProyeccionLambert_1SP::Escribe_Params(DString& texto) const
{
    Anyade_Numeros(texto, {lat0, lon0, fe, fn, k0});
}

bool TProyeccionLambert_1SP::Lee_Params(const Vector<DString>& t)
{
    if (t.Num() < 6) return false;
    lat0 = t.Elem(1).A_Double();
    lon0 = t.Elem(2).A_Double();
    fe = t.Elem(3).A_Double();
    fn = t.Elem(4).A_Double();
    k0 = t.Elem(5).A_Double();
    Calcula();
    return true;
}

bool TProyeccionLambert_1SP::Calcula()
{
    return Recalcula();
}

bool TProyeccionLambert_1SP::Constantes_Cono(TConstantesLambert& c) const
{
    double f0 = lat0 * Grados_a_Rad, t0;
    if (!Funcion_T(f0, c.e, t0)) return false;
    c.n = std::sin(f0);
    // A latitude of origin at the equator has no cone.
    if (t0 < 0.00001 || std::fabs(c.n) < 1e-10) return false;
    // The test above also refuses an origin at the north pole, where t0 nears 0 and so does the
    // power divided by here. k0 is not part of F; the inverse multiplies it in beside a and F.
    c.F = Funcion_M(f0, c.e) / (c.n * std::pow(t0, c.n));
    c.rho0 = Radio(c, t0);
    return std::isfinite(c.F) && std::isfinite(c.rho0);
}

bool TProyeccionLambert_1SP::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum)
{
    const TConstantesLambert* c = Constantes(datum);
    return c && Al_Cono(*c, g, p);
}

bool TProyeccionLambert_1SP::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum)
{
    const TConstantesLambert* c = Constantes(datum);
    if (!c) return false;
    const double n = c->n, aFk = c->a * c->F * k0;
    double dx = p.x - fe, dy = c->rho0 - (p.y - fn);
    double r = std::hypot(dx, dy);
    // As in the two-parallel inverse, the radius takes the sign of F.
    if (n < 0) r = -r;
    if (std::fabs(aFk) < 1e-6) return false;
    double fi;
    if (!Latitud_de_T(std::pow(r / aFk, 1 / n), c->e, fi)) return false;
    double theta = dy == 0 ? std::atan2(dx, dy) : std::atan(dx / dy);
    g.x = (theta / n + c->lon0_rad) * 180 * 0.3183098861837907;
    g.y = fi * 180 * 0.3183098861837907;
    g.altitud = p.z;
    return true;
}

TProyeccionVirtual* TProyeccionLambert_1SP::Clona() const
{
    TProyeccionLambert_1SP* p = new TProyeccionLambert_1SP;
    p->lat0 = lat0;
    p->lon0 = lon0;
    p->fe = fe;
    p->fn = fn;
    p->k0 = k0;
    // The constructor computed with its own defaults, so Calcula has to follow the copied fields.
    p->Calcula();
    return Copia_Base(p);
}

void TProyeccionLambert_1SP::Lista_Params(TParamsProy& l, bool)
{
    // The list gets the addresses of the fields, so a value written through them does not by
    // itself renew the cached constants; Calcula must follow.
    l.Anyade_Angulo(&lat0, "Latitude of Origin", true);
    l.Anyade_Angulo(&lon0, "Longitud of Origin", false);
    l.Anyade_Real(&fe, "False Easting");
    l.Anyade_Real(&fn, "False Northing");
    l.Anyade_Real(&k0, "Scale Factor");
}
