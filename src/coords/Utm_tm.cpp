/*
 * Projects geographic positions onto a transverse Mercator plane and back with power series on the
 * ellipsoid, and wraps this in UTM zones and datum changes. The forward route shifts the position
 * to the target datum, settles zone and band, derives the projection parameters and then projects.
 * The reverse route unprojects in the point's own datum and shifts afterwards. Changing the datum
 * or zone of a point chains both routes through degrees and replaces the point only when each step
 * has succeeded.
 */
#include "coords/Utm_tm.h"

#include "base/Dstring.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "coords/Transforma_datum.h"

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double A_Grados = 57.29577951308232;

// The coefficient of the latitude in the meridian arc.
double Coeficiente_Arco(double e2)
{
    double e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2;
    return 1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256 - 175 * e8 / 16384;
}

// Replaces -1 in either datum by the working datum, reading the setting once.
void Datums_Reales(int& a, int& b)
{
    if (a >= 0 && b >= 0) return;
    int actual = Lista_Datums().Indice_Actual();
    if (a < 0) a = actual;
    if (b < 0) b = actual;
}

// The sines of 2x, 4x, 6x and 8x from one sine and cosine.
void Senos_Multiples(double x, double s[4])
{
    // Double-angle and sum formulas replace further sine calls: sin 6x, for instance, is sin 4x
    // cos 2x + cos 4x sin 2x.
    double s2 = std::sin(2 * x), c2 = std::cos(2 * x);
    double s4 = 2 * s2 * c2, c4 = 1 - 2 * s2 * s2;
    s[0] = s2;
    s[1] = s4;
    s[2] = s4 * c2 + c4 * s2;
    s[3] = 2 * s4 * c4;
}

// The series carries the e^8 terms beyond Snyder's 3-21, which would otherwise
// leave up to a millimetre of northing error at high latitudes.
double Arco(const TDatum& d, double fi)
{
    // Shortcut for an origin latitude of 0, which the UTM parameters use.
    if (fi == 0) return 0;
    double e2 = d.e2, e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2, s[4];
    Senos_Multiples(fi, s);
    return d.semieje_mayor *
           (Coeficiente_Arco(e2) * fi - (3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024 + 105 * e8 / 4096) * s[0] +
            (15 * e4 / 256 + 45 * e6 / 1024 + 525 * e8 / 16384) * s[1] -
            (35 * e6 / 3072 + 175 * e8 / 12288) * s[2] + (315 * e8 / 131072) * s[3]);
}

bool Radio(const TDatum& d, double fi, double& n)
{
    double s = std::sin(fi);
    double r = 1 - d.e2 * s * s;
    // Written as a negation so that a NaN fails as well.
    if (!(r > 0)) return false;
    n = d.semieje_mayor / std::sqrt(r);
    return true;
}

// Dividing the arc by its mean length per radian gives the rectifying latitude, the argument that
// Pie expects.
double Mu(const TDatum& d, double m)
{
    return m / (d.semieje_mayor * Coeficiente_Arco(d.e2));
}

// Series from the rectifying latitude back to the latitude whose meridian arc has that length, the
// footpoint around which TM_Inversa expands.
double Pie(const TDatum& d, double mu)
{
    double e1 = d.e1, e12 = e1 * e1, e13 = e12 * e1, e14 = e13 * e1, s[4];
    Senos_Multiples(mu, s);
    return mu + (3 * e1 / 2 - 27 * e13 / 32) * s[0] + (21 * e12 / 16 - 55 * e14 / 32) * s[1] +
           (151 * e13 / 96) * s[2] + (1097 * e14 / 512) * s[3];
}

} // namespace

double Arco_Meridiano(double fi, int datum)
{
    return Arco(Lista_Datums().Datum(datum), fi);
}

bool Radio_Vertical(double fi, int datum, double& n)
{
    return Radio(Lista_Datums().Datum(datum), fi, n);
}

double Mu_de_Arco(double m, int datum)
{
    return Mu(Lista_Datums().Datum(datum), m);
}

double Latitud_Pie(double mu, int datum)
{
    return Pie(Lista_Datums().Datum(datum), mu);
}

