/*
 * Finds the two rows of a plane affine transform by writing the point pairs as a linear system and
 * inverting its matrix. The number of points selects the solver, and two of the solving routes
 * give way to the similarity when the points suit them badly. Rows are written only once a
 * solution exists, so the caller's earlier rows survive a failure.
 */
#include "coords/Transformacion_puntos.h"

#include <algorithm>
#include <cmath>

namespace {

void Pon_Filas(TFilasTransformacion& filas, const vector3D& f0, const vector3D& f1)
{
    filas.Vacia();
    filas.Anyadir(f0);
    filas.Anyadir(f1);
}

// Solves the 4 x 4 system of the rows and right-hand side; false when singular.
bool Resuelve_4(const vector4D filas[4], const vector4D& b, vector4D& x)
{
    TMatriz4 m, inv;
    for (int i = 0; i < 4; i++) m.Pon_Fila(i, filas[i]);
    if (!m.Inversa(inv)) return false;
    x = inv.Multiplica(b);
    return true;
}

} // namespace

bool Calcula_Transformacion_Puntos(int n, const vector2D* origen, const vector2D* destino, bool escalas,
                                   TFilasTransformacion& filas)
{
    if (n == 2) return Transformacion_2_Puntos(origen, destino, escalas, filas);
    // When the three points form no usable triangle, the first two decide the transform and the
    // third is ignored.
    if (n == 3)
        return Transformacion_Afin_3_Puntos(origen, destino, filas) ||
               Transformacion_2_Puntos(origen, destino, escalas, filas);
    return Transformacion_Minimos_Cuadrados(n, origen, destino, filas);
}

bool Transformacion_2_Puntos(const vector2D* origen, const vector2D* destino, bool escalas,
                             TFilasTransformacion& filas)
{
    return escalas ? Transformacion_Escalas(origen, destino, filas)
                   : Transformacion_Semejanza(origen, destino, filas);
}

// Solves a, e, c, f of X = a x + c, Y = e y + f. A pair nearly parallel to an axis leaves one
// scale almost undetermined, so the similarity takes over. Sending (0,0), (10,20) to (100,50),
// (120,110) gives rows (2, 0, 100), (0, 3, 50).
bool Transformacion_Escalas(const vector2D* o, const vector2D* d, TFilasTransformacion& filas)
{
    if (Par_Degenerado(o[0], o[1]) || Par_Degenerado(d[0], d[1]))
        return Transformacion_Semejanza(o, d, filas);
    const vector4D a[4] = {{o[0].x, 0, 1, 0}, {o[1].x, 0, 1, 0}, {0, o[0].y, 0, 1}, {0, o[1].y, 0, 1}};
    vector4D x;
    if (!Resuelve_4(a, {d[0].x, d[1].x, d[0].y, d[1].y}, x)) return false;
    Pon_Filas(filas, {x.x, 0, x.z}, {0, x.y, x.w});
    return true;
}

// One rotation with one scale: X = a x - b y + c, Y = b x + a y + f, solved in the order a, b, c,
// f. Sending (0,0), (1,0) to (0,0), (0,1) gives a = 0, b = 1, a quarter turn.
bool Transformacion_Semejanza(const vector2D* o, const vector2D* d, TFilasTransformacion& filas)
{
    const vector4D a[4] = {
        {o[0].x, -o[0].y, 1, 0}, {o[1].x, -o[1].y, 1, 0}, {o[0].y, o[0].x, 0, 1}, {o[1].y, o[1].x, 0, 1}};
    vector4D x;
    if (!Resuelve_4(a, {d[0].x, d[1].x, d[0].y, d[1].y}, x)) return false;
    Pon_Filas(filas, {x.x, -x.y, x.z}, {x.y, x.x, x.w});
    return true;
}

bool Transformacion_Afin_3_Puntos(const vector2D* o, const vector2D* d, TFilasTransformacion& filas)
{
    // A flat target triangle would still solve, but into a transform that collapses the plane, so
    // both sides are tested.
    if (!Triangulo_Valido(o[0], o[1], o[2]) || !Triangulo_Valido(d[0], d[1], d[2])) return false;
    TMatriz3 m, inv;
    for (int i = 0; i < 3; i++) m.Pon_Fila(i, vector3D(o[i].x, o[i].y, 1));
    if (!m.Inversa(inv)) return false;
    Pon_Filas(filas, inv.Multiplica({d[0].x, d[1].x, d[2].x}), inv.Multiplica({d[0].y, d[1].y, d[2].y}));
    return true;
}

bool Transformacion_Minimos_Cuadrados(int n, const vector2D* o, const vector2D* d,
                                      TFilasTransformacion& filas)
{
    if (n < 1) return false;
    // Normal equations N = At A and the right-hand sides At X, At Y.
    TMatriz3 normal;
    double m[3][3] = {}, bx[3] = {}, by[3] = {};
    for (int k = 0; k < n; k++) {
        const double fila[3] = {o[k].x, o[k].y, 1};
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++) m[i][j] += fila[i] * fila[j];
            bx[i] += fila[i] * d[k].x;
            by[i] += fila[i] * d[k].y;
        }
    }
    for (int i = 0; i < 3; i++) normal.Pon_Fila(i, vector3D(m[i][0], m[i][1], m[i][2]));
    TMatriz3 inv;
    // Collinear source points, or fewer than three distinct ones, make N singular.
    if (!normal.Inversa(inv)) return false;
    Pon_Filas(filas, inv.Multiplica({bx[0], bx[1], bx[2]}), inv.Multiplica({by[0], by[1], by[2]}));
    return true;
}

// The product is the sine times the cosine of the pair's direction, small near either axis: an
// offset of (100, 1) gives 0.009999 and is degenerate, (100, 2) gives about 0.02 and is not.
bool Par_Degenerado(const vector2D& a, const vector2D& b)
{
    vector2D d = b - a;
    double l = std::hypot(d.x, d.y);
    if (l < 1e-9) return true;
    return std::fabs((d.x / l) * (d.y / l)) < 0.01;
}

bool Triangulo_Valido(const vector2D& p0, const vector2D& p1, const vector2D& p2)
{
    vector2D a = p0 - p1, b = p1 - p2;
    double l01 = std::hypot(a.x, a.y), l12 = std::hypot(b.x, b.y), l02 = std::hypot(p0.x - p2.x, p0.y - p2.y);
    double l = std::max({l01, l12, l02});
    if (l < 1e-9 || l01 / l < 0.001 || l12 / l < 0.001) return false;
    // The sine of the angle at p1. It also rejects p0 close to p2, which the side ratios above do
    // not test.
    return std::fabs((a.x / l01) * (b.y / l12) - (a.y / l01) * (b.x / l12)) >= 0.001;
}
