/*
 * Holds a map point whose x and y mean degrees, UTM metres or another projection's coordinates
 * according to its sistema, and a rectangle built from two such points. Conversions between
 * systems pass through geographic degrees, and comparisons first bring both points to a common
 * system, UTM being compared with regard to zones. The rectangle keeps its lower x and y in p1 and
 * its upper ones in p2, and grows by taking extremes of each axis separately. Corners given
 * directly are stored in the order received, so Normaliza has to run when that order is not known.
 * Several rectangle methods rely on valido, which is set once the corners hold real positions.
 */
#include "coords/Punto_proy.h"

#include "base/Rect_double.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyecciones.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "coords/Rect_coordf.h"
#include "coords/Transforma_datum.h"
#include "coords/Utm_tm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Gives -1, 0 or 1. A NaN fails both comparisons and so counts as equal.
int Signo(double d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// A failed conversion is not reported here: when the step to degrees fails, the result is a
// default TPuntoUTM.
TPuntoUTM UTM_de(const TPuntoProy& p)
{
    TPuntoUTM u;
    p.A_UTM(u, -1);
    return u;
}

} // namespace

// ---- TPuntoProy ----

TPuntoProy::TPuntoProy(const TPuntoCoord& c) : TPuntoProy()
{
    Set_Coord(c);
    // Set_Coord has just copied the altitude of c; this drops it, so a point built this way starts
    // at altitude 0.
    altitud = 0;
}

void TPuntoProy::Copia(const TPuntoProy& o)
{
    x = o.x;
    y = o.y;
    altitud = o.altitud;
    sistema = o.sistema;
    Copia_Zona(o);
}

void TPuntoProy::Set_Coord(const TPuntoCoord& c)
{
    sistema = Sistema_Grados;
    x = c.longitud;
    y = c.latitud;
    altitud = float(c.Altitud());
}

void TPuntoProy::Set_Grados(const TPuntoGrados& g)
{
    sistema = Sistema_Grados;
    x = g.x;
    y = g.y;
    altitud = float(g.altitud);
}

void TPuntoProy::Set_UTM(const TPuntoUTM& u)
{
    sistema = Sistema_UTM;
    x = u.x;
    y = u.y;
    u.Codigo_Zona(zona);
    altitud = u.altitud;
}

// Only the projection changes here, not the datum: the UTM branch passes the same datum as source
// and target. The altitude goes through unchanged in each branch.
bool TPuntoProy::A_Grados(TPuntoGrados& g, int datum) const
{
    if (sistema == Sistema_Grados) {
        g.x = x;
        g.y = y;
        g.altitud = altitud;
        return true;
    }
    DString error;
    if (sistema == Sistema_UTM) {
        // Plain char may be unsigned on some platforms; the cast keeps a negative zone number
        // negative.
        TPuntoUTM u(x, y, (signed char)zona[0], zona[1]);
        u.altitud = altitud;
        return TM_a_Grados(u, g, datum, datum, error);
    }
    // Set before the lookup so that an unknown projection or a failed inverse leaves g at 0, 0
    // rather than half converted. The inverse works on r for the same reason.
    g.x = g.y = 0;
    g.altitud = altitud;
    TProyeccionVirtual* proy = ListaProyecciones.Busca_Tipo(sistema);
    if (!proy) return false;
    TPuntoGrados r(0, 0);
    if (!proy->Desproyecta(vector3D(x, y, altitud), r, datum)) return false;
    g.x = r.x;
    g.y = r.y;
    g.altitud = altitud;
    return true;
}

bool TPuntoProy::A_UTM(TPuntoUTM& u, int datum) const
{
    if (sistema == Sistema_UTM) {
        u = TPuntoUTM(x, y, (signed char)zona[0], zona[1]);
        u.altitud = altitud;
        return true;
    }
    TPuntoGrados g;
    DString error;
    if (!A_Grados(g, datum)) {
        u = TPuntoUTM();
        return false;
    }
    return Grados_a_TM(g, u, datum, datum, error);
}

bool TPuntoProy::A_Coord(TPuntoCoord& c, int datum) const
{
    return c.Set_Proy(*this, datum);
}

