/*
 * Checks the rectangle helpers, the floating-point rectangle and the clipping region. Integer
 * rectangles have y growing downwards, while the floating-point ones have top as the larger y, as
 * on a map, and much of what is checked is how borders, rounding and that flip are treated. The
 * segment crossing routine is compared with a plain side-by-side reference computed in the test.
 * Regions are checked through their bounding boxes.
 */
#include "base/Rect_double.h"
#include "base/Segmentos.h"
#include "coords/Punt_coords.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Region_ig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Rect4_Ig, RectangleHelpers)
{
    TRect out;
    // Borders count as shared: touching at x = 10 succeeds with a rectangle of zero width, and a
    // gap of one fails.
    EXPECT_TRUE(Interseccion_Rect(TRect(0, 0, 10, 10), TRect(10, 0, 20, 10), out));
    EXPECT_EQ(out, TRect(10, 0, 10, 10));
    EXPECT_FALSE(Interseccion_Rect(TRect(0, 0, 10, 10), TRect(11, 0, 20, 10), out));
    EXPECT_EQ(Rect_Cuadrado_Centrado(TRect(0, 0, 101, 50)), TRect(25, 0, 75, 50));
    // A zero width gives this fixed value instead of a division by zero.
    EXPECT_EQ(Aspecto_Rect(TRect(5, 0, 5, 30)), 10000);
    EXPECT_EQ(Rect_de_Puntos(TPointIG(9, 1), TPointIG(3, 7)), TRect(3, 1, 9, 7));

    TRect l, r;
    // The cut is at 10 + 15 * 0.5 = 17.5, truncated to 17, and both halves share that border.
    Divide_Rect(TRect(10, 0, 25, 5), l, r, 0.5);
    EXPECT_EQ(l, TRect(10, 0, 17, 5));
    EXPECT_EQ(r, TRect(17, 0, 25, 5));

    TRect wide(0, 0, 100, 10);
    // The rectangle only grows, about its centre, until it has the other's proportions: a height
    // of 10 becomes 100 by adding 45 above and below.
    Ajusta_Aspecto_Rect(wide, TRect(0, 0, 10, 10));
    EXPECT_EQ(wide, TRect(0, -45, 100, 55));
    TRect tall(0, 0, 10, 100);
    Ajusta_Aspecto_Rect(tall, TRect(0, 0, 10, 10));
    EXPECT_EQ(tall, TRect(-45, 0, 55, 100));

    TRect f(0, 10, 5, 30);
    // Each y becomes 100 - y and the two swap places, so top stays the smaller: 30 gives 70 and 10
    // gives 90.
    Invierte_Rect(f, 100);
    EXPECT_EQ(f, TRect(0, 70, 5, 90));
    // The arguments are left, right, top, bottom. This conversion rounds outwards and puts the
    // smaller y on top: 10.2 goes down to 10 and 20.5 up to 21. The rounded one below keeps top
    // and bottom as they are, and its halves 0.5 and 20.5 become 0 and 20.
    EXPECT_EQ(Rect_De_RectDouble(TRectDouble(0.4, 9.6, 20.5, 10.2)), TRect(0, 10, 10, 21));
    EXPECT_EQ(Rect_De_RectDouble_Redondeado(TRectDouble(0.5, 9.6, 20.5, 10.2)), TRect(0, 20, 10, 10));

    EXPECT_TRUE(Rects_Intersectan(TRect(0, 0, 10, 10), TRect(10, 10, 20, 20)));
    EXPECT_FALSE(Rects_Intersectan(TRect(0, 0, 10, 10), TRect(11, 0, 20, 10)));
    EXPECT_TRUE(Punto_en_Rect(TRect(0, 0, 10, 10), TPointIG(10, 10)));
}

TEST(Rect4_Ig, DoubleRectangleContainment)
{
    // Any two opposite corners will do: the constructor sorts them, here into x 0 to 10 and y 5 to
    // 20.
    TRectDouble r(vector2D(10, 5), vector2D(0, 20));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.bottom, 5);
    // Contiene includes the border, while Contiene_Coord leaves it out, so a point exactly on a
    // side passes only the first.
    EXPECT_TRUE(r.Contiene(vector2D(0, 5)));
    EXPECT_FALSE(r.Contiene_Coord(0, 10));
    EXPECT_TRUE(r.Contiene_Coord(0.001, 10));
    EXPECT_FALSE(r.Contiene_Coord(TPuntoCoord{0, 10}));
    EXPECT_FALSE(r.Contiene_Coord(TPuntoCoord{5, 20}));
    EXPECT_TRUE(r.Contiene_Coord(TPuntoCoord{9.99f, 5.01f}));

    TRectDouble out;
    EXPECT_TRUE(TRectDouble::Interseccion(r, TRectDouble(5, 30, 8, -1), out));
    EXPECT_EQ(out.left, 5);
    EXPECT_EQ(out.top, 8);
    EXPECT_TRUE(TRectDouble::Intersecta(r, TRectDouble(10, 11, 5, 0)));
    EXPECT_FALSE(TRectDouble::Intersecta(r, TRectDouble(10.1, 11, 5, 0)));

    vector2D a(0, 0), b(0, 0);
    // The segment rises from y = 0 and meets the bottom side first, yet the top crossing is
    // returned first: the order is that of the sides, not that along the segment.
    EXPECT_EQ(TRectDouble::Corta_Segmento(r, vector2D(5, 0), vector2D(5, 30), a, b), 2);
    EXPECT_NEAR(a.y, 20, 1e-9) << "top side first";
    EXPECT_NEAR(b.y, 5, 1e-9);
}

