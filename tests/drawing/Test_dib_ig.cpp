/*
 * Checks how a bitmap allocates its block, stores pixels at depths from 1 to 32 bits, looks up
 * palette colours, splits into strips and refuses impossible sizes. The tests write through
 * indices or colours and then read back either the same way or from the raw bytes, which pins down
 * the memory layout as well as the accessors. Many reuse one object for several Crea calls, so
 * they also cover replacing an existing bitmap.
 */
#include "drawing/Dib_ig.h"

#include "drawing/Bmp_prueba.h"

#include <gtest/gtest.h>

TEST(Dib_Ig, CreateAtTheSameSizeKeepsPixelsButWritesAGivenTable)
{
    TDibIG d;
    const uint32_t grey[4] = {0x000000, 0x404040, 0x808080, 0xFFFFFF};
    ASSERT_TRUE(d.Crea(8, 4, 8, 4, grey));
    d.Pon_Indice(3, 2, 2);
    // Keeping the address shows that the second Crea reuses the block when size, depth and colour
    // count agree. Only the table is replaced, so index 2 stays and now means red.
    const uint8_t* before = d.Bits();
    const uint32_t red[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    ASSERT_TRUE(d.Crea(8, 4, 8, 4, red));
    EXPECT_EQ(d.Bits(), before);
    EXPECT_EQ(d.Retorna_Indice(3, 2), 2);
    EXPECT_EQ(d.Retorna_Pixel(3, 2), Color_RGB(0xFF, 0, 0)); // 0x00RRGGBB entries: red at index 2
    // Another 16-bit format or table size is a new bitmap.
    ASSERT_TRUE(d.Crea(8, 4, 16, 0, nullptr));
    ASSERT_TRUE(d.Crea(8, 4, 16, 565, nullptr));
    EXPECT_EQ(d.Codigo_Formato_16(), 565);
}

TEST(Dib_Ig, DepthDefaultsAndFormatCodes)
{
    TDibIG d;
    ASSERT_TRUE(d.Crea(9, 3, 1, 0, nullptr));
    // Nine one-bit pixels need two bytes, and rows are padded to a multiple of four.
    EXPECT_EQ(d.Bytes_Fila(), 4);
    EXPECT_EQ(d.Color_Paleta(0), TColorIG(0));
    EXPECT_EQ(d.Color_Paleta(1), TColorIG(0xFFFFFF));
    d.Pon_Pixel(8, 1, 0xFFFFFF);
    EXPECT_EQ(d.Retorna_Indice(8, 1), 1);
    d.Rellena(0xFFFFFF);
    // Byte 3 of each row is padding beyond the nine pixels, so this shows that the fill covers
    // whole rows.
    for (int y = 0; y < 3; y++) EXPECT_EQ(d.Bits()[y * 4 + 3], 0xFF) << "every bit of every byte";

    ASSERT_TRUE(d.Crea(5, 5, 16, 565, nullptr));
    ASSERT_NE(d.Mascaras(), nullptr);
    EXPECT_EQ(d.Mascaras()[0], 0xF800u);
    EXPECT_EQ(d.Mascaras()[1], 0x07E0u);
    EXPECT_EQ(d.Mascaras()[2], 0x001Fu);
    ASSERT_TRUE(d.Crea(5, 5, 16, 0, nullptr));
    // A format of 0 at 16 bits means 555, the layout with five bits per channel.
    EXPECT_EQ(d.Codigo_Formato_16(), 555);
    ASSERT_TRUE(d.Crea(5, 5, 24, 0, nullptr));
    EXPECT_EQ(d.Codigo_Formato_16(), 888);
    EXPECT_EQ(TDibIG::Colores_Por_Bits(3), -1);
}

TEST(Dib_Ig, SixteenBitPixelsKeepTheirOwnFormat)
{
    // Green 0x64 tells the formats apart: six bits keep 0x64, five bits cut it to 0x60.
    const TColorIG c = Color_RGB(0xC8, 0x64, 0x36);
    for (int codigo : {555, 565}) {
        TDibIG d;
        ASSERT_TRUE(d.Crea(4, 4, 16, codigo == 565 ? 565 : 0, nullptr));
        d.Pon_Pixel(1, 2, c);
        const TColorIG back = d.Retorna_Pixel(1, 2);
        EXPECT_EQ(back.Rojo(), 0xC8 & 0xF8) << codigo;
        EXPECT_EQ(back.Verde(), codigo == 565 ? (0x64 & 0xFC) : (0x64 & 0xF8)) << codigo;
        EXPECT_EQ(back.Azul(), 0x36 & 0xF8) << codigo;
        // Rows are 8 bytes, so pixel (1, 2) sits at bytes 18 and 19, low byte first. In 555 the
        // word is 25 << 10 | 12 << 5 | 6 = 0x6586.
        const uint16_t w = uint16_t(d.Bits()[2 * d.Bytes_Fila() + 2] | d.Bits()[2 * d.Bytes_Fila() + 3] << 8);
        EXPECT_EQ(w, codigo == 565 ? c.A_565() : uint16_t((0xC8 >> 3) << 10 | (0x64 >> 3) << 5 | 0x36 >> 3));
    }
}

TEST(Dib_Ig, RowZeroIsTheFirstRowInMemoryAndOutsideReadsBlack)
{
    TDibIG d;
    ASSERT_TRUE(d.Crea(3, -2, 24, 0, nullptr));
    // Bytes lie in the order blue, green, red, and row 0 starts at the beginning of the block even
    // when the height is negative.
    d.Bits()[0] = 10, d.Bits()[1] = 20, d.Bits()[2] = 30;
    EXPECT_EQ(d.Retorna_Pixel(0, 0), Color_RGB(30, 20, 10));
    EXPECT_EQ(d.Retorna_Pixel(3, 0), TColorIG(0));
    EXPECT_EQ(d.Retorna_Pixel(0, -1), TColorIG(0));
    d.Pon_Pixel(5, 5, 0xFFFFFF); // ignored
    // An index past the colour count reads black.
    const uint32_t two[2] = {0xFFFFFF, 0x00FF00};
    ASSERT_TRUE(d.Crea(4, 1, 8, 2, two));
    // The depth can hold 200 but the table has two entries, so the lookup must check the colour
    // count and not just the depth.
    d.Pon_Indice(0, 0, 200);
    EXPECT_EQ(d.Retorna_Pixel(0, 0), TColorIG(0));
}

TEST(Dib_Ig, NearestColourPicksTheSmallestSumAndTheLowerIndexOnATie)
{
    TDibIG d;
    const uint32_t t[4] = {0x0A0000, 0x000A00, 0x000028, 0x003000};
    ASSERT_TRUE(d.Crea(1, 1, 8, 4, t));
    EXPECT_EQ(d.Indice_Color(Color_RGB(0, 0x30, 0), true), 3);
    EXPECT_EQ(d.Indice_Color(Color_RGB(0, 9, 0), true), 1);
    // Entries 0 and 1 both differ by 5 + 5 = 10 in total, while entries 2 and 3 differ by 50 and
    // 48.
    EXPECT_EQ(d.Indice_Color(Color_RGB(5, 5, 0), true), 0) << "a tie goes to the lower index";
    // With false no nearest match is sought. The nearest entry would be 1, at distance 1 + 8 + 3 =
    // 12, yet the answer is 0.
    EXPECT_EQ(d.Indice_Color(Color_RGB(1, 2, 3), false), 0);
    TDibIG sin_tabla;
    ASSERT_TRUE(sin_tabla.Crea(1, 1, 24, 0, nullptr));
    // Without a table the answer has two values, 0 for black and 1 for another colour.
    EXPECT_EQ(sin_tabla.Indice_Color(0, true), 0);
    EXPECT_EQ(sin_tabla.Indice_Color(0x123456, true), 1);
}

TEST(Dib_Ig, BlackIsAddedToATableThatHasNone)
{
    TDibIG d;
    const uint32_t t[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    ASSERT_TRUE(d.Crea(4, 2, 8, 3, t));
    d.Pon_Indice(1, 1, 2);
    // The new entry goes at the end, since inserting it earlier would shift the indices that the
    // pixels already hold.
    d.Asegura_Negro_Paleta();
    EXPECT_EQ(d.Colores_Usados(), 4u);
    EXPECT_EQ(d.Color_Paleta(3), TColorIG(0));
    EXPECT_EQ(d.Retorna_Indice(1, 1), 2) << "rows unchanged";
    // A full table gives its last entry.
    ASSERT_TRUE(d.Crea(2, 2, 1, 0, nullptr));
    // Black is replaced by green first, leaving green and white. Both places are then taken, so
    // white gives way to black.
    d.Pon_Color_Paleta(0, 0x00FF00);
    d.Asegura_Negro_Paleta();
    EXPECT_EQ(d.Color_Paleta(1), TColorIG(0));
}

TEST(Dib_Ig, StripsFollowTheCuttingRuleAndAnswerPixels)
{
    TDibIG d;
    ASSERT_TRUE(d.Crea(4, 10, 8, 256, nullptr));
    for (int y = 0; y < 10; y++) d.Pon_Indice(0, y, y);
    // Ten rows in three strips give 10 / 3 + 1 = 4 rows a strip, with the remaining 2 in the last.
    d.Divide_En_Tiras(d.Memoria_Ocupada() / 2);
    ASSERT_EQ(d.Tiras().Num(), 3);
    EXPECT_EQ(d.Tiras()[0].Retorna_Alto(), 4);
    EXPECT_EQ(d.Tiras()[1].Retorna_Alto(), 4);
    EXPECT_EQ(d.Tiras()[2].Retorna_Alto(), 2);
    EXPECT_EQ(d.Tiras()[2].Retorna_Indice(0, 1), 9);
    // Held only as strips, reads walk them.
    TDibIG solo;
    TCabeceraDib c = d.Cabecera();
    ASSERT_TRUE(solo.Reserva_Cabecera(c, false));
    for (int i = 0; i < 3; i++) {
        auto t = std::make_unique<TDibIG>();
        ASSERT_TRUE(t->Copia_De(d.Tiras()[i]));
        solo.Tiras().Inserta(t.release());
    }
    // Row 6 is row 2 of the second strip. Row 9 is row 1 of the third, and row 10 lies past the
    // last strip and reads 0.
    EXPECT_EQ(solo.Retorna_Indice(0, 6), 6);
    EXPECT_EQ(solo.Retorna_Pixel(0, 9), solo.Tiras()[2].Retorna_Pixel(0, 1));
    EXPECT_EQ(solo.Retorna_Indice(0, 10), 0);
}

TEST(Dib_Ig, TransparentKeyConvertsSixteenBitsWhole)
{
    TDibIG d;
    ASSERT_TRUE(d.Crea(3, 2, 16, 565, nullptr));
    d.Rellena(Color_RGB(0, 0, 248));
    d.Pon_Pixel(2, 1, Color_RGB(248, 0, 248));
    // The key differs from the stored pixel by 2 in every channel. A tolerance of 4 accepts that
    // because channels are compared one by one; their sum of 6 would be too much.
    d.Pon_Color_Transparente(Color_RGB(250, 2, 250), 4);
    ASSERT_EQ(d.Retorna_Bits_Pixel(), 32);
    EXPECT_EQ(d.Bytes_Fila(), 12);
    // Row 1 starts at byte 12 and pixel 2 lies 8 bytes further. It becomes white with alpha 0.
    const uint8_t* key = d.Bits() + d.Bytes_Fila() + 8;
    EXPECT_EQ(key[0] + key[1] + key[2], 3 * 255);
    EXPECT_EQ(key[3], 0);
    EXPECT_EQ(d.Bits()[3], 255) << "opaque elsewhere";
    EXPECT_EQ(d.Retorna_Pixel(0, 0), Color_RGB(0, 0, 248));
}

TEST(Dib_Ig, OversizedBlocksAndBadDepthsAreRefused)
{
    TDibIG d;
    EXPECT_FALSE(d.Crea(70000, 70000, 32, 0, nullptr)); // 19.6 GB
    EXPECT_TRUE(d.Vacio());
    // 2,400,000,000 bytes would fit an unsigned 32-bit count but not a signed one, so this catches
    // a limit placed at the wrong bound.
    EXPECT_FALSE(d.Crea(20000, 30000, 32, 0, nullptr)); // 2.4 GB, over 2^31 - 1
    EXPECT_FALSE(d.Crea(10, 10, 3, 0, nullptr));
    EXPECT_FALSE(d.Crea(0, 10, 8, 0, nullptr));
    // Eight bits can address 256 colours, so 300 are refused.
    EXPECT_FALSE(d.Crea_Bloque(10, 10, 8, 300, nullptr, true));
}

TEST(Dib_Ig, GreyRampBlockAndCopies)
{
    TDibIG d;
    // No table is given and the last argument is true, which asks for a grey ramp: 16 entries
    // spread over 0 to 255 go in steps of 255 / 15 = 17.
    ASSERT_TRUE(d.Crea_Bloque(2, 2, 4, 16, nullptr, true));
    EXPECT_EQ(d.Color_Paleta(15), TColorIG(0xFFFFFF));
    EXPECT_EQ(d.Color_Paleta(1).Rojo(), 17);
    EXPECT_TRUE(d.Es_Paleta_Grises());
    d.Pon_Indice(1, 1, 9);
    TDibIG c;
    ASSERT_TRUE(c.Copia_De(d));
    EXPECT_EQ(c.Retorna_Indice(1, 1), 9);
    EXPECT_EQ(c.Color_Paleta(9), d.Color_Paleta(9));
    // Two-bit pixels are read and written as well.
    ASSERT_TRUE(d.Crea(5, 1, 2, 0, nullptr));
    EXPECT_EQ(d.Num_Colores(), 4);
    for (int x = 0; x < 5; x++) d.Pon_Indice(x, 0, x % 4);
    for (int x = 0; x < 5; x++) EXPECT_EQ(d.Retorna_Indice(x, 0), x % 4);
}
