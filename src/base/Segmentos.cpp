/*
 * Computes crossings, overlaps, feet of perpendiculars and distances for segments, lines and
 * planes. In 2-D most of the work rests on Interseccion, which finds where two lines cross and
 * lets Clasifica_Punto decide whether that point lies inside both segments. In 3-D a line is
 * turned into two planes, so that meeting a third plane becomes a 3 by 3 linear system. Failure is
 * reported by false, 0 or -1.0, so callers must check the result before using a distance.
 */
#include "base/Segmentos.h"

#include <cmath>

TSegmento2D TSegmento2D::Desde_Direccion(const vector2D& origen, const vector2D& direccion)
{
    TSegmento2D s;
    s.origen = origen;
    s.direccion = direccion;
    return s;
}

// The sign of (o - p) . (e - p) decides: for o = (0,0) and e = (10,0), p = (4,0) gives -24,
// between the ends, and p = (12,0) gives 24, beyond them. A positive tolerancia replaces the end
// tolerance but not that of the product.
int Clasifica_Punto(const vector2D& o, const vector2D& p, const vector2D& e, double tolerancia)
{
    const bool grandes = Distancia2_2D(o, e) >= 1 || std::fabs(o.y) >= 100;
    double tol_extremo = grandes ? 1e-10 : 1e-18;
    const double tol_producto = grandes ? 1e-5 : 1e-12;
    if (tolerancia > 0) tol_extremo = tolerancia;
    if (std::fabs(p.x - o.x) + std::fabs(p.y - o.y) < tol_extremo ||
        std::fabs(p.x - e.x) + std::fabs(p.y - e.y) < tol_extremo)
        return 2;
    const double m = (o - p).Producto_Escalar(e - p);
    if (m < -tol_producto) return 1;
    if (m >= tol_producto) return 0;
    return 2;
}

int TSegmento2D::Clasifica_Punto(const TSegmento2D& s, const vector2D& p, double tolerancia)
{
    return ::Clasifica_Punto(s.origen, p, s.Final(), tolerancia);
}

bool TSegmento2D::A_La_Izquierda(const TSegmento2D& s, const vector2D& p)
{
    return s.direccion.Producto_Vectorial(s.origen - p) < -1e-9;
}

int TSegmento2D::Interseccion(const TSegmento2D& s, const TSegmento2D& t, vector2D& x, double tolerancia)
{
    vector2D u = s.direccion, v = t.direccion;
    if (!u.Normaliza() || !v.Normaliza()) return 0;
    const double den = -s.direccion.Producto_Vectorial(t.direccion);
    // Both products must be small: very short segments have a tiny raw product even when they meet
    // at a wide angle.
    if (std::fabs(den) < 1e-8 && std::fabs(u.Producto_Vectorial(v)) < 1e-9) {
        // Parallel: only ends closer than the tolerance meet.
        const vector2D fin_s = s.Final(), fin_t = t.Final();
        const vector2D pares[4][2] = {
            {s.origen, t.origen}, {s.origen, fin_t}, {fin_s, fin_t}, {fin_s, t.origen}};
        // With a negative tolerance no pair can qualify, so parallel segments give 0.
        for (const auto& par : pares) {
            if (Distancia(par[0], par[1]) < tolerancia) {
                x = par[0];
                return 3;
            }
        }
        return 0;
    }
    // k is the position along s in units of its direction: (0,0)-(10,0) and (4,-1)-(4,1) give -8 /
    // -20 = 0.4, so x = (4,0). It is not limited to 0..1, and x is set even when the answer is 2.
    const double k = (s.origen - t.origen).Producto_Vectorial(t.direccion) / den;
    x = s.origen + s.direccion * k;
    const int r1 = Clasifica_Punto(s, x, tolerancia), r2 = Clasifica_Punto(t, x, tolerancia);
    if (r1 == 0 || r2 == 0) return 2;
    if (r1 == 2 || r2 == 2) return 3;
    return 1;
}

bool TSegmento2D::Solape(const TSegmento2D& s, const TSegmento2D& t, TSegmento2D& r)
{
    vector2D u = s.direccion;
    if (!u.Normaliza()) return false;
    // Signed distance from s.origen along s, valid for collinear points. With s from 0 to 10 and t
    // from 15 to 5 on the x axis, the common part is 5 to 10, in the direction of s.
    auto a_lo_largo = [&](const vector2D& p) {
        const vector2D d = p - s.origen;
        return d.Producto_Escalar(s.direccion) < 0 ? -d.Modulo() : d.Modulo();
    };
    TIntervalo comun;
    if (!Solape_Intervalos(TIntervalo(0, s.direccion.Modulo()),
                           TIntervalo(a_lo_largo(t.origen), a_lo_largo(t.Final())), comun))
        return false;
    r = TSegmento2D(s.origen + u * comun.bajo, s.origen + u * comun.alto);
    return true;
}

bool TSegmento2D::Pie_Dentro(const TSegmento2D& s, const vector2D& p, vector2D& pie)
{
    pie = vector2D(0, 0);
    // Answer 1 needs the foot strictly inside the perpendicular as well, hence the limits on side
    // and distance. pie may hold a crossing even when the result is false.
    return Interseccion(s, Desde_Direccion(p, s.direccion.Perpendicular()), pie, -1.0) == 1;
}