// Without convierte only the label changes and x and y keep their numbers. With it, the position
// is kept and the numbers are recomputed. Each failing path returns before a member is written, so
// on false the point is still whole in its old system.
bool TPuntoProy::Cambia_Sistema(int sistema_nuevo, bool convierte, int datum)
{
    if (!convierte) {
        sistema = sistema_nuevo;
        return true;
    }
    if (sistema_nuevo == sistema) return true;
    TPuntoGrados g;
    if (!A_Grados(g, datum)) return false;
    if (sistema_nuevo == Sistema_UTM) {
        TPuntoUTM u;
        DString error;
        if (!Grados_a_TM(g, u, datum, datum, error)) return false;
        x = u.x;
        y = u.y;
        u.Codigo_Zona(zona);
    } else if (sistema_nuevo == Sistema_Grados) {
        x = g.x;
        y = g.y;
        // The zone only has meaning in UTM, so it is cleared on leaving that system.
        zona[0] = zona[1] = 0;
    } else {
        TProyeccionVirtual* proy = ListaProyecciones.Busca_Tipo(sistema_nuevo);
        vector3D r(0, 0, altitud);
        if (proy && !proy->Proyecta(g, r, datum)) return false;
        x = r.x;
        y = r.y;
        zona[0] = zona[1] = 0;
    }
    sistema = sistema_nuevo;
    return true;
}

// Without convierte the two zone bytes are simply overwritten, which moves the point on the
// ground. With it, x and y are recomputed for the new zone, and a point in another system ends up
// in UTM. If either step fails the point stays as it was.
void TPuntoProy::Pon_Zona(const char* zona_codigo, bool convierte)
{
    if (!convierte) {
        zona[0] = zona_codigo[0];
        zona[1] = zona_codigo[1];
        return;
    }
    TPuntoUTM u;
    if (!A_UTM(u, -1) || !u.Cambia_Zona(zona_codigo)) return;
    Set_UTM(u);
}

// Goes to degrees, shifts the datum there and returns to the previous system. The work is done on
// copies and stored at the end, so any failure, or a latitude beyond 89.9 degrees, leaves the
// point unchanged.
void TPuntoProy::Cambia_Datum(int datum_origen, int datum_destino)
{
    if (datum_origen == datum_destino) return;
    int sistema_previo = sistema;
    TPuntoGrados g;
    if (!A_Grados(g, datum_origen) || std::fabs(g.y) > 89.9) return;
    DString error;
    if (!Transforma_Grados_Datum(g, datum_origen, datum_destino, error)) return;
    TPuntoProy p;
    p.Set_Grados(g);
    if (!p.Cambia_Sistema(sistema_previo, true, datum_destino)) return;
    Copia(p);
}

// In degrees the limits are loose, so a longitude of 185 still passes. In the other systems a
// point within a millimetre of 0, 0 on both axes counts as not set.
bool TPuntoProy::Es_Valido() const
{
    if (sistema == Sistema_Grados) return std::fabs(x) < 190 && std::fabs(y) < 100;
    return std::fabs(x) > 0.001 || std::fabs(y) > 0.001;
}

void TPuntoProy::Limita_Y()
{
    if (sistema == Sistema_UTM) {
        // A value past the limit lands one metre inside it, while one exactly on the limit stays.
        if (y > Limite_Norte_UTM) y = Limite_Norte_UTM - 1;
        if (y < -Limite_Norte_UTM) y = -Limite_Norte_UTM + 1;
    } else if (sistema == Sistema_Grados) {
        y = std::clamp(y, -90.0, 90.0);
    }
}

void TPuntoProy::Limita_X()
{
    if (sistema == Sistema_Grados) {
        x = std::clamp(x, -180.0, 180.0);
    } else if (sistema == Sistema_UTM) {
        // A zone off either end is brought to the nearest real one, with an easting on its outer
        // side: the central meridian is at 500000, so 250000 lies west of it in zone 1 and 750000
        // east of it in zone 60.
        int z = (signed char)zona[0];
        if (z < 0) {
            zona[0] = 1;
            x = 250000;
        } else if (z > 60) {
            zona[0] = 60;
            x = 750000;
        }
    }
}

int TPuntoProy::Compara_X(const TPuntoProy& otro) const
{
    // Two points in the same system other than UTM compare directly. UTM is left out because an
    // easting means nothing without its zone; those pairs go to TPuntoUTM's own comparison.
    if (sistema == otro.sistema && sistema != Sistema_UTM) return Signo(x - otro.x);
    if (otro.sistema == Sistema_Grados) {
        TPuntoProy a;
        // The conversion is done on a copy, as comparing must not alter this point.
        a.Copia(*this);
        a.Cambia_Sistema(Sistema_Grados, true, -1);
        return Signo(a.x - otro.x);
    }
    return UTM_de(*this).Compara_X(UTM_de(otro));
}

