/*
 * Builds boxes from corners, merges and overlaps them, and finds where a segment crosses a box's
 * outline. The tests rely on left <= right and bottom <= top, which the corner constructor ensures
 * and Normaliza restores. Corta_Segmento discards sides far from the segment and leaves the exact
 * crossing to TSegmento2D::Interseccion.
 */
#include "base/Rect_double.h"

#include "base/Matrix3.h"
#include "base/Segmentos.h"

#include <algorithm>
#include <cmath>
#include <utility>

TRectDouble::TRectDouble(const vector2D& a, const vector2D& b)
    : left(std::min(a.x, b.x)), right(std::max(a.x, b.x)), top(std::max(a.y, b.y)), bottom(std::min(a.y, b.y))
{
}

// Two opposite corners are enough; r itself may even be reversed, since Anyadir_Punto checks both
// directions, but this box must already be valid.
void TRectDouble::Anyade_Rect(const TRectDouble& r)
{
    Anyadir_Punto(r.left, r.top);
    Anyadir_Punto(r.right, r.bottom);
}

void TRectDouble::Normaliza()
{
    if (left > right) std::swap(left, right);
    if (bottom > top) std::swap(top, bottom);
}

bool TRectDouble::Contiene(const vector2D& p) const
{
    return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top;
}

bool TRectDouble::Interseccion(const TRectDouble& a, const TRectDouble& b, TRectDouble& out)
{
    // Boxes that merely touch overlap with zero width or height: x ranges 0..5 and 5..9 give left
    // = right = 5. Without an overlap out stays untouched.
    TRectDouble r(std::max(a.left, b.left), std::min(a.right, b.right), std::min(a.top, b.top),
                  std::max(a.bottom, b.bottom));
    if (r.left > r.right || r.bottom > r.top) return false;
    out = r;
    return true;
}

bool TRectDouble::Intersecta(const TRectDouble& a, const TRectDouble& b)
{
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

int TRectDouble::Corta_Segmento(const TRectDouble& r, const vector2D& a, const vector2D& b, vector2D& out1,
                                vector2D& out2)
{
    const vector2D tl(r.left, r.top), tr(r.right, r.top), br(r.right, r.bottom), bl(r.left, r.bottom);
    const TSegmento2D lados[4] = {{tl, tr}, {bl, br}, {tl, bl}, {tr, br}};
    const TSegmento2D s(a, b);
    // A side farther than this from the segment's box has no proper crossing with
    // it: the crossing's rounding and the crossing test's tolerances are far smaller.
    const TRectDouble caja(a, b);
    const double escala =
        std::max({std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y), std::abs(r.left),
                  std::abs(r.right), std::abs(r.top), std::abs(r.bottom)});
    const double margen = 1e-2 + 1e-9 * escala;
    int n = 0;
    for (const TSegmento2D& lado : lados) {
        const TRectDouble caja_lado(lado.origen, lado.Final());
        if (caja.right < caja_lado.left - margen || caja_lado.right + margen < caja.left ||
            caja.top < caja_lado.bottom - margen || caja_lado.top + margen < caja.bottom)
            continue;
        vector2D x(0, 0);
        // Touching at an end (3) does not count. The order of the results follows lados, not the
        // segment: in a box 0..10 by 0..10, (15,5) to (-5,5) gives out1 (0,5) and out2 (10,5).
        if (TSegmento2D::Interseccion(s, lado, x, -1.0) != 1) continue;
        (n == 0 ? out1 : out2) = x;
        n++;
    }
    return n;
}
