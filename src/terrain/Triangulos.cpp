/*
 * Fills cell polygons with triangles by an advancing front, links the triangles that share a side
 * and smooths the normals at their vertices. Triangula runs a TFrente over one cell: an edge
 * leaves the queue, Busca_Tercero picks its third point, and the new triangle offers its other
 * sides to the queue. Vertex indices are places in the cell's polygon, so they compare only within
 * one cell, while triangle indices run on through the whole set. Normales_Vertices works on that
 * whole set, so it belongs after the last cell.
 */
#include "terrain/Triangulos.h"

#include "terrain/Dem.h"

#include <deque>
#include <vector>

namespace {

constexpr double Normal_Minima = 0.0001;
constexpr double Radio_Normales = 2.0;

vector2D XY(const vector3D& p)
{
    return vector2D(p.x, p.y);
}

} // namespace

// Keeps the edge's line as a·x + b·y = c, worked out once. From (0,0) to (4,2) it is -2x + 4y = 0,
// which (2,1) satisfies. Whoever changes an end must clear the flag, as Orienta does, or the old
// line stays in use.
void TArista::Coeficientes() const
{
    if (con_coeficientes_) return;
    a_ = -(fin.y - inicio.y);
    b_ = fin.x - inicio.x;
    c_ = a_ * inicio.x + b_ * inicio.y;
    con_coeficientes_ = true;
}

// The sign of the cross product gives the side: for (0,0) to (10,0), the point (5,-3) gives -30
// and is on the right. The margin keeps points on the line itself out.
bool TArista::A_La_Derecha(const vector2D& p) const
{
    return (XY(fin) - XY(inicio)).Producto_Vectorial(p - XY(inicio)) < -1e-9;
}

// Expects x on the edge's line and tells where along it: 1 between the ends, 2 at an end, 0
// beyond. The vectors from x to both ends point opposite ways only between them: on (0,0)-(10,0),
// x = 4 gives -24 and x = 12 gives 24.
int TArista::Posicion_En(const vector2D& x) const
{
    auto cerca = [&x](const vector3D& e) { return std::fabs(x.x - e.x) + std::fabs(x.y - e.y) < 1e-10; };
    if (cerca(inicio) || cerca(fin)) return 2;
    const double m = (XY(inicio) - x).Producto_Escalar(XY(fin) - x);
    if (m < -1e-8) return 1;
    if (m >= 1e-8) return 0;
    return 2;
}

// Tells how two edges meet: 7 when one is degenerate, 3 parallel on different lines, 4 on one line
// but apart, 5 on one line and touching. Otherwise the lines' crossing is placed first on this
// edge and, if strictly between its ends, on the other. For (0,0)-(4,4) and (0,4)-(4,0), det is
// -32 and the crossing (2,2).
int TArista::Relacion(const TArista& o) const
{
    Coeficientes();
    o.Coeficientes();
    if (Degenerada() || o.Degenerada()) return 7;
    const double det = a_ * o.b_ - b_ * o.a_;
    if (std::fabs(det) >= 1e-9) {
        const vector2D x((c_ * o.b_ - b_ * o.c_) / det, (a_ * o.c_ - o.a_ * c_) / det);
        const int r = Posicion_En(x);
        if (r != 1) return r;
        return Clasifica_Punto(XY(o.inicio), x, XY(o.fin), -1);
    }
    if (std::fabs(o.a_ * inicio.x + o.b_ * inicio.y - o.c_) > 1e-9) return 3;
    const bool toca = o.Posicion_En(XY(inicio)) != 0 || o.Posicion_En(XY(fin)) != 0 ||
                      Posicion_En(XY(o.inicio)) != 0 || Posicion_En(XY(o.fin)) != 0;
    return toca ? 5 : 4;
}

// Leaves p on the left or on the line. Anyade_Triangulo passes the triangle's opposite vertex, so
// the right side, where Busca_Tercero looks, faces away from the triangle already built.
void TArista::Orienta(const vector2D& p)
{
    if (!A_La_Derecha(p)) return;
    std::swap(inicio, fin);
    con_coeficientes_ = false;
}

