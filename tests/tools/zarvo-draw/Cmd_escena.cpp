// zarvo-draw scene OUT.png: a fixed test picture drawn through the real drawing
// context with every pen, brush, line style, arrow, text alignment and blend.

#include "Runner.h"
#include "drawing/Colores_idc.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Region_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include <vector>

namespace {

// Sets all the text state it relies on, because the sections share one context and leave their own
// settings behind. These settings stay in force after the title as well.
void Titulo(IDC& dc, int x, int y, const char* text)
{
    dc.SetTextAlign(Alinea_Izquierda | Alinea_Arriba);
    dc.SetBkMode(Fondo_Transparente);
    dc.SetTextColor(ColorIG_Black());
    dc.Set_Fuente_Estandar(1);
    dc.TextOut(x, y, text);
}

void Plumas(IDC& dc)
{
    Titulo(dc, 10, 5, "pens 0-5, widths 1 3 6");
    // The style number is also the row, so the styles must be consecutive: style 0 is drawn at y
    // 25 and style 5 at y 65.
    for (int s = Linea_Solida; s <= Linea_Nula; s++) {
        dc.SetPen(ColorIG_DarkBlue(), 1, s);
        dc.Linea(10, 25 + 8 * s, 150, 25 + 8 * s);
    }
    const int widths[] = {1, 3, 6};
    for (int i = 0; i < 3; i++) {
        dc.SetPen(ColorIG_DarkRed(), widths[i], Linea_Solida);
        dc.Linea(160 + 15 * i, 25, 160 + 15 * i, 65);
    }
    TPenIG described(ColorIG_DarkGreen(), 2, Linea_Solida);
    dc.SetPenIG(described);
    dc.Linea(210, 25, 230, 65);
    // Done while described, a local of this function, still exists.
    dc.Libera_Pluma();
}

void Estilos_Propios(IDC& dc)
{
    Titulo(dc, 10, 80, "own styles 6-12, 1234, colours per vertex");
    const int styles[] = {Linea_Doble,      Linea_Doble_Gruesa, Linea_Doble_Alterna, Linea_Rail,
                          Linea_Doble_Rail, Linea_Muro,         Linea_Puente,        Linea_Interior};
    // The limit must match the length of styles. Rows start at y 105 and the last one at 105 + 22
    // * 7 = 259, bending down to 269, which keeps it above the coloured polyline that starts at
    // 290 and rises to 280.
    for (int i = 0; i < 8; i++) {
        int y = 105 + 22 * i;
        // A flat stretch followed by a slanted one, so each style also shows how it turns a
        // corner.
        TPointIG pts[3] = {{15, y}, {120, y}, {220, y + 10}};
        dc.SetBrush(ColorIG_Yellow());
        dc.SetPen(ColorIG_Brown(), 12, styles[i]);
        dc.Pinta_Polilinea(pts, 3, nullptr, 12);
    }
    TPointIG pts[4] = {{15, 290}, {80, 280}, {150, 295}, {220, 280}};
    // One colour per vertex, so this array must be as long as pts.
    const TColorIG colors[4] = {ColorIG_Black(), ColorIG_Red(), ColorIG_Green(), ColorIG_Blue()};
    dc.SetPen(ColorIG_Black(), 4, Linea_Solida);
    dc.Pinta_Polilinea(pts, 4, colors, 4);
}

void Brochas(IDC& dc)
{
    Titulo(dc, 250, 5, "brushes 0-7, described, background");
    dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    dc.SetBkColor(ColorIG_LightGray());
    for (int s = Brocha_Solida; s <= Brocha_Cruz_Diagonal; s++) {
        // Styles below Brocha_Vertical are drawn with an opaque background and the rest with a
        // transparent one, so one row shows the hatches both with and without the light gray set
        // above.
        dc.SetBkMode(s < Brocha_Vertical ? Fondo_Opaco : Fondo_Transparente);
        dc.SetBrushStyle(ColorIG_DarkCyan(), s);
        // Boxes are 25 wide at a step of 30, so style 7 covers x 460 to 485 and stays left of the
        // shapes that start at 500.
        dc.Rectangle(TRect(250 + 30 * s, 25, 275 + 30 * s, 50));
    }
    TBrushIG described;
    described.Define(ColorIG_DarkGreen(), Brocha_Cruz);
    dc.SetBrushIG(described);
    dc.Rectangle(TRect(250, 55, 490, 70));
    dc.Libera_Brocha();
}

void Textos(IDC& dc)
{
    Titulo(dc, 250, 80, "text alignment, opaque, box");
    const uint32_t horizontal[] = {Alinea_Izquierda, Alinea_Centro, Alinea_Derecha};
    const uint32_t vertical[] = {Alinea_Arriba, Alinea_Base, Alinea_Abajo};
    dc.SetFont("Arial", 14, 0, 0, 0, 0);
    dc.SetTextColor(ColorIG_DarkBlue());
    for (int v = 0; v < 3; v++) {
        for (int h = 0; h < 3; h++) {
            // The anchors lie at x 300, 380, 460 and y 115, 145, 175. The small cross marks each
            // one, so the shift that an alignment gives the text can be seen against it.
            TPointIG p(300 + 80 * h, 115 + 30 * v);
            dc.SetPen(ColorIG_Red(), 1, Linea_Solida);
            dc.Pinta_Cruz(p, 3);
            dc.SetTextAlign(horizontal[h] | vertical[v]);
            // Only the middle column is opaque. No background colour is set in this section: the
            // last one set in the scene is the light gray of Brochas, which Escena runs just
            // before, so reordering the sections can change this column.
            dc.SetBkMode(h == 1 ? Fondo_Opaco : Fondo_Transparente);
            dc.TextOut(p, "Ag");
        }
    }
    dc.Set_Fuente_Estandar(3);
    dc.SetBkMode(Fondo_Transparente);
    TRect box(250, 190, 490, 215);
    dc.SetBrush(ColorIG_White());
    dc.SetPen(ColorIG_DarkGray(), 1, Linea_Solida);
    dc.Marco_Rect(box);
    dc.DrawText("centred in a box", box, Texto_Centro | Texto_Centro_Vertical | Texto_Una_Linea);
}

void Formas(IDC& dc)
{
    Titulo(dc, 500, 5, "shapes, region");
    dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    dc.SetBrush(ColorIG_Green());
    dc.Circulo(TPointIG(525, 45), 18);
    dc.Circunferencia(575, 45, 18);
    // The start and end points are the right and left ends of the horizontal diameter, so the arc
    // is half a circle.
    dc.Arc(TRect(600, 27, 636, 63), TPointIG(636, 45), TPointIG(600, 45));
    // The points are ordered so that the edges cross, which makes the filling of the star's centre
    // depend on the polygon fill rule.
    TPointIG star[5] = {{520, 120}, {540, 75}, {560, 120}, {510, 92}, {570, 92}};
    dc.SetBrush(ColorIG_Cyan());
    dc.Polygon(star, 5);
    TPointIG two[8] = {{580, 80}, {630, 80}, {630, 120}, {580, 120},
                       {595, 90}, {615, 90}, {615, 110}, {595, 110}};
    // Splits the eight points into an outer and an inner rectangle. Both run in the same
    // direction, so an even-odd fill leaves a hole where a winding fill would not.
    const int counts[2] = {4, 4};
    dc.SetBrush(Color_Magenta());
    dc.PolyPolygon(two, counts, 2);
    TPointIG tri[3] = {{510, 180}, {560, 130}, {560, 180}};
    TRegionIG region(tri, 3);
    dc.SetBrush(ColorIG_DarkYellow());
    dc.Pinta_Region(region);
    dc.Set_Clip_Region(region);
    dc.SetBrush(ColorIG_Red());
    // The centre is the triangle's right-angled corner and the radius 30 is less than the 35 or so
    // to the slanted side, so the clip leaves a quarter of the disc.
    dc.Circulo(TPointIG(560, 180), 30);
    // Must come before the pixel and the cross, which lie outside the triangle, and before the
    // later sections.
    dc.Quita_Clip();
    dc.SetPixel(TPointIG(600, 150), ColorIG_Red());
    dc.Pinta_Cruz(TPointIG(610, 160), 8);
}

void Flechas(IDC& dc)
{
    Titulo(dc, 10, 305, "arrows, dimension, variable width, far line");
    dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    dc.SetBrush(ColorIG_Red());
    // The three arrows have the same length and size and differ only in the two flags and the
    // number after them, so any difference between the rows comes from those.
    dc.Pinta_Flecha(TPointIG(15, 330), TPointIG(100, 330), 12, 0, false, false, -1, 0.4);
    dc.Pinta_Flecha(TPointIG(15, 350), TPointIG(100, 350), 12, 0, true, false, -1, 0.4);
    dc.Pinta_Flecha(TPointIG(15, 370), TPointIG(100, 370), 12, 0, true, true, 20, 0.4);
    dc.Pinta_Flecha_Doble(TPointIG(120, 330), TPointIG(220, 370), 10, 0, true);
    dc.Set_Fuente_Estandar(1);
    dc.SetTextColor(ColorIG_DarkBlue());
    dc.Pinta_Cota(TPointIG(15, 420), TPointIG(215, 420), 8, 0, true, "200 m", 20, true);
    dc.SetPen(ColorIG_DarkGreen(), 3, Linea_Solida);
    dc.Linea_Ancho_Variable(TPointIG(15, 450), 2, TPointIG(215, 450), 16);
    dc.SetPen(ColorIG_Blue(), 1, Linea_Solida);
    dc.MoveToD(20, 470);
    // The end lies far outside the 640 pixel picture and beyond the 16-bit range, to exercise
    // clipping of a very long line. Only the stretch from x 20 to the right edge can show.
    dc.LineToD(vector2D(90000, 470));
}

std::vector<uint8_t> Bitmap_Paleta(int w, int h)
{
    // 8 bits per pixel, bottom-up, rows padded to 4 bytes: bands of the palette.
    int stride = (w + 3) / 4 * 4;
    std::vector<uint8_t> px(size_t(stride * h));
    // Indices stay in 0 to 3, so the palette needs four entries. At x 12, y 8 the sum is 3 + 2 =
    // 5, giving index 1.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) px[size_t(y * stride + x)] = uint8_t((x / 4 + y / 4) % 4);
    return px;
}

void Mezclas(IDC& dc)
{
    Titulo(dc, 250, 225, "gradients, blends, bitmaps, XOR");
    TVerticeDegradado v[4];
    // Colour channels are 16 bits wide with the 8-bit intensity in the high byte, so 0xFF00 is
    // full strength.
    v[0] = {250, 245, 0xFF00, 0, 0, 0};
    v[1] = {370, 275, 0, 0, 0xFF00, 0};
    v[2] = {380, 245, 0, 0xFF00, 0, 0};
    v[3] = {490, 275, 0xFF00, 0xFF00, 0, 0};
    const uint32_t rects[4] = {0, 1, 2, 3};
    dc.GradientFill(v, 4, rects, 1, Degradado_Horizontal);
    // Skips the first pair of indices, so this rectangle uses vertices 2 and 3.
    dc.GradientFill(v, 4, rects + 2, 1, Degradado_Vertical);
    TVerticeDegradado t[3] = {
        {250, 340, 0xFF00, 0, 0, 0}, {310, 285, 0, 0xFF00, 0, 0}, {370, 340, 0, 0, 0xFF00, 0}};
    const uint32_t tri[3] = {0, 1, 2};
    dc.GradientFill(t, 3, tri, 1, Degradado_Triangulos);

    dc.SetBrush(ColorIG_Blue());
    TPointIG poly[4] = {{330, 300}, {420, 290}, {440, 340}, {340, 345}};
    dc.Pinta_Poligono_Transparente(poly, 4, 0.4);

    TImagenIG image;
    image.Crea(60, 40, -1);
    IDCdir source;
    source.ancho = 60;
    source.alto = 40;
    source.SetHDC(image.Retorna_HDC());
    source.Borra(ColorIG_Red());
    source.SetPen(ColorIG_White(), 3, Linea_Solida);
    source.Linea(0, 0, 60, 40);
    // Source and target are both 60 by 40, so this blends without scaling, while the call below
    // shrinks the same picture to 40 by 20.
    dc.AlphaBlend(TRect(430, 285, 490, 325), source, TRect(0, 0, 60, 40), 0.5);
    dc.StretchBlt_Imagen(TRect(450, 330, 490, 350), TRect(0, 0, 60, 40), image, Blit_Copia);

    const uint32_t palette[4] = {0x000000, 0xFF8000, 0x00A0FF, 0xFFFFFF};
    std::vector<uint8_t> px = Bitmap_Paleta(16, 16);
    TPixelesDib dib;
    dib.ancho = 16;
    dib.alto = 16;
    dib.bits = 8;
    // Only a pointer is stored, so px must stay alive and unresized until the bitmap has been
    // painted.
    dib.pixeles = px.data();
    dib.paleta = palette;
    dib.colores_paleta = 4;
    dc.Pinta_Dib(TRect(250, 350, 298, 398), TRect(0, 0, 16, 16), dib, Blit_Copia);

    // A white disc cut out of a black mask, painted over what is there.
    std::vector<uint32_t> img(16 * 16), mask(16 * 16);
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++) {
            // 7.5 is the middle of columns 0 to 15 and 49 is the radius 7 squared. Pixel (1, 8)
            // gives 42.25 + 0.25 = 42.5 and is inside; (0, 8) gives 56.5 and is outside.
            bool in = (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 49;
            img[size_t(y * 16 + x)] = in ? 0x00C000 : 0;
            mask[size_t(y * 16 + x)] = in ? 0 : 0xFFFFFF;
        }
    }
    TPixelesDib di, dm;
    di.ancho = dm.ancho = 16;
    // A negative height means that the rows are stored top-down, unlike the palette bitmap above.
    di.alto = dm.alto = -16;
    di.bits = dm.bits = 32;
    di.pixeles = reinterpret_cast<const uint8_t*>(img.data());
    dm.pixeles = reinterpret_cast<const uint8_t*>(mask.data());
    dc.Pinta_Dib_Mascara(TRect(310, 350, 342, 382), TRect(0, 0, 16, 16), di, dm);

