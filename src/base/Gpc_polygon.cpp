/*
 * Holds one clipper polygon record, filled either contour by contour or by Recorta_Poligono, and
 * derives boxes, inflation and cuts from it. Dimensiona sets no hole flags, so a polygon built by
 * hand reports no holes; flags arrive with clip results. Hole removal works over a list:
 * Primer_Agujero prunes a polygon and picks a hole, Divide intersects the polygon with one
 * rectangle below and one above that hole's mean height, and the two pieces take the polygon's
 * place in the list.
 */
#include "base/Gpc_polygon.h"

#include "base/Gpc_clip.h"
#include "base/Poligono_2d.h"
#include "base/Rect_double.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

bool Tgpc_polygon::Opera(int op, const Tgpc_polygon& a, const Tgpc_polygon& b, Tgpc_polygon& r)
{
    return Recorta_Poligono(op, a.p_, b.p_, r.p_);
}

void Tgpc_polygon::Dimensiona(int n, const int* vertices)
{
    Libera_Poligono(p_);
    if (n <= 0) return;
    p_.contornos = static_cast<TContorno_Gpc*>(Reserva_Gpc(sizeof(TContorno_Gpc) * n, "contour creation"));
    for (int c = 0; c < n; c++) {
        // A negative count is taken as 0, so {3, -1} gives one contour of 3 vertices and one empty
        // contour.
        const int k = vertices[c] > 0 ? vertices[c] : 0;
        p_.contornos[c].vertices =
            static_cast<TVertice_Gpc*>(Reserva_Gpc(sizeof(TVertice_Gpc) * k, "vertex creation"));
        p_.contornos[c].num_vertices = k;
        // The count rises one contour at a time, once its array exists. If a later allocation
        // throws, Libera_Poligono then frees just the arrays already made and never reads the
        // uninitialised entries.
        p_.num_contornos = c + 1;
        for (int i = 0; i < k; i++) p_.contornos[c].vertices[i] = {0, 0};
    }
}

void Tgpc_polygon::Comprueba(int c, int i) const
{
    // The test of c must come first, because contornos[c] is read to check i.
    if (c < 0 || c >= p_.num_contornos || i < 0 || i >= p_.contornos[c].num_vertices)
        throw std::out_of_range("Tgpc_polygon: no such vertex");
}

void Tgpc_polygon::Pon_Vertice(int c, int i, const vector2D& v)
{
    Comprueba(c, i);
    p_.contornos[c].vertices[i] = {v.x, v.y};
}

int Tgpc_polygon::Num_Vertices(int c) const
{
    // An index out of range counts as a contour without vertices, whereas Vertice and Pon_Vertice
    // throw for it.
    return c >= 0 && c < p_.num_contornos ? p_.contornos[c].num_vertices : 0;
}

vector2D Tgpc_polygon::Vertice(int c, int i) const
{
    Comprueba(c, i);
    return {p_.contornos[c].vertices[i].x, p_.contornos[c].vertices[i].y};
}

bool Tgpc_polygon::Es_Agujero(int c) const
{
    return p_.agujero && c >= 0 && c < p_.num_contornos && p_.agujero[c] != 0;
}

void Tgpc_polygon::Intercambia(Tgpc_polygon& o)
{
    std::swap(p_, o.p_);
}

void Tgpc_polygon::Rectangulo(const TRectDouble& r)
{
    const int cuatro = 4;
    Dimensiona(1, &cuatro);
    Pon_Vertice(0, 0, {r.left, r.bottom});
    Pon_Vertice(0, 1, {r.right, r.bottom});
    Pon_Vertice(0, 2, {r.right, r.top});
    Pon_Vertice(0, 3, {r.left, r.top});
}

void Tgpc_polygon::Caja(TRectDouble& r) const
{
    bool primero = true;
    for (int c = 0; c < p_.num_contornos; c++)
        for (int i = 0; i < p_.contornos[c].num_vertices; i++) {
            const TVertice_Gpc& v = p_.contornos[c].vertices[i];
            // The first vertex replaces whatever r held with a box of no size, so the earlier
            // contents cannot stretch the result.
            if (primero) {
                r = TRectDouble(v.x, v.x, v.y, v.y);
                primero = false;
            } else {
                r.Anyadir_Punto(v.x, v.y);
            }
        }
}