void TTriangulo3D::Lados(TSegmento2D lados[3]) const
{
    for (int i = 0; i < 3; i++) lados[i] = TSegmento2D(XY(t[i]), XY(t[(i + 1) % 3]));
}

// Writes p - t0 as a mix of two sides and the vertical; the vertical share, negated, is the height
// of the triangle's plane at p. With (0,0,10), (10,0,20) and (0,10,10), the point (5,0) gives 15.
// Points outside get the plane prolonged, and a triangle with no area seen from above gives its
// first vertex's height.
double TTriangulo3D::Altura(const vector2D& p) const
{
    TMatriz3 m, inversa;
    m.Pon_Columna(0, t[1] - t[0]);
    m.Pon_Columna(1, t[2] - t[0]);
    m.Pon_Columna(2, vector3D(0, 0, 1));
    if (!m.Inversa(inversa)) return t[0].z;
    return -inversa.Multiplica(vector3D(p.x, p.y, 0) - t[0]).z;
}

int TTriangulo3D::Se_Solapan(const TTriangulo3D& o) const
{
    TSegmento2D mios[3], suyos[3];
    Lados(mios);
    o.Lados(suyos);
    vector2D x;
    for (const TSegmento2D& a : mios)
        for (const TSegmento2D& b : suyos)
            if (TSegmento2D::Interseccion(a, b, x, -1) == 1) return 1;
    return 0;
}

// The area seen from above, as heights take no part; the absolute value makes it independent of
// vertex order. For (0,0), (4,0), (0,3) the terms are 0, 12 and 0, giving 6.
double TTriangulo3D::Area() const
{
    const TPuntTr &p0 = t[0], &p1 = t[1], &p2 = t[2];
    return std::fabs((p0.y + p1.y) * (p0.x - p1.x) + (p1.y + p2.y) * (p1.x - p2.x) + (p0.y + p2.y) * (p2.x - p0.x)) / 2;
}

void TTriangulo3D::Normal(vector3D& n) const
{
    n = (t[0] - t[1]).Producto_Vectorial(t[0] - t[2]);
    const double l = n.Modulo();
    if (l < Normal_Minima) {
        n = vector3D(0, 0, 1);
        return;
    }
    n = n / l;
    // Turned upwards whatever the vertex order, so that normals of neighbouring triangles do not
    // cancel when Normales_Vertices adds them.
    if (n.z < 0) n = -n;
}

// The advancing front over one cell polygon P (closed, counter-clockwise).
class TCjtoTriangulos3D::TFrente {
public:
    TFrente(TCjtoTriangulos3D& triangulos, const TPolilinea3D& poligono) : triangulos_(triangulos), p_(poligono) {}

    void Rellena()
    {
        // The polygon repeats its first point at the end, so a cell with three corners has four
        // points.
        if (p_.Num() < 4) return;
        // Taken backwards, from 1 to 0: in a counter-clockwise polygon the inside is then on the
        // right, where third points are sought.
        Ofrece_Arista(TArista(Vertice(1), Vertice(0)), true);
        while (!frente_.empty()) {
            const TArista e = frente_.front();
            frente_.pop_front();
            TPuntTr c;
            if (!Busca_Tercero(e, c)) continue;
            if (Arista_Valida(TArista(e.inicio, c)) && Arista_Valida(TArista(c, e.fin)))
                Anyade_Triangulo(TTriangulo3D(e.inicio, e.fin, c), e);
        }
    }

private:
    TPuntTr Vertice(int k) const { return TPuntTr(p_.Elem(k), k); }

    // The cell's boundary sides at the edge's vertices.
    void Aristas_Vecinas(const TArista& e, std::vector<TArista>& obstaculos) const
    {
        const int n = p_.Num();
        for (const TPuntTr* v : {&e.inicio, &e.fin}) {
            if (v->indice < 0) continue;
            for (int s : {1, -1}) {
                int m = v->indice + s;
                // The last point repeats point 0, so the neighbours wrap past it: with 5 points,
                // vertex 0 has 1 and 3, and vertex 3 has 2 and 0.
                if (m < 0) m = n - 2;
                if (m >= n - 1) m = 0;
                obstaculos.emplace_back(*v, Vertice(m));
            }
        }
    }