bool TM_Directa(const TPuntoGrados& posicion, vector2D& xy, int datum, const TParamsTM& p)
{
    if (!std::isfinite(posicion.x) || !std::isfinite(posicion.y)) return false;
    const TDatum& d = Lista_Datums().Datum(datum);
    double fi = posicion.y * Pi / 180;
    double dl = (posicion.x - p.meridiano_central) * Pi / 180;
    double n;
    if (!Radio(d, fi, n)) return false;
    double ep2 = d.e2_segunda;
    double c = std::cos(fi), tg = std::tan(fi);
    // The series run in powers of a, the longitude difference shrunk by the cosine of the
    // latitude. On the central meridian a is 0 and x is exactly falso_este.
    double a = c * dl, t = tg * tg, cc = ep2 * c * c;
    double a2 = a * a, a3 = a2 * a, a4 = a3 * a, a5 = a4 * a, a6 = a5 * a, a7 = a6 * a, a8 = a7 * a;
    double t2 = t * t, t3 = t2 * t;
    // Snyder's series with the next (spherical) terms of the full expansion, which
    // keep it within a millimetre well beyond the usual zone.
    double x = p.factor_escala * n *
                   (a + (1 - t + cc) * a3 / 6 + (5 - 18 * t + t2 + 72 * cc - 58 * ep2) * a5 / 120 +
                    (61 - 479 * t + 179 * t2 - t3) * a7 / 5040) +
               p.falso_este;
    // Northing counts from the origin latitude, hence the difference of two arcs. The terms in a
    // add the rise of a parallel as it leaves the central meridian.
    double m = Arco(d, fi), m0 = Arco(d, p.latitud_origen * Pi / 180);
    double y = p.factor_escala * (m - m0 +
                                  n * tg *
                                      (a2 / 2 + (5 - t + 9 * cc + 4 * cc * cc) * a4 / 24 +
                                       (61 - 58 * t + t2 + 600 * cc - 330 * ep2) * a6 / 720 +
                                       (1385 - 3111 * t + 543 * t2 - t3) * a8 / 40320)) +
               p.falso_norte;
    // Tested before writing, so xy keeps its value on failure.
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    xy.x = x;
    xy.y = y;
    return true;
}

bool TM_Inversa(const vector2D& xy, TPuntoGrados& posicion, int datum, const TParamsTM& p)
{
    if (!std::isfinite(xy.x) || !std::isfinite(xy.y) || p.factor_escala == 0) return false;
    const TDatum& d = Lista_Datums().Datum(datum);
    // Undoing the false northing and the scale and adding the arc of the origin latitude gives the
    // arc from the equator to the footpoint.
    double m = Arco(d, p.latitud_origen * Pi / 180) + (xy.y - p.falso_norte) / p.factor_escala;
    double fi1 = Pie(d, Mu(d, m));
    double n1;
    if (!Radio(d, fi1, n1)) return false;
    double ep2 = d.e2_segunda, e2 = d.e2;
    double s = std::sin(fi1), c = std::cos(fi1), tg = std::tan(fi1);
    double dd = (xy.x - p.falso_este) / (n1 * p.factor_escala);
    double t1 = tg * tg, c1 = ep2 * c * c;
    // Radius of curvature along the meridian; n1 is the one across it.
    double r1 = d.semieje_mayor * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
    double d2 = dd * dd, d3 = d2 * dd, d4 = d3 * dd, d5 = d4 * dd, d6 = d5 * dd, d7 = d6 * dd, d8 = d7 * dd;
    double t12 = t1 * t1, t13 = t12 * t1;
    // The correction pulls the latitude from the footpoint towards the equator, because a point
    // off the central meridian lies nearer the equator than its foot.
    double fi =
        fi1 - (n1 * tg / r1) * (d2 / 2 - (5 + 3 * t1 + 10 * c1 - 4 * c1 * c1 - 9 * ep2) * d4 / 24 +
                                (61 + 90 * t1 + 298 * c1 + 45 * t12 - 252 * ep2 - 3 * c1 * c1) * d6 / 720 -
                                (1385 + 3633 * t1 + 4095 * t12 + 1575 * t13) * d8 / 40320);
    double l = p.meridiano_central * Pi / 180 +
               (dd - (1 + 2 * t1 + c1) * d3 / 6 +
                (5 - 2 * c1 + 28 * t1 - 3 * c1 * c1 + 8 * ep2 + 24 * t12) * d5 / 120 -
                (61 + 662 * t1 + 1320 * t12 + 720 * t13) * d7 / 5040) /
                   c;
    if (!std::isfinite(fi) || !std::isfinite(l)) return false;
    posicion.x = l * A_Grados;
    posicion.y = fi * A_Grados;
    return true;
}

// The first byte of the code is the zone as a number, not a digit character, and the second is the
// band letter. Zone 30 gives a central meridian of 6 * 30 - 183 = -3 degrees. The false northing
// keeps southern northings positive.
void Params_UTM(TParamsTM& params, const char* zona_codigo)
{
    int zona = (signed char)zona_codigo[0];
    char banda = zona_codigo[1];
    params.meridiano_central = 6.0 * zona - 183.0;
    params.latitud_origen = 0;
    params.falso_este = 500000;
    params.factor_escala = 0.9996;
    params.falso_norte = TPuntoUTM::Es_Banda_Sur(banda) ? 10000000.0 : 0.0;
}