void Tgpc_polygon::Engorda(double a)
{
    for (int c = 0; c < p_.num_contornos; c++) {
        TContorno_Gpc& contorno = p_.contornos[c];
        // Directions are computed from this untouched copy. Reading contorno instead would let
        // vertex k - 1, already moved, bend the direction of vertex k.
        TPoligono2D copia;
        for (int i = 0; i < contorno.num_vertices; i++)
            copia.Anyadir(vector2D(contorno.vertices[i].x, contorno.vertices[i].y));
        for (int k = 0; k < contorno.num_vertices; k++) {
            vector2D d;
            Normal_Exterior(copia, k, d);
            d.Normaliza();
            d *= a;
            contorno.vertices[k] = {copia[k].x + d.x, copia[k].y + d.y};
        }
    }
}

void Tgpc_polygon::Divide(int c, Tgpc_polygon& inferior, Tgpc_polygon& superior) const
{
    double suma = 0;
    const int n = Num_Vertices(c);
    for (int i = 0; i < n; i++) suma += p_.contornos[c].vertices[i].y;
    // The mean lies between the lowest and highest vertex of the contour, so the cut passes
    // through it: heights 0, 0 and 3 give m = 1. A contour without vertices gives 0/0, which is
    // not a number and fails the negated test below, so it throws too.
    const double m = suma / n;
    TRectDouble b;
    Caja(b);
    b.Amplia(1, 1);
    if (!(b.bottom < m && m < b.top)) throw "Error !!!!";
    Tgpc_polygon rectangulo;
    TRectDouble mitad = b;
    mitad.top = m;
    rectangulo.Rectangulo(mitad);
    Opera(1, *this, rectangulo, inferior);
    // Starts again from the full box, since the lower half had its top brought down to m.
    mitad = b;
    mitad.bottom = m;
    rectangulo.Rectangulo(mitad);
    Opera(1, *this, rectangulo, superior);
}

namespace {

// Signed area by the cross products of consecutive vertices, the last one paired with the first.
// The square (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 and gives 1; the opposite direction
// gives -1, hence the fabs in the caller.
double Area(const TContorno_Gpc& c)
{
    double s = 0;
    for (int i = 0; i < c.num_vertices; i++) {
        const TVertice_Gpc& a = c.vertices[i];
        const TVertice_Gpc& b = c.vertices[(i + 1) % c.num_vertices];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}

} // namespace

int Tgpc_polygon::Primer_Agujero()
{
    if (!p_.agujero) return -1;
    TRectDouble caja;
    Caja(caja);
    // The threshold grows with the square of the box's width plus height, as areas do: a 10 by 10
    // box gives escala 20 and drops holes of area up to 4e-10.
    const double escala = (caja.right - caja.left) + (caja.top - caja.bottom);
    int quedan = 0;
    for (int c = 0; c < p_.num_contornos; c++) {
        if (p_.agujero[c] && std::fabs(Area(p_.contornos[c])) <= 1e-12 * escala * escala) {
            std::free(p_.contornos[c].vertices);
            continue;
        }
        // Contours and flags are compacted together so that they keep matching indices. The index
        // answered refers to the compacted order, which is what Divide needs.
        p_.agujero[quedan] = p_.agujero[c];
        p_.contornos[quedan++] = p_.contornos[c];
    }
    p_.num_contornos = quedan;
    for (int c = 0; c < p_.num_contornos; c++)
        if (p_.agujero[c]) return c;
    return -1;
}

void Tgpc_polygon::Quita_Agujeros(VectorP<Tgpc_polygon>& lista)
{
    // Each cut opens the hole it goes through and every other hole on its line,
    // so the holes of the list decrease at every step; the budget only guards
    // against rounding making new ones.
    long presupuesto = 16;
    for (int i = lista.Primero(); i < lista.Primero() + lista.Num(); i++)
        if (lista.Existe(i))
            for (int c = 0; c < lista[i].Num_Contornos(); c++) presupuesto += 2 * lista[i].Es_Agujero(c);

    // The end is read again on every pass because the list changes inside the loop. After a cut i
    // stays put, so its slot is looked at once more before moving on.
    for (int i = lista.Primero(); i < lista.Primero() + lista.Num();) {
        if (!lista.Existe(i)) {
            i++;
            continue;
        }
        const int agujero = lista[i].Primer_Agujero();
        if (agujero < 0) {
            i++;
            continue;
        }
        // With three flagged holes at the start the budget is 22 cuts. Once it is spent, the
        // polygons not yet treated stay in the list as they are.
        if (presupuesto-- <= 0) return;
        // The pieces are held here until the list takes them, so both are freed if Divide throws,
        // and the polygon being cut is still in the list.
        std::unique_ptr<Tgpc_polygon> inferior(new Tgpc_polygon()), superior(new Tgpc_polygon());
        lista[i].Divide(agujero, *inferior, *superior);
        lista.Inserta(inferior.release());
        lista.Inserta(superior.release());
        lista.Borra(i);
    }
}
