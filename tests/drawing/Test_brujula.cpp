#include "drawing/Brujula.h"

#include "coords/Ajustes_coord.h"
#include "coords/Catalogo_prueba.h"
#include "coords/Proy_utm.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "drawing/Idc_zarvogps.h"

#include "drawing/Imagen_ig.h"
#include "drawing/Vista_prueba.h"
#include "platform/gdi/Gdi_contexto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class Brujula : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Carga_Catalogo(); }
    void SetUp() override
    {
        Prepara_Vista_UTM(v, 31);
        TPuntoCoord c;
        c.Set_UTM(TPuntoUTM(500000, 4600000, 31, 'T'));
        v.Centra_Coord_Escala(c, 100 / 1234.0);
    }
    IDC_ZarvoGPS v;
};

} // namespace

TEST_F(Brujula, TurnedWithTheMapOnlyWhenAskedOrRotated)
{
    TBrujula b;
    const TRect r(168, 168, 232, 232);
    EXPECT_LT(b.Pinta(v, r, false), -10); // north-up
    EXPECT_NEAR(b.Pinta(v, r, true), 0, 0.01);
    v.Rota(vector2D(20, 0)); // 0.2 radian about the view centre
    EXPECT_NEAR(std::fabs(b.Pinta(v, r, false)), 0.2, 0.01);
}

TEST_F(Brujula, TheRoseImageTurnsItsNorthPointWithTheMap)
{
    TImagenIG imagen;
    ASSERT_TRUE(imagen.Crea(400, 400, -1));
    v.SetHDC(imagen.Retorna_HDC());
    v.Borra(0xFFFFFF);
    v.Rota(vector2D(50, 0)); // 0.5 radian
    TBrujula b;
    const TRect r(136, 136, 264, 264);
    const double angulo = b.Pinta(v, r, false);
    v.SetHDC(nullptr);
    ASSERT_GT(std::fabs(angulo), 0.4);
    ASSERT_FALSE(b.imagen.Vacio()) << "brujula.bmp of the program folder";
    // The red north point lies from the centre towards north on the screen, the
    // opposite of the image of the southward direction (sin a, cos a).
    double sx = 0, sy = 0;
    int n = 0;
    const QImage& q = imagen.bitmap.Imagen()->Qimage();
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) {
            const QRgb p = q.pixel(x, y);
            if (qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80) sx += x - 200, sy += y - 200, n++;
        }
    ASSERT_GT(n, 20);
    const double dir = std::atan2(sx / n, sy / n);
    // The rose picture's own red point lies 0.14 radian off its vertical axis.
    EXPECT_NEAR(std::remainder(dir - (angulo + M_PI), 2 * M_PI), 0.14, 0.05);
    EXPECT_EQ(q.pixel(r.left + 2, r.top + 2), qRgb(255, 255, 255)) << "the key colour is transparent";
}

TEST_F(Brujula, BarIsRoundedAndRatioCutToThreeDigits)
{
    TPointIG o(20, 376), e(120, 376);
    double metros;
    char texto[64];
    ASSERT_TRUE(TBrujulaEscala::Longitud_Redonda(v, o, e, metros, texto, sizeof texto));
    EXPECT_NEAR(metros, 1000, 1e-6);
    EXPECT_NEAR(e.x - o.x, 81, 1);
    EXPECT_EQ(Denominador_Escala(1000, 81, 96 / 25.4), 46700);
    EXPECT_EQ(Denominador_Escala(0, 81, 96 / 25.4), 0);
}

// On Mercator at 46 degrees north a plane unit is cos 46 ground metres: the label
// gives the ground, in the user's short-distance unit.
TEST_F(Brujula, MetresPerPixelAreOnTheGroundInTheUsersUnit)
{
    TAjustesCoordMemoria ajustes;
    Instala_Ajustes_Coord(&ajustes);
    TProyeccion mercator;
    ASSERT_TRUE(mercator.Set_Tipo(2));
    mercator.Calcula();
    v.Set_Proyeccion(mercator);
    v.Calcula_Matrices();
    v.Centra_Coord_Escala(TPuntoCoord(6.0f, 46.0f), 1 / 22.2);
    TPointIG o(20, 376), e(120, 376);
    double metros, suelo;
    char texto[64];
    ASSERT_TRUE(TBrujulaEscala::Longitud_Redonda(v, o, e, metros, texto, sizeof texto, &suelo));
    const double esperado = 22.2 * std::cos(46 * M_PI / 180);
    struct {
        int unidad;
        double factor;
        const char* sufijo;
    } casos[] = {{-1, 1, "m/pix"}, {4, 0.3048, "ft/pix"}};
    for (const auto& c : casos) {
        ajustes.Pon_Unidad("Unidad_Anillo", c.unidad);
        const std::string t = Texto_Metros_Pixel(suelo, 100).c_str();
        EXPECT_NEAR(std::stod(t), esperado / c.factor, 0.06) << t;
        EXPECT_EQ(t.substr(t.find_first_not_of("0123456789.")), c.sufijo);
    }
    Instala_Ajustes_Coord(nullptr);
}

// The bar and the line under its label end inside the view: rows below it are
// what the window cuts off.
TEST_F(Brujula, ScaleBarEndsInsideTheView)
{
    TImagenIG imagen;
    ASSERT_TRUE(imagen.Crea(400, 460, -1));
    IDCdir todo;
    todo.ancho = 400;
    todo.alto = 460;
    todo.SetHDC(imagen.Retorna_HDC());
    todo.Borra(0xFFFFFF);
    todo.SetHDC(nullptr);
    v.SetHDC(imagen.Retorna_HDC());
    TRect cuadrado;
    ASSERT_TRUE(TBrujulaEscala().Pinta_Escala(v, cuadrado, false));
    v.SetHDC(nullptr);
    const QImage& q = imagen.bitmap.Imagen()->Qimage();
    int tinta = 0, fuera = 0;
    for (int y = 0; y < q.height(); y++)
        for (int x = 0; x < q.width(); x++)
            if (q.pixel(x, y) != qRgb(255, 255, 255)) (y < 400 ? tinta : fuera)++;
    EXPECT_GT(tinta, 500);
    EXPECT_EQ(fuera, 0);
}
