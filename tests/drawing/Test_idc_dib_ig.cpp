/*
 * Draws bitmap objects and icons, rather than bare pixel descriptions, and compares the surface
 * with what was stored. Rows are stored bottom-up here, so surface row y shows stored row height -
 * 1 - y, and the same turn applies when off-screen drawing is handed back as a bitmap. Masked
 * symbols are read back from a temporary file and icons from bytes in memory before they are
 * painted.
 */
#include "Superficie_prueba.h"

#include "drawing/Bmp_prueba.h"
#include "drawing/Dib_ig.h"
#include "drawing/Ico_prueba.h"
#include "drawing/Icono_ig.h"
#include "drawing/Tdibigymask.h"

#include "base/Carpeta_fichero_ulx.h"

#include <gtest/gtest.h>

TEST(Idc_Dib_Ig, BottomUpBitmapsAndTheirStripsShowTheSamePicture)
{
    TDibIG d;
    ASSERT_TRUE(d.Crea(6, 9, 24, 0, nullptr));
    Rellena_Patron(d); // stored row y has green y * 16: the picture's top row is row 8
    Superficie a(6, 9), b(6, 9);
    ASSERT_TRUE(a.dc.Pinta_Dib(TRect(0, 0, 6, 9), TRect(0, 0, 6, 9), d, Blit_Copia));
    EXPECT_EQ(a.Pixel(2, 0), d.Retorna_Pixel(2, 8));
    EXPECT_EQ(a.Pixel(2, 8), d.Retorna_Pixel(2, 0));
    // A 24-bit row of 6 pixels takes 20 bytes with padding, 180 in all. A limit of 90 holds four
    // whole rows, so the nine rows need three strips, the last with a single row. Surface a was
    // drawn before this and serves as the reference.
    d.Divide_En_Tiras(d.Memoria_Ocupada() / 2);
    ASSERT_EQ(d.Tiras().Num(), 3);
    ASSERT_TRUE(b.dc.Pinta_Dib(TRect(0, 0, 6, 9), TRect(0, 0, 6, 9), d, Blit_Copia));
    for (int y = 0; y < 9; y++) EXPECT_EQ(b.Pixel(3, y), a.Pixel(3, y)) << y;
}

TEST(Idc_Dib_Ig, RowsOfTheCallersMemoryAreDrawnAtTheirLength)
{
    std::vector<uint8_t> memoria(2 * 16, 0);
    memoria[16 + 6] = 200; // the top row's third pixel, blue
    TDibIG d;
    // Rows are 16 bytes apart although 3 pixels need only 12 with padding. Byte 22 is then offset
    // 6 of the second stored row, its third pixel; with rows of 12 it would fall in padding and
    // nothing blue would show.
    ASSERT_TRUE(d.Crea_Sobre_Bits(3, 2, 24, 0, nullptr, memoria.data(), 16));
    Superficie s(3, 2);
    ASSERT_TRUE(s.dc.Pinta_Dib(TRect(0, 0, 3, 2), TRect(0, 0, 3, 2), d, Blit_Copia));
    EXPECT_EQ(s.Pixel(2, 0), Color_RGB(0, 0, 200));
    EXPECT_EQ(s.Pixel(2, 1), TColorIG(0));
}

