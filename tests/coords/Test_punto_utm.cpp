/*
 * Checks the UTM point type on values where its rules change. Band letters are derived from a
 * latitude or a northing, zone texts are parsed and printed, coordinates are formatted with the
 * display precision held in the shared settings, and typed entries are validated. The last test
 * starts from degrees, projects them with Grados_a_TM and compares plane distances with
 * great-circle ones, so it depends on the conversion code as well as on the point.
 */
#include "coords/Punto_utm.h"

#include "Proy_prueba.h"
#include "base/Config_base.h"
#include "base/Dstring.h"
#include "coords/Punto_grados.h"
#include "coords/Utm_tm.h"

namespace {

using PuntoUTM = TPruebaProy;

TEST_F(PuntoUTM, BandLettersByLatitude)
{
    // An edge latitude belongs to the band south of it: 8 stays in 'N', -8 falls in 'L' and -80
    // already leaves 'C' for 'A'. The equator is the exception and counts as 'N'.
    const struct {
        double lat;
        char banda;
    } casos[] = {{0, 'N'},  {0.000001, 'N'}, {-0.000001, 'M'}, {8, 'N'},   {8.1, 'P'},   {72, 'W'},
                 {84, 'X'}, {84.1, 'Z'},     {-8, 'L'},        {-72, 'C'}, {-79.9, 'C'}, {-80, 'A'}};
    for (const auto& c : casos) {
        TPuntoUTM u;
        u.Banda_de_Latitud(c.lat);
        EXPECT_EQ(u.banda, c.banda) << c.lat;
    }
}

TEST_F(PuntoUTM, BandLettersByNorthing)
{
    // One metre decides the letter at 884308/884309 and 9115692/9115693. The rows that start with
    // 'Q' expect to keep it, while -5 with no earlier letter expects 'T'.
    const struct {
        double y;
        bool norte;
        char antes, banda;
    } casos[] = {{884308, true, 0, 'N'},     {884309, true, 0, 'P'},     {9400000, true, 0, 'Z'},
                 {0, true, 'Q', 'Q'},        {-5, false, 0, 'T'},        {9500000, false, 0, 'M'},
                 {9115693, false, 0, 'M'},   {9115692, false, 0, 'L'},   {1000000, false, 0, 'A'},
                 {1118151, false, 'Q', 'Q'}, {10000001, false, 'Q', 'Q'}};
    for (const auto& c : casos) {
        TPuntoUTM u;
        u.banda = c.antes;
        u.Banda_de_Norte(c.y, c.norte);
        EXPECT_EQ(u.banda, c.banda) << c.y << " " << c.norte;
    }
}

TEST_F(PuntoUTM, DefaultPointAndZoneTexts)
{
    TPuntoUTM u;
    DString t("x");
    u.Texto_Zona(t);
    EXPECT_TRUE(t.Es_Vacia());
    EXPECT_EQ(u.altitud, -9999.0f);
    const struct {
        const char* texto;
        int zona;
        char banda;
    } casos[] = {{"31T", 31, 'T'}, {"31t", 31, 'T'}, {"05", 5, 'T'}, {"5T", 5, 'T'}, {"30m", 30, 'M'}};
    // The rows share one point, so "05", which has no letter, is read while the band is already
    // 'T'.
    for (const auto& c : casos) {
        Lee_Zona_UTM(c.texto, u);
        EXPECT_EQ(u.zona, c.zona) << c.texto;
        EXPECT_EQ(u.banda, c.banda) << c.texto;
    }
    u.Texto_Zona(t);
    EXPECT_STREQ(t.c_str(), "30M");
    Lee_Zona_UTM("7", u);
    // A lone digit is refused and the zone stays at the 30 of the last row, although "5T" was
    // accepted.
    EXPECT_EQ(u.zona, 30);
}

TEST_F(PuntoUTM, CoordinateTextsFollowTheDisplayPrecision)
{
    TPuntoUTM u(431234.5, -0.7, 31, 'T');
    DString x, y;
    Config_Base().Precision_Display = 0;
    u.Texto_X(x);
    u.Texto_Y(y);
    EXPECT_STREQ(x.c_str(), "431235");
    EXPECT_STREQ(y.c_str(), "0");
    Config_Base().Precision_Display = 2;
    u.Texto_X(x);
    u.Texto_Y(y);
    EXPECT_STREQ(x.c_str(), "431234.50");
    EXPECT_STREQ(y.c_str(), "-0.70");
    // The precision belongs to the settings and not to the point, so the 2 has to be undone here.
    Config_Base().Precision_Display = 0;
}

TEST_F(PuntoUTM, CheckedEntryReportsTheFirstFailure)
{
    const struct {
        const char *x, *y, *zona;
        bool ok;
        const char* error;
    } casos[] = {
        {"431000", "4500000", "31T", true, ""},
        {"431000", "4500000", "7", false, "Error in the UTM zome. It must be a value between 1 and 60"},
        {"431000", "4500000", "99X", true, ""},
        {"431000", "9900000", "31T", false, "Error in the Y Coordinate(9900000.0)"},
        {"50000", "4500000", "31T", false,
         "Error in the X Coordinate: In UTM, the x value must be between 100 000 and 900 000"},
    };
    for (const auto& c : casos) {
        TPuntoUTM u;
        DString error;
        EXPECT_EQ(u.Set_Textos_Comprobados(c.x, c.y, c.zona, error), c.ok) << c.zona;
        EXPECT_STREQ(error.c_str(), c.error);
    }
}

TEST_F(PuntoUTM, OrderingDistanceAndDifferenceAcrossZones)
{
    TPuntoUTM a(800000, 4500000, 30, 'T'), b(200000, 4500000, 31, 'T');
    // The zone is compared before x: 800000 in zone 30 lies west of 200000 in zone 31.
    EXPECT_EQ(a.Compara_X(b), -1);
    EXPECT_EQ(b.Compara_X(a), 1);
    TPuntoUTM m;
    TPuntoUTM::Minimo_X(b, a, m);
    EXPECT_EQ(m.zona, 30);
    EXPECT_EQ(m.x, 800000);

    // Neighbouring zones go through the zone change, far zones through degrees:
    // both agree with the great circle between the same places.
    TPuntoUTM p, q, r;
    DString error;
    // Longitudes -1, 1 and 16 fall in zones 30, 31 and 33, which gives one neighbouring pair and
    // one distant pair.
    ASSERT_TRUE(Grados_a_TM(TPuntoGrados(-1, 40), p, -1, -1, error));
    ASSERT_TRUE(Grados_a_TM(TPuntoGrados(1, 40), q, -1, -1, error));
    ASSERT_TRUE(Grados_a_TM(TPuntoGrados(16, 40), r, -1, -1, error));
    EXPECT_NEAR(p.Distancia(q), TPuntoGrados(-1, 40).Distancia(TPuntoGrados(1, 40), 3), 200);
    EXPECT_NEAR(p.Distancia(r), TPuntoGrados(-1, 40).Distancia(TPuntoGrados(16, 40), 2), 1);
    vector2D d;
    ASSERT_TRUE(p.Diferencia(q, d));
    EXPECT_GT(d.x, 160000);
    TPuntoUTM lejos(500000, 9950000, 31, 'T');
    EXPECT_FALSE(p.Diferencia(lejos, d));
    // d still held the difference to q, so the zero shows that a failed call clears its output.
    EXPECT_EQ(d.x, 0.0);
}

} // namespace
