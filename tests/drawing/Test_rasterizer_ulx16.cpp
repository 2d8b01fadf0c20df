#include "base/Matrix3.h"
#include "drawing/Dib_ig.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Rasterizer_ulx16.h"
#include "platform/gdi/Gdi_contexto.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A rasterizer over a buffer of its own, cleared to 0.
struct Buffer {
    std::vector<uint16_t> pixeles;
    TRasterizerULX16 r;
    Buffer(int w, int h) : pixeles(size_t(w + (w & 1)) * size_t(h), 0)
    {
        r.Pon_Destino(w, h, 565, pixeles.data());
        r.Pon_Color_Pluma(Color_RGB(255, 255, 255));
        r.Pon_Color_Brocha(Color_RGB(255, 0, 0));
    }
    int Cuenta(uint16_t c = 0xFFFF) const
    {
        int n = 0;
        for (int y = 0; y < r.alto; y++)
            for (int x = 0; x < r.ancho; x++) n += r.Pixel(x, y) == c;
        return n;
    }
    // The box of the pixels that are not 0: left, top, right, bottom inclusive.
    TRect Caja() const
    {
        TRect b(r.ancho, r.alto, -1, -1);
        for (int y = 0; y < r.alto; y++)
            for (int x = 0; x < r.ancho; x++)
                if (r.Pixel(x, y)) Anyade_Punto_Rect(b, TPointIG(x, y));
        return b;
    }
};

TEST(Rasterizer, IntegerRootsAndSpanExtents)
{
    EXPECT_EQ(TRasterizerULX16::Raiz_Entera(0), 0);
    EXPECT_EQ(TRasterizerULX16::Raiz_Entera(15), 3);
    EXPECT_EQ(TRasterizerULX16::Raiz_Entera(16), 4);
    EXPECT_EQ(TRasterizerULX16::Raiz_Entera(1000000), 1000);
    EXPECT_EQ(TRasterizerULX16::Raiz_Redondeada(15), 4);
    EXPECT_EQ(TRasterizerULX16::Raiz_Redondeada(12), 3);
    int h = 0, v = 0;
    // A band of half width 4 at 45 degrees is about 5.66 across and its ends shift by 4.
    TRasterizerULX16::Extension_Span(4, 10, 10, h, v);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(v, 4);
}

TEST(Rasterizer, OddWidthRowsAndFills)
{
    Buffer b(7, 5);
    EXPECT_EQ(b.r.longitud_fila, 8);
    b.r.Rellena_Rect(TRect(2, 2, 5, 5));
    EXPECT_EQ(b.Cuenta(Color_RGB(255, 0, 0).A_565()), 9);
    EXPECT_EQ(b.Caja(), TRect(2, 2, 4, 4));
    b.r.Borra(Color_RGB(0, 0, 255));
    EXPECT_EQ(b.Cuenta(0x001F), 35);
    b.r.Borra(TColorIG(0));
    EXPECT_EQ(b.Cuenta(0), 35);
}

TEST(Rasterizer, ThinLinesWalkTheMajorAxis)
{
    Buffer b(20, 20);
    b.r.Linea(TPointIG(0, 0), TPointIG(9, 3));
    EXPECT_EQ(b.Cuenta(), 9);
    EXPECT_EQ(b.Caja().right, 8);
    Buffer c(20, 20);
    c.r.Linea(TPointIG(0, 0), TPointIG(3, 9));
    EXPECT_EQ(c.Cuenta(), 10);
    EXPECT_EQ(c.Caja(), TRect(0, 0, 3, 9));
    // Wholly left of the surface: nothing; across it: only its inside.
    Buffer d(20, 20);
    d.r.Linea(TPointIG(-30, 2), TPointIG(-5, 15));
    EXPECT_EQ(d.Cuenta(), 0);
    d.r.Linea(TPointIG(-30, 10), TPointIG(50, 10));
    EXPECT_EQ(d.Cuenta(), 20);
    d.r.Linea(TPointIG(-1000000000, -1000000000), TPointIG(1000000000, 1000000000));
    EXPECT_EQ(d.r.Pixel(5, 5), 0xFFFF);
}

