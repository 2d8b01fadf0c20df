// The drawing context's own line styles, polylines, far lines, arrows and
// dimension lines.

#include "base/Segmentos.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc.h"
#include "drawing/Rasterizer_ulx16.h"
#include "platform/gdi/Gdi_contexto.h"

#include <algorithm>
#include <cmath>

namespace {
TColorIG Color_Cache(int32_t c)
{
    // A negative cached value stands for no colour and gives the default TColorIG.
    return c < 0 ? TColorIG() : TColorIG(uint32_t(c));
}
} // namespace

void IDC::Pinta_Polilinea(const TPointIG* points, int count, const TColorIG* colors, int width)
{
    if (count < 2) return;
    // The style is read once and written back at the end, so the SetPen calls in between cannot
    // leave another style behind. The two cached colours are read before the first SetPen for the
    // same reason.
    const int s = estilo_propio_;
    if (s < Linea_Doble) return Polilinea_Plana(points, count, colors, width);
    const int w = width;
    const TColorIG cp = Color_Cache(cache_color_pluma_), cb = Color_Cache(color_brocha_);
    // Ties are w/4 wide; the alternate dashes the largest integer below 2w/3.
    const int tie = s == Linea_Doble_Alterna ? (2 * w + 2) / 3 - 1 : w / 4;
    if (s == Linea_Interior) {
        // Wide pens lose 4 pixels and narrow ones half: w = 12 gives 8, w = 6 gives 3.
        SetPen(cb, std::max(w / 2, w - 4), Linea_Solida);
        Polyline(points, count);
    } else if (s == Linea_Rail || s == Linea_Muro) {
        SetPen(cp, w / 3, Linea_Solida);
        Polyline(points, count);
        Pinta_Traviesas(s, points, count, w, cp, tie);
    } else if ((s == Linea_Doble || s == Linea_Doble_Gruesa || s == Linea_Doble_Alterna ||
                s == Linea_Doble_Rail) &&
               w > 2) {
        // The line is drawn with the pen already selected, then a narrower one in the brush colour
        // covers its middle and leaves two edges. For w = 10 the inner width is 7 for Linea_Doble,
        // 2 for Linea_Doble_Gruesa and 5 for the other two. Ties come last so that the inner line
        // does not cover them.
        Polyline(points, count);
        int inner = s == Linea_Doble ? std::max(w / 2, w - 3) : s == Linea_Doble_Gruesa ? w / 4 : w / 2;
        SetPen(cb, inner, Linea_Solida);
        Polyline(points, count);
        if (s == Linea_Doble_Alterna || s == Linea_Doble_Rail) Pinta_Traviesas(s, points, count, w, cp, tie);
    } else {
        Polilinea_Plana(points, count, colors, width);
    }
    estilo_propio_ = s;
}

void IDC::Polilinea_Plana(const TPointIG* points, int count, const TColorIG* colors, int width)
{
    // Without a rasterizer Polyline ignores the colours, so the loop below selects a pen for each
    // segment, in the colour of its end vertex. There points[0] is read unchecked, and
    // Pinta_Polilinea has already turned away counts below 2.
    if (!colors || rasterizador_) return Polyline(points, count, colors);
    MoveTo(points[0]);
    for (int i = 1; i < count; i++) {
        SetPen(colors[i], width, Linea_Solida);
        LineTo(points[i]);
    }
}

void IDC::Pinta_Traviesas(int style, const TPointIG* points, int count, int width, TColorIG color,
                          int tie_width)
{
    const double spacing = std::max(20, width);
    for (int i = 1; i < count; i++) {
        vector2D v = vector2D(points[i]) - vector2D(points[i - 1]);
        // Segments that are short on both axes get no marks. The others are longer than the
        // spacing, so n is at least 1 and the division by n is sound.
        if (std::fabs(v.x) <= spacing && std::fabs(v.y) <= spacing) continue;
        double len = v.Modulo();
        int n = int(len / spacing);
        vector2D step = v / n;
        // The perpendicular is as long as the line is wide. For v = (100, 0) and width 6 the
        // spacing is 20, n is 5 and perp is (0, -6); marks fall at 0, 20, 40, 60 and 80, and the
        // end point is left to the next segment.
        vector2D perp = vector2D(v.y, -v.x) * (width / len);
        SetPen(color, tie_width, Linea_Solida);
        vector2D c = points[i - 1], q = c;
        bool alterna = false;
        for (int k = 0; k < n; k++) {
            if (style == Linea_Doble_Alterna) {
                // The alternate style draws along the line, not across it: with marks every 20
                // pixels, the dashes run from 0 to 20 and from 40 to 60, with gaps between them.
                if (alterna) Linea(TPointIG(q), TPointIG(c));
            } else {
                // Linea_Muro ties start on the line and go to one side only; the others cross it
                // and are twice the width long.
                Linea(TPointIG(style == Linea_Muro ? c : c + perp), TPointIG(c - perp));
            }
            q = c;
            c = c + step;
            alterna = !alterna;
        }
    }
}

