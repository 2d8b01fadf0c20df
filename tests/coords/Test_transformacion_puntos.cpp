/*
 * Checks the plane transform computed from pairs of matching points. The result is two rows of
 * three coefficients, which Aplica uses to map a point. Two points give a scaling per axis or a
 * similarity, three or more give an affine transform, and degenerate sets fall back to a simpler
 * one.
 */
#include "coords/Transformacion_puntos.h"

#include <gtest/gtest.h>

namespace {

// Row 0 gives the new x and row 1 the new y; z holds the translation.
vector2D Aplica(const TFilasTransformacion& f, const vector2D& p)
{
    return {f.Elem(0).x * p.x + f.Elem(0).y * p.y + f.Elem(0).z,
            f.Elem(1).x * p.x + f.Elem(1).y * p.y + f.Elem(1).z};
}

TEST(Transformacion, TwoPointsWithAxisScaling)
{
    // x grows from 100 to 200 and y turns from 100 to -100, hence scales 2 and -1. The image of
    // (0, 0) is the translation.
    const vector2D o[2] = {{0, 0}, {100, 100}}, d[2] = {{1000, 2000}, {1200, 1900}};
    TFilasTransformacion f;
    ASSERT_TRUE(Calcula_Transformacion_Puntos(2, o, d, true, f));
    EXPECT_NEAR(f.Elem(0).x, 2, 1e-9);
    EXPECT_NEAR(f.Elem(1).y, -1, 1e-9);
    EXPECT_NEAR(f.Elem(0).z, 1000, 1e-9);
    EXPECT_NEAR(f.Elem(1).z, 2000, 1e-9);
    EXPECT_EQ(f.Elem(0).y, 0);
}

TEST(Transformacion, HorizontalPairFallsBackToASimilarity)
{
    // Both points have y = 0, so there is no height from which to derive a scale for y.
    const vector2D o[2] = {{0, 0}, {100, 0}}, d[2] = {{0, 0}, {0, 200}};
    TFilasTransformacion f;
    ASSERT_TRUE(Calcula_Transformacion_Puntos(2, o, d, true, f));
    // A quarter turn with scale 2: (p, -q) = (0, -2), (q, p) = (2, 0).
    EXPECT_NEAR(f.Elem(0).y, -2, 1e-9);
    EXPECT_NEAR(f.Elem(1).x, 2, 1e-9);
    vector2D r = Aplica(f, {0, 50});
    EXPECT_NEAR(r.x, -100, 1e-9);
}

TEST(Transformacion, ThreeAndMorePoints)
{
    // An exact affine image: X = 2x + 0.5y + 10, Y = -x + 3y - 4.
    auto imagen = [](vector2D p) { return vector2D(2 * p.x + 0.5 * p.y + 10, -p.x + 3 * p.y - 4); };
    const vector2D o[5] = {{0, 0}, {10, 0}, {3, 8}, {7, 9}, {-4, 2}};
    vector2D d[5];
    for (int i = 0; i < 5; i++) d[i] = imagen(o[i]);
    // Three points fix the six coefficients; four and five leave surplus equations that this exact
    // image also satisfies. The test point (20, -30) is not one of the samples and goes to (35,
    // -114).
    for (int n : {3, 4, 5}) {
        TFilasTransformacion f;
        ASSERT_TRUE(Calcula_Transformacion_Puntos(n, o, d, false, f)) << n;
        vector2D r = Aplica(f, {20, -30});
        EXPECT_NEAR(r.x, imagen({20, -30}).x, 1e-8) << n;
        EXPECT_NEAR(r.y, imagen({20, -30}).y, 1e-8) << n;
    }
    // Three collinear points: the two-point transform of the first two.
    const vector2D l[3] = {{0, 0}, {10, 10}, {20, 20}}, ld[3] = {{0, 0}, {20, 20}, {40, 40}};
    TFilasTransformacion f;
    ASSERT_TRUE(Calcula_Transformacion_Puntos(3, l, ld, false, f));
    EXPECT_NEAR(f.Elem(0).x, 2, 1e-9);
    EXPECT_NEAR(f.Elem(0).y, 0, 1e-9);
    TFilasTransformacion g;
    // A single pair cannot fix a transform, and the refused calls leave no rows behind.
    EXPECT_FALSE(Calcula_Transformacion_Puntos(1, o, d, false, g));
    EXPECT_FALSE(Calcula_Transformacion_Puntos(0, o, d, false, g));
    EXPECT_EQ(g.Num(), 0);
}

} // namespace