int TPuntoProy::Compara_Y(const TPuntoProy& otro) const
{
    if (sistema == otro.sistema && sistema != Sistema_UTM) return Signo(y - otro.y);
    return UTM_de(*this).Compara_Y(UTM_de(otro));
}

// The result comes out in the system of a. With mixed systems b is converted and the method calls
// itself once more, now with equal systems; if b cannot be converted, a wins.
void TPuntoProy::Extremo_X(const TPuntoProy& a, const TPuntoProy& b, TPuntoProy& r, bool minimo)
{
    if (a.sistema != b.sistema) {
        TPuntoProy c;
        c.Copia(b);
        if (c.Cambia_Sistema(a.sistema, true, -1))
            Extremo_X(a, c, r, minimo);
        else
            r = TPuntoProy(a);
        return;
    }
    if (a.sistema != Sistema_UTM) {
        // On equal x both the minimum and the maximum take b.
        bool toma_b = minimo ? a.x >= b.x : !(a.x > b.x);
        r = TPuntoProy(toma_b ? b : a);
        return;
    }
    TPuntoUTM m;
    if (minimo)
        TPuntoUTM::Minimo_X(UTM_de(a), UTM_de(b), m);
    else
        TPuntoUTM::Maximo_X(UTM_de(a), UTM_de(b), m);
    r = TPuntoProy();
    r.Set_UTM(m);
}

void TPuntoProy::Minimo_X(const TPuntoProy& a, const TPuntoProy& b, TPuntoProy& r)
{
    Extremo_X(a, b, r, true);
}

void TPuntoProy::Maximo_X(const TPuntoProy& a, const TPuntoProy& b, TPuntoProy& r)
{
    Extremo_X(a, b, r, false);
}

// Returns a bare y expressed in the system of a, so the caller must store it in a point of that
// same system. If b cannot be converted, the y of a is returned.
double TPuntoProy::Extremo_Y(const TPuntoProy& a, const TPuntoProy& b, bool minimo)
{
    if (a.sistema == b.sistema) return minimo ? std::min(a.y, b.y) : std::max(a.y, b.y);
    TPuntoProy c;
    c.Copia(b);
    if (!c.Cambia_Sistema(a.sistema, true, -1)) return a.y;
    return minimo ? std::min(a.y, c.y) : std::max(a.y, c.y);
}

double TPuntoProy::Minimo_Y(const TPuntoProy& a, const TPuntoProy& b)
{
    return Extremo_Y(a, b, true);
}

double TPuntoProy::Maximo_Y(const TPuntoProy& a, const TPuntoProy& b)
{
    return Extremo_Y(a, b, false);
}

// ---- TRectCoord ----

TRectCoord::TRectCoord(const TRectCoord& o) : valido(o.valido)
{
    p1.Copia(o.p1);
    p2.Copia(o.p2);
}

TRectCoord& TRectCoord::operator=(const TRectCoord& o)
{
    p1.Copia(o.p1);
    p2.Copia(o.p2);
    valido = o.valido;
    return *this;
}

TRectCoord::TRectCoord(const TPuntoCoord& a, const TPuntoCoord& b)
{
    p1.Set_Coord(a);
    p2.Set_Coord(b);
    Limita();
    valido = 1;
}

// The corners arrive in datum 0 and are stored in datum -1, the one the other rectangle methods
// pass. They are not sorted: the first must be the south-west one.
void TRectCoord::Set_Grados(double lon1, double lat1, double lon2, double lat2)
{
    TPuntoCoord a{float(lon1), float(lat1)}, b{float(lon2), float(lat2)};
    a.Cambia_Datum(0, -1);
    b.Cambia_Datum(0, -1);
    p1.Set_Coord(a);
    p2.Set_Coord(b);
    valido = 1;
}

// The inverse of Set_Grados: the corners go back from datum -1 to datum 0. An invalid rectangle
// gives four zeros.
void TRectCoord::Limites_Grados(double& lon1, double& lat1, double& lon2, double& lat2) const
{
    lon1 = lat1 = lon2 = lat2 = 0;
    if (!valido) return;
    TPuntoCoord a, b;
    p1.A_Coord(a, -1);
    p2.A_Coord(b, -1);
    a.Cambia_Datum(-1, 0);
    b.Cambia_Datum(-1, 0);
    lon1 = a.longitud;
    lat1 = a.latitud;
    lon2 = b.longitud;
    lat2 = b.latitud;
}

