/*
 * Checks the drawing attributes (colours, fonts, brushes and the lists of style names) by defining
 * them and reading back their fields and handles, with no surface involved. Fonts and brushes
 * build their platform object when defined, and a font can be built again later at another scale.
 */
#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Objetos_idc.h"
#include "platform/gdi/Gdi_objetos.h"

#include <gtest/gtest.h>

namespace {

TEST(Objetos_Idc, ColourComponentsAnd565)
{
    struct Caso {
        uint32_t color;
        // Red is the low byte of color but the high bits of the 5-6-5 value. For 0x808080 the
        // parts are 128 >> 3 = 16, 128 >> 2 = 32 and 16, which pack to 0x8410.
        uint16_t p565;
    } casos[] = {{0x0000FF, 0xF800}, {0x00FF00, 0x07E0}, {0xFF0000, 0x001F}, {0x808080, 0x8410}};
    for (const Caso& c : casos) EXPECT_EQ(TColorIG(c.color).A_565(), c.p565) << std::hex << c.color;
    TColorIG c = Color_RGB(10, 20, 30);
    EXPECT_EQ(c.color, 0x1E140Au);
    EXPECT_EQ(c.Rojo(), 10);
    EXPECT_EQ(c.Azul(), 30);
    EXPECT_EQ(c.Distancia(Color_RGB(0, 30, 35)), 10 + 10 + 5);
}

TEST(Objetos_Idc, FontHeightFollowsScaleByItsFactor)
{
    gdi::Pon_Familia_Fija("DejaVu Sans");
    struct Caso {
        int height, scale;
        double factor;
        // The height is multiplied by 1 + (scale - 1) * factor and truncated: 13 * 1.5 = 19.5
        // gives 19. Factor 0 ignores the scale, and a negative height keeps its sign.
        int made;
    } casos[] = {{13, 2, 0.5, 19}, {13, 2, 0.0, 13}, {13, 5, 0.0, 13}, {10, 3, 1.0, 30}, {-12, 2, 1.0, -24}};
    for (const Caso& c : casos) {
        TFontIG f;
        f.Define("Arial", c.height, c.scale, false, c.factor);
        EXPECT_EQ(f.Alto_Creado(), c.made) << c.height << " " << c.scale << " " << c.factor;
    }
}

TEST(Objetos_Idc, FontIsMadeAgainOnlyAtAnotherScale)
{
    TFontIG f;
    f.Define("Arial", 13, 1, true, 1.0);
    EXPECT_EQ(f.lf.lfWeight, 700);
    gdi::Fuente* first = f.Handle();
    ASSERT_NE(first, nullptr);
    // Asking for the current scale keeps the handle, so pointers to it stay valid; another scale
    // rebuilds the font from the defined height, 13 * 2 = 26.
    f.Crea(1);
    EXPECT_EQ(f.Handle(), first);
    f.Crea(2);
    EXPECT_EQ(f.escala, 2);
    EXPECT_EQ(f.Alto_Creado(), 26);

    TFontIG empty;
    empty.Define("", 13, 1, false, 1.0);
    EXPECT_FALSE(empty.creada);
    EXPECT_EQ(empty.Handle(), nullptr);
}

TEST(Objetos_Idc, BrushStylesAndTheirHatches)
{
    // Indexed by style: 3 to 7 map to hatches 1 to 5, and the rest, including the out-of-range 8,
    // give 0.
    const int hatch[] = {0, 0, 0, 1, 2, 3, 4, 5, 0};
    for (int s = 0; s <= 8; s++) EXPECT_EQ(Estilo_Brocha_a_Hatch(s), hatch[s]) << s;
    TBrushIG b;
    // An unknown style falls back to a solid brush.
    b.Define(0x00FF00, -3);
    EXPECT_EQ(b.estilo, Brocha_Solida);
    ASSERT_NE(b.Handle(), nullptr);
    EXPECT_EQ(b.Handle()->Brush().style(), Qt::SolidPattern);
    b.Define(0x00FF00, Brocha_Hueca);
    EXPECT_EQ(b.Handle()->Brush().style(), Qt::NoBrush);
    b.Define(0x00FF00, Brocha_Cruz);
    EXPECT_TRUE(b.Handle()->Trama());
}

TEST(Objetos_Idc, StyleNameLists)
{
    Vector<DString> list(4, 4);
    // The leftover entry shows that the list functions replace the contents: the count is 8
    // afterwards, not 9.
    list.Anyadir(DString("old"));
    Lista_Estilos_Brocha(list);
    ASSERT_EQ(list.Num(), 8);
    EXPECT_STREQ(list[0].c_str(), "bsSolid");
    EXPECT_STREQ(list[7].c_str(), "bsDiagCross");
    Lista_Estilos_Linea(list);
    ASSERT_EQ(list.Num(), 13);
    // Names are looked up by style constant, so their order in the list must follow the constants.
    EXPECT_STREQ(list[Linea_Doble_Alterna].c_str(), "DOUBLE ALTERNATE");
    EXPECT_STREQ(list[Linea_Puente].c_str(), "DOBLE BRIDGE");
}

} // namespace
