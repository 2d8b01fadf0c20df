#pragma once
// Segments, lines, intervals and planes: the crossing test of 2-D segments,
// distances from points to segments and lines, overlaps of collinear segments
// and of intervals, line-plane intersection and the shortest segment between
// two 3-D lines. Tolerances are absolute, in the units of the coordinates.

#include "base/Matrix3.h"

// A 2-D segment from origen to origen + direccion.
class TSegmento2D {
public:
    vector2D origen, direccion;

    TSegmento2D() {}
    // From point a to point b.
    TSegmento2D(const vector2D& a, const vector2D& b) : origen(a), direccion(b - a) {}
    TSegmento2D(const vector2Df& a, const vector2Df& b) : origen(a), direccion(vector2D(b) - vector2D(a)) {}
    static TSegmento2D Desde_Direccion(const vector2D& origen, const vector2D& direccion);

    vector2D Final() const { return origen + direccion; }

    // Clasifica_Punto with the segment's ends.
    static int Clasifica_Punto(const TSegmento2D& s, const vector2D& p, double tolerancia);
    // Whether p lies strictly on the counter-clockwise side (y up).
    static bool A_La_Izquierda(const TSegmento2D& s, const vector2D& p);
    // 0 no crossing (x untouched when a direction is degenerate, or for parallel
    // segments without close ends), 1 proper crossing, 2 the lines cross outside
    // a segment, 3 touching at an end; a negative tolerance uses the built-in ones.
    static int Interseccion(const TSegmento2D& s, const TSegmento2D& t, vector2D& x, double tolerancia);
    // The common part of two collinear segments.
    static bool Solape(const TSegmento2D& s, const TSegmento2D& t, TSegmento2D& r);
    // Whether the foot of the perpendicular from p lies strictly inside s (only
    // for p on the counter-clockwise side, closer than the length of s).
    static bool Pie_Dentro(const TSegmento2D& s, const vector2D& p, vector2D& pie);
};

// Where p, assumed on the line o-e, lies: 1 strictly between the ends, 0 beyond
// an end, 2 at an end or undecidable.
int Clasifica_Punto(const vector2D& o, const vector2D& p, const vector2D& e, double tolerancia);

// A closed interval; the constructor orders its ends.
struct TIntervalo {
    double bajo, alto;
    TIntervalo() : bajo(0), alto(0) {}
    TIntervalo(double a, double b) : bajo(a < b ? a : b), alto(a < b ? b : a) {}
};

bool Solape_Intervalos(const TIntervalo& a, const TIntervalo& b, TIntervalo& r);

// Distance from p to the segment a-b, or -1.0 when the foot of the perpendicular
// does not fall strictly inside it; pie (when given) receives the foot.
double Distancia_Punto_Segmento(const vector2D& p, const vector2D& a, const vector2D& b,
                                vector2D* pie = nullptr);
double Distancia_Punto_Extremos(const vector2D& p, const TSegmento2D& s, vector2D* pie = nullptr);
// The same without tolerances, for coordinates of any size (degrees too): -1.0 for
// a segment without length or a foot not strictly between a and b.
double Distancia_Pie_Segmento(const vector2D& p, const vector2D& a, const vector2D& b,
                              vector2D* pie = nullptr);
// Distance from p to the infinite line of s; -1.0 when s has no direction.
double Distancia_Punto_Recta(const vector2D& p, const TSegmento2D& s);

// A 3-D segment p-q, or the line through it.
class TSegmento3D {
public:
    vector3D origen, direccion;

    TSegmento3D() {}
    TSegmento3D(const vector3D& p, const vector3D& q) : origen(p), direccion(q - p) {}
    // The line as the intersection of two planes n1 . X + d1 = 0 and n2 . X + d2 = 0.
    void Planos(vector3D& n1, double& d1, vector3D& n2, double& d2) const;
};

// A plane by one of its points and a normal of any length.
class TPlano3D {
public:
    vector3D punto, normal;

    TPlano3D() {}
    TPlano3D(const vector3D& p, const vector3D& n) : punto(p), normal(n) {}
    void Pon(const vector3D& p, const vector3D& n) { punto = p, normal = n; }
    // n . X + d = 0 with n of unit length (unless too short to normalise).
    void Ecuacion(vector3D& n, double& d) const;
};

// The point where the line through p and q meets the plane; false when parallel
// or degenerate.
bool Interseccion_Recta_Plano(const TPlano3D& plano, const vector3D& p, const vector3D& q, vector3D& x);
// Distance from x to the line of l; -1.0 when l has no direction.
double Distancia_Punto_Recta3D(const vector3D& x, const TSegmento3D& l);
// The shortest segment between two lines, from its point on a to its point on b;
// false for parallel lines.
bool Segmento_Minimo(const TSegmento3D& a, const TSegmento3D& b, TSegmento3D& r);
