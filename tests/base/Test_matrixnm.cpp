/*
 * Checks the matrix and vector types whose sizes are set at run time. Products, element access and
 * copies into vectors of the wrong size throw a fixed text, which Texto_Lanzado turns into a
 * string to compare, whereas inversion, transposition and copying to a fixed-size matrix report a
 * bad size by returning false. Matriz builds operands from plain lists of values.
 */
#include "base/MatrixNM.h"

#include "base/Matrix3.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string Texto_Lanzado(const std::function<void()>& f)
{
    try {
        f();
    } catch (const char* t) {
        return t;
    }
    return "";
}

// Values go in row by row: with m = 3 the fifth one, k = 4, lands in row 1, column 1. A value
// beyond n * m makes Elem throw.
TMatrizNM Matriz(int n, int m, std::initializer_list<double> valores)
{
    TMatrizNM r(n, m);
    int k = 0;
    for (double v : valores) r.Elem(k / m, k % m) = v, k++;
    return r;
}

TEST(MatrixNM, ProductsCheckTheirSizes)
{
    // Row 1 of a with column 1 of b gives 4 * 0 + 5 * 1 + 6 * 1 = 11.
    const TMatrizNM a = Matriz(2, 3, {1, 2, 3, 4, 5, 6}), b = Matriz(3, 2, {1, 0, 0, 1, 1, 1});
    const TMatrizNM p = a * b;
    ASSERT_EQ(p.Filas(), 2);
    ASSERT_EQ(p.Columnas(), 2);
    EXPECT_EQ(p.Elem(0, 0), 4);
    EXPECT_EQ(p.Elem(1, 1), 11);
    EXPECT_EQ(Texto_Lanzado([&] { (void)(a * a); }), "Error en TMatrizNM::operator * (const TMatrizNM &");

    vectorN v(3), corto(2);
    v[0] = 1, v[1] = 1, v[2] = 1;
    const vectorN av = a * v;
    EXPECT_EQ(av[1], 15);
    EXPECT_EQ(Texto_Lanzado([&] { (void)(a * corto); }), "Error en TMatrizNM::operator * (const vectorN&");
    EXPECT_EQ(Producto_Escalar(v, v), 3);
    EXPECT_EQ(Texto_Lanzado([&] { Producto_Escalar(v, corto); }), "Error en prod. escalar");
}

TEST(MatrixNM, AccessChecksIndicesAndLengths)
{
    TMatrizNM a = Matriz(2, 3, {1, 2, 3, 4, 5, 6});
    vectorN fila(3), columna(2);
    a.GetFila(1, fila);
    a.GetColm(2, columna);
    EXPECT_EQ(fila[0], 4);
    EXPECT_EQ(columna[0], 3);
    EXPECT_EQ(Texto_Lanzado([&] { a.Elem(2, 0); }), "Error en TMatrizNM::Elem");
    EXPECT_EQ(Texto_Lanzado([&] { a.Elem(0, -1); }), "Error en TMatrizNM::Elem");
    EXPECT_EQ(Texto_Lanzado([&] { a.GetFila(0, columna); }), "Error en TMatrizNM::GetFila");
    EXPECT_EQ(Texto_Lanzado([&] { a.GetColm(0, fila); }), "Error en TMatrizNM::GetColm");
    vector3D p;
    fila.Asigna_A(p);
    EXPECT_EQ(p.z, 6);
    EXPECT_EQ(Texto_Lanzado([&] { columna.Asigna_A(p); }), "Error en vectorN::Asigna_A (vector3D)");
}

TEST(MatrixNM, InverseTransposeAndRows)
{
    TMatrizNM r(2, 2);
    // The 7 must survive a failed inversion.
    r.Elem(0, 0) = 7;
    EXPECT_FALSE(Matriz(2, 2, {1, 2, 2, 4}).Inversa2x2(r));
    EXPECT_EQ(r.Elem(0, 0), 7);
    ASSERT_TRUE(Matriz(2, 2, {2, 0, 0, 4}).Inversa2x2(r));
    EXPECT_EQ(r.Elem(0, 0), 0.5);
    EXPECT_EQ(r.Elem(0, 1), 0);
    EXPECT_EQ(r.Elem(1, 1), 0.25);
    EXPECT_FALSE(Matriz(2, 3, {1, 2, 3, 4, 5, 6}).Inversa2x2(r));

    TMatrizNM m(3, 4);
    // The vector fills columns 0 and 1, and the last argument fills the rest of the row.
    m.Pon_Fila(1, vector2D(5, 6), 1);
    EXPECT_EQ(m.Elem(1, 0), 5);
    EXPECT_EQ(m.Elem(1, 1), 6);
    EXPECT_EQ(m.Elem(1, 2), 1);
    EXPECT_EQ(m.Elem(1, 3), 1);
    m.Pon_Fila(3, vector2D(9, 9), 9); // no such row: nothing changes

    // The target must already have the swapped size, here 4 x 3; a wrong one is refused, not
    // resized.
    TMatrizNM t(4, 3), mal(3, 4);
    EXPECT_TRUE(m.Traspuesta(t));
    EXPECT_EQ(t.Elem(3, 1), 1);
    EXPECT_FALSE(m.Traspuesta(mal));

    TMatriz3 m3;
    EXPECT_FALSE(m.Copia_A(m3));
    ASSERT_TRUE(Matriz(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}).Copia_A(m3));
    EXPECT_EQ(m3.m[1][2], 6);

    TMatrizNM copia = m; // copies own their elements
    copia.Elem(1, 0) = -1;
    EXPECT_EQ(m.Elem(1, 0), 5);
}

} // namespace
