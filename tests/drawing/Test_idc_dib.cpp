/*
 * Draws bitmaps held in memory onto small test surfaces and reads pixels back to check where each
 * source pixel landed. Two helper structs build pictures whose colour follows from the position,
 * stored top-down (negative alto) or bottom-up (positive alto), each with a TPixelesDib that
 * points into its own buffer. The blit tests cover scaling, mirroring, clipping, strips, palettes,
 * masks, alpha and refused input; the last two cover gradients and a translucent polygon. Source
 * rectangles count rows from the top of the picture whichever way the rows are stored, and a
 * buffer must outlive the blits that read it.
 */
#include "Superficie_prueba.h"

#include "drawing/Colores_idc.h"
#include "drawing/Region_ig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 32-bit bitmap whose row y (from the top of the picture) has the colour row(y).
struct Dib32 {
    std::vector<uint32_t> px;
    TPixelesDib dib;
    Dib32(int w, int h, bool top_down, uint32_t (*row)(int))
    {
        px.resize(size_t(w * h));
        // Bottom-up storage puts picture row y at stored row h - 1 - y: with h = 100, row 10 lies
        // at stored row 90.
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) px[size_t((top_down ? y : h - 1 - y) * w + x)] = row(y);
        dib.ancho = w;
        dib.alto = top_down ? -h : h;
        dib.bits = 32;
        // Points into px, so px must not be resized after this, and dib is valid only as long as
        // that buffer lives.
        dib.pixeles = reinterpret_cast<const uint8_t*>(px.data());
    }
};

// Red holds the row number, as 0x00RRGGBB pixel words.
uint32_t Fila(int y)
{
    return uint32_t(y) << 16;
}

TEST(Idc_Dib, RowOrderDoesNotChangeThePicture)
{
    for (bool top_down : {true, false}) {
        Superficie s(40, 40);
        Dib32 d(8, 100, top_down, Fila);
        // Unscaled copy of source rows 10 to 29: surface row 0 shows red 10 and row 19 shows red
        // 29. Counting the source rows from the stored start instead would give other values for
        // the bottom-up bitmap.
        ASSERT_TRUE(s.dc.Pinta_Dib(TRect(0, 0, 8, 20), TRect(0, 10, 8, 30), d.dib, Blit_Copia));
        EXPECT_EQ(s.Pixel(2, 0).Rojo(), 10) << top_down;
        EXPECT_EQ(s.Pixel(2, 19).Rojo(), 29) << top_down;
    }
}

// A bitmap of 8 (palette), 16, 24 or 32 bits whose pixel (x, y from the top) has the
// level Nivel(x, y) in every channel, its rows stored top-down or bottom-up.
struct DibNiveles {
    // The level wraps at 256: pixel (36, 28) gives 252 + 140 = 392, stored as 136. Neighbouring
    // pixels still differ, so a shift by one column or row shows.
    static uint8_t Nivel(int x, int y) { return uint8_t(x * 7 + y * 5); }
    int W, H;
    std::vector<uint8_t> px;
    std::vector<uint32_t> grises;
    TPixelesDib dib;
    DibNiveles(int bits, bool top_down, int w = 37, int h = 29) : W(w), H(h)
    {
        // Rows are padded to a multiple of 4 bytes: 37 pixels of 24 bits take 111 bytes, stored as
        // 112.
        const int fila = (W * bits / 8 + 3) / 4 * 4;
        px.resize(size_t(fila) * size_t(H));
        // Entry k is the grey of level k, so a byte v in an 8-bit bitmap shows the same colour as
        // v in every channel at 24 or 32 bits.
        for (int k = 0; k < 256; k++) grises.push_back(uint32_t(k) * 0x010101u);
        for (int y = 0; y < H; y++) {
            uint8_t* p = px.data() + size_t(top_down ? y : H - 1 - y) * size_t(fila);
            for (int x = 0; x < W; x++) {
                const uint8_t v = Nivel(x, y);
                // 16 bits as 565: five bits of red and blue, six of green.
                const uint16_t v16 = uint16_t((v >> 3) << 11 | (v >> 2) << 5 | v >> 3);
                // A 16-bit pixel is written as one packed word; the other depths repeat the level
                // in each of their bytes, a single palette index at 8 bits.
                if (bits == 16)
                    std::memcpy(p + 2 * x, &v16, 2);
                else
                    for (int b = 0; b < bits / 8; b++) p[x * bits / 8 + b] = v;
            }
        }
        dib.ancho = W;
        dib.alto = top_down ? -H : H;
        dib.bits = bits;
        dib.pixeles = px.data();
        if (bits == 8) {
            dib.paleta = grises.data();
            dib.colores_paleta = 256;
        }
    }
};