bool Solape_Intervalos(const TIntervalo& a, const TIntervalo& b, TIntervalo& r)
{
    const TIntervalo& primero = a.bajo < b.alto ? a : b;
    const TIntervalo& segundo = &primero == &a ? b : a;
    // Intervals that share just an end overlap, with a result of zero length.
    if (!(primero.alto >= segundo.bajo)) return false;
    r.bajo = a.bajo > b.bajo ? a.bajo : b.bajo;
    r.alto = a.alto < b.alto ? a.alto : b.alto;
    return true;
}

double Distancia_Punto_Segmento(const vector2D& p, const vector2D& a, const vector2D& b, vector2D* pie)
{
    const vector2D bp = b - p;
    // A segment this short counts as the point b. This return and the next two leave pie
    // untouched.
    if ((b - a).Modulo() < 1e-5) return bp.Modulo();
    if (bp.Modulo() < 1e-5) return 0;
    vector2D u = b - a, w = bp;
    u.Normaliza();
    w.Normaliza();
    const double c = w.Producto_Vectorial(u);
    if (std::fabs(c) < 1e-6) return Clasifica_Punto(a, p, b, -1.0) == 1 ? 0 : -1.0;
    const double l = bp.Modulo(), h = l * std::fabs(c);
    const double radicando = l * l - h * h;
    const double f = radicando > 0 ? Mat_sqrt(radicando) : 0;
    // The foot lies f from b on one side or the other; the candidate nearer to p is the right one.
    // For p = (3,4), a = (0,0), b = (10,0): h = 4, f = 7, the candidates are (17,0) and (3,0), and
    // the result is 4.
    const vector2D mas = b + u * f, menos = b - u * f;
    const vector2D foot = Distancia2_2D(mas, p) < Distancia2_2D(menos, p) ? mas : menos;
    if (pie) *pie = foot;
    return Clasifica_Punto(a, foot, b, -1.0) == 1 ? h : -1.0;
}

double Distancia_Pie_Segmento(const vector2D& p, const vector2D& a, const vector2D& b, vector2D* pie)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return -1.0;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    // t is the foot's fraction of the way from a to b. The negated test also rejects NaN.
    if (!(t > 0 && t < 1)) return -1.0;
    if (pie) *pie = vector2D(a.x + t * dx, a.y + t * dy);
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(l2);
}

double Distancia_Punto_Extremos(const vector2D& p, const TSegmento2D& s, vector2D* pie)
{
    return Distancia_Punto_Segmento(p, s.origen, s.Final(), pie);
}

double Distancia_Punto_Recta(const vector2D& p, const TSegmento2D& s)
{
    vector2D x;
    const TSegmento2D perpendicular = TSegmento2D::Desde_Direccion(p, s.direccion.Perpendicular());
    // Answers 2 and 3 are accepted too, since the line has no ends.
    if (TSegmento2D::Interseccion(s, perpendicular, x, -1.0) == 0) return -1.0;
    return Distancia(p, x);
}

void TPlano3D::Ecuacion(vector3D& n, double& d) const
{
    n = normal;
    n.Normaliza();
    d = -punto.Producto_Escalar(n);
}

void TSegmento3D::Planos(vector3D& n1, double& d1, vector3D& n2, double& d2) const
{
    n1 = direccion.Perpendicular();
    // Taken before n1 is normalised; its length does not matter, as n2 is normalised below.
    n2 = n1.Producto_Vectorial(direccion);
    n1.Normaliza();
    n2.Normaliza();
    d1 = -origen.Producto_Escalar(n1);
    d2 = -origen.Producto_Escalar(n2);
}

bool Interseccion_Recta_Plano(const TPlano3D& plano, const vector3D& p, const vector3D& q, vector3D& x)
{
    vector3D n, n1, n2;
    double d, d1, d2;
    plano.Ecuacion(n, d);
    TSegmento3D(p, q).Planos(n1, d1, n2, d2);
    TMatriz3 m, inversa;
    m.Pon_Fila(0, n);
    m.Pon_Fila(1, n1);
    m.Pon_Fila(2, n2);
    // The three rows are the plane and two planes through the line; they have no inverse when the
    // line runs parallel to the plane.
    if (!m.Inversa(inversa)) return false;
    x = inversa.Multiplica(vector3D(-d, -d1, -d2));
    return true;
}

double Distancia_Punto_Recta3D(const vector3D& x, const TSegmento3D& l)
{
    vector3D pie;
    // The plane through x square to the line cuts it at the foot of the perpendicular.
    if (!Interseccion_Recta_Plano(TPlano3D(x, l.direccion), l.origen, l.origen + l.direccion, pie))
        return -1.0;
    return x.Distancia(pie);
}

bool Segmento_Minimo(const TSegmento3D& a, const TSegmento3D& b, TSegmento3D& r)
{
    const vector3D& da = a.direccion;
    const vector3D& db = b.direccion;
    const vector3D w = a.origen - b.origen;
    TMatriz2 m, inversa;
    // The rows require the joining segment to be perpendicular to da and to db. The unknowns are
    // the position on b (ts.x) and on a (ts.y), neither limited to 0..1.
    m.Pon_Fila(0, {da.Producto_Escalar(db), -da.Producto_Escalar(da)});
    m.Pon_Fila(1, {db.Producto_Escalar(db), -db.Producto_Escalar(da)});
    if (!m.Inversa(inversa)) return false;
    const vector2D ts = inversa.Multiplica({da.Producto_Escalar(w), db.Producto_Escalar(w)});
    r = TSegmento3D(a.origen + da * ts.y, b.origen + db * ts.x);
    return true;
}
