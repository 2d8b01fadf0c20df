// The drawing context's bitmap blits, alpha blending, gradients and translucent
// polygons.

#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Rasterizer_ulx16.h"
#include "drawing/Region_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The strip list is not carried over, so strips must be split up before a bitmap gets here.
// Without a colour table the count is zero, whatever colores_paleta says.
gdi::Bits Bits_De(const TPixelesDib& d)
{
    gdi::Bits b;
    b.ancho = d.ancho;
    b.alto = d.alto;
    b.bits = d.bits;
    b.mascara_565 = d.mascara_565;
    b.pixeles = d.pixeles;
    b.paleta = d.paleta;
    b.colores = d.paleta ? d.colores_paleta : 0;
    return b;
}

} // namespace

void IDC::SetStretchMode(bool smooth)
{
    // With a rasterizer the surface stretches by the nearest pixel and the rasterizer
    // decides on its own smoothing.
    if (rasterizador_) rasterizador_->suave = smooth;
    if (Retorna_HDC()) hdc_->Estirado_Suave(smooth && !rasterizador_);
}

// Tries the whole blit first and, if the surface refuses it, calls itself on the left and right
// halves. A negative height is accepted, since it only marks the row order.
bool IDC::Pinta_Dib(const TRect& dest, const TRect& source, const TPixelesDib& dib, uint32_t rop)
{
    if (dib.tiras && !dib.tiras->empty()) return Pinta_Dib_Tiras(dest, source, dib, rop);
    if (!dib.pixeles || dib.ancho <= 0 || dib.alto == 0) return false;
    if (Retorna_HDC() && hdc_->Pinta_Bits(dest.left, dest.top, dest.Width(), dest.Height(), Bits_De(dib),
                                          source.left, source.top, source.Width(), source.Height(), int(rop)))
        return true;
    // Refused: retry in halves; pieces under 10 pixels show as magenta.
    TRect surface = GetRect(), common;
    Infla_Rect(surface, -1, -1);
    // Pieces that miss the surface, less a one-pixel border, end the recursion here without a
    // magenta mark.
    if (!Interseccion_Rect(surface, dest, common)) return false;
    // Ends the halving: a refused width of 80 goes through 40, 20 and 10, and the pieces of 5 are
    // painted magenta. Either rectangle can trigger it, since a narrow source cannot be divided
    // usefully.
    if (dest.Width() < 10 || source.Width() < 10) {
        SetBrush(Color_Magenta());
        Rectangle(dest);
        return false;
    }
    TRect dl, dr, sl, sr;
    Divide_Rect(dest, dl, dr, 0.5);
    Divide_Rect(source, sl, sr, 0.5);
    // Both halves are drawn before the results are combined, so a failure on the left does not
    // leave the right one blank.
    bool left_ok = Pinta_Dib(dl, sl, dib, rop);
    bool right_ok = Pinta_Dib(dr, sr, dib, rop);
    return left_ok && right_ok;
}

bool IDC::Pinta_Dib_Tiras(const TRect& dest, const TRect& source, const TPixelesDib& dib, uint32_t rop)
{
    // Strips stack from the top; the painter reads every strip top row first.
    double a, b;
    // A source row y lands on a * y + b. With source rows 50 to 150 and destination 0 to 200, a is
    // 2 and b is -100; of two 100-row strips, the first gives its rows 50 to 100 to 0 to 100, the
    // second its rows 0 to 50 to 100 to 200.
    Transformacion_Lineal(source.top, source.bottom, dest.top, dest.bottom, a, b);
    // Ordered limits let the overlap test work for an upside-down source too; the flip then comes
    // from a negative a.
    const double lo = std::min(source.top, source.bottom), hi = std::max(source.top, source.bottom);
    double top = 0;
    for (const TPixelesDib& strip : *dib.tiras) {
        const double h = std::abs(strip.alto);
        const double y0 = std::max(top, lo), y1 = std::min(top + h, hi);
        if (y0 < y1) {
            TRect s = source, d = dest;
            s.top = int32_t(y0 - top);
            s.bottom = int32_t(y1 - top);
            // Neighbouring strips compute their common edge from the same y, so truncation leaves
            // neither a gap nor an overlap between them.
            d.top = int32_t(a * y0 + b);
            d.bottom = int32_t(a * y1 + b);
            // Strips already drawn stay on the surface when a later one fails.
            if (!Pinta_Dib(d, s, strip, rop)) return false;
        }
        top += h;
    }
    return true;
}

bool IDC::Pinta_Dib_Mascara(const TRect& dest, const TRect& source, const TPixelesDib& image,
                            const TPixelesDib& mask)
{
    // The order matters: the mask blackens the pixels where it is 0 and keeps those where it is 1,
    // then the image is or-ed in. The image must be black where the mask is 1, or it would alter
    // the background. If the mask fails, the image is not drawn, as it would mix with what is
    // underneath.
    if (!Pinta_Dib(dest, source, mask, Blit_Y)) return false;
    return Pinta_Dib(dest, source, image, Blit_O);
}

bool IDC::Pinta_Dib_Params(const TRect& dest, const TRect& source, const TPixelesDib& dib,
                           const TParamsPintaDib* params)
{
    if (!params || params->flags == 0) return Pinta_Dib(dest, source, dib, Blit_Copia);
    // The colours and opacity in params are not read on this path; below 32 bits the alpha method
    // ends in a plain copy.
    if (params->flags == 1 && dib.bits != 32) return Pinta_Dib_Alpha(dest, source, dib);
    // Drawing through a transform takes a bitmap, which the rasterizer can convert.
    return false;
}

