/*
 * Checks the numeric helpers: rounding, angle ranges, vectors, small square matrices and the Mat_
 * functions that throw on failure. Values that must come out exact or untouched are compared for
 * equality, and those that pass through sines, cosines or inverses get a small tolerance. Several
 * refused operations are also checked for what they leave in their outputs.
 */
#include "base/Matrix3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

void Espera_Cerca(const vector3D& a, const vector3D& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

TEST(Matrix3, RoundingSendsHalvesDown)
{
    // The pairs agree with ceil(v - 0.5): 2.5 gives ceil(2) = 2 and -2.5 gives ceil(-3) = -3. A
    // zero of either sign satisfies the last pair.
    const struct {
        double v, r;
    } casos[] = {{2.5, 2}, {-2.5, -3}, {2.5000001, 3}, {-0.6, -1}, {3, 3}, {-0.4, -0}};
    for (auto c : casos) EXPECT_EQ(Redondea(c.v), c.r) << c.v;
    EXPECT_TRUE(Es_Entero(3.0000001, 1e-6));
    EXPECT_FALSE(Es_Entero(3.1, 1e-6));
}

TEST(Matrix3, AngleRangesKeepTheirEnds)
{
    // The signed range keeps both -pi and pi, and the positive one keeps 2 pi instead of folding
    // it to 0.
    const struct {
        double a, signo, positivo;
    } casos[] = {{M_PI, M_PI, M_PI},
                 {-M_PI, -M_PI, M_PI},
                 {3 * M_PI, M_PI, M_PI},
                 {2 * M_PI, 0, 2 * M_PI},
                 {-0.1, -0.1, 2 * M_PI - 0.1}};
    for (auto c : casos) {
        double a = c.a, b = c.a;
        Normaliza_Angulo(a);
        Normaliza_Angulo_Positivo(b);
        EXPECT_NEAR(a, c.signo, 1e-12) << c.a;
        EXPECT_NEAR(b, c.positivo, 1e-12) << c.a;
    }
    double enorme = 1e300; // a turn no longer changes it: must still end in range
    Normaliza_Angulo(enorme);
    EXPECT_LE(std::fabs(enorme), M_PI);
}

TEST(Matrix3, VectorPolarAndNormalisation)
{
    // The 9s show that Polar writes both outputs even for a length of about 1.4e-6, which it
    // treats as zero.
    double l = 9, a = 9;
    vector2D(1e-6, -1e-6).Polar(l, a);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(a, 0);
    vector2D(0, 1).Polar(l, a);
    EXPECT_DOUBLE_EQ(l, 1);
    EXPECT_DOUBLE_EQ(a, M_PI / 2);
    vector2D corto(1e-10, 0);
    EXPECT_FALSE(corto.Normaliza());
    EXPECT_EQ(corto.x, 1e-10);
    vector2D v(3, 4);
    EXPECT_TRUE(v.Normaliza());
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    const vector2Dpolar p(2, M_PI / 2);
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(p.y, 2);
    EXPECT_EQ(vector2D(1, 2).Perpendicular().x, 2);
    EXPECT_EQ(vector2D(1, 2).Producto_Vectorial(vector2D(3, 4)), -2);
}

TEST(Matrix3, PerpendicularIn3DFollowsItsThresholds)
{
    // With x and y this small the result is (z, 0, -x), still at right angles: 1e-7 * 2 - 2 * 1e-7
    // = 0. (1, 2, 3) takes the other form, (y, -x, 0).
    Espera_Cerca(vector3D(1e-7, 0, 2).Perpendicular(), {2, 0, -1e-7});
    Espera_Cerca(vector3D(0, 0, 1e-6).Perpendicular(), {0, 0, 0});
    Espera_Cerca(vector3D(1, 2, 3).Perpendicular(), {2, -1, 0});
    Espera_Cerca(vector3D(1, 0, 0).Producto_Vectorial(vector3D(0, 1, 0)), {0, 0, 1});
}

TEST(Matrix3, InversesRespectTheirThresholds)
{
    // Scaling both axes by sqrt(5e-13) gives a determinant of 5e-13, which is refused. The 7 shows
    // that a refusal leaves the output alone.
    TMatriz3 m3 = Matriz_Escala(std::sqrt(5e-13)), r3;
    r3.m[0][0] = 7;
    EXPECT_FALSE(m3.Inversa(r3));
    EXPECT_EQ(r3.m[0][0], 7); // untouched
    TMatriz4 m4, r4;
    m4.m[0][0] = 5e-12;
    EXPECT_FALSE(m4.Inversa(r4));
    m4.m[0][0] = 2e-11;
    ASSERT_TRUE(m4.Inversa(r4));
    EXPECT_DOUBLE_EQ(r4.m[0][0], 1 / 2e-11);

    // A general matrix times its inverse is the identity.
    TMatriz4 g =
        Matriz_Rotacion_Eje({0.6, 0, 0.8}, 0.7) * Matriz_Traslacion(vector3D(1, -2, 3)) * Matriz_Escala_3D(2);
    // A last row other than 0 0 0 1 needs the general inverse; one that assumed rotation plus
    // translation would miss this term.
    g.m[3][0] = 0.5;
    ASSERT_TRUE(g.Inversa(r4));
    const TMatriz4 i4 = g * r4;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) EXPECT_NEAR(i4.m[i][j], i == j, 1e-12);
    TMatriz3 a3 = Matriz_Rotacion(0.3) * Matriz_Traslacion(vector2D(4, 5)) * Matriz_Escala(3);
    a3.m[2][0] = 0.25;
    ASSERT_TRUE(a3.Inversa(r3));
    const TMatriz3 i3 = a3 * r3;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) EXPECT_NEAR(i3.m[i][j], i == j, 1e-12);
    TMatriz2 m2, r2;
    m2.Pon_Fila(0, {1, 2});
    m2.Pon_Fila(1, {2, 4});
    EXPECT_FALSE(m2.Inversa(r2));
}

