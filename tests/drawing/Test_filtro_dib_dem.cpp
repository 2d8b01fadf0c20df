#include "base/Config_base.h"
#include "drawing/Color_variable.h"
#include "drawing/Dib_ig.h"
#include "drawing/Filtro_dib_dem.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A top-down 16-bit tile of heights h(x, y).
void Tile(TDibIG& d, int w, int h, const std::function<int(int, int)>& altura)
{
    ASSERT_TRUE(d.Crea(w, -h, 16, 0, nullptr));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int16_t v = int16_t(altura(x, y));
            std::memcpy(d.Bits() + y * d.Bytes_Fila() + 2 * x, &v, 2);
        }
}

uint16_t Pixel(const TDibIG& d, int x, int y)
{
    uint16_t v;
    std::memcpy(&v, d.Bits() + y * d.Bytes_Fila() + 2 * x, 2);
    return v;
}

void Ajustes(double paso, bool sombra, bool curvas)
{
    Config_Base().Salto_Color_Todo_DEM.Pon(paso);
    Config_Base().Sombreado_Todo_DEM.Pon(sombra);
    Config_Base().Pintar_Curvas_Nivel_DEM.Pon(curvas);
}

class FiltroDem : public ::testing::Test {
protected:
    void SetUp() override
    {
        ColoresHipsometricos().Pon_Defecto();
        ColoresHipsometricos().Prepara_Tablas();
    }
    uint16_t Color_565(int h, int factor)
    {
        const TColorIG c = ColoresHipsometricos().Retorna_Color_Rapido(h);
        auto canal = [factor](int v) { return uint8_t(std::min(255, v * factor >> 8)); };
        return Color_RGB(canal(c.Rojo()), canal(c.Verde()), canal(c.Azul())).A_565();
    }
    TFiltroDibDem filtro;
};

TEST_F(FiltroDem, QuantisesByTheStep)
{
    filtro.sin_dato = -500;
    struct {
        int h, paso, esperado;
    } casos[] = {{5, 10, 2},    {9, 10, 2}, {10, 10, 10}, {19, 10, 10},   {-500, 10, 0},
                 {-500, 0, -1}, {1, 0, 2},  {1, 1, 2},    {-15, 10, -10}, {2500, 1000, 2000}};
    for (const auto& c : casos) EXPECT_EQ(filtro.Cuantiza(c.h, c.paso), c.esperado) << c.h << " / " << c.paso;
    filtro.orden_host = 0;
    EXPECT_EQ(filtro.Muestra(0x3412), 0x1234);
    EXPECT_EQ(filtro.Muestra(0x00FF), -256);
}

TEST_F(FiltroDem, UnshadedPixelsAreTheRampScaledBy230)
{
    Ajustes(0, false, false);
    TDibIG alturas, color;
    Tile(alturas, 5, 3, [](int x, int y) { return 300 * x + 1000 * y; });
    ASSERT_TRUE(filtro.Aplica(alturas, color, nullptr, 1.0, nullptr));
    EXPECT_EQ(color.Retorna_Bits_Pixel(), 16);
    EXPECT_EQ(color.Codigo_Formato_16(), 565);
    EXPECT_EQ(color.Retorna_Alto(), -3);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(Pixel(color, x, y), Color_565(300 * x + 1000 * y, 230));
}

TEST_F(FiltroDem, SlopeOverTheSpacingGivesTheShade)
{
    Ajustes(0, true, false);
    // 100 m between the rows around row 1, spacing 200: shift 0, shade 124.
    filtro.espaciado = 200;
    TDibIG alturas, color;
    Tile(alturas, 2, 3, [](int x, int y) { return 1000 + (x ? 50 : -50) * y; });
    ASSERT_TRUE(filtro.Aplica(alturas, color, nullptr, 1.0, nullptr));
    EXPECT_EQ(Pixel(color, 0, 1), Color_565(950, 256 - (24 + 100)));
    EXPECT_EQ(Pixel(color, 1, 1), Color_565(1050, 256 - (24 - 100)));
    // Row 0 looks at itself and the row below, over half the spacing.
    EXPECT_EQ(Pixel(color, 0, 0), Color_565(1000, 256 - (24 + 100)));
    // A steep face is never darker than 10/256.
    Tile(alturas, 1, 3, [](int, int y) { return 3000 - 1000 * y; });
    ASSERT_TRUE(filtro.Aplica(alturas, color, nullptr, 1.0, nullptr));
    EXPECT_EQ(Pixel(color, 0, 1), Color_565(2000, 10));
}

