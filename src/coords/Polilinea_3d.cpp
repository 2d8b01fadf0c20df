/*
 * Geometry of a line of 3D points: nearest point, distances along the line, heights, crossings,
 * splitting and simplifying. Positions are compared in x and y only, while z carries the height
 * and also its state: above -0.5 it is known, -1 marks a point without height, and below -1.5
 * stands a crossing node still waiting for one. Many methods locate a point with Busca_Segmento
 * and work on from the segment it returns. In TPolilinea3Drel, nodos runs parallel to the points,
 * and Ajusta_Marcas has to fill it up before it is indexed.
 */
#include "coords/Polilinea_3d.h"

#include "base/Idioma_zarvogps.h"

#include <cmath>

namespace {

constexpr double Tolerancia_Segmento = 2.1;
constexpr double Radio_Vertice = 0.1;
constexpr double Radio_Extremo = 1.0;
constexpr double Cierre = 5.0;
constexpr int Texto_Cruce_Fuera = 61;

vector2D XY(const vector3D& p)
{
    return vector2D(p.x, p.y);
}

double Distancia_XY(const vector3D& a, const vector3D& b)
{
    return Distancia(XY(a), XY(b));
}

vector3D Medio(const vector3D& a, const vector3D& b)
{
    return (a + b) * 0.5;
}

// No mask, or an index beyond its end, means permitted, so a mask may be shorter than the line.
bool Permitido(const VectorF<bool>* mascara, int i)
{
    return !mascara || i >= mascara->Num() || mascara->Elem(i);
}

} // namespace

// Returns -1 and leaves `indice` untouched when the line is empty or the mask excludes everything.
// A line of one point answers without looking at the mask. If the last vertex is the nearest,
// `indice` is that vertex, which starts no segment.
double TPolilinea3D::Punto_Mas_Cercano(const vector2D& q, int& indice, const VectorF<bool>* mascara,
                                       vector2D* pie) const
{
    const int n = Num();
    if (n == 0) return -1;
    auto xy = [this](int i) { return vector2D(Elem(i).x, Elem(i).y); };
    if (n == 1) {
        indice = 0;
        if (pie) *pie = xy(0);
        return Distancia(q, xy(0));
    }
    // Inner feet on the segments first; a vertex must be strictly nearer to win.
    double mejor = -1;
    int tramo = -1;
    vector2D hallado;
    for (int r = 1; r < n; r++) {
        if (!Permitido(mascara, r - 1)) continue;
        vector2D f;
        const double d = Distancia_Pie_Segmento(q, xy(r - 1), xy(r), &f);
        if (d >= 0 && (tramo < 0 || d < mejor)) {
            mejor = d;
            tramo = r - 1;
            hallado = f;
        }
    }
    int vertice = -1;
    for (int j = 0; j < n; j++) {
        if (!Permitido(mascara, j)) continue;
        const double d = Distancia(q, xy(j));
        // The first permitted vertex is taken unconditionally only when no segment gave a foot,
        // because `mejor` is still -1 then and no distance would be below it.
        if ((tramo < 0 && vertice < 0) || d < mejor) {
            mejor = d;
            vertice = j;
            hallado = xy(j);
        }
    }
    if (tramo < 0 && vertice < 0) return -1;
    if (pie) *pie = hallado;
    if (vertice < 0) {
        indice = tramo;
        return mejor;
    }
    // An inner vertex answers the segment on its nearer neighbour's side, so that a
    // point inserted after the index lands between the vertex and that neighbour.
    indice = vertice;
    // For the line (0,0), (10,0), (10,10) and q = (12,-1), vertex 1 is nearest; vertex 2 is 11.2
    // away and vertex 0 is 12.0, so the index stays 1 and an inserted point goes between 1 and 2.
    if (vertice > 0 && vertice < n - 1 && Distancia(q, xy(vertice + 1)) >= Distancia(q, xy(vertice - 1)))
        indice = vertice - 1;
    return mejor;
}

// Horizontal length from the first point to point k, kept until distancias_obsoletas is set.
// Points (0,0), (3,4), (3,10) give 0, 5 and 11.
double TPolilinea3D::Distancia_Acumulada(int k) const
{
    if (distancias_obsoletas) {
        distancias.Vacia();
        double d = 0;
        distancias.Anyadir(d);
        for (int i = 1; i < Num(); i++) distancias.Anyadir(d += Distancia_XY(Elem(i - 1), Elem(i)));
        distancias_obsoletas = false;
    }
    return distancias.Elem(k);
}

// Returns the first segment within tolerance, not the nearest. A point on an inner vertex
// therefore usually gets the segment that ends there, which Vector_Director relies on. A negative
// tolerance selects Tolerancia_Segmento.
int TPolilinea3D::Busca_Segmento(const vector3D& q, double tolerancia) const
{
    if (tolerancia < 0) tolerancia = Tolerancia_Segmento;
    for (int k = 0; k + 1 < Num(); k++)
        if (Segmento_Contiene(k, q, tolerancia)) return k;
    return -1;
}

