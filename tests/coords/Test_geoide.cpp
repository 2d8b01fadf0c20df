/*
 * Compares the geoid undulation at chosen points with values worked out by hand from the east and
 * west tables.
 */
#include "coords/Geoide.h"
#include "coords/Punt_coords.h"

#include <gtest/gtest.h>

namespace {

TEST(Geoide, InterpolatesTheTenDegreeGrid)
{
    struct Caso {
        float lon, lat;
        double esperado;
    };
    // Row 8 is latitude 0 and each row spans ten degrees, so -15 averages rows 9 and 10. Longitude
    // stops at 179.9999, and (179.9999 - 170) / 10 gives column 18 the weight 0.99999.
    const Caso casos[] = {
        {70, 0, -89},                                                         // a node
        {0, 80, 33},                                                          // limited to 79.9999
        {0, -15, (Tabla_Geoide_Este[9][0] + Tabla_Geoide_Este[10][0]) / 2.0}, // equal weights
        {-180, 0, Tabla_Geoide_Oeste[8][17] * 0.00001 + Tabla_Geoide_Oeste[8][18] * 0.99999},
        {200, 0, Tabla_Geoide_Este[8][17] * 0.00001 + Tabla_Geoide_Este[8][18] * 0.99999},
    };
    for (const Caso& c : casos)
        EXPECT_NEAR(Ondulacion_Geoide(TPuntoCoord(c.lon, c.lat)), c.esperado, 1e-3) << c.lon << " " << c.lat;
    EXPECT_NEAR(Ondulacion_Geoide(TPuntoCoord(0, 45)), Ondulacion_Geoide(TPuntoCoord(0.0001f, 45)), 1e-3);
    // Column 0 is longitude 0 in both tables, so they must agree there.
    for (int r = 0; r < 17; r++) EXPECT_EQ(Tabla_Geoide_Este[r][0], Tabla_Geoide_Oeste[r][0]);
}

} // namespace