TEST(Rasterizer, CasedStylesNarrowOrHollowTheBand)
{
    struct {
        int w, estilo, borde;
    } casos[] = {{5, 1238, 2}, {5, 1236, 1}, {20, 1238, 8}, {20, 1236, 2}, {20, 1237, 8}, {2, 1237, 1}};
    for (const auto& c : casos) EXPECT_EQ(TRasterizerULX16::Ancho_Borde(c.w, c.estilo), c.borde);
    // A slanted band of width 20: the inside is narrower by an edge on each side;
    // the edges leave the middle empty.
    auto banda = [](int estilo) {
        Buffer b(60, 60);
        b.r.Pon_Ancho_Pluma(20);
        b.r.Pon_Estilo_Pluma(estilo);
        b.r.Linea(TPointIG(10, 5), TPointIG(20, 55));
        int n = 0;
        for (int x = 0; x < 60; x++) n += b.r.Pixel(x, 30) != 0;
        return std::pair<int, bool>(n, b.r.Pixel(15, 30) != 0);
    };
    const auto [plano, centro_plano] = banda(0);
    const auto [interior, centro_interior] = banda(1236);
    const auto [bordes, centro_bordes] = banda(1235);
    EXPECT_NEAR(plano, 21, 1);
    EXPECT_EQ(interior, plano - 2 * 2);
    EXPECT_EQ(bordes, 2 * 2);
    EXPECT_TRUE(centro_plano && centro_interior);
    EXPECT_FALSE(centro_bordes);
    // A plain style after a cased one at the same width draws the whole band again.
    Buffer b(60, 60);
    b.r.Pon_Ancho_Pluma(9);
    b.r.Pon_Estilo_Pluma(1236);
    b.r.Pon_Estilo_Pluma(0);
    b.r.Linea(TPointIG(5, 30), TPointIG(50, 30));
    EXPECT_EQ(b.Caja(), TRect(5, 26, 50, 34));
}

TEST(Rasterizer, ThickLinesHaveSquareEnds)
{
    Buffer b(100, 100);
    b.r.Pon_Ancho_Pluma(11);
    b.r.Linea(TPointIG(30, 30), TPointIG(70, 70));
    // Corners of the band 5 pixels either side of the ends, square to the line.
    EXPECT_NE(b.r.Pixel(50, 50), 0);
    EXPECT_NE(b.r.Pixel(33, 27), 0);
    EXPECT_EQ(b.r.Pixel(35, 25), 0);
    EXPECT_EQ(b.r.Pixel(28, 28), 0);
    EXPECT_EQ(b.r.Pixel(72, 72), 0);
    const TRect caja = b.Caja();
    EXPECT_NEAR(caja.left, 26, 1);
    EXPECT_NEAR(caja.right, 74, 1);
}

TEST(Rasterizer, DiscsCoverTheirDiameterFromRowZero)
{
    Buffer b(80, 80);
    b.r.Disco(TPointIG(40, 40), 20);
    EXPECT_EQ(b.Caja(), TRect(20, 20, 60, 60));
    EXPECT_NEAR(b.Cuenta(), 3.14159 * 20.5 * 20.5, 60);
    Buffer c(40, 40);
    c.r.Disco(TPointIG(10, 0), 5);
    EXPECT_NE(c.r.Pixel(10, 0), 0);
    c.r.Disco(TPointIG(-30, 10), 5);
    c.r.Disco(TPointIG(10, 2000000000), 2000000000);
    EXPECT_NE(c.r.Pixel(39, 39), 0);
}

TEST(Rasterizer, VariableWidthWidens)
{
    Buffer b(100, 100);
    b.r.Linea_Ancho_Variable(TPointIG(50, 5), 3, TPointIG(50, 95), 31);
    int arriba = 0, abajo = 0;
    for (int x = 0; x < 100; x++) {
        arriba += b.r.Pixel(x, 10) != 0;
        abajo += b.r.Pixel(x, 90) != 0;
    }
    EXPECT_LE(arriba, 6);
    EXPECT_GE(abajo, 27);
    // Widths close together fall back to a straight band of the smaller width.
    Buffer c(100, 100);
    c.r.Linea_Ancho_Variable(TPointIG(10, 50), 5, TPointIG(90, 52), 6);
    EXPECT_EQ(c.r.ancho_pluma, 5);
}

TEST(Rasterizer, BlitsThroughTransformsAndPlanes)
{
    Buffer fuente(4, 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) fuente.pixeles[size_t(y * 4 + x)] = uint16_t(1 + x + 4 * y);
    Buffer b(20, 20);
    TMatriz3 m;
    m.m[0][0] = m.m[1][1] = 2;
    m.m[0][2] = 5;
    m.m[1][2] = 6;
    EXPECT_NE(b.r.Pinta_Transformada(TRect(0, 0, 20, 20), TRect(0, 0, 4, 4), fuente.r, m, nullptr), 0);
    EXPECT_EQ(b.r.Pixel(5, 6), 1);
    EXPECT_EQ(b.r.Pixel(12, 13), 16);
    EXPECT_EQ(b.r.Pixel(4, 6), 0);
    // Transparency 255 keeps the destination, 0 writes the source.
    std::vector<uint8_t> plano(16, 255);
    plano[0] = 0;
    Buffer d(20, 20);
    d.r.Borra(TColorIG(0xFFFFFF));
    EXPECT_NE(d.r.Pinta_Transformada(TRect(0, 0, 20, 20), TRect(0, 0, 4, 4), fuente.r, m, plano.data()), 0);
    EXPECT_EQ(d.r.Pixel(5, 6), 1);
    EXPECT_EQ(d.r.Pixel(8, 8), 0xFFFF);
    // Singular or overflowing transforms draw nothing.
    Buffer e(20, 20);
    TMatriz3 cero;
    cero.m[0][0] = cero.m[1][1] = 0;
    EXPECT_EQ(e.r.Pinta_Transformada(TRect(0, 0, 20, 20), TRect(0, 0, 4, 4), fuente.r, cero, nullptr), 0);
    TMatriz3 diminuta;
    diminuta.m[0][0] = diminuta.m[1][1] = 1e-6;
    EXPECT_EQ(e.r.Pinta_Transformada(TRect(0, 0, 20, 20), TRect(0, 0, 4, 4), fuente.r, diminuta, nullptr), 0);
    EXPECT_EQ(e.Cuenta(0), 400);
    // Stretched onto a rectangle through the plane.
    Buffer f(20, 20);
    std::vector<uint8_t> opaco(16, 0);
    EXPECT_NE(f.r.Pinta_Alpha(TRect(0, 0, 8, 8), TRect(0, 0, 4, 4), fuente.r, opaco.data()), 0);
    EXPECT_EQ(f.r.Pixel(0, 0), 1);
    EXPECT_EQ(f.r.Pixel(7, 7), 16);
}

