/*
 * Paints lines, discs and filled rectangles into a 5-6-5 buffer that the caller owns. Pon_Destino
 * has to come first, since it sets the size, the row length and the clip the rest relies on; the
 * colour, width and style setters then leave precomputed values for the drawing methods to read. A
 * line is clipped, then walked along its longer axis: a thin one plots pixels, a thick one lays a
 * span across at each step. Pon_Estilo_Pluma derives its numbers from the current width, so after
 * a change of width the style must be set again.
 */
#include "drawing/Rasterizer_ulx16.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// C++ division truncates towards zero, so an inexact negative quotient is lowered by one: -7 / 2
// gives -3 and comes back as -4. b must not be zero.
int64_t Divide_Suelo(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t Divide_Techo(int64_t a, int64_t b)
{
    return -Divide_Suelo(-a, b);
}

int32_t Limita(int64_t v, int64_t lo, int64_t hi)
{
    return int32_t(std::clamp(v, lo, hi));
}

// Quarters to whole pixels, rounded.
int32_t Cuartos(int64_t x)
{
    return int32_t((x >> 2) + ((x >> 1) & 1));
}

} // namespace

TRasterizerULX16::TRasterizerULX16()
{
    // Row increments of discs of radius 0 ... 15, from the top row down to the centre.
    for (int j = 0; j < 16; j++) {
        // The table stores how much the half width grows from row to row, which Disco adds up
        // again. For j = 2, a is 6 and the half widths 1, 2, 2 become 1, 1, 0; entries past the
        // centre row are 0.
        const int a = int((j + 0.5) * (j + 0.5));
        int previo = 0;
        for (int i = 0; i < 16; i++) {
            const int c = i <= j ? Raiz_Entera(a - (j - i) * (j - i)) : previo;
            tabla_discos_[j * 16 + i] = uint8_t(c - previo);
            previo = c;
        }
    }
}

void TRasterizerULX16::Pon_Destino(int32_t w, int32_t h, int32_t codigo_formato, uint16_t* pixels)
{
    ancho = w;
    alto = h;
    longitud_fila = w + (w & 1);
    formato = codigo_formato;
    pixeles = pixels;
    Quita_Clip();
}

void TRasterizerULX16::Quita_Clip()
{
    clip = TRect(0, 0, ancho, alto);
}

void TRasterizerULX16::Pon_Color_Pluma(TColorIG c)
{
    if (c == color_pluma_ig) return;
    color_pluma_ig = c;
    color_pluma = c.A_565();
    color_vertice = 0;
}

void TRasterizerULX16::Pon_Color_Vertice(TColorIG c)
{
    color_pluma_previo = color_pluma;
    color_pluma_ig = c;
    color_pluma = c.A_565();
    color_vertice = 1;
}

void TRasterizerULX16::Pon_Color_Brocha(TColorIG c)
{
    if (c == color_brocha_ig) return;
    color_brocha_ig = c;
    color_brocha = c.A_565();
}

void TRasterizerULX16::Pon_Ancho_Pluma(int32_t w)
{
    if (w == ancho_pluma) return;
    ancho_pluma = w;
    // The centre line and the two sides add up to the width: 4 gives 2 + 1 + 1, 5 gives 2 + 1 + 2.
    // ancho_borde is left as it was until Pon_Estilo_Pluma runs.
    medio_antes = w / 2;
    medio_despues = (w - 1) / 2;
    medio_span = w / 2;
}

int32_t TRasterizerULX16::Ancho_Borde(int32_t w, int32_t s)
{
    if (s == Interior_Fino || s == Bordes_Finos) return w > 2 ? 3 * w / 7 : 1;
    return w > 15 ? w / 8 : 1;
}

void TRasterizerULX16::Pon_Estilo_Pluma(int32_t s)
{
    estilo = s;
    // The half widths start again from the width, so that a style that narrowed
    // them does not outlive itself.
    const int32_t w = ancho_pluma;
    medio_antes = w / 2;
    medio_despues = (w - 1) / 2;
    medio_span = w / 2;
    ancho_borde = Ancho_Borde(w, s);
    if (s == 0 || s == 1) {
        ancho_borde = 0;
    } else if (s == Bordes || s == Bordes_Finos) {
        medio_span = medio_antes = medio_despues = w >> 1;
    } else if (s == Interior || s == Interior_Fino) {
        // medio_span keeps the full half width because Linea_Gruesa takes ancho_borde off after
        // widening for the slope. The other two halves serve axis-parallel lines and joins, so
        // they are narrowed here: width 16 in style Interior gives 8 - 2 = 6.
        medio_span = w >> 1;
        medio_antes = medio_despues = (w >> 1) - ancho_borde;
    }
}

