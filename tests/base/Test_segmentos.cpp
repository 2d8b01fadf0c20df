/*
 * Checks plane and space geometry with small figures whose answers can be worked out by hand. The
 * first tests cover how two segments meet, where a point lies relative to a segment, and
 * distances; later ones cover overlaps, planes and polylines. Several functions answer with a code
 * or with -1 instead of failing, and hand the point back through a reference, so the tables pin
 * down both the code and the point.
 */
#include "base/Polilinea_2d.h"
#include "base/Segmentos.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TSegmento2D S(double x0, double y0, double x1, double y1)
{
    return TSegmento2D(vector2D(x0, y0), vector2D(x1, y1));
}

TEST(Segmentos, CrossingCodes)
{
    const struct {
        const char* nombre;
        TSegmento2D s, t;
        double tolerancia;
        // 1 is a crossing inside both segments, 2 a crossing of the lines beyond an end, 3 a
        // meeting at an end point, and 0 no single common point.
        int codigo;
        double x, y; // NAN: x must stay untouched
    } casos[] = {
        {"proper crossing", S(0, 0, 2, 2), S(0, 2, 2, 0), -1.0, 1, 1, 1},
        {"lines cross beyond an end", S(0, 0, 1, 1), S(0, 4, 4, 0), -1.0, 2, 2, 2},
        {"T-junction", S(0, 0, 2, 0), S(1, 0, 1, 5), -1.0, 3, 1, 0},
        {"continuing collinear, tolerance", S(0, 0, 1, 0), S(1, 0, 2, 0), 1e-6, 3, 1, 0},
        {"continuing collinear, no tolerance", S(0, 0, 1, 0), S(1, 0, 2, 0), -1.0, 0, NAN, NAN},
        {"overlapping collinear", S(0, 0, 2, 0), S(1, 0, 3, 0), 1e-6, 0, NAN, NAN},
        {"zero length", S(1, 1, 1, 1), S(0, 0, 2, 2), 1e-6, 0, NAN, NAN},
    };
    for (const auto& c : casos) {
        // A marker value: with code 0 the point must come back as it went in.
        vector2D x(-7, -7);
        EXPECT_EQ(TSegmento2D::Interseccion(c.s, c.t, x, c.tolerancia), c.codigo) << c.nombre;
        EXPECT_NEAR(x.x, std::isnan(c.x) ? -7 : c.x, 1e-12) << c.nombre;
        EXPECT_NEAR(x.y, std::isnan(c.y) ? -7 : c.y, 1e-12) << c.nombre;
    }
}

TEST(Segmentos, PointClassificationAndSides)
{
    const vector2D o(0, 0), e(10, 0);
    const struct {
        double x;
        int r;
    } casos[] = {{5, 1}, {11, 0}, {10, 2}, {-1, 0}, {0, 2}};
    // 1 means strictly between the ends, 2 on either end, and 0 beyond them.
    for (auto c : casos) EXPECT_EQ(Clasifica_Punto(o, {c.x, 0}, e, -1.0), c.r) << c.x;
    const TSegmento2D s(o, e);
    EXPECT_TRUE(TSegmento2D::A_La_Izquierda(s, {5, 1}));
    EXPECT_FALSE(TSegmento2D::A_La_Izquierda(s, {5, -1}));
    // A point on the line itself does not count as left.
    EXPECT_FALSE(TSegmento2D::A_La_Izquierda(s, {5, 0}));
    vector2D pie;
    EXPECT_TRUE(TSegmento2D::Pie_Dentro(s, {4, 3}, pie));
    EXPECT_NEAR(pie.x, 4, 1e-12);
    // The foot (4, 0) is within the segment, yet the answer is false because the point lies on the
    // right. The next point is on the left, but its foot at x = 12 is past the end.
    EXPECT_FALSE(TSegmento2D::Pie_Dentro(s, {4, -3}, pie));
    EXPECT_FALSE(TSegmento2D::Pie_Dentro(s, {12, 3}, pie));
}

TEST(Segmentos, DistancesToSegmentsAndLines)
{
    const vector2D a(0, 0), b(10, 0);
    const struct {
        vector2D p;
        double d;
    } casos[] = {{{5, 3}, 3}, {{12, 3}, -1.0}, {{5, 0}, 0}, {{0, 0}, -1.0}, {{10, 0}, 0}, {{5, -2}, 2}};
    // -1 says that the foot is not on the segment. The start counts as outside and the end as
    // inside: (0, 0) gives -1 while (10, 0) gives 0.
    for (const auto& c : casos)
        EXPECT_NEAR(Distancia_Punto_Segmento(c.p, a, b), c.d, 1e-12) << c.p.x << " " << c.p.y;
    vector2D pie(-1, -1);
    EXPECT_NEAR(Distancia_Punto_Extremos({5, 3}, TSegmento2D(a, b), &pie), 3, 1e-12);
    EXPECT_NEAR(pie.x, 5, 1e-12);
    EXPECT_NEAR(pie.y, 0, 1e-12);
    EXPECT_NEAR(Distancia_Punto_Recta({25, -4}, TSegmento2D(a, b)), 4, 1e-12);
    // Equal ends give the line no direction, so there is no distance to report.
    EXPECT_EQ(Distancia_Punto_Recta({25, -4}, TSegmento2D(a, a)), -1.0);
}

