/*
 * Checks the projection from degrees to UTM and back. Grados_a_TM picks zone and band, and
 * TM_a_Grados needs both to undo the result: the zone gives the central meridian and the band
 * tells the hemisphere. The other tests change the zone or datum of a projected point and look at
 * what is left in the output after a failure.
 */
#include "coords/Utm_tm.h"

#include "Proy_prueba.h"
#include "base/Dstring.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"

#include <cmath>
#include <limits>

namespace {

using UtmTm = TPruebaProy;

TEST_F(UtmTm, ZoneOfLongitudeKeepsMultiplesOfSixOnTheMeridianSide)
{
    // Zone 31 spans 0 to 6 and zone 30 spans -6 to 0. A shared edge goes to the zone nearer
    // Greenwich, so 12 gives 32 and -12 gives 29. The next double above 6 is already in zone 32.
    const struct {
        double lon;
        int zona;
    } casos[] = {{0, 31},   {-0.5, 30}, {179.9, 60}, {6, 31},   {12, 32},
                 {180, 60}, {-6, 30},   {-12, 29},   {-180, 1}, {std::nextafter(6.0, 7.0), 32}};
    for (const auto& c : casos) {
        TPuntoUTM u;
        DString error;
        ASSERT_TRUE(Grados_a_TM(TPuntoGrados(c.lon, 10), u, -1, -1, error)) << c.lon;
        EXPECT_EQ(u.zona, c.zona) << c.lon;
    }
}

TEST_F(UtmTm, ForwardMatchesKnownValuesAndRoundTrips)
{
    TPuntoUTM u;
    DString error;
    ASSERT_TRUE(Grados_a_TM(TPuntoGrados(3, 45), u, -1, -1, error));
    // Longitude 3 is the central meridian of zone 31, where the easting is exactly the false
    // easting.
    EXPECT_EQ(u.x, 500000.0);
    EXPECT_NEAR(u.y, 4982950.4002, 0.001);
    EXPECT_EQ(u.banda, 'T');
    ASSERT_TRUE(Grados_a_TM(TPuntoGrados(-3.7, 40.4), u, -1, -1, error));
    TPuntoGrados g;
    ASSERT_TRUE(TM_a_Grados(u, g, -1, -1, error));
    EXPECT_NEAR(g.x, -3.7, 1e-9);
    EXPECT_NEAR(g.y, 40.4, 1e-9);
}

TEST_F(UtmTm, EquatorIsNorthernAndPointsJustSouthConvertBack)
{
    TPuntoUTM u;
    DString error;
    ASSERT_TRUE(Grados_a_TM(TPuntoGrados(3, 0), u, -1, -1, error));
    EXPECT_EQ(u.banda, 'N');
    EXPECT_NEAR(u.y, 0.0, 1e-6);
    // These points have northings above 9886785, the bound used in the next test; -1.0 gives about
    // 9889470. They must still convert, because band 'M' marks them as southern.
    for (double lat : {-0.01, -0.5, -1.0}) {
        ASSERT_TRUE(Grados_a_TM(TPuntoGrados(4, lat), u, -1, -1, error));
        EXPECT_EQ(u.banda, 'M');
        TPuntoGrados g;
        ASSERT_TRUE(TM_a_Grados(u, g, -1, -1, error)) << lat << " " << error.c_str();
        EXPECT_NEAR(g.y, lat, 1e-9);
    }
}

TEST_F(UtmTm, NorthingBeyondTheBoundFailsWithItsMessageAndDefinedOutput)
{
    TPuntoUTM u(500000, 9900000, 31, 'X');
    // Starts away from zero, so the checks below show that the failure itself resets the point.
    TPuntoGrados g(7, 7);
    DString error;
    EXPECT_FALSE(TM_a_Grados(u, g, -1, -1, error));
    EXPECT_STREQ(error.c_str(), "utm.y superior a 9886785");
    EXPECT_EQ(g.x, 0.0);
    EXPECT_EQ(g.y, 0.0);
}

TEST_F(UtmTm, NanPositionFailsAndLeavesTheDefaultPoint)
{
    TPuntoUTM u(1, 2, 5, 'T');
    DString error;
    EXPECT_FALSE(Grados_a_TM(TPuntoGrados(std::nan(""), 40), u, -1, -1, error));
    EXPECT_EQ(u.zona, 0);
    EXPECT_EQ(u.x, 0.0);
}

TEST_F(UtmTm, ZoneChangeKeepsThePlaceAndSkipsTheSameZoneNumber)
{
    TPuntoUTM u;
    DString error;
    ASSERT_TRUE(Grados_a_TM(TPuntoGrados(5.9, 45), u, -1, -1, error));
    TPuntoUTM igual = u;
    // The first element is the zone as a number and not as a digit character. The letter differs
    // on purpose: an equal zone number skips the change and the band stays.
    const char misma[2] = {31, 'C'};
    ASSERT_TRUE(UTM_Cambia_Zona(igual, misma, error));
    EXPECT_EQ(igual.banda, u.banda);
    const char otra[2] = {32, 'T'};
    ASSERT_TRUE(UTM_Cambia_Zona(u, otra, error));
    // Longitude 5.9 lies west of zone 32, yet the point is expressed in it and still converts back
    // to the same place.
    EXPECT_EQ(u.zona, 32);
    TPuntoGrados g;
    ASSERT_TRUE(TM_a_Grados(u, g, -1, -1, error));
    EXPECT_NEAR(g.x, 5.9, 1e-9);
}

TEST_F(UtmTm, DatumChangeMovesThePoint)
{
    TPuntoUTM u;
    DString error;
    ASSERT_TRUE(Grados_a_TM(TPuntoGrados(-3, 40), u, -1, -1, error));
    TPuntoUTM ed50 = u;
    ASSERT_TRUE(UTM_Cambia_Datum(ed50, 0, Datum("European 1950"), error));
    // European 1950 lies about a hundred metres south-west of WGS 84 in Spain.
    EXPECT_NEAR(ed50.x - u.x, 110, 30);
    EXPECT_NEAR(ed50.y - u.y, 200, 40);
}

} // namespace