TEST(Idc_Dib, StretchedPartsAreTheSameFromEitherRowOrder)
{
    // Scaled up and down, mirrored either way, smoothed or not, and a part that
    // runs off the bitmap's right and bottom edges.
    struct Caso {
        // A rectangle with left > right or top > bottom asks for mirroring: (5, 40, 45, 2) turns
        // the picture upside down and (45, 5, 4, 37) swaps left and right.
        TRect dest, source;
        bool smooth;
    } casos[] = {
        {TRect(3, 2, 40, 31), TRect(2, 4, 20, 25), true},
        {TRect(3, 2, 40, 31), TRect(2, 4, 20, 25), false},
        {TRect(0, 0, 11, 9), TRect(0, 0, 37, 29), true},
        {TRect(5, 40, 45, 2), TRect(1, 3, 30, 21), true},
        {TRect(45, 5, 4, 37), TRect(1, 3, 30, 21), false},
        {TRect(45, 40, 4, 2), TRect(6, 2, 33, 28), true},
        {TRect(0, 0, 30, 30), TRect(20, 15, 50, 45), false},
    };
    for (int bits : {8, 16, 24, 32})
        for (const Caso& c : casos) {
            // Both surfaces start in the same colour, so pixels outside the destination compare
            // equal too.
            Superficie a(50, 50, ColorIG_Black()), b(50, 50, ColorIG_Black());
            DibNiveles abajo(bits, false), arriba(bits, true);
            a.dc.SetStretchMode(c.smooth);
            b.dc.SetStretchMode(c.smooth);
            ASSERT_TRUE(a.dc.Pinta_Dib(c.dest, c.source, abajo.dib, Blit_Copia));
            ASSERT_TRUE(b.dc.Pinta_Dib(c.dest, c.source, arriba.dib, Blit_Copia));
            for (int y = 0; y < 50; y++)
                for (int x = 0; x < 50; x++)
                    ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << bits << " " << x << "," << y;
        }
    // The picture itself: unscaled, upright and mirrored, with black beyond the bitmap.
    const auto gris = [](uint8_t v) { return TColorIG(uint32_t(v) * 0x010101u); };
    // The comparison above would also pass if both row orders were wrong in the same way, so here
    // pixels are checked against Nivel itself.
    for (bool top_down : {true, false}) {
        DibNiveles d(24, top_down);
        Superficie s(60, 60);
        // The source runs to (40, 34) but the bitmap ends at 37 x 29, so only 7 columns and 5 rows
        // exist. Surface pixel (6, 4) is the bitmap's last one, (36, 28); (7, 4) and (6, 5) lie
        // just beyond it.
        ASSERT_TRUE(s.dc.Pinta_Dib(TRect(0, 0, 10, 10), TRect(30, 24, 40, 34), d.dib, Blit_Copia));
        // Mirrored both ways onto columns 20 to 28 and rows 50 to 58: source (0, 0) lands at (28,
        // 58) and source (8, 8) at (20, 50).
        ASSERT_TRUE(s.dc.Pinta_Dib(TRect(29, 59, 20, 50), TRect(0, 0, 9, 9), d.dib, Blit_Copia));
        EXPECT_EQ(s.Pixel(0, 0), gris(DibNiveles::Nivel(30, 24))) << top_down;
        EXPECT_EQ(s.Pixel(6, 4), gris(DibNiveles::Nivel(36, 28))) << top_down;
        EXPECT_EQ(s.Pixel(7, 4), ColorIG_Black()) << top_down;
        EXPECT_EQ(s.Pixel(6, 5), ColorIG_Black()) << top_down;
        EXPECT_EQ(s.Pixel(28, 58), gris(DibNiveles::Nivel(0, 0))) << top_down;
        EXPECT_EQ(s.Pixel(20, 50), gris(DibNiveles::Nivel(8, 8))) << top_down;
    }
}