void IDC::Polyline(const TPointIG* points, int count, const TColorIG* colors)
{
    if (count <= 0) return;
    if (!rasterizador_) {
        // The points are handed over as a plain run of integers, so TPointIG must stay a pair of
        // int32_t with nothing added.
        if (Retorna_HDC()) hdc_->Polilinea(reinterpret_cast<const int32_t*>(points), count);
        return;
    }
    // Segment by segment, each in its end vertex's colour, wide pens joined by discs.
    TRasterizerULX16& r = *rasterizador_;
    const bool discos = r.ancho_pluma > 6;
    if (colors) r.Pon_Color_Pluma(colors[0]);
    for (int i = 1; i < count; i++) {
        if (colors) r.Pon_Color_Vertice(colors[i]);
        r.Linea(points[i - 1], points[i]);
        // Each disc goes on the segment's start once the segment is drawn, so it covers the joint
        // with the one before; the last end gets its own after the loop.
        if (discos) r.Disco_Union(points[i - 1]);
    }
    if (discos && count > 1) r.Disco_Union(points[count - 1]);
    if (colors) r.Pon_Color_Pluma(colors[count - 1]);
}

void IDC::Pinta_Polilineas(const TPointIG* points, const int* counts, int polylines, int width)
{
    for (int k = 0; k < polylines; k++) {
        Pinta_Polilinea(points, counts[k], nullptr, width);
        // A negative count must not move the pointer back. Counts of 0 and 1 draw nothing but
        // still skip their points.
        points += std::max(0, counts[k]);
    }
}

void IDC::LineToD(const vector2D& t)
{
    const vector2D a = punto_d_;
    // The current point moves even if nothing is drawn, so the next segment starts at the true end
    // and not at a clipped one.
    punto_d_ = t;
    if (std::fabs(a.x) <= 32000 && std::fabs(a.y) <= 32000 && std::fabs(t.x) <= 32000 &&
        std::fabs(t.y) <= 32000)
        return Linea(TPointIG(a), TPointIG(t));
    // Far ends: only the part inside the surface is drawn.
    int32_t w = 0, h = 0;
    GetSize(w, h);
    const double W = std::max(w, 1), H = std::max(h, 1);
    const vector2D c[4] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    const TSegmento2D s(a, t);
    vector2D x[2] = {{0, 0}, {0, 0}};
    int n = 0;
    // The sides are tried in the order top, right, bottom, left, stopping at two crossings.
    for (int i = 0; i < 4 && n < 2; i++) {
        vector2D p(0, 0);
        if (TSegmento2D::Interseccion(s, TSegmento2D(c[i], c[(i + 1) % 4]), p, -1.0) == 1) x[n++] = p;
    }
    auto dentro = [W, H](const vector2D& p) { return p.x >= 0 && p.x < W && p.y >= 0 && p.y < H; };
    // Two crossings give the part between them; one gives the part from the inner end to the
    // border; other cases draw nothing. On an 800 by 600 surface, a line from (-40000, 300) to
    // (400, 300) crosses only the left side and is drawn from (0, 300) to (400, 300).
    if (n == 2)
        Linea(TPointIG(x[0]), TPointIG(x[1]));
    else if (n == 1 && dentro(t) && !dentro(a))
        Linea(TPointIG(x[0]), TPointIG(t));
    else if (n == 1 && dentro(a) && !dentro(t))
        Linea(TPointIG(a), TPointIG(x[0]));
}

void IDC::Polilinea_Recortada(const TPointIG* points, int count)
{
    if (count <= 0) return;
    MoveToD(points[0]);
    for (int i = 1; i < count; i++) LineToD(points[i]);
}

