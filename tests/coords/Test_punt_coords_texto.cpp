/*
 * Exercises the text side of the coordinates: a point is written for a chosen system, split into
 * fields and read back, and single values are parsed with their hemisphere letter. Texto_Este and
 * Texto_Norte take no system argument and follow the shared Config_Base().Sistema, so the first
 * case sets it and puts 1 there at its end for the tests that follow.
 */
#include "Prj_prueba.h"
#include "base/Config_base.h"
#include "base/Dstring.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"

#include <gtest/gtest.h>

namespace {

class TextoCoordenadas : public TPruebaTextoProy {};

TEST_F(TextoCoordenadas, PositionTextsInEachSystem)
{
    DString t;
    TPuntoCoord fuera(200, 10);
    for (int sistema : {0, 1, 6}) {
        fuera.Texto_Sistema(sistema, t, false);
        EXPECT_TRUE(t.Es_Vacia()) << sistema;
    }
    TPuntoCoord c(2.0f, 41.0f);
    c.Texto_Sistema(0, t, true);
    EXPECT_STREQ(t.c_str(), "31T\t415898\t4539239");
    c.Texto_Sistema(0, t, false);
    EXPECT_STREQ(t.c_str(), "31T  x=415898  y=4539239");
    // A lettered grid puts its square before the coordinates.
    TPuntoCoord londres(-0.1276f, 51.5072f);
    londres.Texto_Sistema(6, t, false);
    EXPECT_EQ(t.Vista().substr(0, 6), "TQ  x=");
    Config_Base().Sistema = 0;
    t.Vacia();
    c.Texto_Este(t);
    // One metre less than the 415898 above, as when the fraction is cut here and rounded in
    // Texto_Sistema.
    EXPECT_STREQ(t.c_str(), "31  415897");
    c.Texto_Norte(t);
    EXPECT_STREQ(t.c_str(), "4539238");
    Config_Base().Sistema = 1;
}

TEST_F(TextoCoordenadas, ThreeFieldFormRoundTrips)
{
    DString t;
    TPuntoCoord c(-70.25f, -33.5f), leida;
    c.Escribe_Texto(t, ",", 1);
    EXPECT_STREQ(t.c_str(), "A,33.5000000000\xc2\xbaS,70.2500000000\xc2\xbaW");
    ASSERT_TRUE(leida.Lee_Texto(t.c_str(), ",", 1));
    EXPECT_FLOAT_EQ(leida.latitud, -33.5f);
    EXPECT_FLOAT_EQ(leida.longitud, -70.25f);

    TPuntoCoord sur(-58.4f, -35.0f);
    t.Vacia();
    sur.Escribe_Texto(t, ";", 0);
    Vector<DString> campos;
    t.Separa(";", campos, 3, false);
    EXPECT_STREQ(campos.Elem(0).c_str(), "21H");
    // South of the equator UTM counts northings down from 10000000, so 35 degrees south, some 3.87
    // million metres away, comes to about 6.13 million.
    EXPECT_GT(campos.Elem(2).A_Double(), 6000000.0);
    ASSERT_TRUE(leida.Lee_Texto(t.c_str(), ";", 0));
    EXPECT_NEAR(leida.latitud, -35.0, 1e-5);
    EXPECT_NEAR(leida.longitud, -58.4, 1e-5);

    EXPECT_FALSE(leida.Lee_Texto("A,41.5", ",", 1));
    EXPECT_FALSE(leida.Set_Sistema(6, "", 0, 0));
}

TEST(LeeValorCoordenada, HemisphereLettersAfterTheNumber)
{
    EXPECT_DOUBLE_EQ(Lee_Valor_Coordenada("41.5S"), -41.5);
    EXPECT_DOUBLE_EQ(Lee_Valor_Coordenada("2.25 W"), -2.25);
    EXPECT_DOUBLE_EQ(Lee_Valor_Coordenada("41.5N"), 41.5);
    // The letter counts only after the number; in front of it the result is a plain 0.
    EXPECT_DOUBLE_EQ(Lee_Valor_Coordenada("S41.5"), 0.0);
}

} // namespace
