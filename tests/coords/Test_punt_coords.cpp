/*
 * Checks a float longitude/latitude point: its two validity tests, its comparison, conversion
 * through UTM, distances and datum change. The displacement case comes back round to where it
 * began, moving a point, projecting both ends with Get_UTM and comparing the difference in metres.
 */
#include "coords/Punt_coords.h"

#include "Proy_prueba.h"
#include "base/Matrix3.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"

#include <cmath>
#include <numbers>

namespace {

using PuntoCoord = TPruebaProy;

TEST_F(PuntoCoord, ValidityLimits)
{
    EXPECT_FALSE(TPuntoCoord().Es_Valido());
    const struct {
        float lon, lat;
        bool valido, grados;
    } casos[] = {{189.9f, 0, true, false}, {190, 0, false, false}, {0, 99.9f, true, false},
                 {0, 100, false, false},   {0, 0, true, false},    {2, 41, true, true}};
    // Es_Valido leaves ten degrees of slack beyond the globe, with the limit itself excluded, so
    // 189.9 passes and 190 fails. Grados_Validos is stricter and turns down 0, 0, which Es_Valido
    // accepts.
    for (const auto& c : casos) {
        TPuntoCoord p{c.lon, c.lat};
        EXPECT_EQ(p.Es_Valido(), c.valido) << c.lon << " " << c.lat;
        EXPECT_EQ(p.Grados_Validos(), c.grados) << c.lon << " " << c.lat;
    }
}

TEST_F(PuntoCoord, EqualityIsBelowOneFloatStep)
{
    TPuntoCoord a{2.0f, 40.0f}, b = a;
    EXPECT_TRUE(a.Igual(b));
    // The next float above 40 is about 3.8e-6 degrees away, so any tolerance in Igual must stay
    // below that.
    b.latitud = std::nextafter(40.0f, 41.0f);
    EXPECT_FALSE(a.Igual(b));
}

TEST_F(PuntoCoord, FailedUTMPointLeavesNoPosition)
{
    TPuntoCoord p{2, 41};
    EXPECT_FALSE(p.Set_UTM(TPuntoUTM(500000, 9950000, 31, 'X')));
    // A failed conversion does not keep the old 2, 41; a caller that still needs it must copy it
    // first.
    EXPECT_FALSE(p.Es_Valido());
    EXPECT_TRUE(p.Set_UTM(TPuntoUTM(500000, 4982950.4, 31, 'T')));
    EXPECT_NEAR(p.longitud, 3.0, 1e-6);
    EXPECT_NEAR(p.latitud, 45.0, 1e-6);
}

TEST_F(PuntoCoord, StepsOnTheUTMPlane)
{
    TPuntoCoord p{2.5f, 41.5f}, q;
    TPuntoUTM a, b;
    ASSERT_TRUE(p.Get_UTM(a, -1));
    ASSERT_TRUE(p.Punto_a_Distancia(q, 0, 1000));
    ASSERT_TRUE(q.Get_UTM(b, -1));
    EXPECT_NEAR(b.x - a.x, 0, 0.5);
    EXPECT_NEAR(b.y - a.y, 1000, 0.5);
    // Angles are radians clockwise from north: 0 raised y by 1000, and a quarter turn raises x.
    ASSERT_TRUE(p.Punto_a_Distancia(q, std::numbers::pi / 2, 1000));
    ASSERT_TRUE(q.Get_UTM(b, -1));
    EXPECT_NEAR(b.x - a.x, 1000, 0.5);
    EXPECT_NEAR(b.y - a.y, 0, 0.5);
    vector2D v;
    ASSERT_TRUE(p.Vector_Metros(q, v));
    EXPECT_NEAR(v.x, 1000, 0.5);
    EXPECT_FALSE(p.Vector_Metros(TPuntoCoord{0, 0}, v));
}

TEST_F(PuntoCoord, DistanceMethods)
{
    TPuntoCoord a{2, 41}, b{3, 42};
    // These method numbers give 0, which a caller cannot tell from the distance between coincident
    // points.
    EXPECT_EQ(a.Distancia(b, 6), 0.0);
    EXPECT_EQ(a.Distancia(b, -1), 0.0);
    double geodesica = a.Distancia(b, 3);
    EXPECT_NEAR(geodesica, 139500, 1000);
    EXPECT_NEAR(a.Distancia(b, 0), geodesica, 100);
}

TEST_F(PuntoCoord, DatumChangeSkipsEqualDatumsAndThePoles)
{
    int osgb = Datum("Ord Srvy Grt Britn");
    TPuntoCoord p{-2, 52}, q = p, polo{10, 89.95f};
    q.Cambia_Datum(0, 0);
    EXPECT_TRUE(q.Igual(p));
    q.Cambia_Datum(0, osgb);
    EXPECT_NEAR(q.longitud, -1.99857, 1e-4);
    EXPECT_NEAR(q.latitud, 51.99961, 1e-4);
    TPuntoCoord r = polo;
    r.Cambia_Datum(0, osgb);
    EXPECT_TRUE(r.Igual(polo));
}

} // namespace