// Clamps to the buffer, not to clip. Both ends are inclusive; a span wholly to one side ends up
// with x1 > x2 and is dropped.
void TRasterizerULX16::Span_H(int32_t x1, int32_t x2, int32_t fila, uint16_t c)
{
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, ancho - 1);
    if (x1 > x2 || fila < 0 || fila >= alto) return;
    std::fill_n(pixeles + int64_t(fila) * longitud_fila + x1, x2 - x1 + 1, c);
}

void TRasterizerULX16::Span_V(int32_t columna, int32_t y1, int32_t y2, uint16_t c)
{
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, alto - 1);
    if (columna < 0 || columna >= ancho) return;
    for (int32_t y = y1; y <= y2; y++) pixeles[int64_t(y) * longitud_fila + columna] = c;
}

void TRasterizerULX16::Rellena_Rect(const TRect& r)
{
    const int32_t l = std::clamp(r.left, clip.left, clip.right), t = std::clamp(r.top, clip.top, clip.bottom);
    const int32_t d = std::clamp(r.right, clip.left, clip.right),
                  b = std::clamp(r.bottom, clip.top, clip.bottom);
    // Span_H puts its ends in order, so an empty range has to be stopped here: l = d = 5 would
    // arrive as 5 and 4 and paint both columns.
    for (int32_t y = t; y < b; y++)
        if (l < d) Span_H(l, d - 1, y, color_brocha);
}

void TRasterizerULX16::Borra(TColorIG c)
{
    if (!pixeles) return;
    const uint16_t v = c.A_565();
    const int64_t n = int64_t(longitud_fila) * alto;
    if ((v & 0xFF) == (v >> 8))
        std::fill_n(reinterpret_cast<uint8_t*>(pixeles), 2 * n, uint8_t(v));
    else
        std::fill_n(pixeles, n, v);
}

// Newton's iteration for the floor of the square root. It starts at or above the root and stops
// when a step no longer lowers it: for 10 it goes 6, 3 and ends. Zero has to leave early, because
// the iteration would come to divide by zero.
int32_t TRasterizerULX16::Raiz_Entera(int64_t a)
{
    if (a <= 0) return 0;
    int64_t r = a / 2 + 1;
    int64_t b = (a / r + r) / 2;
    while (b < r) {
        r = b;
        b = (b + a / b) / 2;
    }
    return int32_t(r);
}

// The root of 4a is twice the root of a, so its lowest bit says whether to round up: 7 gives 5,
// then 1 + 2 = 3; 6 gives 4, then 2.
int32_t TRasterizerULX16::Raiz_Redondeada(int64_t a)
{
    const int32_t r = Raiz_Entera(4 * a);
    return r % 2 + r / 2;
}

// Works in quarter pixels to keep the rounding fine. With w = 8 and a slope of 3 / 4, vv is 24 and
// hh the root of 1024 + 576, which is 40, so h = 10 and v = 6.
void TRasterizerULX16::Extension_Span(int32_t w, int32_t menor, int32_t mayor, int32_t& h, int32_t& v)
{
    const int64_t vv = mayor ? 4 * int64_t(menor) * w / mayor : 0;
    const int64_t hh = Raiz_Redondeada(16 * int64_t(w) * w + vv * vv);
    h = Cuartos(hh);
    v = Cuartos(vv);
}

