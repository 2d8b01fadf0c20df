/*
 * Geometry helpers for integer points, integer and floating rectangles and four-corner shapes:
 * distances, overlap tests, growing, splitting, aspect fitting and conversions. They keep no
 * state; a rectangle is either changed through its reference or returned by value. The overlap and
 * point tests count the right and bottom edges as inside, unlike the exclusive edges used when
 * filling pixels.
 */
#include "drawing/Rect4_ig.h"

#include <algorithm>
#include <cmath>
#include <utility>

double TPointIG::Modulo() const
{
    return std::sqrt(double(x) * x + double(y) * y);
}

int64_t Distancia2(const TPointIG& a, const TPointIG& b)
{
    // Widened before subtracting: x values of 1500000000 and -1000000000 differ by 2500000000,
    // which does not fit in 32 bits.
    int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
    return dx * dx + dy * dy;
}

double Distancia2_D(const TPointIG& a, const TPointIG& b)
{
    return double(Distancia2(a, b));
}

double Distancia2(const vector2D& a, const vector2D& b)
{
    return (a - b).Modulo2();
}

TRect Crea_Rect(const TPointIG& c, int width, int height)
{
    // c is the top left corner, not the centre.
    return {c.x, c.y, c.x + width, c.y + height};
}

TRect Rect_de_Puntos(const TPointIG& a, const TPointIG& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void Copia_Rect(TRect& to, const TRect& from)
{
    to = from;
}

void Infla_Rect(TRect& r, int dx, int dy)
{
    r = {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

void Mueve_Rect(TRect& r, const TPointIG& d)
{
    Mueve_Rect(r, d.x, d.y);
}

void Mueve_Rect(TRect& r, int dx, int dy)
{
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void Normaliza_Rect(TRect& r)
{
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
}

bool Interseccion_Rect(const TRect& a, const TRect& b, TRect& out)
{
    // out is written even when the result is false. Rectangles that merely touch count as meeting:
    // 0 to 10 and 10 to 20 give true with zero width.
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return out.right >= out.left && out.bottom >= out.top;
}

bool Rects_Intersectan(const TRect& a, const TRect& b)
{
    // Both vertical edges of b are compared, so b may have left and right swapped; top and bottom
    // must be in order.
    if (b.left < a.left && b.right < a.left) return false;
    if (a.right < b.left && a.right < b.right) return false;
    return b.top <= a.bottom && a.top <= b.bottom;
}

bool Rect_Contiene_Rect(const TRect& a, const TRect& b)
{
    return a.left <= b.left && a.right >= b.right && a.top <= b.top && a.bottom >= b.bottom;
}

bool Punto_en_Rect(const TRect& r, const TPointIG& p)
{
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

void Anyade_Punto_Rect(TRect& r, const TPointIG& p)
{
    r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
}

double Aspecto_Rect(const TRect& r)
{
    // A zero width counts as extremely tall instead of dividing by zero.
    return r.Width() == 0 ? 10000 : double(r.Height()) / r.Width();
}

void Ajusta_Aspecto_Rect(TRect& r, const TRect& model)
{
    double a = Aspecto_Rect(model), b = Aspecto_Rect(r);
    // The rectangle grows about its centre and does not shrink: 100 x 100 against a 200 x 100
    // model has a = 0.5, so c = (200 - 100) / 2 = 50 goes on each side. The model needs a height
    // other than zero, as a is a divisor here.
    if (a < b && r.Height() > 0) {
        double c = (r.Height() / a - r.Width()) * 0.5;
        r.left = int32_t(r.left - c);
        r.right = int32_t(r.right + c);
    } else if (a > b) {
        double c = (a * r.Width() - r.Height()) * 0.5;
        r.top = int32_t(r.top - c);
        r.bottom = int32_t(r.bottom + c);
    }
}

void Divide_Rect(const TRect& r, TRect& left_part, TRect& right_part, double fraction)
{
    left_part = right_part = r;
    int cut = r.left + int32_t(r.Width() * fraction);
    left_part.right = right_part.left = cut;
}

TRect Rect_Cuadrado_Centrado(const TRect& r)
{
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // Halving drops the odd pixel: 11 x 20 gives h = 5 and a side of 10.
    int h = std::min(r.Width(), r.Height()) / 2;
    return {cx - h, cy - h, cx + h, cy + h};
}

void Invierte_Rect(TRect& r, int h)
{
    // The edges trade places so that top stays above bottom: with h = 100, 10 to 30 becomes 70 to
    // 90.
    int top = h - r.bottom;
    r.bottom = h - r.top;
    r.top = top;
}

TRect Rect_De_RectDouble(const TRectDouble& r)
{
    // top and bottom are exchanged, for a source whose y grows upwards;
    // Rect_De_RectDouble_Redondeado keeps them as they are.
    return {int32_t(r.left + 0.5), int32_t(r.bottom + 0.5), int32_t(r.right + 0.5), int32_t(r.top + 0.5)};
}

TRect Rect_De_RectDouble_Redondeado(const TRectDouble& r)
{
    return {int32_t(Redondea(r.left)), int32_t(Redondea(r.top)), int32_t(Redondea(r.right)),
            int32_t(Redondea(r.bottom))};
}

TPointIG Rect_Centro(const TRect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Transformacion_Lineal(double s0, double s1, double d0, double d1, double& a, double& b)
{
    // A range of almost no length, on either side, yields a = b = 0 in place of a division by
    // nearly zero. Otherwise 0 to 10 onto 100 to 300 gives a = 20 and b = 100.
    if (std::fabs((s0 - s1) * (d0 - d1)) < 0.00001) {
        a = b = 0;
        return;
    }
    a = (d0 - d1) / (s0 - s1);
    b = d0 - s0 * a;
}

void Anyade_Punto_Rect_Dispositivo(TRectDouble& r, const vector2D& p)
{
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
}

Rect4 Rect4_De_TRect(const TRect& r)
{
    Rect4 q;
    q.p[0] = vector2D(r.left, r.top);
    q.p[1] = vector2D(r.right, r.top);
    q.p[2] = vector2D(r.right, r.bottom);
    q.p[3] = vector2D(r.left, r.bottom);
    return q;
}

TRectDouble Rect4_Caja(const Rect4& q)
{
    // Starts at a real corner, since starting from zeros would pull the origin into the box.
    TRectDouble r(q.p[0].x, q.p[0].x, q.p[0].y, q.p[0].y);
    for (const vector2D& p : q.p) Anyade_Punto_Rect_Dispositivo(r, p);
    return r;
}

TRect Rect4_Caja_Entera(const Rect4& q)
{
    TRectDouble r = Rect4_Caja(q);
    return {int32_t(Redondea(r.left)), int32_t(Redondea(r.top)), int32_t(Redondea(r.right)),
            int32_t(Redondea(r.bottom))};
}