TEST_F(FiltroDem, ContoursFollowStepsAndContinueIntoNeighbours)
{
    Ajustes(10, false, true);
    EXPECT_TRUE(filtro.Necesita_Vecinos());
    // Heights 4x quantise to 0 2 2 10 10 20 20 20 30 30: boundaries on the higher
    // side at columns 1, 3, 5 and 8; the last tested row skips its end columns.
    auto altura = [](int x, int) { return 4 * x; };
    TDibIG alturas, color;
    Tile(alturas, 10, 4, altura);
    ASSERT_TRUE(filtro.Aplica(alturas, color, nullptr, 1.0, nullptr));
    for (int x = 0; x < 10; x++) {
        EXPECT_EQ(Pixel(color, x, 1) == 0, x == 1 || x == 3 || x == 5 || x == 8) << x;
        EXPECT_EQ(Pixel(color, x, 2) == 0, x == 3 || x == 5) << x;
    }
    for (int x = 0; x < 10; x++) EXPECT_NE(Pixel(color, x, 0), 0) << "no neighbour above";
    // With a tile above, row 0 is drawn too, but not at the ends of its tested columns.
    VectorP<TDibIG> vecinos(4, 4, true);
    auto arriba = new TDibIG;
    Tile(*arriba, 10, 4, altura);
    vecinos.Inserta(arriba, 0);
    ASSERT_TRUE(filtro.Aplica(alturas, color, &vecinos, 1.0, nullptr));
    EXPECT_EQ(Pixel(color, 3, 0), 0);
    EXPECT_EQ(Pixel(color, 5, 0), 0);
    // A neighbour of another size or depth is ignored.
    vecinos.Vacia();
    auto otro = new TDibIG;
    ASSERT_TRUE(otro->Crea(10, -4, 8, 0, nullptr));
    vecinos.Inserta(otro, 0);
    ASSERT_TRUE(filtro.Aplica(alturas, color, &vecinos, 1.0, nullptr));
    EXPECT_NE(Pixel(color, 3, 0), 0);
}

// Nodes without data take the colour the chart sees through, and make no slope for
// the nodes beside them (a void beside a node read as -1 shaded it as a cliff).
TEST_F(FiltroDem, VoidsAreSeeThroughAndMakeNoSlope)
{
    Ajustes(0, true, false);
    filtro.espaciado = 200;
    filtro.sin_dato = -500;
    TDibIG alturas, color;
    for (int hueco : {-500, -9999, -32768}) {
        Tile(alturas, 1, 3, [hueco](int, int y) { return y == 0 ? hueco : 1100 - 100 * y; });
        ASSERT_TRUE(filtro.Aplica(alturas, color, nullptr, 1.0, nullptr));
        EXPECT_EQ(Pixel(color, 0, 0), TFiltroDibDem::Palabra_Sin_Dato) << hueco;
        // Row 1 between the void (taken as itself, 1000) and 900 below: 100 m.
        EXPECT_EQ(Pixel(color, 0, 1), Color_565(1000, 256 - (24 + 100))) << hueco;
    }
    Tile(alturas, 1, 1, [](int, int) { return -400; });
    ASSERT_TRUE(filtro.Aplica(alturas, color, nullptr, 1.0, nullptr));
    EXPECT_NE(Pixel(color, 0, 0), TFiltroDibDem::Palabra_Sin_Dato) << "a low height is a height";
    const TColorIG clave = TFiltroDibDem::Color_Sin_Dato();
    EXPECT_EQ(Color_RGB(clave.Rojo(), clave.Verde(), clave.Azul()).A_565(), TFiltroDibDem::Palabra_Sin_Dato);
}

TEST_F(FiltroDem, ContoursDoNotOutlineVoids)
{
    Ajustes(10, false, true);
    TDibIG alturas, color;
    Tile(alturas, 8, 5, [](int x, int y) { return x >= 3 && x <= 4 && y >= 1 && y <= 3 ? -32768 : 300; });
    ASSERT_TRUE(filtro.Aplica(alturas, color, nullptr, 1.0, nullptr));
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 8; x++) EXPECT_NE(Pixel(color, x, y), 0) << x << "," << y;
}

// The tints come from the ramp the filter is given; however it is lit, no height
// takes the see-through colour.
TEST_F(FiltroDem, AGivenRampTintsAndNoHeightIsSeeThrough)
{
    Ajustes(0, true, false);
    filtro.espaciado = 200;
    TColorVariableParams magenta;
    magenta.colores.Vacia();
    magenta.colores.Inserta(new TColorDeg(Color_RGB(255, 0, 255), 0, true));
    magenta.colores.Inserta(new TColorDeg(Color_RGB(255, 0, 255), 5000, true));
    filtro.Pon_Rampa(&magenta);
    TDibIG alturas, color;
    // Row 1 faces the light steeply: every channel saturates.
    Tile(alturas, 1, 3, [](int, int y) { return 1000 * y; });
    ASSERT_TRUE(filtro.Aplica(alturas, color, nullptr, 1.0, nullptr));
    EXPECT_EQ(Pixel(color, 0, 1), TFiltroDibDem::Palabra_Sin_Dato ^ 1);
    Ajustes(0, false, false);
    ASSERT_TRUE(filtro.Aplica(alturas, color, nullptr, 1.0, nullptr));
    EXPECT_EQ(Pixel(color, 0, 1), Color_RGB(229, 0, 229).A_565());
}

TEST_F(FiltroDem, RefusesSourcesThatAreNotHeights)
{
    TDibIG rgb, color;
    ASSERT_TRUE(rgb.Crea(4, 4, 24, 0, nullptr));
    EXPECT_FALSE(filtro.Aplica(rgb, color, nullptr, 1.0, nullptr));
    TDibIG vacio;
    EXPECT_FALSE(filtro.Aplica(vacio, color, nullptr, 1.0, nullptr));
}

} // namespace
