#include "drawing/Brujula.h"

#include "coords/Catalogo_prueba.h"
#include "coords/Proy_utm.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "drawing/Idc_zarvogps.h"

#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>

#include <cmath>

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