TEST(Idc_Dib, LargePartsAreTheSameFromEitherRowOrderThroughAClip)
{
    // Parts of 9 MB, copied band by band where their rows must be turned, drawn
    // through a triangle: the same picture as the rows read where they lie.
    struct Caso {
        int bits, w, h;
        // Some destinations run past the 300 x 200 surface, and some sources leave out the first
        // row or the last three, so an error in the first or last row of a band would shift the
        // picture.
        TRect dest, source;
        bool smooth;
    } casos[] = {
        {24, 2200, 1400, TRect(-7, -5, 301, 211), TRect(0, 0, 2200, 1400), true},
        {24, 2200, 1400, TRect(3, 2, 290, 190), TRect(0, 1, 2200, 1400), false},
        {24, 2200, 1400, TRect(3, 210, 290, -4), TRect(0, 0, 2200, 1397), true},
        {8, 3000, 3000, TRect(0, 0, 300, 200), TRect(0, 0, 3000, 3000), false},
        {32, 1600, 1500, TRect(10, 5, 280, 205), TRect(0, 0, 1600, 1500), true},
    };
    TPointIG triangulo[] = {TPointIG(0, 0), TPointIG(299, 30), TPointIG(40, 199)};
    for (const Caso& c : casos) {
        DibNiveles abajo(c.bits, false, c.w, c.h), arriba(c.bits, true, c.w, c.h);
        Superficie a(300, 200, ColorIG_Black()), b(300, 200, ColorIG_Black());
        for (Superficie* s : {&a, &b}) {
            s->dc.SetStretchMode(c.smooth);
            s->dc.Set_Clip_Region(TRegionIG(triangulo, 3));
        }
        ASSERT_TRUE(a.dc.Pinta_Dib(c.dest, c.source, abajo.dib, Blit_Copia));
        ASSERT_TRUE(b.dc.Pinta_Dib(c.dest, c.source, arriba.dib, Blit_Copia));
        EXPECT_EQ(a.Pixel(299, 199), ColorIG_Black()) << c.bits;
        // Guards the comparison below: two surfaces left black would also be equal. (60, 40) lies
        // inside the triangle and (299, 199) outside it.
        EXPECT_NE(a.Pixel(60, 40), ColorIG_Black()) << c.bits;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 300; x++)
                ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << c.bits << " " << x << "," << y;
    }
}

TEST(Idc_Dib, StripsAreReadWhereTheSourceRowsFall)
{
    // Three strips of 100 rows; rows 150 to 250 take 50 to 100 of the second
    // strip and 0 to 50 of the third.
    std::vector<Dib32> parts;
    // Each strip counts its own rows in a channel of its own, blue, green, then red, so a pixel
    // tells both its strip and its row. The strips also mix row orders.
    parts.emplace_back(4, 100, false, [](int y) { return uint32_t(y); });
    parts.emplace_back(4, 100, true, [](int y) { return uint32_t(y) << 8; });
    parts.emplace_back(4, 100, false, [](int y) { return uint32_t(y) << 16; });
    std::vector<TPixelesDib> strips;
    // Only the descriptions are copied; their pixel pointers still lead into parts, which must
    // stay alive and unchanged until the blit is done.
    for (const Dib32& p : parts) strips.push_back(p.dib);
    TPixelesDib whole;
    whole.ancho = 4;
    // The height covers all the strips together, and strips[0] holds the top rows although alto is
    // positive.
    whole.alto = 300;
    whole.bits = 32;
    whole.tiras = &strips;

    Superficie s(10, 100);
    ASSERT_TRUE(s.dc.Pinta_Dib(TRect(0, 0, 4, 100), TRect(0, 150, 4, 250), whole, Blit_Copia));
    // Surface row 0 is row 150 of the whole, row 50 of the green strip. Surface row 50 is row 200,
    // row 0 of the red strip, hence black; row 99 ends at red 49.
    EXPECT_EQ(s.Pixel(1, 0), Color_RGB(0, 50, 0));
    EXPECT_EQ(s.Pixel(1, 49), Color_RGB(0, 99, 0));
    EXPECT_EQ(s.Pixel(1, 50), Color_RGB(0, 0, 0));
    EXPECT_EQ(s.Pixel(1, 99), Color_RGB(49, 0, 0));
}

