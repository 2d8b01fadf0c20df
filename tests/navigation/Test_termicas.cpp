#include "navigation/Frame_center_thermals.h"

#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include "drawing/Superficie_prueba.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Termicas : public ::testing::Test {
protected:
    void SetUp() override { TFrameCenterThermals::Rectas = 0; }
    // One update of a mobile on that course and turn sense with that climb.
    void Muestra(double rumbo, int sentido, double subida = 1.0)
    {
        TFrameCenterThermals::TMuestra m;
        m.hay_movil = true;
        m.rumbo = rumbo;
        m.sentido = sentido;
        m.subida = subida;
        f.Actualiza(m);
    }
    int Con_Muestra() const
    {
        int n = 0;
        for (const auto& s : f.Sectores) n += s.Subida != 0;
        return n;
    }
    TFrameCenterThermals f;
};

TEST_F(Termicas, PlaceOnTheCircleByTurnSense)
{
    Muestra(0, 1, 2.0); // north, turning left: east of the centre
    EXPECT_DOUBLE_EQ(f.Angulo, 0);
    EXPECT_DOUBLE_EQ(f.Sectores[0].Subida, 2.0);
    Muestra(0, -1, 3.0); // turning right: west, and the sectors cleared first
    EXPECT_DOUBLE_EQ(f.Angulo, M_PI);
    EXPECT_EQ(Con_Muestra(), 1);
    EXPECT_DOUBLE_EQ(f.Sectores[8].Subida, 3.0);
    EXPECT_DOUBLE_EQ(f.Mejor_Subida, 3.0);
    EXPECT_DOUBLE_EQ(f.Mejor_Angulo, M_PI);
    // An angle of exactly 2 pi stores nothing (course -pi, turning right).
    f.Sectores.fill({});
    Muestra(-M_PI, -1, 5.0);
    EXPECT_DOUBLE_EQ(f.Angulo, 2 * M_PI);
    EXPECT_EQ(Con_Muestra(), 0);
}

TEST_F(Termicas, StraightFlightEndsTheThermalAfterSixUpdates)
{
    Muestra(0, 1);
    for (int i = 0; i < 5; i++) Muestra(0, 0);
    EXPECT_EQ(f.Signo_Giro, 1);
    EXPECT_EQ(Con_Muestra(), 1);
    Muestra(0, 1); // a turning update starts the count again
    for (int i = 0; i < 5; i++) Muestra(0, 0);
    EXPECT_EQ(f.Signo_Giro, 1);
    Muestra(0, 0);
    EXPECT_EQ(f.Signo_Giro, 0);
    EXPECT_EQ(Con_Muestra(), 0);
    EXPECT_DOUBLE_EQ(f.Mejor_Subida, 1.0); // best and worst stay shown
}

TEST_F(Termicas, SectorsNotSampledForAFullTurnTakeTheCurrentClimb)
{
    // Circling left in steps of 45 degrees: every other sector is sampled.
    auto paso = [&](int i, double subida) { Muestra(-(i * M_PI / 4 + 0.01), 1, subida); };
    for (int i = 0; i < 8; i++) paso(i, 1.0);
    for (int s = 1; s < 16; s += 2) EXPECT_EQ(f.Sectores[size_t(s)].Subida, 0) << s;
    paso(8, 2.0); // back at the start: a full turn
    paso(9, 2.0); // more than a full turn: the never-sampled sectors have filled
    for (int s = 1; s < 16; s += 2) EXPECT_DOUBLE_EQ(f.Sectores[size_t(s)].Subida, 2.0) << s;
    EXPECT_DOUBLE_EQ(f.Sectores[2].Subida, 2.0);
    EXPECT_DOUBLE_EQ(f.Sectores[4].Subida, 1.0);
    paso(10, 3.0); // and are not filled again at the next update
    EXPECT_DOUBLE_EQ(f.Sectores[4].Subida, 3.0);
    for (int s = 1; s < 16; s += 2) EXPECT_DOUBLE_EQ(f.Sectores[size_t(s)].Subida, 2.0) << s;
    EXPECT_DOUBLE_EQ(f.Mejor_Subida, 3.0);
    EXPECT_DOUBLE_EQ(f.Peor_Subida, 1.0);
}

TEST_F(Termicas, WideAndTallLayouts)
{
    gdi::Pon_Familia_Fija("DejaVu Sans");
    const TColorIG texto = Color_RGB(200, 200, 200), circulo = Color_RGB(230, 230, 230);
    const struct {
        int ancho, alto;
        TPointIG en_texto, en_circulo;
    } casos[] = {
        {300, 200, TPointIG(115, 190), TPointIG(125, 2)}, // text column 120 wide
        {200, 300, TPointIG(190, 25), TPointIG(2, 35)},   // 30-pixel text band
    };
    for (const auto& c : casos) {
        TImagenIG imagen;
        ASSERT_TRUE(imagen.Crea(c.ancho, c.alto, -1));
        IDCdir dc;
        dc.ancho = c.ancho;
        dc.alto = c.alto;
        dc.SetHDC(imagen.Retorna_HDC());
        f.Pinta(dc, TRect(0, 0, c.ancho, c.alto));
        dc.SetHDC(nullptr);
        EXPECT_EQ(Superficie::Pixel_De(imagen, c.en_texto.x, c.en_texto.y), texto) << c.ancho;
        EXPECT_EQ(Superficie::Pixel_De(imagen, c.en_circulo.x, c.en_circulo.y), circulo) << c.ancho;
    }
}

} // namespace