    // Alpha bitmap composed over black.
    std::vector<uint32_t> alpha(16 * 16);
    // Alpha grows from 0 in the first column to 240 in the last. The cast comes before the shift
    // because 240 << 24 does not fit a signed int.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) alpha[size_t(y * 16 + x)] = uint32_t(x * 16) << 24 | 0xFFFFFF;
    // Copies size, depth and row order, so only the pixel pointer has to change.
    TPixelesDib da = di;
    da.pixeles = reinterpret_cast<const uint8_t*>(alpha.data());
    dc.Pinta_Dib_Alpha(TRect(350, 350, 382, 382), TRect(0, 0, 16, 16), da);

    // XOR: one rectangle drawn and erased, one left drawn.
    dc.Inicia_Pintar_XOR();
    dc.SetPen(ColorIG_Black(), 3, Linea_Solida);
    dc.Marco_Rect(TRect(395, 355, 485, 395));
    dc.Acaba_Pintar_XOR();
    dc.Acaba_Metafile();
    TMetafileIG kept;
    dc.Inicia_Pintar_XOR(kept);
    dc.SetPen(ColorIG_Black(), 3, Linea_Solida);
    // Lies 5 pixels inside the first rectangle on every side, so the two outlines do not overlap.
    dc.Marco_Rect(TRect(400, 360, 480, 390));
    dc.Acaba_Pintar_XOR(kept);
}

int Escena(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: scene OUT.png");
    // Set before any text is drawn, so that the picture does not depend on which family would be
    // chosen otherwise.
    gdi::Pon_Familia_Fija("DejaVu Sans");
    TImagenIG image;
    if (!image.Crea(640, 480, -1)) return runner::Fail("cannot make the picture");
    IDCdir dc;
    dc.ancho = 640;
    dc.alto = 480;
    dc.SetHDC(image.Retorna_HDC());
    dc.Borra(ColorIG_White());
    Plumas(dc);
    Estilos_Propios(dc);
    Brochas(dc);
    Textos(dc);
    Formas(dc);
    Flechas(dc);
    Mezclas(dc);
    // The sections are finished, so the context lets go of the picture before it is saved.
    dc.SetHDC(nullptr);
    if (!image.bitmap.Imagen()->Qimage().save(QString::fromStdString(args[0]), "PNG"))
        return runner::Fail("cannot write " + args[0]);
    return 0;
}

runner::Runner_Command escena("scene", "OUT.png", Escena);

} // namespace
