// The turned drawn image: its size and corner for the angle, the image pixels it
// holds, a turned view drawing the chart's blocks where the calibration puts them,
// and the copy kept, re-made and released as the view's angle changes.

#include "Pinta_bloques.h"

#include "app/settings/Config.h"
#include "drawing/Dib_ig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct MapaGiro : PintaBloques {};

TEST_F(MapaGiro, TurnedCopySizeCornerAndPixels)
{
    struct Caso {
        int w, h;
        double grados;
        int ancho, alto;
        double m_x, m_y;
    } casos[] = {
        {1000, 500, 90, 500, 1000, -500, 0},
        {400, 300, 30, 497, 460, -150, 0},
        {400, 300, -30, 497, 460, 0, -200},
        {400, 300, 180, 400, 300, -400, -300},
    };
    for (const Caso& c : casos)
        for (bool abajo_arriba : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.grados << " " << abajo_arriba);
            Pon_Imagen(mapa, Imagen(c.w, c.h, abajo_arriba));
            const double a = c.grados * M_PI / 180;
            ASSERT_TRUE(mapa.Prepara_Giro(a, false, true, nullptr));
            ASSERT_NE(mapa.imagen_dibujada, mapa.imagen.get());
            const TDibIG& d = *mapa.imagen_dibujada;
            EXPECT_EQ(d.Retorna_Ancho(), c.ancho);
            EXPECT_EQ(d.Alto_Absoluto(), c.alto);
            EXPECT_NEAR(mapa.giro_m_x, c.m_x, 0.5);
            EXPECT_NEAR(mapa.giro_m_y, c.m_y, 0.5);
            // Every block's centre shows its colour in the copy where the formulas put it.
            for (int by = Bloque / 2; by < c.h; by += Bloque)
                for (int bx = Bloque / 2; bx < c.w; bx += Bloque) {
                    const vector2D en = mapa.Imagen_a_Dibujada(vector2D(bx + 0.5, by + 0.5));
                    const vector2D vuelta = mapa.Dibujada_a_Imagen(en);
                    EXPECT_NEAR(vuelta.x, bx + 0.5, 1e-6);
                    EXPECT_NEAR(vuelta.y, by + 0.5, 1e-6);
                    const int x = int(en.x), y = int(en.y);
                    const int fila = d.Retorna_Alto() > 0 ? d.Alto_Absoluto() - 1 - y : y;
                    ASSERT_EQ(uint32_t(d.Retorna_Pixel(x, fila)) & 0xFFFFFF, Color_Bloque(bx, by))
                        << bx << "," << by;
                }
        }
    // The image (0, 0) of the 1000 x 500 turned by a right angle lies at (500, 0).
    Pon_Imagen(mapa, Imagen(1000, 500, false));
    ASSERT_TRUE(mapa.Prepara_Giro(M_PI / 2, false, true, nullptr));
    const vector2D origen = mapa.Imagen_a_Dibujada(vector2D(0, 0));
    EXPECT_NEAR(origen.x, 500, 1e-9);
    EXPECT_NEAR(origen.y, 0, 1e-9);
}

TEST_F(MapaGiro, TurnedViewDrawsTheBlocksWhereTheCalibrationPutsThem)
{
    struct Caso {
        bool abajo_arriba;
        double metros_pixel, grados;
        bool noche;
    } casos[] = {
        {true, 6, 30, false},   // enlarged, bottom-up rows
        {false, 6, -75, false}, // top-down rows
        {true, 23, 90, false},  // reduced
        {true, 6, 0.02, false}, // 0.0003 rad: the image itself
        {true, 6, 30, true},    // night colours work on a part of the copy
    };
    ConfigGPS->Brightness_Night_Map = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.abajo_arriba << " " << c.metros_pixel << " " << c.grados << " "
                                        << c.noche);
        Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, c.abajo_arriba));
        Vista v(proyeccion, centro, c.metros_pixel, 32, c.grados);
        ASSERT_FALSE(v.dc.Tiene_Rasterizador());
        Config_Base().Vision_Nocturna = c.noche;
        DString error;
        ASSERT_TRUE(mapa.Pinta_Mapa(v.dc, error, false, false, nullptr, nullptr, 0));
        Config_Base().Vision_Nocturna = false;
        EXPECT_EQ(mapa.imagen_dibujada == mapa.imagen.get(), std::fabs(c.grados) < 1);
        // Outside the image the view stays white: the copy's corners are not drawn.
        EXPECT_GT(Comprueba_Bloques(v, c.metros_pixel, c.noche ? 2 : 0), 300);
    }
}