// Tests the surroundings of both ends first, then rejects points lying before a or past b, and
// only then measures sideways. For a = (0,0), b = (10,0) and q = (5,2) the cross product is 20,
// and 20 / 10 = 2 is within 2.1. A segment shorter than g is judged by the distance to its first
// point alone.
bool TPolilinea3D::Segmento_Contiene(int k, const vector3D& q, double g) const
{
    const vector2D a = XY(Elem(k)), b = XY(Elem(k + 1)), p = XY(q);
    const vector2D v = b - a, w = p - a;
    const double e = w.Modulo(), f = v.Modulo();
    if (f < g) return e < g;
    if (e < g) return true;
    if (v.Producto_Escalar(w) < 0) return false;
    if (Distancia(p, b) < g) return true;
    if (v.Producto_Escalar(p - b) > 0) return false;
    // Distance from q to the line through a and b at most g.
    return std::fabs(w.Producto_Vectorial(v)) / f <= g;
}

int TPolilinea3D::Busca_Vertice(const vector3D& q) const
{
    for (int i = 0; i < Num(); i++)
        if (Distancia_XY(Elem(i), q) < Radio_Vertice) return i;
    return -1;
}

double TPolilinea3D::Distancia_Origen(const vector3D& q) const
{
    const int k = Busca_Segmento(q);
    if (k < 0) throw DString("Error en TPolilinea3D::Distancia_Origen");
    return Distancia_Acumulada(k) + Distancia_XY(Elem(k), q);
}

// Measured along the point order; on a closed line it does not take the shorter way across the
// closure.
double TPolilinea3D::Distancia_Entre(const vector3D& a, const vector3D& b) const
{
    return std::fabs(Distancia_Origen(a) - Distancia_Origen(b));
}

// Gives a unit vector along the line at q, forward for a positive `sentido` and backward for a
// negative one. At a vertex it uses the segment on that side, so asking to go past either end
// throws; failures are reported by exceptions, not by the result.
bool TPolilinea3D::Vector_Director(const vector3D& q, int sentido, vector3D& direccion) const
{
    const int k = Busca_Segmento(q);
    if (k < 0) throw DString("Error en TPolilinea3D::Distancia_Origen");
    const int n = Num();
    const char* al_final = "Error, TPolilinea3D::Vector_Director interseccion al final";
    if (Distancia_XY(q, Elem(k)) >= Radio_Vertice) {
        if (Distancia_XY(q, Elem(k + 1)) >= Radio_Vertice)
            direccion = sentido < 0 ? Elem(k) - Elem(k + 1) : Elem(k + 1) - Elem(k);
        else if (sentido < 1)
            direccion = Elem(k) - Elem(k + 1);
        else if (n - 1 < k + 2)
            throw DString(al_final);
        else
            direccion = Elem(k + 2) - Elem(k + 1);
    } else if (sentido < 1) {
        if (k < 1) throw DString("Error, TPolilinea3D::Vector_Director interseccion al principio");
        direccion = Elem(k - 1) - Elem(k);
    } else {
        if (n - 1 < k + 1) throw DString(al_final);
        direccion = Elem(k + 1) - Elem(k);
    }
    const double l = direccion.Modulo();
    if (l < 0.00001)
        throw DString("Error: Dos puntos seguidos en TPolilinea3D::Vector_Director interseccion al final");
    direccion = direccion / l;
    return true;
}