TEST(Idc_Dib, RefusedBlitIsSplitAndShownMagenta)
{
    Superficie s;
    std::vector<uint8_t> px(64 * 64);
    TPixelesDib bad;
    bad.ancho = 64;
    bad.alto = 64;
    bad.bits = 7; // no such layout: every blit is refused
    bad.pixeles = px.data();
    s.dc.SetPen(ColorIG_Black(), 1, 0);
    // The result is false even though something is painted: the 15 pixel width is split at x = 17,
    // giving columns 10 to 16 and 17 to 24. Columns 16 and 17 are therefore the two touching
    // outlines.
    EXPECT_FALSE(s.dc.Pinta_Dib(TRect(10, 10, 25, 20), TRect(0, 0, 15, 10), bad, Blit_Copia));
    // Halves of 7 and 8 pixels, each filled magenta inside the pen's outline.
    EXPECT_EQ(s.Tinta(), TRect(10, 10, 24, 19));
    EXPECT_EQ(s.Pixel(13, 15), Color_Magenta());
    EXPECT_EQ(s.Pixel(16, 15), ColorIG_Black());
    EXPECT_EQ(s.Pixel(17, 15), ColorIG_Black());
    EXPECT_EQ(s.Pixel(20, 15), Color_Magenta());

    Superficie outside;
    // No magenta appears for a destination at x = 200 to 260, nor for a TPixelesDib without any
    // data, although that one's rectangle starts at the origin.
    EXPECT_FALSE(outside.dc.Pinta_Dib(TRect(200, 10, 260, 20), TRect(0, 0, 60, 10), bad, Blit_Copia));
    EXPECT_FALSE(outside.dc.Pinta_Dib(TRect(0, 0, 5, 5), TRect(0, 0, 5, 5), TPixelesDib(), Blit_Copia));
    EXPECT_TRUE(outside.Vacia());
}

TEST(Idc_Dib, MaskedBlitPaintsOnlyTheImagePartAndStopsAfterAFailedMask)
{
    Superficie s(20, 20, ColorIG_Blue());
    // Left half image (green under a black mask), right half keeps the background.
    std::vector<uint32_t> img(16 * 16), mask(16 * 16);
    // Columns 0 to 7 of each row are image, the rest is kept background: the image is black
    // wherever the mask is white. All rows are alike, so the bottom-up order has no effect here.
    for (int i = 0; i < 256; i++) {
        bool left = i % 16 < 8;
        img[size_t(i)] = left ? 0x00FF00 : 0;
        mask[size_t(i)] = left ? 0 : 0xFFFFFF;
    }
    TPixelesDib di, dm;
    di.ancho = dm.ancho = 16;
    di.alto = dm.alto = 16;
    di.bits = dm.bits = 32;
    di.pixeles = reinterpret_cast<const uint8_t*>(img.data());
    dm.pixeles = reinterpret_cast<const uint8_t*>(mask.data());
    ASSERT_TRUE(s.dc.Pinta_Dib_Mascara(TRect(0, 0, 16, 16), TRect(0, 0, 16, 16), di, dm));
    EXPECT_EQ(s.Pixel(3, 3), ColorIG_Green());
    EXPECT_EQ(s.Pixel(12, 3), ColorIG_Blue());

    Superficie t(20, 20, ColorIG_Blue());
    // The image itself is valid, so an unchanged surface shows that it is not painted once the
    // mask has been refused.
    EXPECT_FALSE(t.dc.Pinta_Dib_Mascara(TRect(0, 0, 16, 16), TRect(0, 0, 16, 16), di, TPixelesDib()));
    EXPECT_TRUE(t.Vacia());
}

TEST(Idc_Dib, PaletteBitmapsOfEveryDepth)
{
    const uint32_t palette[16] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0, 0, 0,
                                  0,        0,        0,        0,        0,        0, 0, 0x00FFFF};
    // One bottom-up row of 8 pixels each (rows padded to 4 bytes).
    struct Caso {
        int bits;
        std::vector<uint8_t> row;
        // The leftmost pixel sits in the highest bits of a byte: 0x81 sets pixels 0 and 7 at 1
        // bit, and 0x12 starts with index 1 at 4 bits, where the low half of 0x0F gives 15.
        int first, last; // palette indexes of pixels 0 and 7
    } casos[] = {
        {1, {0x81, 0, 0, 0}, 1, 1},
        {4, {0x12, 0x00, 0x00, 0x0F}, 1, 15},
        {8, {3, 0, 0, 0, 0, 0, 0, 4}, 3, 4},
    };
    for (const Caso& c : casos) {
        Superficie s(10, 10);
        TPixelesDib d;
        d.ancho = 8;
        d.alto = 1;
        d.bits = c.bits;
        d.pixeles = c.row.data();
        d.paleta = palette;
        d.colores_paleta = 16;
        ASSERT_TRUE(s.dc.Pinta_Dib(TRect(0, 0, 8, 1), TRect(0, 0, 8, 1), d, Blit_Copia)) << c.bits;
        // Palette words are 0x00RRGGBB and TColorIG is 0x00BBGGRR, so red and blue change places:
        // 0xFF0000 becomes 0x0000FF.
        auto bgr = [](uint32_t rgb) { return TColorIG((rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16); };
        EXPECT_EQ(s.Pixel(0, 0), bgr(palette[c.first])) << c.bits;
        EXPECT_EQ(s.Pixel(7, 0), bgr(palette[c.last])) << c.bits;
    }
}