TEST(Segmentos, OverlapsOfIntervalsAndCollinearSegments)
{
    TIntervalo r;
    // {2, 1} becomes 1 to 2 and touches 0 to 1 at a single value, which is already an overlap, of
    // zero length.
    ASSERT_TRUE(Solape_Intervalos({0, 1}, {2, 1}, r)); // ends are ordered by the constructor
    EXPECT_EQ(r.bajo, 1);
    EXPECT_EQ(r.alto, 1);
    EXPECT_FALSE(Solape_Intervalos({0, 1}, {1.5, 2}, r));
    EXPECT_FALSE(Solape_Intervalos({1.5, 2}, {0, 1}, r));

    TSegmento2D comun;
    // The second segment runs the opposite way; the common part keeps the direction of the first,
    // from 0 to 4.
    ASSERT_TRUE(TSegmento2D::Solape(S(0, 0, 4, 0), S(6, 0, -1, 0), comun));
    EXPECT_EQ(comun.origen.x, 0);
    EXPECT_EQ(comun.Final().x, 4);
    ASSERT_TRUE(TSegmento2D::Solape(S(0, 0, 4, 0), S(3, 0, 5, 0), comun));
    EXPECT_EQ(comun.origen.x, 3);
    EXPECT_FALSE(TSegmento2D::Solape(S(0, 0, 4, 0), S(5, 0, 6, 0), comun));
}

TEST(Segmentos, PlanesAndShortestSegment)
{
    TSegmento3D r;
    // The nearest points are (0, 0, 0) and (0, 0, 1). The latter lies before the second segment's
    // start at y = 1, so both are treated as endless lines.
    ASSERT_TRUE(Segmento_Minimo(TSegmento3D({0, 0, 0}, {1, 0, 0}), TSegmento3D({0, 1, 1}, {0, 2, 1}), r));
    EXPECT_NEAR(r.origen.Modulo(), 0, 1e-12);
    EXPECT_NEAR(r.direccion.z, 1, 1e-12);
    EXPECT_NEAR(r.direccion.x, 0, 1e-12);
    // Parallel lines have no single shortest segment.
    EXPECT_FALSE(Segmento_Minimo(TSegmento3D({0, 0, 0}, {1, 0, 0}), TSegmento3D({0, 1, 0}, {3, 1, 0}), r));

    vector3D x;
    // The last two arguments before the result are points, not a point and a direction: the step
    // from one to the other is (1, 2, 1), and two steps reach z = 2 at (3, 5, 2).
    ASSERT_TRUE(Interseccion_Recta_Plano(TPlano3D({0, 0, 2}, {0, 0, 5}), {1, 1, 0}, {2, 3, 1}, x));
    EXPECT_NEAR(x.x, 3, 1e-12);
    EXPECT_NEAR(x.y, 5, 1e-12);
    EXPECT_NEAR(x.z, 2, 1e-12);
    EXPECT_FALSE(Interseccion_Recta_Plano(TPlano3D({0, 0, 2}, {0, 0, 1}), {0, 0, 0}, {1, 0, 0}, x));
    // Two equal points do not define a line.
    EXPECT_FALSE(Interseccion_Recta_Plano(TPlano3D({0, 0, 2}, {0, 0, 1}), {1, 1, 1}, {1, 1, 1}, x));
    EXPECT_NEAR(Distancia_Punto_Recta3D({0, 3, 4}, TSegmento3D({-1, 0, 0}, {1, 0, 0})), 5, 1e-12);

    vector3D n;
    double d;
    // The normal is brought to length 1, and d is such that n·p + d = 0 on the plane: 2 - 2 = 0.
    TPlano3D({0, 0, 2}, {0, 0, 5}).Ecuacion(n, d);
    EXPECT_EQ(n.z, 1);
    EXPECT_EQ(d, -2);
}

TEST(Polilinea_2d, EditingAndCrossings)
{
    TPoliLinea2D l;
    // Closing an empty line adds nothing; with points in it, closing repeats the first one at the
    // end, so 3 become 4.
    l.Cierra();
    EXPECT_EQ(l.Num(), 0);
    l.Anyadir({0, 0});
    l.Anyadir({4, 0});
    l.Anyadir({4, 4});
    l.Cierra();
    ASSERT_EQ(l.Num(), 4);
    EXPECT_EQ(l[3].x, 0);
    EXPECT_EQ(l[3].y, 0);

    vector2D x, primero, segundo;
    const TSegmento2D vertical = S(2, -1, 2, 5);
    ASSERT_TRUE(l.Corta_Segmento(vertical, x));
    EXPECT_EQ(x.x, 2);
    EXPECT_EQ(x.y, 0);
    // The line x = 2 meets the bottom edge at y = 0 and the closing diagonal at y = 2; the points
    // come in the order of the edges.
    EXPECT_EQ(l.Puntos_Corte(vertical, primero, segundo), 2);
    EXPECT_EQ(primero.y, 0);
    EXPECT_EQ(segundo.y, 2);
    EXPECT_EQ(l.Puntos_Corte(S(10, 0, 10, 1), primero, segundo), 0);

    l.Invierte();
    EXPECT_EQ(l[1].y, 4);
    // Reversed, the line is (0,0), (4,4), (4,0), (0,0); the swap brings (4,4) to the front.
    l.Intercambia(0, 1);
    EXPECT_EQ(l[0].y, 4);
    TPoliLinea2D copia;
    copia.Anyadir_Todos(l);
    EXPECT_EQ(copia.Num(), 4);
    EXPECT_EQ(copia[2].x, 4);
}

} // namespace
