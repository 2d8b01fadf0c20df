/*
 * Checks changes of pixel format in TDibIG: between 16, 24 and 32 bits, down to a palette, to
 * greys, and to 565 with a separate transparency plane. Small images with known pixels are
 * converted, then read back through the pixel calls or straight from the stored bytes where layout
 * matters. A negative height means that rows are stored from the top down. Some conversions
 * replace the image itself, while the copying ones leave the source alone.
 */
#include "drawing/Dib_ig.h"

#include "base/Fichero_ulx.h"
#include "drawing/Bmp_prueba.h"
#include "drawing/Matriz_dib_paleta.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Reads a 16-bit pixel with its low byte first. y counts rows as stored, so in a bottom-up image
// row 0 is the bottom of the picture.
uint16_t Palabra(const TDibIG& d, int x, int y)
{
    const uint8_t* p = d.Bits() + y * d.Bytes_Fila() + 2 * x;
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

TEST(Dib_Conversion, TwentyFourToSixteenInBothFormats)
{
    for (int codigo : {565, -1}) {
        TDibIG d;
        ASSERT_TRUE(d.Crea(3, 2, 24, 0, nullptr));
        d.Rellena(Color_RGB(255, 0, 0));
        d.Cambia_Bits(16, codigo);
        ASSERT_EQ(d.Retorna_Bits_Pixel(), 16);
        EXPECT_EQ(d.Retorna_Alto(), 2);
        // Pure red fills the top five colour bits, which are bits 11 to 15 in 565 and bits 10 to
        // 14 in the 555 layout that -1 selects.
        EXPECT_EQ(Palabra(d, 2, 1), codigo == 565 ? 0xF800 : 0x7C00);
        EXPECT_EQ(d.Compresion(), codigo == 565 ? Dib_Bitfields : Dib_RGB);
        // Back to 24 bits each format decodes as itself.
        d.Cambia_Bits(24, -1);
        // Five bits keep 255 as 31, and 31 * 8 = 248.
        EXPECT_EQ(d.Retorna_Pixel(1, 1), Color_RGB(248, 0, 0));
    }
}

TEST(Dib_Conversion, TopDownWordsArePackedInPlaceToBottomUpTwentyFour)
{
    // Five pixels a row: the 24-bit rows take 16 bytes, one of them padding.
    TDibIG d;
    ASSERT_TRUE(d.Crea(5, -3, 32, 0, nullptr));
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) {
            // Blue holds the row, green the column and red both, so a pixel that ends up in the
            // wrong place is noticed. The largest red is 2 * 40 + 4 = 84.
            const uint32_t palabra =
                0xFF000000u | uint32_t(y * 40 + x) << 16 | uint32_t(x) << 8 | uint32_t(y);
            std::memcpy(d.Bits() + y * 20 + 4 * x, &palabra, 4);
        }
    ASSERT_TRUE(d.Empaqueta_32_a_24());
    ASSERT_EQ(d.Retorna_Bits_Pixel(), 24);
    EXPECT_EQ(d.Retorna_Alto(), 3);
    EXPECT_EQ(d.Bytes_Fila(), 16);
    EXPECT_EQ(d.Tamano_Imagen(), 48u);
    for (int y = 0; y < 3; y++) {
        // Stored row 0 is the bottom of the picture.
        const uint8_t* fila = d.Bits() + (2 - y) * 16;
        for (int x = 0; x < 5; x++) {
            EXPECT_EQ(fila[3 * x], y) << x << "," << y;
            EXPECT_EQ(fila[3 * x + 1], x) << x << "," << y;
            EXPECT_EQ(fila[3 * x + 2], y * 40 + x) << x << "," << y;
        }
        // The padding must be cleared because the buffer held the old 32-bit words.
        EXPECT_EQ(fila[15], 0) << y;
    }
    // Bottom-up words and other depths are left as they are.
    TDibIG abajo, d24;
    ASSERT_TRUE(abajo.Crea(5, 3, 32, 0, nullptr));
    ASSERT_TRUE(d24.Crea(5, -3, 24, 0, nullptr));
    EXPECT_FALSE(abajo.Empaqueta_32_a_24());
    EXPECT_FALSE(d24.Empaqueta_32_a_24());
    EXPECT_EQ(abajo.Retorna_Bits_Pixel(), 32);
    EXPECT_EQ(d24.Retorna_Alto(), -3);
}