    // The point to the right of e with the smallest sum of distances to its ends
    // whose two sides cross no obstacle, no front edge and not the polygon.
    bool Busca_Tercero(const TArista& e, TPuntTr& mejor) const
    {
        std::vector<TArista> obstaculos;
        obstaculos.reserve(20);
        Aristas_Vecinas(e, obstaculos);
        for (const TArista& f : frente_) Aristas_Vecinas(f, obstaculos);
        double mejor_suma = -1;
        for (int k = 0; k < p_.Num(); k++) {
            const TPuntTr c = Vertice(k);
            if (!e.A_La_Derecha(XY(c))) continue;
            const double d = Distancia(XY(c), XY(e.inicio)) + Distancia(XY(c), XY(e.fin));
            // Runs before the costly crossing tests. An equal sum does not replace the best, so
            // once point 0 is chosen its closing copy cannot take over with another index.
            if (!(d > 0) || (mejor_suma >= 0 && d >= mejor_suma)) continue;
            const TArista r(e.inicio, c), s(e.fin, c);
            // Meeting at an end is allowed, since the new sides share vertices with the obstacles;
            // only relation 1 blocks.
            auto cruza = [&r, &s](const TArista& o) { return r.Relacion(o) == 1 || s.Relacion(o) == 1; };
            bool libre = true;
            for (const TArista& o : obstaculos) libre = libre && !cruza(o);
            for (const TArista& o : frente_) libre = libre && !cruza(o);
            if (!libre || !Arista_Valida(r) || !Arista_Valida(s)) continue;
            mejor_suma = d;
            mejor = c;
        }
        return mejor_suma >= 0;
    }

    // A side of the polygon, or a segment inside it that crosses none of its sides.
    bool Arista_Valida(const TArista& e) const
    {
        if (p_.Son_Consecutivos(e.inicio, e.fin)) return true;
        if (p_.Cruza_Segmento(e.inicio, e.fin)) return false;
        // In a concave cell a segment can cross no side and still run outside; its midpoint
        // settles which.
        return p_.Punto_Interior((e.inicio + e.fin) * 0.5);
    }

    void Anyade_Triangulo(TTriangulo3D t, const TArista& e)
    {
        // Polled before the triangle is stored; an abort here leaves the cell half filled.
        Stopper_Relieve().Comprueba();
        t.indice = triangulos_.Num();
        triangulos_.Inserta(new TTriangulo3D(t));
        TArista e0(t.t[0], t.t[1], t.indice), e1(t.t[2], t.t[1], t.indice), e2(t.t[0], t.t[2], t.indice);
        e0.Orienta(XY(t.t[2]));
        e1.Orienta(XY(t.t[0]));
        e2.Orienta(XY(t.t[1]));
        std::vector<TArista> nuevas;
        if (e0.Igual(e) || e0.Inversa(e) || e1.Igual(e) || e1.Inversa(e)) {
            // The side on e is not new; the third one takes its place.
            if (e0.Igual(e) || e0.Inversa(e)) e0 = e2;
            else e1 = e2;
            nuevas = {e0, e1};
        } else if (e2.Igual(e) || e2.Inversa(e))
            nuevas = {e0, e1};
        else
            nuevas = {e0, e1, e2};
        // A negative `triangulo` means no triangle lies behind the edge, as nothing can be linked
        // there.
        if (e.triangulo >= 0 && nuevas.size() == 2) triangulos_.Enlaza_Vecinos(e.triangulo, t.indice);
        for (const TArista& a : nuevas) Ofrece_Arista(a, false);
    }

    void Ofrece_Arista(const TArista& e, bool inicial)
    {
        // Sides of the cell close nothing: only the initial one enters.
        if (std::abs(e.inicio.indice - e.fin.indice) == 1 && !inicial) return;
        for (const TArista& f : frente_)
            if (f.Igual(e)) return;
        if (!inicial)
            for (auto f = frente_.begin(); f != frente_.end(); ++f)
                if (f->Inversa(e)) {
                    // The same side from the opposite direction means two triangles meet on it:
                    // they become neighbours and the edge leaves the front, closed on both sides.
                    if (f->triangulo >= 0 && e.triangulo >= 0) triangulos_.Enlaza_Vecinos(f->triangulo, e.triangulo);
                    frente_.erase(f);
                    return;
                }
        frente_.push_back(e);
    }