int TRasterizerULX16::Recorta_Segmento(TPointIG& a, TPointIG& b, int32_t inflado, int32_t* w1,
                                       int32_t* w2) const
{
    TRect r = clip;
    // Widened by the pen width, so that a thick line whose centre runs just outside the clip still
    // gets its visible part.
    if (inflado > 0) Infla_Rect(r, inflado, inflado);
    auto dentro = [&r](const TPointIG& p) {
        return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
    };
    const bool ia = dentro(a), ib = dentro(b);
    if (ia && ib) return 7;
    if (!ia && !ib &&
        ((a.x < r.left && b.x < r.left) || (a.y < r.top && b.y < r.top) ||
         (a.x >= r.right && b.x >= r.right) || (a.y >= r.bottom && b.y >= r.bottom)))
        return 0;
    // The original ends are kept because a may already have been moved when b is placed on the
    // same line.
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    const bool anchos = w1 && w2 && *w1 >= 1 && a.y != b.y;
    const double wa = anchos ? *w1 : 0, wb = anchos ? *w2 : 0;
    auto mueve = [&](TPointIG& p, int32_t* w) {
        double x = p.x, y = p.y;
        if (ax == bx) {
            y = std::clamp(y, double(r.top), double(r.bottom - 1));
        } else {
            if (x < r.left || x >= r.right) {
                x = x < r.left ? r.left : r.right - 1;
                y = ay + (x - ax) * (by - ay) / (bx - ax);
            }
            if ((y < r.top || y >= r.bottom) && ay != by) {
                y = y < r.top ? r.top : r.bottom - 1;
                x = ax + (y - ay) * (bx - ax) / (by - ay);
            }
        }
        p = TPointIG(Limita(int64_t(x), r.left - 1, r.right), Limita(int64_t(y), r.top - 1, r.bottom));
        // The width is interpolated along y, which is why anchos asks for different y values:
        // widths 4 and 10 at y = 0 and 100 give 7 at y = 50.
        if (anchos) *w = int32_t(wa + (wb - wa) * (y - ay) / (by - ay));
    };
    if (!ia) mueve(a, w1);
    if (!ib) mueve(b, w2);
    // Both ends can be moved and still miss when the segment passes by a corner: with a 10 x 10
    // clip at the origin, (-4, 8) to (4, 16) is held at x = -1.
    if (!ia && !ib && !(dentro(a) && dentro(b))) return 0;
    return 4 + (ia ? 1 : 0) + (ib ? 2 : 0);
}

void TRasterizerULX16::Linea(const TPointIG& a, const TPointIG& b)
{
    if (!pixeles) return;
    if (ancho_pluma > 1)
        Linea_Gruesa(a, b);
    else
        Linea_Fina(a, b);
}

void TRasterizerULX16::Linea_Fina(TPointIG a, TPointIG b)
{
    if (!Recorta_Segmento(a, b, 0)) return;
    const uint16_t c = color_pluma;
    auto pon = [this, c](int32_t x, int32_t y) {
        // paso is truncated, so the minor coordinate can step early and run past the end: 1000
        // across and 1001 down gives paso 256 and 1001 steps. This test keeps such a pixel out of
        // neighbouring memory.
        if (x >= 0 && x < ancho && y >= 0 && y < alto) pixeles[int64_t(y) * longitud_fila + x] = c;
    };
    if (a.y == b.y) return Span_H(a.x, b.x, a.y, c);
    if (a.x == b.x) return Span_V(a.x, a.y, b.y, c);
    const int32_t dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    // 8.8 fixed-point walk along the major axis; the minor one steps when the
    // accumulator runs out.
    if (dy > dx) {
        if (a.y > b.y) std::swap(a, b);
        const int32_t paso = 256 * dy / dx, sx = b.x > a.x ? 1 : -1;
        int32_t acumulado = paso, x = a.x;
        for (int32_t y = a.y; y <= b.y; y++) {
            if (acumulado <= 0) {
                x += sx;
                acumulado += paso;
            }
            pon(x, y);
            acumulado -= 256;
        }
    } else {
        if (a.x > b.x) std::swap(a, b);
        const int32_t paso = 256 * dx / dy, sy = b.y > a.y ? 1 : -1;
        int32_t acumulado = paso, y = a.y;
        for (int32_t x = a.x; x < b.x; x++) {
            if (acumulado <= 0) {
                y += sy;
                acumulado += paso;
            }
            pon(x, y);
            acumulado -= 256;
        }
    }
}