TEST(Dib_Conversion, PaletteAndSixteenBitsToThirtyTwo)
{
    TDibIG d;
    const uint32_t t[16] = {0x000000, 0x102030};
    ASSERT_TRUE(d.Crea(3, 1, 4, 16, t));
    d.Pon_Indice(2, 0, 1);
    d.Cambia_Bits(32, -1);
    ASSERT_EQ(d.Retorna_Bits_Pixel(), 32);
    // Pixel 2 starts at byte 8, and its bytes run blue, green, red, alpha.
    const uint8_t* p = d.Bits() + 8;
    EXPECT_EQ(p[0], 0x30);
    EXPECT_EQ(p[1], 0x20);
    EXPECT_EQ(p[2], 0x10);
    EXPECT_EQ(p[3], 0) << "alpha";
    // 16 bits become 32 as well, rows of four bytes.
    TDibIG s;
    ASSERT_TRUE(s.Crea(3, -2, 16, 565, nullptr));
    // 252 is 63 * 4, so six bits of green hold it without loss.
    s.Pon_Pixel(2, 1, Color_RGB(0, 252, 0));
    s.Cambia_Bits(32, -1);
    ASSERT_EQ(s.Retorna_Bits_Pixel(), 32);
    EXPECT_EQ(s.Retorna_Alto(), -2);
    EXPECT_EQ(s.Retorna_Pixel(2, 1), Color_RGB(0, 252, 0));
}

TEST(Dib_Conversion, RunLengthBitmapsAreExpandedFirst)
{
    // 03 01 is a run of three pixels of entry 1 and 00 01 ends the bitmap. The length is given
    // because the data contain a zero byte.
    const std::string bmp = Bmp(3, 1, 8, 1, {0x000000, 0xFF8000}, std::string("\x03\x01\x00\x01", 4));
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bmp.data(), int32_t(bmp.size()));
    TDibIG d;
    DString e;
    ASSERT_TRUE(d.Lee_BMP(f, true, e)) << e.c_str();
    TDibIG copia;
    d.Copia_Con_Bits(24, copia);
    EXPECT_EQ(copia.Retorna_Pixel(2, 0), Color_RGB(0xFF, 0x80, 0));
    EXPECT_TRUE(d.Es_Comprimido()) << "the source is left as it was";
    d.Cambia_Bits(24, -1);
    EXPECT_EQ(d.Retorna_Bits_Pixel(), 24);
    EXPECT_EQ(d.Retorna_Pixel(0, 0), Color_RGB(0xFF, 0x80, 0));
}

TEST(Dib_Conversion, CopyWithBitsLeavesTheSource)
{
    TDibIG d, c;
    ASSERT_TRUE(d.Crea(2, 2, 32, 0, nullptr));
    Rellena_Patron(d);
    d.Copia_Con_Bits(24, c);
    EXPECT_EQ(d.Retorna_Bits_Pixel(), 32);
    EXPECT_EQ(c.Retorna_Bits_Pixel(), 24);
    EXPECT_EQ(c.Retorna_Pixel(1, 1), d.Retorna_Pixel(1, 1));
}

TEST(Dib_Conversion, PaletteOfFewColours)
{
    TDibIG d, p;
    ASSERT_TRUE(d.Crea(254, 2, 24, 0, nullptr));
    for (int x = 0; x < 254; x++) d.Pon_Pixel(x, 0, Color_RGB(uint8_t(x), 1, 2));
    d.Pon_Pixel(0, 1, Color_RGB(99, 99, 99));
    // 254 colours in row 0, then (99, 99, 99) and black.
    EXPECT_FALSE(TDibIG::Crea_Paletizado(d, p));
    EXPECT_TRUE(p.Vacio());
    // 253 colours and (99, 99, 99): 254 fit.
    d.Pon_Pixel(253, 0, Color_RGB(99, 99, 99));
    // Overwrites the whole of row 1, black included, with a colour that row 0 already has.
    for (int x = 0; x < 254; x++) d.Pon_Pixel(x, 1, Color_RGB(0, 1, 2));
    ASSERT_TRUE(TDibIG::Crea_Paletizado(d, p));
    EXPECT_EQ(p.Retorna_Bits_Pixel(), 8);
    EXPECT_EQ(p.Color_Paleta(0), Color_RGB(99, 99, 99));
    EXPECT_EQ(p.Retorna_Indice(253, 0), 0) << "(99, 99, 99) maps to entry 0";
    EXPECT_EQ(p.Retorna_Indice(0, 0), 1);
    EXPECT_EQ(p.Retorna_Pixel(10, 0), d.Retorna_Pixel(10, 0));
    // Entries past the colours in use stay black.
    EXPECT_EQ(p.Color_Paleta(255), TColorIG(0));
}

