// A coordinate rectangle on the plane of a projection holder: its projected extent,
// its ring of corners, the rectangle of a plane extent, the intersection of two
// rectangles and the place where a segment leaves one.

#include "base/Polilinea_2d.h"
#include "base/Rect_double.h"
#include "base/Segmentos.h"
#include "coords/Polilinea_3d.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"

#include <algorithm>

namespace {

// Projects one stored corner through an intermediate TPuntoCoord, so corners of either built-in
// system or a projection take the same path.
vector3D Proyecta(const TPuntoProy& esquina, const TProyeccion& p)
{
    TPuntoCoord c;
    c.Set_Proy(esquina, -1);
    vector3D r(0, 0, 0);
    p.Coord_a_Proy(c, r, -1);
    return r;
}

vector2D Plano(const TPuntoCoord& c, const TProyeccion& p)
{
    vector2D r(0, 0);
    p.Coord_a_XY(c, r, -1);
    return r;
}

} // namespace

void TRectCoord::A_RectDouble_Proy(TRectDouble& r, const TProyeccion& p) const
{
    vector3D a = Proyecta(p1, p), b = Proyecta(p2, p);
    // Either corner may hold the larger value after projection, so both axes are sorted; top is
    // the larger y.
    r = TRectDouble(std::min(a.x, b.x), std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.y, b.y));
}

void TRectCoord::A_Polilinea3D(TPolilinea3D& l, const TProyeccion& p) const
{
    vector3D a = Proyecta(p1, p), b = Proyecta(p2, p);
    l.Vacia();
    // Walks from p1 along x, then along y, and repeats the first corner to close the ring. The
    // corners are not sorted, so the turning direction depends on how p1 and p2 lie.
    const double anillo[5][2] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}};
    for (const auto& v : anillo) l.Anyade_Punto(new vector3D(v[0], v[1], 0));
}

// The plane corners are first read on the given datum and then moved to datum -1, the one used for
// the other corners here. Emptying the rectangle before adding them keeps its former extent out of
// the result.
void TRectCoord::Set_RectDouble_Proy(const TRectDouble& r, const TProyeccion& p, int datum)
{
    TPuntoCoord a, b;
    p.XY_a_Coord(vector2D(r.left, r.top), a, datum);
    p.XY_a_Coord(vector2D(r.right, r.bottom), b, datum);
    a.Cambia_Datum(datum, -1);
    b.Cambia_Datum(datum, -1);
    Vacia();
    Anyadir_Punto(a, 0, true);
    Anyadir_Punto(b, 0, true);
}

void TRectCoord::Interseccion_Proy(TRectCoord& r, const TRectCoord& a, const TRectCoord& b,
                                   const TProyeccion& p)
{
    // Built apart and assigned last, so r may be the same object as a or b. If either input is
    // invalid or they do not overlap, r ends up empty.
    TRectCoord resultado;
    if (a.Es_Valido() && b.Es_Valido()) {
        // On the plane, whichever corners the rectangles were given by.
        TRectDouble ra, rb;
        a.A_RectDouble_Proy(ra, p);
        b.A_RectDouble_Proy(rb, p);
        // The overlap runs from the larger lower limit to the smaller upper one: 0 to 10 with 6 to
        // 20 gives 6 to 10.
        const double izquierda = std::max(ra.left, rb.left), derecha = std::min(ra.right, rb.right);
        const double abajo = std::max(ra.bottom, rb.bottom), arriba = std::min(ra.top, rb.top);
        // Equality counts, so rectangles that only touch give a valid result of zero width or
        // height.
        if (izquierda <= derecha && abajo <= arriba) {
            TPuntoCoord c1, c2;
            p.Proy_a_Coord(vector3D(izquierda, abajo, 0), c1, -1);
            p.Proy_a_Coord(vector3D(derecha, arriba, 0), c2, -1);
            resultado.p1.Set_Coord(c1);
            resultado.p2.Set_Coord(c2);
            resultado.valido = 1;
        }
    }
    r = resultado;
}

// Builds the border as a closed ring and lets the polyline find the cut. When the segment crosses
// twice, the answer follows ring order; Corte_Segmento gives the crossing nearest a instead.
// Without a cut x is not written.
bool TRectCoord::Cruce_Segmento(const TPuntoCoord& a, const TPuntoCoord& b, TPuntoCoord& x,
                                const TProyeccion& p) const
{
    if (!Es_Valido()) return false;
    TPuntoCoord c1, c2;
    c1.Set_Proy(p1, -1);
    c2.Set_Proy(p2, -1);
    vector2D e1 = Plano(c1, p), e2 = Plano(c2, p);
    double x0 = std::min(e1.x, e2.x), x1 = std::max(e1.x, e2.x);
    double y0 = std::min(e1.y, e2.y), y1 = std::max(e1.y, e2.y);
    TPoliLinea2D anillo;
    // The order is bottom, right, top, left, and the repeated first corner supplies the left side.
    for (const vector2D& v :
         {vector2D(x0, y0), vector2D(x1, y0), vector2D(x1, y1), vector2D(x0, y1), vector2D(x0, y0)})
        anillo.Anyadir(v);
    vector2D corte(0, 0);
    if (!anillo.Corta_Segmento(TSegmento2D(Plano(a, p), Plano(b, p)), corte)) return false;
    p.XY_a_Coord(corte, x, -1);
    return true;
}