TEST(Rect4_Ig, SegmentCrossingsAreThoseOfTheCrossingTestOnEachSide)
{
    // Ends on, near and past each border, at map scale in metres and near the
    // origin: the crossings must be those of the crossing test on every side, in
    // the order top, bottom, left, right, bit for bit.
    for (const TRectDouble r :
         {TRectDouble(-412000.5, -405000.25, 4870000.75, 4863000), TRectDouble(0, 10, 10, 0)}) {
        const double d[] = {0, 1e-9, 1e-6, 0.0099, 0.0101, 0.03, 0.5, 20};
        // Gives 35 values: the middle, two far outside, and eight offsets on both sides of both
        // borders. Two axes make 1225 end points.
        const auto valores = [&](double a, double b) {
            std::vector<double> v{(a + b) / 2, a - 5000, b + 5000};
            for (double e : d)
                for (double borde : {a, b}) v.insert(v.end(), {borde - e, borde + e});
            return v;
        };
        std::vector<vector2D> extremos;
        for (double x : valores(r.left, r.right))
            for (double y : valores(r.bottom, r.top)) extremos.emplace_back(x, y);
        const vector2D tl(r.left, r.top), tr(r.right, r.top), br(r.right, r.bottom), bl(r.left, r.bottom);
        // The order here is the order expected of the crossings. The direction of a side matters
        // too, since it can change the last bits of the result.
        const TSegmento2D lados[4] = {{tl, tr}, {bl, br}, {tl, bl}, {tr, br}};
        int distintos = 0, cruces = 0;
        // The strides of 2 and 3 thin the pairs to about 250000. Some indices coincide, so
        // segments of zero length are tried as well.
        for (size_t i = 0; i < extremos.size(); i += 2)
            for (size_t j = 1; j < extremos.size(); j += 3) {
                const vector2D& a = extremos[i];
                const vector2D& b = extremos[j];
                vector2D esperados[2] = {{0, 0}, {0, 0}};
                int n = 0;
                for (const TSegmento2D& lado : lados) {
                    vector2D x(0, 0);
                    if (TSegmento2D::Interseccion(TSegmento2D(a, b), lado, x, -1.0) != 1) continue;
                    // A segment through a corner can meet more than two sides: n counts them all,
                    // and the second slot keeps the last.
                    esperados[n == 0 ? 0 : 1] = x;
                    n++;
                }
                vector2D c1(0, 0), c2(0, 0);
                const int m = TRectDouble::Corta_Segmento(r, a, b, c1, c2);
                // Compared with == on purpose, as the results must be identical; a point is
                // compared only if its crossing exists.
                const bool igual = m == n && (n < 1 || (c1.x == esperados[0].x && c1.y == esperados[0].y)) &&
                                   (n < 2 || (c2.x == esperados[1].x && c2.y == esperados[1].y));
                // Only the first mismatch is printed; the rest are just counted.
                if (!igual && distintos++ == 0)
                    ADD_FAILURE() << a.x << "," << a.y << " - " << b.x << "," << b.y << ": " << m << " for "
                                  << n;
                cruces += n;
            }
        EXPECT_EQ(distintos, 0);
        // Guards against a pass in which hardly any segment crossed a side.
        EXPECT_GT(cruces, 1000) << "the ends reach the sides";
    }
}

TEST(Rect4_Ig, RegionsKeepCoordinatesInRange)
{
    TPointIG pts[3] = {{12000, -9000}, {0, 0}, {100, 0}};
    TRegionIG polygon(pts, 3);
    // The constructor clamps the caller's own array in place to the range -8000 to 8000.
    EXPECT_EQ(pts[0], TPointIG(8000, -8000));

    Rect4 q = Rect4_De_TRect(TRect(0, 0, 100, 100));
    q.p[1].x = 20000;
    TRegionIG cut(q);
    TRect box;
    ASSERT_TRUE(cut.Caja(box));
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 8000);

    TRegionIG empty;
    EXPECT_FALSE(empty.Caja(box));
    TRegionIG a(TRect(0, 0, 10, 10)), b(TRect(5, 5, 20, 20)), both;
    both.Combina(a, b, TRegionIG::Y);
    ASSERT_TRUE(both.Caja(box));
    EXPECT_EQ(box, TRect(5, 5, 10, 10));
    a.Une(b);
    ASSERT_TRUE(a.Caja(box));
    EXPECT_EQ(box, TRect(0, 0, 20, 20));
    // Toma moves the region: the target gets the shape and the source is left without one, so its
    // Caja fails afterwards.
    empty.Toma(a);
    EXPECT_TRUE(empty.Caja(box));
    EXPECT_FALSE(a.Caja(box));
}

} // namespace