void TRectCoord::A_RectDouble_WGS84(TRectDouble& r) const
{
    double lon1, lat1, lon2, lat2;
    Limites_Grados(lon1, lat1, lon2, lat2);
    // TRectDouble takes west, east, north, south, hence the second latitude before the first.
    r = TRectDouble(lon1, lon2, lat2, lat1);
}

// Unlike A_RectDouble_WGS84, this applies no datum change and reads the north-west and south-east
// corners.
void TRectCoord::Limites_RectDouble(TRectDouble& r) const
{
    TPuntoCoord no, se;
    Esquina_NO(no);
    Esquina_SE(se);
    r = TRectDouble(no.longitud, se.longitud, no.latitud, se.latitud);
}

// Grows the rectangle to hold p and, around it, margen metres on each side. With comprueba, points
// with invalid degrees are ignored and the final y values are limited.
void TRectCoord::Anyadir_Punto(const TPuntoCoord& p, double margen, bool comprueba)
{
    if (comprueba && !p.Grados_Validos()) return;
    // The first point becomes both corners, and the code below then widens them by the margin.
    if (!valido) {
        p1.Set_Coord(p);
        p2.Set_Coord(p);
        valido = 1;
    }
    TPuntoProy r(p);
    r.Cambia_Sistema(p1.sistema, true, -1);
    // Minimo_X and Maximo_X may return the candidate as a whole point, with its own y and
    // altitude, so the corners' altitudes are saved here and put back in Aplica.
    float alt1 = p1.altitud, alt2 = p2.altitud;
    // New corners from the candidates, each keeping its y and altitude until the y
    // candidates are applied.
    auto Aplica = [&](const TPuntoProy& min_x, const TPuntoProy& max_x, const TPuntoProy& min_y,
                      const TPuntoProy& max_y) {
        TPuntoProy n;
        TPuntoProy::Minimo_X(min_x, p1, n);
        n.y = p1.y;
        n.altitud = alt1;
        p1.Copia(n);
        TPuntoProy::Maximo_X(max_x, p2, n);
        n.y = p2.y;
        n.altitud = alt2;
        p2.Copia(n);
        p1.y = TPuntoProy::Minimo_Y(min_y, p1);
        p2.y = TPuntoProy::Maximo_Y(max_y, p2);
    };
    if (margen < 0.1) {
        Aplica(r, r, r, r);
    } else {
        // The margin is in metres, so the corners move to UTM and stay there. With x = 500000 and
        // a margin of 100, the candidates are 499900 and 500100 for x, and likewise for y.
        p1.Cambia_Sistema(Sistema_UTM, true, -1);
        p2.Cambia_Sistema(Sistema_UTM, true, -1);
        TPuntoUTM u;
        r.A_UTM(u, -1);
        TPuntoProy c[4];
        for (int i = 0; i < 4; i++) {
            TPuntoUTM v = u;
            if (i < 2)
                v.x += i == 0 ? -margen : margen;
            else
                v.y += i == 2 ? -margen : margen;
            c[i].Set_UTM(v);
        }
        Aplica(c[0], c[1], c[2], c[3]);
    }
    // Keeps altitude 0 inside the range: p1 never ends above it and p2 never below it.
    if (p1.altitud > 0) p1.altitud = 0;
    if (p2.altitud < 0) p2.altitud = 0;
    if (comprueba) Limita();
}

void TRectCoord::Anyadir_Proy(const TPuntoProy& p, double margen, bool comprueba)
{
    TPuntoCoord c;
    c.Set_Proy(p, -1);
    Anyadir_Punto(c, margen, comprueba);
}

void TRectCoord::Anyadir_UTM(const TPuntoUTM& u)
{
    TPuntoCoord c;
    c.Set_UTM(u);
    Anyadir_Punto(c, 0, true);
}

// Adding the two opposite corners is enough to cover the other rectangle. The result tells whether
// it was valid, not whether this one grew.
bool TRectCoord::Incluye_Rect(const TRectCoord& otro)
{
    if (otro.valido) {
        Anyadir_Proy(otro.p1, 0, true);
        Anyadir_Proy(otro.p2, 0, true);
    }
    return otro.valido != 0;
}

bool TRectCoord::Anyadir_Rectf(const TRectCoordf& r)
{
    if (!r.Es_Valido()) return false;
    Anyadir_Punto(TPuntoCoord(r.lon_min, r.lat_min), 0, true);
    Anyadir_Punto(TPuntoCoord(r.lon_max, r.lat_max), 0, true);
    return true;
}