void IDC::Pinta_Flecha(const TPointIG& from, const TPointIG& to, int head, int, bool filled, bool centred,
                       int tail, double half_angle)
{
    if (!centred) Linea(from, to);
    vector2D d = vector2D(to) - vector2D(from);
    double len = d.Modulo();
    // Without a length there is no direction, and the division below would be by zero.
    if (len == 0) return;
    double a = std::atan2(d.y, d.x);
    TPointIG tip = to;
    if (centred) {
        // With length 100 and head 20, off is 40: the tip lies 60 along the line and the head
        // covers 40 to 60, around the middle. A tail of 10 then draws a shaft of min(30, 40) = 30
        // back from the tip.
        double off = (len - head) * 0.5;
        vector2D u = d / len;
        tip = TPointIG(vector2D(to) - u * off);
        if (tail > 0) Linea(tip, TPointIG(vector2D(tip) - u * std::min(double(head + tail), off)));
    }
    // The two wings lie head pixels from the tip, turned half_angle to either side of the backward
    // direction. For an arrow pointing right with head 20 and half_angle 0.25 they are about 19.4
    // behind the tip and 4.9 to each side.
    TPointIG w1(vector2D(tip) + vector2D(-std::cos(a + half_angle), -std::sin(a + half_angle)) * head);
    TPointIG w2(vector2D(tip) + vector2D(-std::cos(a - half_angle), -std::sin(a - half_angle)) * head);
    if (filled) {
        const TPointIG tri[3] = {tip, w1, w2};
        Polygon(tri, 3);
    } else {
        Linea(tip, w1);
        Linea(tip, w2);
    }
}

void IDC::Pinta_Flecha_Doble(const TPointIG& from, const TPointIG& to, int head, int spare, bool filled)
{
    // Neither arrow is centred, so the tail of -1 is not read.
    Pinta_Flecha(from, to, head, spare, filled, false, -1, 0.25);
    Pinta_Flecha(to, from, head, spare, filled, false, -1, 0.25);
}

void IDC::Pinta_Cota(const TPointIG& from, const TPointIG& to, int head, int spare, bool filled,
                     const char* text, int offset, bool side)
{
    vector2D d = vector2D(to) - vector2D(from);
    vector2D n(d.y, -d.x);
    double len = n.Modulo();
    if (len <= 0.1) return;
    // n is the measured line turned a quarter, with the same length, so offset / len scales it to
    // offset pixels. From (0, 0) to (100, 0) with offset 15 it gives (0, -15), and (0, 15) when
    // side is false.
    TPointIG off(int32_t(n.x * (offset / len)), int32_t(n.y * (offset / len)));
    if (!side) off = TPointIG(-off.x, -off.y);
    TPointIG A = from + off, B = to + off;
    Pinta_Flecha_Doble(A, B, head, spare, filled);
    Linea(from, A);
    Linea(to, B);
    // The text sits on the middle of the shifted line. This alignment is still set after the call.
    SetTextAlign(Alinea_Abajo | Alinea_Centro);
    TextOut((A + B) * 0.5, text, 0);
}

void IDC::Linea_Ancho_Variable(const TPointIG& from, int start_width, const TPointIG& to, int end_width)
{
    if (rasterizador_) return rasterizador_->Linea_Ancho_Variable(from, start_width, to, end_width);
    TPointIG seg[2] = {from, to};
    Pinta_Polilinea(seg, 2, nullptr, start_width);
    // Equal ends give no direction to open the fan in, so the single line already drawn is all
    // there is.
    if (from == to) return;
    // A fan of three lines that opens (or closes) towards the end.
    int h = (end_width - start_width) / 2;
    vector2D d = vector2D(to) - vector2D(from);
    double b = std::atan2(d.y, d.x) + 1.5707963267948966;
    // Widths 4 and 12 give h = 4: the outer lines end 4 pixels to each side of the end point and,
    // being 4 wide, reach 6, which makes 12 in all.
    vector2D e = vector2D(std::cos(b), std::sin(b)) * h;
    seg[1] = TPointIG(vector2D(to) + e);
    Pinta_Polilinea(seg, 2, nullptr, start_width);
    seg[1] = TPointIG(vector2D(to) - e);
    Pinta_Polilinea(seg, 2, nullptr, start_width);
}