// filas tells whether mayor is a row or a column. The edge styles paint two strips of ancho_borde
// pixels: 0 to 10 with a border of 2 paints 0 to 1 and 9 to 10. In a narrow band, min and max hold
// the strips inside it.
void TRasterizerULX16::Span_Banda(bool filas, int32_t mayor, int32_t lo, int32_t hi)
{
    auto span = [&](int32_t d, int32_t h) {
        if (filas)
            Span_H(d, h, mayor, color_pluma);
        else
            Span_V(mayor, d, h, color_pluma);
    };
    if (estilo == Bordes || estilo == Bordes_Finos) {
        span(lo, std::min(hi, lo + ancho_borde - 1));
        span(std::max(lo, hi - ancho_borde + 1), hi);
    } else {
        span(lo, hi);
    }
}

void TRasterizerULX16::Linea_Gruesa(TPointIG a, TPointIG b)
{
    const int r = Recorta_Segmento(a, b, ancho_pluma);
    if (!r || a == b) return;
    const uint16_t c = color_pluma;
    if (a.y == b.y) {
        for (int32_t y = std::max(0, a.y - medio_antes); y <= std::min(alto - 1, a.y + medio_despues); y++)
            Span_H(a.x, b.x, y, c);
        return;
    }
    if (a.x == b.x) {
        for (int32_t y = std::max(0, std::min(a.y, b.y)); y <= std::min(alto - 1, std::max(a.y, b.y)); y++)
            Span_H(a.x - medio_antes, a.x + medio_despues, y, c);
        return;
    }
    // In (major, minor) coordinates: one span per step of the major axis.
    const bool filas = std::abs(b.x - a.x) < std::abs(b.y - a.y);
    auto mayor = [filas](const TPointIG& p) { return filas ? p.y : p.x; };
    auto menor = [filas](const TPointIG& p) { return filas ? p.x : p.y; };
    // The result bits refer to a and b as passed in, so the flags must be swapped together with
    // the ends.
    bool movido_a = !(r & 1), movido_b = !(r & 2);
    if (mayor(a) > mayor(b)) {
        std::swap(a, b);
        std::swap(movido_a, movido_b);
    }
    const int64_t M1 = mayor(a), m1 = menor(a), M2 = mayor(b), m2 = menor(b);
    const int64_t dM = M2 - M1, dm = m2 - m1;
    int32_t h = 0, v = 0;
    Extension_Span(medio_span, int32_t(std::abs(dm)), int32_t(dM), h, v);
    if (estilo == Interior || estilo == Interior_Fino) h -= ancho_borde;
    if (h < 0) return;
    const int64_t limite = filas ? alto : ancho;
    // Square ends where clipping left the end: the band stops at the line through the
    // end point perpendicular to the segment.
    const int64_t desde = std::max<int64_t>(0, M1 - (movido_a ? 0 : v + 1));
    // The corners of a square end reach v steps past it along the major axis, and one more step
    // covers the rounding. An end moved by clipping gets no extension.
    const int64_t hasta = std::min<int64_t>(limite - 1, M2 + (movido_b ? 0 : v + 1));
    for (int64_t M = desde; M <= hasta; M++) {
        const int64_t centro = m1 + (M - M1) * dm / dM;
        int64_t lo = centro - h, hi = centro + h;
        // The side of the end's square line that holds the band: (m - m0) dm >= k at
        // the start, <= k at the end.
        auto extremo = [&](int64_t M0, int64_t m0, bool inicio) {
            // With dM = 4 and dm = 3, one step before the start gives k = 4, and lo rises to m0 +
            // 2. A negative dm turns the inequality round when dividing, so the other limit is the
            // one to move.
            const int64_t k = -(M - M0) * dM;
            if ((dm > 0) == inicio)
                lo = std::max(lo, m0 + Divide_Techo(k, dm));
            else
                hi = std::min(hi, m0 + Divide_Suelo(k, dm));
        };
        if (!movido_a) extremo(M1, m1, true);
        if (!movido_b) extremo(M2, m2, false);
        if (lo > hi) continue;
        const int64_t tope = (filas ? ancho : alto) + 1;
        Span_Banda(filas, int32_t(M), Limita(lo, -1, tope), Limita(hi, -1, tope));
    }
}