    TCjtoTriangulos3D& triangulos_;
    const TPolilinea3D& p_;
    std::deque<TArista> frente_;
};

void TCjtoTriangulos3D::Triangula(const TContorno& contorno)
{
    TFrente(*this, contorno.poligono).Rellena();
}

// Finds the side both triangles share by its vertex indices, in either direction, and stores each
// as the other's neighbour in that side's slot. Indices (1,0,3) and (1,3,2) share 1-3: slot 2 of
// the first, slot 0 of the second. Triangles without a common side throw.
void TCjtoTriangulos3D::Enlaza_Vecinos(int a, int b)
{
    TTriangulo3D &ta = Elem(a), &tb = Elem(b);
    // Slots of the sides t0-t1, t1-t2, t2-t0 in the order they are tried.
    constexpr int orden_a[3] = {1, 2, 0}, orden_b[3] = {1, 0, 2};
    auto une = [](const TTriangulo3D& t, int lado, const TTriangulo3D& o, int lado_o) {
        const int32_t i = t.t[lado].indice, j = t.t[(lado + 1) % 3].indice;
        const int32_t k = o.t[lado_o].indice, l = o.t[(lado_o + 1) % 3].indice;
        return (i == k && j == l) || (i == l && j == k);
    };
    for (int la : orden_a)
        for (int lb : orden_b)
            if (une(ta, la, tb, lb)) {
                ta.vecinos[la] = tb.indice;
                tb.vecinos[lb] = ta.indice;
                return;
            }
    throw DString("Error en TCjtoTriangulos3D::Enlaza_Vecinos");
}

// Gives vertices at nearly the same place one common normal, the normalised sum of their
// triangles' unit normals, whatever the triangles' size: (0.6,0,0.8) and (-0.6,0,0.8) give
// (0,0,1). Closeness is up to 2 in x and in y, with height ignored.
void TCjtoTriangulos3D::Normales_Vertices()
{
    struct TVector3Dnorm {
        vector3D posicion, suma;
        std::vector<int32_t> triangulos, vertices;
    };
    auto debajo = [](const vector3D& a, const vector3D& b) {
        return (std::fabs(a.y - b.y) >= Radio_Normales || std::fabs(a.x - b.x) >= Radio_Normales) && a.y < b.y;
    };
    auto mismo = [](const vector3D& a, const vector3D& b) {
        return std::fabs(a.x - b.x) <= Radio_Normales && std::fabs(a.y - b.y) <= Radio_Normales;
    };
    std::vector<TVector3Dnorm> acumulado;
    acumulado.reserve(1000);
    for (int i = 0; i < Num(); i++) {
        vector3D n;
        Elem(i).Normal(n);
        for (int32_t l = 0; l < 3; l++) {
            const vector3D& p = Elem(i).t[l];
            // The tolerance is no strict order: the whole list is searched for a
            // match, and a new entry goes where the scan by the order stops.
            size_t k = 0;
            while (k < acumulado.size() && !mismo(acumulado[k].posicion, p)) k++;
            // An entry keeps the position of its first vertex: after x = 0, a vertex at 1.5 joins
            // it, but one at 3 starts another.
            if (k < acumulado.size()) {
                acumulado[k].suma = acumulado[k].suma + n;
                acumulado[k].triangulos.push_back(i);
                acumulado[k].vertices.push_back(l);
                continue;
            }
            k = 0;
            while (k < acumulado.size() && debajo(acumulado[k].posicion, p)) k++;
            // The place matters, because the search above takes the first match when a vertex is
            // near two entries.
            acumulado.insert(acumulado.begin() + long(k), TVector3Dnorm{p, n, {i}, {l}});
        }
    }
    for (TVector3Dnorm& e : acumulado) {
        e.suma.Normaliza();
        for (size_t j = 0; j < e.triangulos.size(); j++) Elem(e.triangulos[j]).normales[e.vertices[j]] = e.suma;
    }
}
