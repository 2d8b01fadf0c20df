/*
 * Checks the texts and the list of standard map scales. A ratio becomes metres per pixel by
 * dividing by 10000, so 1:25000 is 2.5 m/pix, and the list stores that value beside its text. The
 * list opens with a header of value 0, then come the optional scales, the given one before that of
 * the view, and last the twelve fixed ratios.
 */
#include "drawing/Escalas_normalizadas.h"

#include "base/Idioma_zarvogps.h"
#include "drawing/Interfaz_grafico.h"

#include <gtest/gtest.h>

namespace {

class Vista : public TInterfaceGraficoCVAR {
public:
    explicit Vista(double e) : escala(e) {}
    double Retorna_Escala() override { return escala; }
    double escala;
};

class EscalasNormalizadas : public ::testing::Test {};

} // namespace

TEST_F(EscalasNormalizadas, TextOfARatio)
{
    DString t;
    // The third argument adds a note in brackets, and 0 leaves it out; the first flag picks which
    // of the two notes. The last flag puts a text in the place of the ratio.
    Texto_Escala(25000, t, 5, false, false);
    EXPECT_STREQ(t.c_str(), (DString("2.5 m/pix   1:25000 (") + IdiomaGPS.Texto(145) + ")").c_str());
    Texto_Escala(25000, t, 5, true, false);
    EXPECT_STREQ(t.c_str(), (DString("2.5 m/pix   1:25000 (") + IdiomaGPS.Texto(144) + ")").c_str());
    Texto_Escala(100000, t, 0, false, false);
    EXPECT_STREQ(t.c_str(), "10 m/pix   1:100000");
    Texto_Escala(5000, t, 0, false, true);
    EXPECT_STREQ(t.c_str(), (DString("0.50 m/pix   ") + IdiomaGPS.Texto(185)).c_str());
}

TEST_F(EscalasNormalizadas, ListWithoutViewHasHeaderAndTwelveRatios)
{
    std::vector<TEscalaNormalizada> l;
    int indice = -1;
    Lista_Escalas_Normalizadas(nullptr, l, indice, 0, false);
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(indice, 0);
    EXPECT_EQ(l[0].valor, 0);
    EXPECT_STREQ(l[0].texto.c_str(), IdiomaGPS.Texto(143));
    EXPECT_NE(std::string(l[1].texto.c_str()).find("1:5000000"), std::string::npos);
    // The search also matches 1:10000, so the value 0.1 below is what pins the last entry to
    // 1:1000.
    EXPECT_NE(std::string(l[12].texto.c_str()).find("1:1000"), std::string::npos);
    EXPECT_DOUBLE_EQ(l[1].valor, 500); // metres per pixel of 1:5000000
    EXPECT_DOUBLE_EQ(l[12].valor, 0.1);
}

TEST_F(EscalasNormalizadas, ListWithViewAndGivenScale)
{
    // The view gives pixels per metre and the list wants the inverse: 1 / 0.25 = 4.
    Vista v(0.25); // 4 m/pix
    std::vector<TEscalaNormalizada> l;
    int indice = -1;
    Lista_Escalas_Normalizadas(&v, l, indice, 2.5, false);
    // One header, the given scale, the view's scale and twelve ratios make 15. The index points at
    // the given scale, not at the header.
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(indice, 1);
    EXPECT_DOUBLE_EQ(l[1].valor, 2.5);
    EXPECT_STREQ(l[1].texto.c_str(), (DString("2.5 m/pix   1:25000 (") + IdiomaGPS.Texto(145) + ")").c_str());
    EXPECT_DOUBLE_EQ(l[2].valor, 4);
    EXPECT_STREQ(l[2].texto.c_str(), (DString("4.0 m/pix   ") + IdiomaGPS.Texto(185)).c_str());
}