// Truncation goes towards zero, so western longitudes need one zone less: 3.7 gives 0 + 31 = 31
// and -3.7 gives 0 + 31 - 1 = 30. With extended precision 180 gives 29 + 31 = 60, not 61.
int Zona_de_Longitud(double longitud)
{
    // The product in extended precision keeps exact multiples of 6 just short of the
    // whole number, so they belong to the zone on the side of the prime meridian.
    long double q = (long double)longitud * (long double)0.16666666666666666;
    int zona = int(std::trunc(q)) + 31;
    if (longitud < 0) zona--;
    return zona;
}

bool Grados_a_TM(const TPuntoGrados& posicion, TPuntoUTM& utm, int datum_posicion, int datum_utm,
                 DString& error, const char* zona_codigo)
{
    // Resolved before the comparison below, so that -1 and the index of the working datum count as
    // the same datum and cause no shift.
    Datums_Reales(datum_posicion, datum_utm);
    TPuntoGrados p = posicion;
    // From here a failure leaves the caller a default point, not the old one.
    utm = TPuntoUTM();
    // Degrees far beyond any zone (read from a damaged file) have no UTM point.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1000 || std::fabs(p.y) > 1000) {
        error = "error in Grados_a_TM";
        return false;
    }
    if (datum_posicion != datum_utm && !Transforma_Grados_Datum(p, datum_posicion, datum_utm, error))
        return false;
    TPuntoUTM r;
    r.altitud = float(p.altitud);
    // A given code forces the zone even when the longitude lies outside it, which is what
    // UTM_Cambia_Zona relies on.
    if (zona_codigo) {
        r.Pon_Codigo_Zona(zona_codigo);
    } else {
        r.zona = int8_t(Zona_de_Longitud(p.x));
        r.Banda_de_Latitud(p.y);
    }
    char codigo[2];
    r.Codigo_Zona(codigo);
    TParamsTM params;
    Params_UTM(params, codigo);
    if (!TM_Directa(p, r, datum_utm, params)) {
        error = "error in Grados_a_TM";
        return false;
    }
    utm = r;
    return true;
}

bool TM_a_Grados(const TPuntoUTM& utm, TPuntoGrados& posicion, int datum_utm, int datum_posicion,
                 DString& error)
{
    Datums_Reales(datum_utm, datum_posicion);
    // Cleared first, so a failure returns 0, 0 with the altitude of the UTM point.
    posicion.x = posicion.y = 0;
    posicion.altitud = utm.altitud;
    // The bound is a distance from the equator, so southern points just below it
    // (northing a little under 10 000 000) convert as well.
    double desde_ecuador = utm.Banda_Sur() ? utm.y - 10000000.0 : utm.y;
    // The negated form also refuses a NaN northing. A southern y of 9990000 lies at -10000 from
    // the equator and passes.
    if (!(std::fabs(desde_ecuador) <= Limite_Norte_UTM)) {
        error = "utm.y superior a 9886785";
        return false;
    }
    char codigo[2];
    utm.Codigo_Zona(codigo);
    TParamsTM params;
    Params_UTM(params, codigo);
    TPuntoGrados p;
    p.altitud = utm.altitud;
    if (!TM_Inversa(utm, p, datum_utm, params)) {
        error = "error in TM_a_Grados";
        return false;
    }
    if (datum_posicion != datum_utm && !Transforma_Grados_Datum(p, datum_utm, datum_posicion, error))
        return false;
    posicion = p;
    return true;
}

bool UTM_Cambia_Datum(TPuntoUTM& utm, int datum_origen, int datum_destino, DString& error)
{
    TAjustesCoord& ajustes = Ajustes_Coord();
    // A working datum outside the list is reset to 0 in the settings themselves, before -1 is
    // resolved to it.
    if (ajustes.Datum() < 0 || ajustes.Datum() >= Lista_Datums().Num_Datums()) ajustes.Pon_Datum(0);
    Datums_Reales(datum_origen, datum_destino);
    if (datum_origen == datum_destino) return true;
    TPuntoGrados p;
    if (!TM_a_Grados(utm, p, datum_origen, datum_destino, error)) return false;
    TPuntoUTM r;
    // TM_a_Grados has already shifted the datum, so passing the destination twice prevents a
    // second shift. Zone and band are chosen anew from the shifted position.
    if (!Grados_a_TM(p, r, datum_destino, datum_destino, error)) return false;
    utm = r;
    return true;
}

bool UTM_Cambia_Zona(TPuntoUTM& utm, const char* zona_codigo, DString& error)
{
    // Compares the zone number alone, so a code that differs just in its band leaves the point as
    // it is.
    if (utm.zona == int8_t(zona_codigo[0])) return true;
    TPuntoGrados p;
    // With -1 on both sides no datum shift takes place, and both conversions use the ellipsoid of
    // the working datum.
    if (!TM_a_Grados(utm, p, -1, -1, error)) return false;
    TPuntoUTM r;
    if (!Grados_a_TM(p, r, -1, -1, error, zona_codigo)) return false;
    utm = r;
    return true;
}
