/*
 * Checks the shared list of basic colours and a few helpers on single colours. The list is set
 * from comma-separated hex text, handed out one colour at a time with wrap-around, and written
 * back as text or as dialog lines. Both the list and the position in it outlive a test, so the
 * tests that use the list set it first.
 */
#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "drawing/Colores_idc.h"

#include <gtest/gtest.h>

namespace {

const char* const Defecto =
    "000000,FFFFFF,FF0000,00FF00,0000FF,FFFF00,FF00FF,00FFFF,770000,007700,000077,777700,"
    "770077,007777";

TEST(Colores_Idc, BasicColoursAreHandedOutInTurn)
{
    Pon_Colores_Basicos(Defecto);
    // The position left by earlier calls is unknown, so colours are drawn until the last one comes
    // out and the next call wraps to the first.
    while (Color_Basico_Siguiente() != TColorIG(0x007777)) {
    }
    EXPECT_EQ(Color_Basico_Siguiente(), TColorIG(0x000000));
    EXPECT_EQ(Color_Basico_Siguiente(), TColorIG(0xFFFFFF));
    EXPECT_EQ(Color_Basico_Siguiente(), TColorIG(0xFF0000));
    // Three colours are already out, so eleven more finish the fourteen. The next two calls give
    // black and then red, passing over white.
    for (int i = 0; i < 11; i++) Color_Basico_Siguiente();
    EXPECT_EQ(Color_Basico_Siguiente_No_Blanco(), TColorIG(0x000000));
    EXPECT_EQ(Color_Basico_Siguiente_No_Blanco(), TColorIG(0xFF0000));
    DString text;
    EXPECT_EQ(Retorna_Colores_Basicos(text), 14);
    EXPECT_STREQ(text.c_str(), Defecto);
}

TEST(Colores_Idc, BasicColourSettingLimitsAndBadParts)
{
    // Twenty colours go in and sixteen are kept. Short numbers come back padded to six digits.
    Pon_Colores_Basicos("1,2,3,4,5,6,7,8,9,A,B,C,D,E,F,10,11,12,13,14");
    DString text;
    EXPECT_EQ(Retorna_Colores_Basicos(text), 16);
    EXPECT_EQ(text.Vista().substr(0, 14), "000001,000002,");
    // Empty and unreadable parts are dropped, not turned into black.
    Pon_Colores_Basicos("FF0000,,zz,00FF00");
    EXPECT_EQ(Retorna_Colores_Basicos(text), 2);
    EXPECT_STREQ(text.c_str(), "FF0000,00FF00");
    Pon_Colores_Basicos("");
    EXPECT_EQ(Retorna_Colores_Basicos(text), 0);
    // With an empty list a colour is still made up, with its top byte clear.
    TColorIG random = Color_Basico_Siguiente();
    EXPECT_LT(random.Rojo(), 255);
    EXPECT_EQ(random.color >> 24, 0u);
}

TEST(Colores_Idc, ColourDialogLines)
{
    Pon_Colores_Basicos(Defecto);
    Vector<DString> lines(20, 20);
    Pon_Colores_Dialogo(lines);
    ASSERT_EQ(lines.Num(), 14);
    EXPECT_STREQ(lines[0].c_str(), "ColorA=000000");
    EXPECT_STREQ(lines[1].c_str(), "ColorB=FFFFFF");
    lines.Vacia();
    lines.Anyadir(DString("ColorA=123456"));
    lines.Anyadir(DString("ColorB=ABCDEF"));
    // The two lines replace the whole list of fourteen.
    Lee_Colores_Dialogo(lines);
    DString text;
    EXPECT_EQ(Retorna_Colores_Basicos(text), 2);
    EXPECT_STREQ(text.c_str(), "123456,ABCDEF");
}

TEST(Colores_Idc, ColourHelpers)
{
    // FFFFFF - 123456 = EDCBA9. Black and white get dark grey instead of each other.
    EXPECT_EQ(Color_Contraste(0x123456), TColorIG(0xEDCBA9));
    EXPECT_EQ(Color_Contraste(0), ColorIG_DarkGray());
    EXPECT_EQ(Color_Contraste(0xFFFFFF), ColorIG_DarkGray());
    TColorIG c = Color_RGB(200, 100, 10);
    c.color |= 0x01000000;
    Escala_Color(c, 1.5);
    // 200 * 1.5 = 300 is held at 255, and the top byte is not scaled.
    EXPECT_EQ(c, TColorIG(0x01000000 | Color_RGB(255, 150, 15).color));
    TColorIG s = 0x00112233;
    Intercambia_Rojo_Azul(s);
    EXPECT_EQ(s, TColorIG(0x00332211));
    EXPECT_EQ(Nivel_Gris(Color_RGB(10, 20, 31)), 20);
    // The tolerance applies to each channel and includes its limit: two differences of 2 pass, a
    // single 3 does not.
    EXPECT_TRUE(Colores_Parecidos(Color_RGB(10, 20, 30), Color_RGB(12, 18, 30), 2));
    EXPECT_FALSE(Colores_Parecidos(Color_RGB(10, 20, 30), Color_RGB(13, 20, 30), 2));
    EXPECT_FALSE(Colores_Parecidos(Color_RGB(10, 20, 30), Color_RGB(10, 20, 31), 0));
}

TEST(Colores_Idc, ColourNames)
{
    TColorIG c = 0x123456;
    EXPECT_TRUE(Color_Por_Nombre(c, "DARK GREEN"));
    EXPECT_EQ(c, ColorIG_DarkGreen());
    EXPECT_TRUE(Color_Por_Nombre(c, "Cyan"));
    EXPECT_EQ(c, ColorIG_Cyan());
    // Reset so that a write made by the failing lookup would show.
    c = 0x123456;
    EXPECT_FALSE(Color_Por_Nombre(c, "Purple"));
    EXPECT_EQ(c, TColorIG(0x123456));
}

} // namespace