// Interpolates by horizontal distance between the nearest usable heights on both sides, or returns
// -1. With tolera_desconocidas, heights 100, -1, 130 at x = 0, 10, 30 and q at x = 15: the segment
// is 1, total 20 and parte 5; stepping back over the point without height makes them 30 and 15, so
// the result is 100 + 30 * 15 / 30 = 115.
double TPolilinea3D::Altura_En_Punto(const vector3D& q, bool solo_marcas, bool busca_desde_extremos,
                                     bool tolera_desconocidas) const
{
    const int n = Num();
    if (n < 2) return -1;
    auto z = [this](int i) { return Elem(i).z; };
    // At an end: its height, or the first known one walking inward.
    auto desde_extremo = [&](int extremo, int paso) {
        if (z(extremo) > -0.5) return z(extremo);
        if (!tolera_desconocidas || !busca_desde_extremos) return -1.0;
        for (int i = extremo + paso; i >= 0 && i < n; i += paso) {
            if (z(i) > -0.5) return z(i);
            if (solo_marcas && z(i) < -1.5) return -1.0;
        }
        return -1.0;
    };
    if (Distancia_XY(q, Elem(0)) < Radio_Extremo) return desde_extremo(0, 1);
    if (Distancia_XY(q, Elem(n - 1)) < Radio_Extremo) return desde_extremo(n - 1, -1);
    // Only a crossing node still without a height is walked over like a marker.
    int nodo = Busca_Vertice(q);
    if (nodo >= 0) {
        if (z(nodo) < -0.5 && !tolera_desconocidas) return -1;
        if (z(nodo) > -1.5) nodo = -1;
    }
    const int k = Busca_Segmento(q);
    if (k < 0) return -1;
    int r = k, s = k + 1;
    if (!tolera_desconocidas && (z(r) < -0.5 || z(s) < -0.5)) return -1;
    double total = Distancia_XY(Elem(r), Elem(s)), parte = Distancia_XY(Elem(r), q);
    auto sin_altura = [&](int i) {
        // With solo_marcas only points at -1 are stepped over, so a waiting node ends the walk and
        // the answer becomes -1, unless q lies on that very node.
        return i == nodo || (solo_marcas ? std::fabs(z(i) + 1) < 0.001 : z(i) < -0.5);
    };
    while (r > 0 && sin_altura(r)) {
        const double d = Distancia_XY(Elem(r - 1), Elem(r));
        parte += d;
        total += d;
        r--;
    }
    while (s < n - 1 && sin_altura(s)) {
        total += Distancia_XY(Elem(s), Elem(s + 1));
        s++;
    }
    // Coinciding points leave no length to divide by.
    if (total < 0.0001) return z(r);
    if (z(s) < -0.5 || z(r) < -0.5) return -1;
    return z(r) + (z(s) - z(r)) * parte / total;
}

// The loop keeps the last match, so on a closed line of 5 points the shared point is found as 4.
// Next to point 3 that already differs by 1; next to point 1 it has to become 0 first.
bool TPolilinea3D::Son_Consecutivos(const vector3D& a, const vector3D& b) const
{
    const int n = Num();
    int ia = -1, ib = -1;
    for (int i = 0; i < n; i++) {
        if (Distancia_XY(Elem(i), a) < Radio_Extremo) ia = i;
        if (Distancia_XY(Elem(i), b) < Radio_Extremo) ib = i;
    }
    if (ia < 0 || ib < 0) return false;
    if (std::abs(ia - ib) == 1) return true;
    // The last point of a closed line is its first.
    if (ia == n - 1) ia = 0;
    if (ib == n - 1) ib = 0;
    return std::abs(ia - ib) == 1;
}

int TPolilinea3D::Num_Cruces_Segmento(const vector3D& a, const vector3D& b) const
{
    const TSegmento2D ab(XY(a), XY(b));
    int cruces = 0;
    TSegmento2D s;
    vector2D x;
    for (int k = 0; Segmento(k, s); k++)
        if (TSegmento2D::Interseccion(ab, s, x, -1.0) == 1) cruces++;
    return cruces;
}

// Counts crossings on the way from the coordinate origin to q; an odd number means inside. This
// needs a closed line with the origin outside it. For the square from (10,10) to (20,20), the way
// to (15,14) crosses once and the way to (30,28) twice.
bool TPolilinea3D::Punto_Interior(const vector3D& q) const
{
    return Num_Cruces_Segmento(vector3D(0, 0, 0), q) % 2 == 1;
}

bool TPolilinea3D::Punto_Sobre_o_Interior(const vector3D& q) const
{
    return Busca_Segmento(q) >= 0 || Punto_Interior(q);
}

bool TPolilinea3D::Tiene_Puntos_Sin_Altura() const
{
    for (int i = 0; i < Num(); i++)
        if (Elem(i).z < -0.5) return true;
    return false;
}

bool TPolilinea3D::Es_Cerrada() const
{
    return Num() >= 3 && Distancia_XY(Elem(0), Elem(Num() - 1)) < Cierre;
}

// Compares each pair of segments, so the time grows with the square of the number of points; it
// stops at the first crossing found.
bool TPolilinea3D::Autocruce(vector2D& cruce) const
{
    // Neighbouring segments only touch (result 3) and never count.
    const int n = Num();
    for (int i = 1; i < n; i++)
        for (int j = i + 1; j < n; j++)
            if (TSegmento2D::Interseccion(TSegmento2D(XY(Elem(i - 1)), XY(Elem(i))),
                                          TSegmento2D(XY(Elem(j - 1)), XY(Elem(j))), cruce, -1.0) == 1)
                return true;
    return false;
}