TEST(Idc_Dib_Ig, MaskedSymbolsAndIconsLeaveTheBackgroundWhereTransparent)
{
    Carpeta_Temporal dir;
    TDibIG s;
    ASSERT_TRUE(s.Crea(8, 8, 24, 0, nullptr));
    s.Rellena(Color_RGB(255, 0, 255));
    for (int y = 2; y < 6; y++)
        for (int x = 2; x < 6; x++) s.Pon_Pixel(x, y, Color_RGB(0, 128, 0));
    ASSERT_TRUE(s.Guarda_BMP(dir.Ruta("s.bmp").c_str()));
    TDibIGyMask m;
    DString e;
    ASSERT_TRUE(m.Lee_Fichero(dir.Ruta("s.bmp").c_str(), e));
    Superficie sup(8, 8, Color_RGB(10, 20, 30));
    // The magenta border of the file comes out transparent: only the 4 x 4 green square, 16
    // pixels, covers the background.
    ASSERT_TRUE(sup.dc.Pinta_DibYMask(TRect(0, 0, 8, 8), TRect(0, 0, 8, 8), m));
    EXPECT_EQ(sup.Pixel(0, 0), Color_RGB(10, 20, 30));
    EXPECT_EQ(sup.Pixel(3, 3), Color_RGB(0, 128, 0));
    EXPECT_EQ(sup.Cuenta(Color_RGB(0, 128, 0)), 16);

    const std::string ico =
        Ico({{4, 4, Entrada_32(4, 4, [](int x, int) { return x < 2 ? 0u : 0xFFFF0000u; })}});
    TIconIG icono;
    ASSERT_TRUE(icono.Carga_Datos(reinterpret_cast<const uint8_t*>(ico.data()), ico.size()));
    Superficie i(10, 10, Color_RGB(1, 2, 3));
    // The icon's columns 0 and 1 have alpha 0, so with its corner at (3, 3) only surface columns 5
    // and 6 turn red, 2 x 4 = 8 pixels.
    ASSERT_TRUE(i.dc.Pinta_Icono(TPointIG(3, 3), icono));
    EXPECT_EQ(i.Pixel(4, 4), Color_RGB(1, 2, 3));
    EXPECT_EQ(i.Pixel(6, 4), Color_RGB(255, 0, 0));
    EXPECT_EQ(i.Cuenta(Color_RGB(255, 0, 0)), 8);
}

TEST(Idc_Dib_Ig, AlphaBitmapsShowTheirCopyOverBlack)
{
    TDibIG d;
    ASSERT_TRUE(d.Crea(2, 1, 32, 0, nullptr));
    uint8_t* p = d.Bits();
    // Bytes run blue, green, red, alpha. Red 200 at alpha 128 shows as 200 * 128 / 256 = 100, and
    // 40 at alpha 255 as 39, rounded down.
    p[0] = 0, p[1] = 0, p[2] = 200, p[3] = 128;
    p[4] = 40, p[5] = 80, p[6] = 120, p[7] = 255;
    Superficie s(2, 1);
    ASSERT_TRUE(s.dc.Pinta_Dib_Alpha(TRect(0, 0, 2, 1), TRect(0, 0, 2, 1), d));
    EXPECT_EQ(s.Pixel(0, 0), Color_RGB(100, 0, 0));
    EXPECT_EQ(s.Pixel(1, 0), Color_RGB(119, 79, 39));
    EXPECT_EQ(d.Memoria_Ocupada(), 16) << "the copy is kept with the bitmap";
    TParamsPintaDib params;
    EXPECT_TRUE(s.dc.Pinta_Dib_Params(TRect(0, 0, 2, 1), TRect(0, 0, 2, 1), d, &params));
}

TEST(Idc_Dib_Ig, OffScreenDrawingEndsInABitmap)
{
    Superficie s(20, 20);
    TDibIG d;
    EXPECT_FALSE(s.dc.Acaba_Pintar_Imagen(d));
    EXPECT_TRUE(d.Vacio());
    ASSERT_TRUE(s.dc.Inicia_Pintar_Imagen(TRect(0, 0, 6, 4)));
    s.dc.Borra(Color_RGB(0, 0, 255));
    s.dc.SetPixel(TPointIG(5, 0), Color_RGB(255, 255, 0));
    ASSERT_TRUE(s.dc.Acaba_Pintar_Imagen(d));
    ASSERT_EQ(d.Retorna_Bits_Pixel(), 32);
    EXPECT_EQ(d.Retorna_Alto(), 4) << "bottom-up";
    // The yellow pixel was drawn in the top row, which is stored row 3 of 4.
    EXPECT_EQ(d.Retorna_Pixel(5, 3), Color_RGB(255, 255, 0));
    EXPECT_EQ(d.Retorna_Pixel(0, 0), Color_RGB(0, 0, 255));
}
