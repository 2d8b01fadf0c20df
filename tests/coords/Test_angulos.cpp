/*
 * Checks the conversion between headings and mathematical angles, and the ranges kept by
 * differences and normalisation, all in radians.
 */
#include "coords/Angulos.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;
}

TEST(Angulos, HeadingAndMathAngle)
{
    EXPECT_DOUBLE_EQ(Rumbo_a_AnguloMat(0), Pi / 2);
    EXPECT_DOUBLE_EQ(Rumbo_a_AnguloMat(Pi / 2), 0);
    // The conversion is its own inverse.
    EXPECT_DOUBLE_EQ(Rumbo_a_AnguloMat(Rumbo_a_AnguloMat(1.234)), 1.234);
}

TEST(Angulos, DifferenceAndNormalisationRanges)
{
    EXPECT_NEAR(Dif_Angulos(0.1, 2 * Pi - 0.1), 0.2, 1e-12);
    // Both ends of the range keep their sign.
    EXPECT_DOUBLE_EQ(Dif_Angulos(Pi, 0), Pi);
    EXPECT_DOUBLE_EQ(Dif_Angulos(-Pi, 0), -Pi);
    EXPECT_NEAR(Dif_Angulos(-0.1, 0.1 + 4 * Pi), -0.2, 1e-12);
    EXPECT_DOUBLE_EQ(Normaliza_Angulo_2PI(2 * Pi), 2 * Pi);
    EXPECT_DOUBLE_EQ(Normaliza_Angulo_2PI(-0.5), 2 * Pi - 0.5);
    EXPECT_NEAR(Normaliza_Angulo_2PI(7 * Pi), Pi, 1e-12);
}