// Copies a, the vertices in between and b, in the direction from a to b. With a on segment 0 and b
// on segment 2 the vertices are 1, 2; the other way round they are 2, 1. Both points must lie on
// the line, and `tramo` must be a different object because it is emptied first.
void TPolilinea3D::Extrae_Tramo(const vector3D& a, const vector3D& b, TPolilinea3D& tramo) const
{
    tramo.Vacia();
    tramo.Anyade_Punto(new vector3D(a));
    const int i = Busca_Segmento(a), j = Busca_Segmento(b);
    if (i < j)
        for (int k = i + 1; k <= j; k++) tramo.Anyade_Punto(new vector3D(Elem(k)));
    else
        for (int k = i; k > j; k--) tramo.Anyade_Punto(new vector3D(Elem(k)));
    tramo.Anyade_Punto(new vector3D(b));
}

bool TPolilinea3D::Segmento(int k, TSegmento2D& s) const
{
    if (k < 0 || k > Num() - 2) return false;
    s = TSegmento2D(XY(Elem(k)), XY(Elem(k + 1)));
    return true;
}

// Expects the last point to repeat the first. For a square p0..p4, m is the middle of p1-p2 and e
// the middle of p3-p0: `otra` becomes m, p2, p3, e and this line e, p0, p1, m. Both halves stay
// open, and `corte` is the side that joins their ends.
bool TPolilinea3Drel::Divide_Cerrada(TPolilinea3Drel& otra, TSegmento2D& corte)
{
    const int n = Num(), h = n / 2;
    if (n < 3) return false;
    const vector3D e = Medio(Elem(0), Elem(n - 2)), m = Medio(Elem(h - 1), Elem(h));
    corte = TSegmento2D(XY(e), XY(m));
    otra.Vacia();
    otra.tipo = tipo;
    otra.seleccionada = seleccionada;
    otra.Anyade_Punto(new vector3D(m));
    for (int i = h; i <= n - 2; i++) otra.Anyade_Punto(new vector3D(Elem(i)));
    otra.Anyade_Punto(new vector3D(e));
    // This half keeps p0 .. p(h-1) and drops the rest, the closing point too.
    for (int i = n - 1; i >= h; i--) Quita_Punto(i);
    Anyade_Punto(new vector3D(e), 0);
    Anyade_Punto(new vector3D(m));
    return true;
}

// Turns each crossing into a node: an existing vertex within Radio_Vertice is marked, otherwise a
// new point is inserted. `cruces` is walked from the end because each step takes its entry out.
void TPolilinea3Drel::Inserta_Nodos(double tolerancia)
{
    Ajusta_Marcas();
    for (int c = cruces.Num() - 1; c >= 0; c--) {
        vector3D& cruce = cruces.Elem(c);
        const int k = Busca_Segmento(cruce, tolerancia);
        if (k < 0) throw TErrorTriang(DString(IdiomaRelieves.Texto(Texto_Cruce_Fuera)), XY(cruce));
        const double f = Distancia_XY(cruce, Elem(k));
        const double g = k + 1 < Num() ? Distancia_XY(cruce, Elem(k + 1)) : 10.0;
        auto marca = [&](int i) {
            nodos.Elem(i) = true;
            // A crossing without a height leaves the vertex's own height alone.
            if (cruce.z > -1.0) Elem(i).z = cruce.z;
        };
        if (f < Radio_Vertice)
            marca(k);
        else if (g < Radio_Vertice)
            marca(k + 1);
        else if (f > Radio_Vertice && g > Radio_Vertice) {
            // The crossing itself moves into the points.
            Anyade_Punto(&cruce, k + 1);
            // Quita only takes the entry out, since the point object now belongs to the line;
            // Borra below is for crossings whose object is no longer needed. The mark goes in at
            // the same index to keep nodos in step.
            cruces.Quita(c);
            nodos.Anyadir(true, k + 1);
            continue;
        }
        cruces.Borra(c);
        distancias_obsoletas = true;
    }
}

// Merges neighbours closer than the minimum, but never moves a node or joins two nodes. After a
// merge i stays, so the result is compared with the next point: x = 0, 1, 2 with minimum 1.5 gives
// 0.5, and then 2 is far enough away to stay.
bool TPolilinea3Drel::Simplifica(double distancia_minima)
{
    Ajusta_Marcas();
    bool quitados = false;
    for (int i = 0; i < Num() - 1;) {
        if (Distancia_XY(Elem(i), Elem(i + 1)) >= distancia_minima || (Es_Nodo(i) && Es_Nodo(i + 1))) {
            i++;
            continue;
        }
        if (Es_Nodo(i + 1))
            Borra_Punto(i);
        else {
            if (!Es_Nodo(i)) Elem(i) = Medio(Elem(i), Elem(i + 1));
            Borra_Punto(i + 1);
        }
        quitados = true;
    }
    return quitados;
}

void TPolilinea3Drel::Ajusta_Marcas()
{
    while (nodos.Num() < Num()) nodos.Anyadir(false);
}

// Point and mark go together; removing just one would shift the marks onto the wrong points.
void TPolilinea3Drel::Borra_Punto(int k)
{
    Quita_Punto(k);
    nodos.Borra(k);
}