bool TRectCoord::Contiene(const TPuntoCoord& p) const
{
    // With both corners in one zone, the point is restated in that zone so that all eastings share
    // one origin, even if it lies just across the zone border. Points on an edge count as inside.
    if (Es_UTM() && p1.zona[0] == p2.zona[0]) {
        TPuntoUTM u;
        p.Get_UTM(u, -1);
        u.Cambia_Zona(p1.zona);
        TPuntoUTM a = UTM_de(p1), b = UTM_de(p2);
        return u.Compara_X(a) >= 0 && u.Compara_X(b) <= 0 && u.Compara_Y(a) >= 0 && u.Compara_Y(b) <= 0;
    }
    TPuntoProy r(p);
    return r.Compara_X(p1) >= 0 && r.Compara_X(p2) <= 0 && r.Compara_Y(p1) >= 0 && r.Compara_Y(p2) <= 0;
}

// Two rectangles overlap when each one's upper corner reaches the other's lower corner on both
// axes; sharing just an edge is enough. The other rectangle is copied because its corners are
// converted to this one's system.
bool TRectCoord::Intersecta(const TRectCoord& otro) const
{
    TRectCoord c(otro);
    c.p1.Cambia_Sistema(p1.sistema, true, -1);
    c.p2.Cambia_Sistema(p1.sistema, true, -1);
    return c.p2.Compara_X(p1) >= 0 && p2.Compara_X(c.p1) >= 0 && c.p2.Compara_Y(p1) >= 0 &&
           p2.Compara_Y(c.p1) >= 0;
}

// True for degrees, and for UTM corners more than two zones apart: 29 and 31 are still near, 29
// and 32 are not. Callers then work in degrees instead of stretching one zone's grid too far.
bool TRectCoord::Zonas_Lejanas() const
{
    return p1.sistema == Sistema_Grados ||
           std::abs(int((signed char)p1.zona[0]) - (signed char)p2.zona[0]) > 2;
}

bool TRectCoord::Centro(TPuntoCoord& c) const
{
    if (!valido) return false;
    if (Es_UTM() && !Zonas_Lejanas()) {
        TPuntoUTM a = UTM_de(p1), b = UTM_de(p2);
        DString error;
        // Eastings can only be averaged within one zone, so the second corner is first restated in
        // the first one's.
        if (!a.Misma_Zona(b) && !UTM_Cambia_Zona(b, p1.zona, error)) return false;
        TPuntoUTM m((a.x + b.x) / 2, (a.y + b.y) / 2, a.zona, a.banda);
        return c.Set_UTM(m);
    }
    TPuntoGrados a, b;
    if (!p1.A_Grados(a, -1) || !p2.A_Grados(b, -1)) return false;
    c = TPuntoCoord(float((a.x + b.x) / 2), float((a.y + b.y) / 2));
    return true;
}

double TRectCoord::Ancho_Metros() const
{
    if (Zonas_Lejanas() || !Es_UTM()) {
        TPuntoGrados a, b;
        if (!p1.A_Grados(a, -1) || !p2.A_Grados(b, -1)) return -1;
        // Measures the width where the rectangle is widest, at its latitude nearest the equator:
        // between 40 and 42 degrees it uses 40, and if the corners lie on both sides of the
        // equator it uses 0.
        double fi = (a.y < 0) != (b.y < 0) ? 0.0 : std::min(std::fabs(a.y), std::fabs(b.y));
        const double rad = 3.141592653589793 / 180;
        return std::cos(fi * rad) * Lista_Datums().Datum(-1).semieje_mayor * std::fabs(a.x - b.x) * rad;
    }
    TPuntoUTM a = UTM_de(p1), b = UTM_de(p2);
    DString error;
    if (!a.Misma_Zona(b) && !UTM_Cambia_Zona(b, p1.zona, error)) return -1;
    return std::fabs(a.x - b.x);
}

double TRectCoord::Alto_Metros() const
{
    if (!valido) return 0;
    if (Es_UTM()) return std::fabs(p1.y - p2.y);
    return std::fabs(UTM_de(p1).y - UTM_de(p2).y);
}

double TRectCoord::Tamano_Metros() const
{
    if (!valido) return 0;
    // A width that could not be computed is -1 and loses to the height, which is not negative.
    return std::max(Ancho_Metros(), Alto_Metros());
}