TEST_F(MapaGiro, CopyFollowsTheViewsAngle)
{
    Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, true));
    ASSERT_TRUE(mapa.Prepara_Giro(0.3, false, true, nullptr));
    const TDibIG* copia = mapa.imagen_dibujada;
    const int ancho = copia->Retorna_Ancho();
    // Within a thousandth the copy stays as it is.
    ASSERT_TRUE(mapa.Prepara_Giro(0.3005, false, true, nullptr));
    EXPECT_EQ(mapa.imagen_dibujada, copia);
    EXPECT_DOUBLE_EQ(mapa.angulo_giro, 0.3);
    EXPECT_EQ(mapa.imagen_dibujada->Retorna_Ancho(), ancho);
    // Beyond it the copy is made again at the new angle, and a full turn is no turn.
    ASSERT_TRUE(mapa.Prepara_Giro(0.6, false, true, nullptr));
    EXPECT_DOUBLE_EQ(mapa.angulo_giro, 0.6);
    EXPECT_NE(mapa.imagen_dibujada->Retorna_Ancho(), ancho);
    ASSERT_TRUE(mapa.Prepara_Giro(0.6 - 2 * M_PI, false, true, nullptr));
    EXPECT_DOUBLE_EQ(mapa.angulo_giro, 0.6);
    // Hardly turned: the copy is released and the image drawn itself.
    ASSERT_TRUE(mapa.Prepara_Giro(0.0004, false, true, nullptr));
    EXPECT_EQ(mapa.imagen_dibujada, mapa.imagen.get());
    EXPECT_EQ(mapa.angulo_giro, 0);
    EXPECT_EQ(mapa.Imagen_a_Dibujada(vector2D(7, 9)).x, 7);
    EXPECT_EQ(mapa.Imagen_a_Dibujada(vector2D(7, 9)).y, 9);
    // A copy turned elsewhere is adopted in place of the chart's own.
    ASSERT_TRUE(mapa.Prepara_Giro(-1, false, true, nullptr));
    mapa.giro_preparado = std::make_unique<TDibIG>();
    ASSERT_TRUE(mapa.giro_preparado->Rota(*mapa.imagen, -0.4, TColorIG(0), false, TColorIG(0), nullptr));
    const TDibIG* preparado = mapa.giro_preparado.get();
    mapa.Adopta_Giro(0.4);
    EXPECT_EQ(mapa.imagen_dibujada, preparado);
    EXPECT_EQ(mapa.giro_preparado, nullptr);
    EXPECT_DOUBLE_EQ(mapa.angulo_giro, 0.4);
    ASSERT_TRUE(mapa.mascara_giro);
    EXPECT_EQ(mapa.mascara_giro->Retorna_Ancho(), preparado->Retorna_Ancho());
    EXPECT_TRUE(mapa.Prepara_Giro(0.4005, false, true, nullptr));
    EXPECT_EQ(mapa.imagen_dibujada, preparado);
    // Closing the image releases a copy with it.
    mapa.Cierra_Bitmap();
    EXPECT_EQ(mapa.imagen_dibujada, nullptr);
    EXPECT_EQ(mapa.angulo_giro, 0);
}

TEST_F(MapaGiro, OutsideColourAndLargeImages)
{
    // With the transparent colour given, the copy's corners are of that colour.
    Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, false));
    const TColorIG clave(0x00FF00);
    ASSERT_TRUE(mapa.Prepara_Giro(0.5, false, true, &clave));
    EXPECT_EQ(uint32_t(mapa.imagen_dibujada->Retorna_Pixel(0, 0)) & 0xFFFFFF, 0x00FF00u);
    // A large image is not turned unless allowed; it stays the drawn image.
    Pon_Imagen(mapa, Imagen(2000, 1500, false, Blanco));
    ASSERT_TRUE(mapa.Es_Bitmap_Grande());
    EXPECT_FALSE(mapa.Prepara_Giro(0.5, false, false, nullptr));
    EXPECT_EQ(mapa.imagen_dibujada, mapa.imagen.get());
    EXPECT_TRUE(mapa.Prepara_Giro(0.5, false, true, nullptr));
    EXPECT_NE(mapa.imagen_dibujada, mapa.imagen.get());
}

} // namespace