TEST(Matrix3, RotationsAndTransforms)
{
    // Axis 1 turns x towards z, the reverse of the right-hand rule, while axes 0 and 2 follow it.
    Espera_Cerca(Matriz_Rotacion(1, M_PI / 2).Transforma({1, 0, 0}), {0, 0, 1});
    Espera_Cerca(Matriz_Rotacion(0, M_PI / 2).Transforma({0, 1, 0}), {0, 0, 1});
    Espera_Cerca(Matriz_Rotacion(2, M_PI / 2).Transforma({1, 0, 0}), {0, 1, 0});
    Espera_Cerca(Matriz_Rotacion_Eje({0, 0, 1}, M_PI / 2).Transforma({1, 0, 0}), {0, 1, 0});
    Espera_Cerca(Matriz_Rotacion_Recta({1, 1, 0}, {1, 1, 5}, M_PI).Transforma({2, 1, 7}), {0, 1, 7});

    // The right-hand factor acts first: (1, 0) moves to (2, 0), then the quarter turn takes it to
    // (0, 2).
    TMatriz3 m = Matriz_Rotacion(M_PI / 2) * Matriz_Traslacion(vector2D(1, 0));
    const vector2D p = m.Transforma({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_NEAR(p.y, 2, 1e-15);
    TMatriz3 otra = m; // the third row never takes part
    otra.m[2][0] = 9;
    EXPECT_EQ(otra.Transforma({3, 4}).x, m.Transforma({3, 4}).x);
    EXPECT_EQ(otra.Transforma({3, 4}).y, m.Transforma({3, 4}).y);

    // 0.5 doubles to 1, moves to 2 and turns to (0, 2); scaling last would give 3.
    m *= Matriz_Escala(2); // applied to the point first
    EXPECT_NEAR(m.Transforma({0.5, 0}).y, 2, 1e-15);

    double c[16];
    TMatriz4 t = Matriz_Traslacion(vector3D(1, 2, 3)), u;
    t.A_Columnas(c);
    EXPECT_EQ(c[12], 1);
    EXPECT_EQ(c[14], 3);
    u.De_Columnas(c);
    EXPECT_EQ(std::memcmp(u.m, t.m, sizeof t.m), 0);
}

TEST(Matrix3, FailingMathsFunctionsRaiseThePlainText)
{
    auto texto = [](auto f) -> std::string {
        try {
            f();
        } catch (const char* t) {
            return t;
        }
        return "";
    };
    const std::string esperado = "An error occurred in maths function: ";
    EXPECT_EQ(texto([] { Mat_sqrt(-1); }), esperado);
    EXPECT_EQ(texto([] { Mat_asin(1.5); }), esperado);
    EXPECT_EQ(texto([] { Mat_acos(-1.0001); }), esperado);
    EXPECT_EQ(texto([] { Mat_log(0); }), esperado);
    EXPECT_EQ(texto([] { Mat_log10(-3); }), esperado);
    // Overflow, 0 to a negative power, a fractional power of a negative base and a NaN argument
    // also count as failures.
    EXPECT_EQ(texto([] { Mat_exp(1000); }), esperado);
    EXPECT_EQ(texto([] { Mat_pow(0, -1); }), esperado);
    EXPECT_EQ(texto([] { Mat_pow(-8, 1.0 / 3); }), esperado);
    EXPECT_EQ(texto([] { Mat_sqrt(NAN); }), esperado);
    EXPECT_EQ(Mat_sqrt(4), 2);
    EXPECT_EQ(Mat_exp(-1000), 0); // underflow is no failure
    EXPECT_EQ(Mat_pow(-2, 3), -8);
    EXPECT_DOUBLE_EQ(Mat_asin(1), M_PI / 2);
}

} // namespace