void TRectCoord::Amplia(double margen)
{
    const double rad = 3.141592653589793 / 180;
    // Turns metres into degrees of latitude with a radius of 6300000 m, a little under the
    // Earth's, so the margin comes out slightly generous: 1000 m give about 0.0091 degrees.
    if (p1.sistema != Sistema_UTM) margen = margen * (1 / 6300000.0) / rad;
    p1.y -= margen;
    p2.y += margen;
    // Must come before the cosine below: with latitudes held to 90 degrees at most, the cosine
    // cannot turn negative.
    Limita();
    if (p1.sistema != Sistema_Grados) {
        p1.x -= margen;
        p2.x += margen;
        return;
    }
    // A degree of longitude shortens with the cosine of the latitude: taken on the
    // edge nearest a pole, the margin is at least as wide everywhere. A rectangle
    // that would go round the globe takes every longitude.
    const double fi = std::max(std::fabs(p1.y), std::fabs(p2.y));
    // At a pole the cosine is practically zero; the floor of 1e-9 avoids dividing by it and still
    // gives a width that takes the whole globe. At latitude 60 the margin doubles.
    const double ancho = margen / std::max(std::cos(fi * rad), 1e-9);
    // When p1.x is greater than p2.x the rectangle crosses the 180 degree meridian: from 170 to
    // -170 the width is -170 + 360 - 170 = 20.
    const double grados = p1.x > p2.x ? p2.x + 360 - p1.x : p2.x - p1.x;
    if (grados + 2 * ancho >= 360) {
        p1.x = -180;
        p2.x = 180;
        return;
    }
    p1.x = std::max(p1.x - ancho, -180.0);
    p2.x = std::min(p2.x + ancho, 180.0);
}

// Puts the lower x and y in p1 and the higher ones in p2.
void TRectCoord::Normaliza()
{
    if (Zonas_Lejanas() || !Es_UTM()) {
        if (p1.x > p2.x) std::swap(p1.x, p2.x);
    } else if (UTM_de(p1).Compara_X(UTM_de(p2)) > 0) {
        // In UTM the x cannot move without its zone, so whole points are exchanged. That may leave
        // the y values reversed, which the separate y test below puts right: (300, 10) and (200,
        // 20) become (200, 20) and (300, 10), then (200, 10) and (300, 20).
        TPuntoProy t;
        t.Copia(p1);
        p1.Copia(p2);
        p2.Copia(t);
    }
    if (p1.y > p2.y) std::swap(p1.y, p2.y);
    Limita();
}

void TRectCoord::Limita()
{
    p1.Limita_Y();
    p2.Limita_Y();
}

// Both corners are converted before either is stored, so a failure changes nothing. On success the
// rectangle is left in degrees, whatever its system was.
void TRectCoord::Limita_Grados(double minimo, double maximo, bool latitudes)
{
    TPuntoGrados a, b;
    if (!p1.A_Grados(a, -1) || !p2.A_Grados(b, -1)) return;
    for (TPuntoGrados* g : {&a, &b}) {
        double& v = latitudes ? g->y : g->x;
        v = std::clamp(v, minimo, maximo);
    }
    p1.Set_Grados(a);
    p2.Set_Grados(b);
}

void TRectCoord::Limita_Latitudes(double minimo, double maximo)
{
    Limita_Grados(minimo, maximo, true);
}

void TRectCoord::Limita_Longitudes(double minimo, double maximo)
{
    Limita_Grados(minimo, maximo, false);
}

double TRectCoord::Rango_Altitud() const
{
    return std::fabs(p1.altitud - p2.altitud);
}

void TRectCoord::Esquina_SO(TPuntoCoord& c) const
{
    p1.A_Coord(c, -1);
}

void TRectCoord::Esquina_NE(TPuntoCoord& c) const
{
    p2.A_Coord(c, -1);
}

// Copies p1 whole so that its x keeps its own system and zone, and takes only the y from the
// opposite corner. Esquina_SE does the reverse.
void TRectCoord::Esquina_NO(TPuntoCoord& c) const
{
    TPuntoProy p;
    p.Copia(p1);
    p.y = p2.y;
    p.A_Coord(c, -1);
}

void TRectCoord::Esquina_SE(TPuntoCoord& c) const
{
    TPuntoProy p;
    p.Copia(p2);
    p.y = p1.y;
    p.A_Coord(c, -1);
}

// Gives the corners counter-clockwise from the south-west, in the order that draws the outline.
void TRectCoord::Esquinas(TPuntoCoord& a, TPuntoCoord& b, TPuntoCoord& c, TPuntoCoord& d) const
{
    Esquina_SO(a);
    Esquina_SE(b);
    Esquina_NE(c);
    Esquina_NO(d);
}
