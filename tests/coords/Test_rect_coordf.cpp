/*
 * Checks rectangles in degrees, first alone and then through a projection. A rectangle grows point
 * by point from an invalid empty state, and conversions carry that invalid state along. With the
 * UTM31N plane of the fixture, rectangles become plane boxes and closed rings, are clipped against
 * each other and are cut by segments. Results are compared in degrees with tolerances, because the
 * sides of a degree rectangle are not straight along the axes of the plane.
 */
#include "Prj_prueba.h"
#include "base/Rect_double.h"
#include "coords/Polilinea_3d.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "coords/Rect_coordf.h"

#include <gtest/gtest.h>

namespace {

TEST(RectCoordf, GrowsFromOnePointAndTestsBorders)
{
    TRectCoordf r;
    TPuntoCoord c;
    EXPECT_FALSE(r.Es_Valido());
    EXPECT_FALSE(r.Centro(c));
    TRectCoord rc;
    r.A_RectCoord(rc);
    EXPECT_FALSE(rc.Es_Valido());

    TPuntoCoord p(2.0f, 41.0f);
    r.Anyadir_Punto(p);
    ASSERT_TRUE(r.Centro(c));
    EXPECT_TRUE(c.Igual(p));
    // With no margin a point on the border is outside, and a rectangle made of one point is
    // nothing but border.
    EXPECT_FALSE(r.Contiene(p, 0));
    EXPECT_TRUE(r.Contiene(p, 0.0001));

    r.Anyadir_Punto(TPuntoCoord(3.0f, 40.0f));
    TRectCoordf vecino;
    vecino.Anyadir_Punto(TPuntoCoord(3.0f, 40.5f));
    vecino.Anyadir_Punto(TPuntoCoord(4.0f, 45.0f));
    // The two share just the edge at longitude 3, between latitudes 40.5 and 41, and touching
    // counts as intersecting.
    EXPECT_TRUE(r.Intersecta(vecino));
    r.A_RectCoord(rc);
    ASSERT_TRUE(rc.Es_Valido());
    EXPECT_EQ(rc.p1.x, 2.0);
    // p1 gathers the lowest longitude and latitude even though they came from different points: 2
    // from the first, 40 from the second.
    EXPECT_EQ(rc.p1.y, 40.0);
    EXPECT_EQ(rc.p2.y, 41.0);
}

class RectProyectado : public TPruebaTextoProy {
protected:
    void SetUp() override
    {
        TPruebaTextoProy::SetUp();
        // Zone 31 spans longitudes 0 to 6, which covers the rectangles used in these tests.
        proy.Set_Nombre("UTM31N");
    }
    static TRectCoord Rect(float lon1, float lat1, float lon2, float lat2)
    {
        TRectCoord r;
        r.Set_Grados(lon1, lat1, lon2, lat2);
        return r;
    }
    TProyeccion proy;
};

TEST_F(RectProyectado, ExtentsRingsAndIntersections)
{
    TRectCoord r = Rect(2, 41, 3, 42);
    TRectDouble d;
    r.A_RectDouble_Proy(d, proy);
    EXPECT_LT(d.left, d.right);
    EXPECT_GT(d.top, d.bottom);
    TPolilinea3D anillo;
    r.A_Polilinea3D(anillo, proy);
    // Four corners and a fifth point that repeats the first to close the ring.
    ASSERT_EQ(anillo.Num(), 5);
    EXPECT_EQ(anillo.Elem(0).x, anillo.Elem(4).x);
    EXPECT_EQ(anillo.Elem(1).y, anillo.Elem(0).y);

    TRectCoord vuelta;
    vuelta.Set_RectDouble_Proy(d, proy, -1);
    ASSERT_TRUE(vuelta.Es_Valido());

    TRectCoord i;
    // The overlap of 2..3 by 41..42 with 2.5..4 by 41.5..43 is 2.5..3 by 41.5..42.
    TRectCoord::Interseccion_Proy(i, r, Rect(2.5f, 41.5f, 4, 43), proy);
    ASSERT_TRUE(i.Es_Valido());
    EXPECT_NEAR(i.p1.x, 2.5, 1e-3);
    EXPECT_NEAR(i.p2.y, 42, 1e-2);
    TRectCoord::Interseccion_Proy(i, Rect(2, 41, 3, 42), Rect(5, 41, 6, 42), proy);
    // i was valid from the previous call, so an empty overlap has to reset it.
    EXPECT_FALSE(i.Es_Valido());
    // Rectangles given from their upper-left to their lower-right corner clip alike.
    TRectCoord::Interseccion_Proy(i, Rect(2, 42, 3, 41), Rect(4, 41.5f, 2.5f, 43), proy);
    // (the plane's box of the other diagonal differs a little on a conic plane)
    ASSERT_TRUE(i.Es_Valido());
    EXPECT_NEAR(i.p1.x, 2.5, 2e-2);
    EXPECT_NEAR(i.p1.y, 41.5, 2e-2);
    EXPECT_NEAR(i.p2.x, 3, 2e-2);
    EXPECT_NEAR(i.p2.y, 42, 2e-2);
}

TEST_F(RectProyectado, SegmentLeavesThroughTheFirstEdgeMet)
{
    TRectCoord r = Rect(2, 41, 3, 42);
    TPuntoCoord x;
    ASSERT_TRUE(r.Cruce_Segmento(TPuntoCoord(2.5f, 41.5f), TPuntoCoord(2.5f, 40.0f), x, proy));
    EXPECT_NEAR(x.latitud, 41.0, 0.01);
    // Both ends lie inside, so no edge is met.
    EXPECT_FALSE(r.Cruce_Segmento(TPuntoCoord(2.4f, 41.5f), TPuntoCoord(2.6f, 41.5f), x, proy));
    EXPECT_FALSE(TRectCoord().Cruce_Segmento(TPuntoCoord(2, 41), TPuntoCoord(3, 42), x, proy));
}

} // namespace