void TRasterizerULX16::Linea_Ancho_Variable(const TPointIG& desde, int32_t w1, const TPointIG& hasta,
                                            int32_t w2)
{
    if (!pixeles) return;
    TPointIG a = desde, b = hasta;
    // The constant-width fallback leaves the pen at the smaller width after the call. The style is
    // applied again because Pon_Ancho_Pluma resets the halves without touching ancho_borde.
    auto recta = [&] {
        Pon_Ancho_Pluma(std::min(w1, w2));
        Pon_Estilo_Pluma(estilo);
        Linea(a, b);
    };
    auto ensancha = [&] { return std::abs(b.y - a.y) > 5 && std::abs(w1 - w2) > 1 && std::max(w1, w2) > 2; };
    if (!ensancha()) return recta();
    if (!Recorta_Segmento(a, b, std::max(w1, w2), &w1, &w2)) return;
    // Clipping may have changed the ends and the widths, so the test is repeated. Passing it also
    // means dM is above 5 and can be divided by.
    if (!ensancha()) return recta();
    const bool filas = std::abs(b.x - a.x) < std::abs(b.y - a.y);
    auto mayor = [filas](const TPointIG& p) { return filas ? p.y : p.x; };
    auto menor = [filas](const TPointIG& p) { return filas ? p.x : p.y; };
    if (mayor(a) > mayor(b)) {
        std::swap(a, b);
        std::swap(w1, w2);
    }
    const int64_t M1 = mayor(a), m1 = menor(a), M2 = mayor(b);
    const int64_t dM = M2 - M1, dm = menor(b) - m1;
    // Each end's width across the major axis, halved, narrowed for the inside styles.
    auto medio = [&](int64_t w) {
        const int64_t e = Raiz_Redondeada(w * w + (w * std::abs(dm) / dM) * (w * std::abs(dm) / dM)) / 2;
        return estilo == Interior || estilo == Interior_Fino ? e - ancho_borde : e;
    };
    const int64_t e1 = medio(w1), e2 = medio(w2);
    const int64_t limite = filas ? alto : ancho, tope = (filas ? ancho : alto) + 1;
    for (int64_t M = std::max<int64_t>(0, M1); M <= std::min(M2, limite - 1); M++) {
        const int64_t centro = m1 + (M - M1) * dm / dM, e = e1 + (e2 - e1) * (M - M1) / dM;
        if (e < 0) continue;
        if (filas)
            Span_H(Limita(centro - e, -1, tope), Limita(centro + e, -1, tope), int32_t(M), color_pluma);
        else
            Span_V(int32_t(M), Limita(centro - e, -1, tope), Limita(centro + e, -1, tope), color_pluma);
    }
}

void TRasterizerULX16::Disco(const TPointIG& centro, int32_t n)
{
    if (!pixeles || n < 0) return;
    const int64_t cx = centro.x, cy = centro.y;
    if (cx + n < 0 || cy + n < 0 || cx - n >= ancho || cy - n >= alto) return;
    // Large discs repeat the rows of a smaller one.
    int32_t r = n, repeticion = 1;
    // The table ends at radius 15. A radius of 40 is halved to 10 with repeticion 4, so four rows
    // share one entry and its half width is multiplied by 4.
    while (r >= 16) {
        r >>= 1;
        repeticion <<= 1;
    }
    int32_t medio[16];
    int32_t suma = 0;
    for (int i = 0; i <= r; i++) medio[i] = suma += tabla_discos_[r * 16 + i];
    auto fila = [&](int64_t y, int64_t k) {
        const int64_t m = int64_t(medio[std::min<int64_t>(k / repeticion, r)]) * repeticion;
        Span_H(Limita(cx - m, -1, ancho), Limita(cx + m, -1, ancho), int32_t(y), color_pluma);
    };
    // From the top of the disc down to the centre row, and from the bottom up to the
    // row below it.
    for (int64_t y = std::max<int64_t>(0, cy - n); y <= std::min<int64_t>(alto - 1, cy); y++)
        fila(y, y - (cy - n));
    for (int64_t y = std::max<int64_t>(0, cy + 1); y <= std::min<int64_t>(alto - 1, cy + n); y++)
        fila(y, cy + n - y);
}

void TRasterizerULX16::Disco_Union(const TPointIG& p)
{
    // medio_antes already reflects the style, so an inside pen gets a smaller join. A plain pen of
    // width 1 asks for radius -1, which Disco ignores, and width 2 paints a single pixel.
    Disco(p, medio_antes - 1);
}