TEST(Dib_Conversion, ReductionToATableWithTheCache)
{
    TDibIG d;
    ASSERT_TRUE(d.Crea(4, 2, 24, 0, nullptr));
    d.Rellena(Color_RGB(250, 5, 5));
    d.Pon_Pixel(3, 1, Color_RGB(10, 10, 240));
    const uint32_t tabla[4] = {0x000000, 0xFF0000, 0x0000FF, 0xFFFFFF};
    TMatrizDibPaleta cache;
    ASSERT_TRUE(d.Reduce_Colores(8, 4, tabla, &cache));
    EXPECT_EQ(d.Retorna_Bits_Pixel(), 8);
    // (250, 5, 5) is nearest to FF0000, entry 1, and (10, 10, 240) to 0000FF, entry 2.
    EXPECT_EQ(d.Retorna_Indice(0, 0), 1);
    EXPECT_EQ(d.Retorna_Indice(3, 1), 2);
    EXPECT_EQ(cache.Retorna(Color_RGB(250, 5, 5)), 1);
    // -1 marks a colour that the reduction did not meet.
    EXPECT_EQ(cache.Retorna(Color_RGB(1, 2, 3)), -1);
}

TEST(Dib_Conversion, BlendsGreysAndPremultipliedForm)
{
    TDibIG d;
    ASSERT_TRUE(d.Crea(2, 1, 32, 0, nullptr));
    uint8_t* p = d.Bits();
    p[0] = 50, p[1] = 100, p[2] = 200, p[3] = 128; // (200, 100, 50) at alpha 128
    p[4] = p[5] = p[6] = 255, p[7] = 255;
    TDibIG gris;
    d.Copia_Grises(gris);
    EXPECT_EQ(gris.Retorna_Bits_Pixel(), 32);
    EXPECT_EQ(gris.Bits()[0], (200 + 100 + 50) / 3);
    EXPECT_EQ(gris.Bits()[3], 128) << "alpha kept";
    TDibIG mezcla;
    ASSERT_TRUE(mezcla.Copia_De(d));
    mezcla.Mezcla_Con_Color(0);
    // Over black each channel is scaled by its alpha of 128, about one half: 200, 100, 50 become
    // 100, 50, 25.
    EXPECT_EQ(mezcla.Retorna_Pixel(0, 0), Color_RGB(100, 50, 25));
    d.Bits()[7] = 255;
    // The first pixel is now fully transparent and the second opaque, so the checks below cover
    // both ends.
    p[3] = 0;
    d.Convierte_32_a_565_Alfa();
    ASSERT_EQ(d.Codigo_Formato_16(), 565);
    ASSERT_NE(d.Plano_Transparencia(), nullptr);
    EXPECT_EQ(Palabra(d, 0, 0), 0);
    // The plane stores transparency, the reverse of alpha: alpha 0 gives 255 and alpha 255 gives
    // 0.
    EXPECT_EQ(d.Plano_Transparencia()[0], 255);
    EXPECT_EQ(Palabra(d, 1, 0), 0xFFFF);
    EXPECT_EQ(d.Plano_Transparencia()[1], 0);
    // Any depth without a plane gives an 8-bit grey ramp.
    TDibIG v, g;
    ASSERT_TRUE(v.Crea(1, 1, 24, 0, nullptr));
    v.Pon_Pixel(0, 0, Color_RGB(30, 60, 90));
    v.Copia_Grises(g);
    EXPECT_EQ(g.Retorna_Bits_Pixel(), 8);
    // The index is the grey level itself, (30 + 60 + 90) / 3 = 60, because entry n of the ramp is
    // grey n.
    EXPECT_EQ(g.Retorna_Indice(0, 0), 60);
    EXPECT_EQ(g.Color_Paleta(60), Color_RGB(60, 60, 60));
}