bool IDC::Pinta_Dib_Alpha(const TRect& dest, const TRect& source, const TPixelesDib& dib)
{
    if (dib.bits != 32 || !dib.pixeles || (dib.tiras && !dib.tiras->empty()))
        return Pinta_Dib(dest, source, dib, Blit_Copia);
    // Composed over black by each pixel's alpha.
    const size_t n = size_t(dib.ancho) * size_t(std::abs(dib.alto)) * 4;
    // Works on a copy, so the caller's pixels stay unchanged. Rows of 4-byte pixels need no
    // padding, which lets one loop run over the whole block.
    std::vector<uint8_t> over(dib.pixeles, dib.pixeles + n);
    for (size_t i = 0; i < n; i += 4) {
        const unsigned alpha = over[i + 3];
        // A component of 200 with alpha 128 becomes 100; dividing by 256 makes full alpha 255 give
        // 199.
        for (size_t k = 0; k < 3; k++) over[i + k] = uint8_t(over[i + k] * alpha / 256);
    }
    TPixelesDib copy = dib;
    copy.pixeles = over.data();
    return Pinta_Dib(dest, source, copy, Blit_Copia);
}

bool IDC::AlphaBlend(const TRect& dest, IDC& source, const TRect& source_rect, double opacity)
{
    gdi::Contexto* src = source.Retorna_HDC();
    if (!Retorna_HDC() || !src) return false;
    // Opacity 0.5 becomes 127. A negative value passes full constant alpha and, through the last
    // argument, asks for the source's own alpha.
    int alpha = opacity >= 0 ? int(opacity * 255) : 255;
    return hdc_->Mezcla_Alfa(dest.left, dest.top, dest.Width(), dest.Height(), *src, source_rect.left,
                             source_rect.top, source_rect.Width(), source_rect.Height(), alpha, opacity < 0);
}

bool IDC::GradientFill(const TVerticeDegradado* vertices, int count, const uint32_t* mesh, int mesh_count,
                       int mode)
{
    if (!Retorna_HDC() || !vertices || !mesh) return false;
    // Keeps the high byte of each 16-bit component, so 0xFF00 becomes 0xFF. The vertex's alfa is
    // ignored and the colour is opaque.
    auto argb = [&](uint32_t i) {
        const TVerticeDegradado& v = vertices[i];
        return 0xFF000000u | uint32_t(v.rojo >> 8) << 16 | uint32_t(v.verde >> 8) << 8 |
               uint32_t(v.azul >> 8);
    };
    const int per = mode == Degradado_Triangulos ? 3 : 2;
    // All indices are checked before anything is drawn, so a bad one cannot leave a half-painted
    // gradient.
    for (int m = 0; m < mesh_count * per; m++)
        if (mesh[m] >= uint32_t(count)) return false;
    for (int m = 0; m < mesh_count; m++) {
        const uint32_t* e = mesh + m * per;
        if (mode == Degradado_Triangulos) {
            const int32_t xy[6] = {vertices[e[0]].x, vertices[e[0]].y, vertices[e[1]].x,
                                   vertices[e[1]].y, vertices[e[2]].x, vertices[e[2]].y};
            const uint32_t colors[3] = {argb(e[0]), argb(e[1]), argb(e[2])};
            hdc_->Degradado_Triangulo(xy, colors);
        } else {
            const TVerticeDegradado &a = vertices[e[0]], &b = vertices[e[1]];
            hdc_->Degradado_Rect(a.x, a.y, b.x, b.y, argb(e[0]), argb(e[1]), mode == Degradado_Vertical);
        }
    }
    return true;
}

void IDC::Pinta_Poligono_Transparente(TPointIG* points, int count, double opacity)
{
    TRegionIG shape(points, count);
    Pinta_Poligono_Transparente(shape, opacity);
}

void IDC::Pinta_PoliPoligono_Transparente(TPointIG* points, const int* counts, int polygons, double opacity)
{
    TRegionIG shape(points, counts, polygons);
    Pinta_Poligono_Transparente(shape, opacity);
}

bool IDC::Pinta_Poligono_Transparente(TRegionIG& shape, double opacity)
{
    // A hollow brush (or none) has nothing to blend.
    if (color_brocha_ < 0) return false;
    TRegionIG surface(GetRect()), inside;
    // Cutting the shape to the surface first keeps the temporary image no larger than the surface,
    // however far the polygon extends.
    inside.Combina(surface, shape, TRegionIG::Y);
    TRect box;
    if (!inside.Caja(box)) return false;
    const TColorIG color{uint32_t(color_brocha_)};
    TImagenIG image;
    if (!image.Crea(box.Width(), box.Height(), -1)) return false;
    // The box filled with the brush colour, blended in through the shape's clip.
    IDCdir fill;
    fill.ancho = box.Width();
    fill.alto = box.Height();
    fill.Push_Imagen(image);
    fill.Borra(color);
    // The clip goes on this context, not on the fill, so the blend of the whole box only reaches
    // pixels inside the shape.
    Set_Clip_Region(inside);
    bool ok = AlphaBlend(box, fill, TRect(0, 0, box.Width(), box.Height()), opacity);
    // The image's surface is popped while the image still exists, and the clip is removed whether
    // or not the blend succeeded.
    fill.Pop_HDC();
    Quita_Clip();
    return ok;
}
