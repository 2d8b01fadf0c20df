/*
 * Checks the conversion between world and pixel coordinates, by doubles and by a faster integer
 * path, together with the stack of matrices behind it. Push_Matriz changes the direct matrix and,
 * when it can be inverted, the inverse; Pop_Matriz brings both back. Prepara_Enteros derives the
 * integer form from the current matrix, so the tests call it after pushing. The flags
 * enteros_validos and proyectivo select the path and are set by hand in places to force one.
 */
#include "drawing/Interfaz_grafico.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Transformada : public TInterfaceGraficoCVAR {
public:
    double Retorna_Escala() override { return 1.0; }
};

// Fills the first two rows, x' = ax + by + c and y' = dx + ey + f. The third row stays as TMatriz3
// constructs it.
TMatriz3 Afin(double a, double b, double c, double d, double e, double f)
{
    TMatriz3 m;
    m.m[0][0] = a, m.m[0][1] = b, m.m[0][2] = c;
    m.m[1][0] = d, m.m[1][1] = e, m.m[1][2] = f;
    return m;
}

} // namespace

TEST(InterfazGrafico, IdentityRoundsHalfUpAndTruncatesTowardZero)
{
    // One half is added and the sum is cut toward zero: -0.6 gives -0.1 and then 0, and -1.6 gives
    // -1.1 and then -1. Rounding down would give -1 and -2.
    Transformada t;
    struct {
        double x, y;
        int px, py;
    } casos[] = {{10.5, 3.0, 11, 3}, {-0.6, 2.4, 0, 2}, {-1.6, -2.7, -1, -2}, {2.5, 0.0, 3, 0}};
    for (const auto& c : casos) {
        TPointIG p;
        EXPECT_TRUE(t.Mundo_a_Pixel(vector2D(c.x, c.y), p));
        EXPECT_EQ(p.x, c.px) << c.x;
        EXPECT_EQ(p.y, c.py) << c.y;
    }
    vector2D w;
    t.Pixel_a_Mundo(TPointIG(7, -3), w);
    EXPECT_DOUBLE_EQ(w.x, 7);
    EXPECT_DOUBLE_EQ(w.y, -3);
}

TEST(InterfazGrafico, HugeWorldPointsAreClampedInsteadOfOverflowing)
{
    Transformada t;
    TPointIG p;
    t.Mundo_a_Pixel(vector2D(1e20, -1e20), p);
    EXPECT_EQ(p.x, int32_t(Limite_Entero_Dispositivo));
    EXPECT_EQ(p.y, -int32_t(Limite_Entero_Dispositivo));
    // NaN compares false with any limit, so clamping by comparison alone would let it through to
    // the integer conversion, which is undefined for it.
    t.Mundo_a_Pixel(vector2D(std::nan(""), 1), p);
    EXPECT_EQ(p.x, 0);
}

TEST(InterfazGrafico, IntegerPathShiftsTowardMinusInfinity)
{
    Transformada t;
    ASSERT_TRUE(t.Push_Matriz(Afin(0.25, 0, 0, 0, 1, 0), false, false));
    t.Prepara_Enteros();
    ASSERT_TRUE(t.enteros_validos);
    TPointIG p;
    t.Mundo_a_Pixel(TPointIG(-1, 0), p);
    EXPECT_EQ(p.x, -1); // -0.25 by the shift
    // Clearing the flag sends the same integer point through doubles, where the cut toward zero
    // gives 0.
    t.enteros_validos = 0;
    t.Mundo_a_Pixel(TPointIG(-1, 0), p);
    EXPECT_EQ(p.x, 0); // -0.25 by the double path
    t.Pop_Matriz();
}

TEST(InterfazGrafico, IntegerPathValidOnlyBelow2000)
{
    // Tried on the translation entry: 2000 itself is already out, 1999.9 still in.
    for (double mayor : {2000.0, 1999.9}) {
        Transformada t;
        t.Push_Matriz(Afin(1, 0, mayor, 0, 1, 0), false, false);
        t.Prepara_Enteros();
        EXPECT_EQ(t.enteros_validos != 0, mayor < 2000) << mayor;
        EXPECT_EQ(t.desplazamiento_enteros, 18);
    }
}

TEST(InterfazGrafico, IntegerPathDoesNotOverflowOnLargeCoordinates)
{
    Transformada t;
    t.Push_Matriz(Afin(1999, 0, 0, 0, 1999, 0), false, false);
    t.Prepara_Enteros();
    TPointIG p;
    // The product, 3998000000, exceeds 32 bits even before any scaling by the shift.
    t.Mundo_a_Pixel(TPointIG(2000000, -2000000), p);
    EXPECT_EQ(p.x, int32_t(Limite_Entero_Dispositivo));
    EXPECT_EQ(p.y, -int32_t(Limite_Entero_Dispositivo));
}