// A drawing context over a 16-bit image: shapes go to the rasterizer, text to the
// painter of the same pixels.
TEST(Rasterizer, PushedSixteenBitImage)
{
    TImagenIG imagen;
    ASSERT_TRUE(imagen.Crea(60, -40, 16));
    ASSERT_NE(imagen.Rasterizador(), nullptr);
    IDCdir dc;
    dc.ancho = 60;
    dc.alto = 40;
    dc.Push_Imagen(imagen);
    EXPECT_TRUE(dc.Tiene_Rasterizador());
    dc.Borra(TColorIG(0xFFFFFF));
    dc.SetPen(Color_RGB(255, 0, 0), 3, 0);
    dc.Linea(5, 5, 50, 5);
    dc.SetBrush(Color_RGB(0, 0, 255));
    dc.Rectangle(TRect(10, 20, 20, 30));
    dc.SetTextColor(TColorIG(0));
    dc.SetBkMode(Fondo_Transparente);
    dc.TextOut(30, 20, "Ab");
    TRasterizerULX16& r = *imagen.Rasterizador();
    EXPECT_EQ(r.Pixel(20, 5), Color_RGB(255, 0, 0).A_565());
    EXPECT_EQ(r.Pixel(15, 25), Color_RGB(0, 0, 255).A_565());
    EXPECT_EQ(r.Pixel(20, 25), 0xFFFF);
    int negro = 0;
    for (int y = 18; y < 40; y++)
        for (int x = 30; x < 60; x++) negro += r.Pixel(x, y) == 0;
    EXPECT_GT(negro, 5);
    // A recording pushed over the image does not draw into it.
    gdi::Imagen otra(10, 10);
    dc.Push_HDC(&otra.Ctx());
    EXPECT_FALSE(dc.Tiene_Rasterizador());
    dc.Pop_HDC();
    EXPECT_TRUE(dc.Tiene_Rasterizador());
    // A bitmap drawn through a transform, converted to 5-6-5 on the way.
    TDibIG dib;
    ASSERT_TRUE(dib.Crea(2, 2, 24, 0, nullptr));
    dib.Rellena(Color_RGB(0, 255, 0));
    TMatriz3 m;
    m.m[0][0] = m.m[1][1] = 3;
    m.m[0][2] = 40;
    m.m[1][2] = 30;
    TParamsPintaDib p;
    p.flags = 0x20;
    p.transformacion = &m;
    EXPECT_TRUE(dc.Pinta_Dib_Params(TRect(40, 30, 46, 36), TRect(0, 0, 2, 2), dib, &p));
    EXPECT_EQ(r.Pixel(42, 32), Color_RGB(0, 255, 0).A_565());
    EXPECT_EQ(dib.Retorna_Bits_Pixel(), 16);
    // A 32-bit bitmap with alpha blends through its plane.
    TDibIG alfa;
    ASSERT_TRUE(alfa.Crea(2, 2, 32, 0, nullptr));
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 2; x++) {
            const uint32_t w = Palabra_De_Color(Color_RGB(0, 0, 0), x ? 255 : 0);
            alfa.Escribe_Fila(y, std::vector<uint32_t>{Palabra_De_Color(0, 0), w}.data());
        }
    EXPECT_TRUE(dc.Pinta_Dib_Alpha(TRect(0, 34, 4, 38), TRect(0, 0, 2, 2), alfa));
    EXPECT_EQ(r.Pixel(0, 35), 0xFFFF);
    EXPECT_EQ(r.Pixel(3, 35), 0);
    dc.Pop_HDC();
    EXPECT_FALSE(dc.Tiene_Rasterizador());
    // The image's picture is what the rasterizer wrote.
    TDibIG copia;
    ASSERT_TRUE(copia.Crea_De_TBitmapIG(imagen.bitmap, true, false));
    EXPECT_EQ(copia.Retorna_Bits_Pixel(), 24);
    EXPECT_EQ(copia.Retorna_Pixel(15, 25), Color_RGB(0, 0, 0xF8));
}

} // namespace