TEST(Idc_Dib, AlphaBlendUsesTheOpacityAsConstantAlpha)
{
    TImagenIG white;
    white.Crea(10, 10, -1);
    IDCdir source;
    source.ancho = source.alto = 10;
    source.SetHDC(white.Retorna_HDC());
    source.Borra(ColorIG_White());
    for (double opacity : {0.5, -1.0}) {
        Superficie s(10, 10, ColorIG_Black());
        ASSERT_TRUE(s.dc.AlphaBlend(TRect(0, 0, 10, 10), source, TRect(0, 0, 10, 10), opacity));
        // White at half opacity over black gives about 127; a negative opacity draws the source
        // fully opaque, 255.
        EXPECT_NEAR(s.Pixel(5, 5).Verde(), opacity < 0 ? 255 : 127, 1) << opacity;
    }
    // Detaches the context from the image before both objects are destroyed.
    source.SetHDC(nullptr);
}

TEST(Idc_Dib, AlphaBitmapIsComposedOverBlack)
{
    Superficie s(4, 4);
    uint32_t px[4] = {0xFFFFFFFF, 0x80FFFFFF, 0x00FFFFFF, 0x40FF0000};
    TPixelesDib d;
    d.ancho = 4;
    d.alto = 1;
    d.bits = 32;
    d.pixeles = reinterpret_cast<const uint8_t*>(px);
    ASSERT_TRUE(s.dc.Pinta_Dib_Alpha(TRect(0, 0, 4, 1), TRect(0, 0, 4, 1), d));
    // Each channel becomes channel * alpha / 256, rounded down: 255 * 255 / 256 = 254, 255 * 128 /
    // 256 = 127 and 255 * 64 / 256 = 63. Full alpha therefore loses one level, and alpha 0 gives
    // black rather than the surface's colour.
    EXPECT_EQ(s.Pixel(0, 0), Color_RGB(254, 254, 254));
    EXPECT_EQ(s.Pixel(1, 0), Color_RGB(127, 127, 127));
    EXPECT_EQ(s.Pixel(2, 0), ColorIG_Black());
    EXPECT_EQ(s.Pixel(3, 0), Color_RGB(63, 0, 0));
    TParamsPintaDib through;
    through.flags = 0x20;
    EXPECT_FALSE(s.dc.Pinta_Dib_Params(TRect(0, 0, 4, 1), TRect(0, 0, 4, 1), d, &through));
    EXPECT_TRUE(s.dc.Pinta_Dib_Params(TRect(0, 0, 4, 1), TRect(0, 0, 4, 1), d, nullptr));
}

TEST(Idc_Dib, GradientsReachTheirEndColours)
{
    Superficie s(100, 50);
    TVerticeDegradado v[3] = {{0, 0, 0xFF00, 0, 0, 0}, {100, 20, 0, 0, 0xFF00, 0}, {0, 20, 0, 0, 0, 0}};
    // Indexes into v of two opposite corners, (0, 0) and (100, 20). The third vertex is not used,
    // and index 7 below is refused because v has only 3.
    const uint32_t rect[2] = {0, 1};
    ASSERT_TRUE(s.dc.GradientFill(v, 3, rect, 1, Degradado_Horizontal));
    EXPECT_GT(s.Pixel(0, 10).Rojo(), 240);
    EXPECT_GT(s.Pixel(99, 10).Azul(), 240);
    EXPECT_EQ(s.Pixel(50, 30), ColorIG_White());
    const uint32_t bad[2] = {0, 7};
    EXPECT_FALSE(s.dc.GradientFill(v, 3, bad, 1, Degradado_Vertical));
}

TEST(Idc_Dib, TranslucentPolygonBlendsOnlyInside)
{
    Superficie s(100, 100, ColorIG_Black());
    s.dc.SetBrush(ColorIG_White());
    TPointIG tri[3] = {{10, 10}, {12000, 10}, {10, 90}};
    // The brush gives the fill colour. The far vertex is pulled back to x = 8000 in tri itself, so
    // a caller that needs its points afterwards must keep a copy.
    s.dc.Pinta_Poligono_Transparente(tri, 3, 0.5);
    EXPECT_EQ(tri[1].x, 8000) << "clamped in the caller's array";
    EXPECT_NEAR(s.Pixel(20, 20).Rojo(), 127, 1);
    EXPECT_EQ(s.Pixel(5, 5), ColorIG_Black());
    EXPECT_EQ(s.Pixel(95, 95), ColorIG_Black());
}

} // namespace