TEST(InterfazGrafico, ProjectiveModeAnswersWhetherThePointIsInFront)
{
    Transformada t;
    TMatriz3 m = Afin(1, 0, 0, 0, 1, 0);
    // This row equals the second one, so the determinant is 0. Point (4, 2) gives 4 / 2 = 2.
    m.m[2][0] = 0, m.m[2][1] = 1, m.m[2][2] = 0; // w = y
    t.Push_Matriz(m, false, false);              // singular: inverse kept, matrix replaced
    t.proyectivo = 1;
    vector2D d;
    EXPECT_TRUE(t.Mundo_a_Pixel(vector2D(4, 2), d));
    EXPECT_DOUBLE_EQ(d.x, 2);
    EXPECT_FALSE(t.Mundo_a_Pixel(vector2D(4, -2), d));
    EXPECT_DOUBLE_EQ(d.x, -2); // written in any case
    TPuntoFloat f{4, -2};
    EXPECT_TRUE(t.Mundo_a_Pixel(f, d)); // float points do not test w
    t.Prepara_Enteros();
    TPointIG p;
    EXPECT_FALSE(t.Mundo_a_Pixel(TPointIG(3, 0), p)); // W = 0
    EXPECT_TRUE(t.Mundo_a_Pixel(TPointIG(7, 2), p));
    EXPECT_EQ(p.x, 3); // 7 / 2 truncated
    vector3D h;
    t.Mundo_a_Homogeneo(vector2D(4, 2), h);
    // The homogeneous result keeps w undivided, here y = 2.
    EXPECT_DOUBLE_EQ(h.z, 2);
}

TEST(InterfazGrafico, PixelToWorldThirdComponentTellsTheMode)
{
    Transformada t;
    vector3D w;
    t.Pixel_a_Mundo(TPointIG(5, 5), w);
    EXPECT_EQ(w.z, 0.0);
    t.proyectivo = 1;
    t.Pixel_a_Mundo(TPointIG(5, 5), w);
    EXPECT_EQ(w.z, 1.0);
}

TEST(InterfazGrafico, PushComposesAndPopRestores)
{
    Transformada t;
    t.Push_Matriz(Afin(2, 0, 10, 0, 2, 20), false, false);
    const TMatriz3 antes = t.directa;
    // Componer only: the pushed matrix is applied to points first.
    ASSERT_TRUE(t.Push_Matriz(Afin(1, 0, 5, 0, 1, 0), false, true));
    // The new matrix adds 5 first, then the current one gives 5 * 2 + 10 = 20.
    vector2D d;
    t.Mundo_a_Pixel(vector2D(0, 0), d);
    EXPECT_DOUBLE_EQ(d.x, 20);
    t.Pop_Matriz();
    // Componer and antes: applied after the current one.
    t.Push_Matriz(Afin(1, 0, 5, 0, 1, 0), true, true);
    // Here the current matrix acts first: 0 * 2 + 10, then + 5, is 15.
    t.Mundo_a_Pixel(vector2D(0, 0), d);
    EXPECT_DOUBLE_EQ(d.x, 15);
    ASSERT_TRUE(t.Pop_Matriz());
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) EXPECT_EQ(t.directa.m[i][j], antes.m[i][j]);
    vector2D w;
    // The inverse must be restored too: (12 - 10) / 2 = 1 and (22 - 20) / 2 = 1.
    t.Pixel_a_Mundo(vector2D(12, 22), w);
    EXPECT_DOUBLE_EQ(w.x, 1);
    EXPECT_DOUBLE_EQ(w.y, 1);
}

TEST(InterfazGrafico, SingularPushKeepsInverseAndEmptyPopThrows)
{
    Transformada t;
    t.Push_Matriz(Afin(2, 0, 0, 0, 2, 0), false, false);
    const TMatriz3 inversa = t.inversa;
    // The determinant is 1 * 1 - 1 * 1 = 0. The call returns false but still pushes, so two pops
    // succeed below and the third throws.
    EXPECT_FALSE(t.Push_Matriz(Afin(1, 1, 0, 1, 1, 0), false, false));
    EXPECT_EQ(t.inversa.m[0][0], inversa.m[0][0]);
    EXPECT_EQ(t.directa.m[0][1], 1.0);
    t.Pop_Matriz();
    t.Pop_Matriz();
    try {
        t.Pop_Matriz();
        FAIL() << "no exception";
    } catch (const TXErrorVectoresDG& e) {
        EXPECT_EQ(e.Codigo(), 7);
    }
}

TEST(InterfazGrafico, SavedViewCarriesBothMatrices)
{
    Transformada a, b;
    a.Push_Matriz(Afin(3, 0, 1, 0, 3, 2), false, false);
    TVistaIDC v;
    a.Retorna_Vista(v);
    b.Asigna_Vista(v);
    vector2D d, w;
    // Point (1, 1) maps to (4, 5), and the copied inverse brings y back as (5 - 2) / 3 = 1.
    b.Mundo_a_Pixel(vector2D(1, 1), d);
    b.Pixel_a_Mundo(d, w);
    EXPECT_DOUBLE_EQ(d.x, 4);
    EXPECT_DOUBLE_EQ(w.y, 1);
}
