// Cells filled by the advancing front: which triangles it makes, their links across
// shared sides, the plane of a triangle and the vertex normals shared by position.

#include "terrain/Triangulos.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A cell from its corners in counter-clockwise order (the first is repeated), moved
// away from the plane's origin as cells of a landscape are: the inside test casts
// its ray from there.
const vector3D Lejos(1000, 2000, 0);

const TContorno& Celda(const std::vector<vector3D>& esquinas, TContorno&& c = TContorno())
{
    for (const vector3D& p : esquinas) c.poligono.Anyade_Punto(new vector3D(p + Lejos));
    c.poligono.Anyade_Punto(new vector3D(esquinas.front() + Lejos));
    return c;
}

double Area(const TCjtoTriangulos3D& t)
{
    double a = 0;
    for (int i = 0; i < t.Num(); i++) a += t.Elem(i).Area();
    return a;
}

TEST(Triangulos, CeldaTriangular)
{
    TCjtoTriangulos3D t;
    t.Triangula(Celda({{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}));
    ASSERT_EQ(t.Num(), 1);
    const TTriangulo3D& a = t.Elem(0);
    EXPECT_EQ(a.t[0].indice, 1);
    EXPECT_EQ(a.t[1].indice, 0);
    EXPECT_EQ(a.t[2].indice, 2);
    EXPECT_DOUBLE_EQ(a.Area(), 50);
}

TEST(Triangulos, CuadradoDosTriangulosEnlazados)
{
    // P2 and P3 have equal distance sums from the first edge: the lower index wins.
    TCjtoTriangulos3D t;
    t.Triangula(Celda({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));
    ASSERT_EQ(t.Num(), 2);
    EXPECT_EQ(t.Elem(0).t[2].indice, 2);
    EXPECT_EQ(t.Elem(1).t[2].indice, 3);
    EXPECT_DOUBLE_EQ(Area(t), 100);
    // Linked across the diagonal 0-2, each through the side that holds it.
    auto lado_con = [](const TTriangulo3D& a, int vecino) {
        for (int l = 0; l < 3; l++)
            if (a.vecinos[l] == vecino) return l;
        return -1;
    };
    const int la = lado_con(t.Elem(0), 1), lb = lado_con(t.Elem(1), 0);
    ASSERT_GE(la, 0);
    ASSERT_GE(lb, 0);
    auto indices = [](const TTriangulo3D& a, int l) {
        const int i = a.t[l].indice, j = a.t[(l + 1) % 3].indice;
        return std::pair(std::min(i, j), std::max(i, j));
    };
    EXPECT_EQ(indices(t.Elem(0), la), std::pair(0, 2));
    EXPECT_EQ(indices(t.Elem(1), lb), std::pair(0, 2));
}

TEST(Triangulos, CeldaConcavaSinSalirse)
{
    // A notch from the top: P4 at the notch's bottom is nearer to the first edge's
    // ends than the upper corners, and a side from P1 to P6 or from P0 to P3 would
    // run through the notch, outside the cell.
    const std::vector<vector3D> esquinas = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {6, 10, 0},
                                            {6, 3, 0}, {4, 3, 0}, {4, 10, 0}, {0, 10, 0}};
    TCjtoTriangulos3D t;
    TContorno c;
    Celda(esquinas, std::move(c));
    t.Triangula(c);
    EXPECT_EQ(t.Num(), int(esquinas.size()) - 2);
    EXPECT_NEAR(Area(t), 100 - 2 * 7, 1e-9);
    for (int i = 0; i < t.Num(); i++) {
        const TTriangulo3D& a = t.Elem(i);
        const vector3D centro = (a.t[0] + a.t[1] + a.t[2]) / 3;
        EXPECT_TRUE(c.Punto_Interior(centro)) << i;
    }
}

TEST(Triangulos, AlturaDelPlano)
{
    const TTriangulo3D a(vector3D(0, 0, 100), vector3D(10, 0, 110), vector3D(0, 10, 120));
    EXPECT_NEAR(a.Altura(vector2D(5, 5)), 115, 1e-9);
    EXPECT_NEAR(a.Altura(vector2D(20, 0)), 120, 1e-9); // the plane goes on outside
    const TTriangulo3D recta(vector3D(0, 0, 7), vector3D(5, 5, 8), vector3D(10, 10, 9));
    EXPECT_EQ(recta.Altura(vector2D(1, 0)), 7);
    vector3D n;
    recta.Normal(n);
    EXPECT_EQ(n.z, 1);
    // Clockwise or not, the normal points up.
    const TTriangulo3D b(vector3D(0, 0, 0), vector3D(0, 10, 0), vector3D(10, 0, 10));
    b.Normal(n);
    EXPECT_NEAR(n.x, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(n.z, std::sqrt(0.5), 1e-12);
}

TEST(Triangulos, NormalesCompartidasPorPosicion)
{
    // Two triangles of different slopes whose first vertices lie d apart in x and y.
    for (double d : {1.5, 2.0, 2.5}) {
        TCjtoTriangulos3D t;
        t.Inserta(new TTriangulo3D(vector3D(0, 0, 0), vector3D(-10, 0, 0), vector3D(0, -10, 10)));
        t.Inserta(new TTriangulo3D(vector3D(d, d, 0), vector3D(d + 10, d, 10), vector3D(d, d + 10, 0)));
        t.Normales_Vertices();
        vector3D n0, n1;
        t.Elem(0).Normal(n0);
        t.Elem(1).Normal(n1);
        const vector3D &a = t.Elem(0).normales[0], &b = t.Elem(1).normales[0];
        if (d <= 2) {
            vector3D media = n0 + n1;
            media.Normaliza();
            EXPECT_NEAR(a.Distancia(media), 0, 1e-12) << d;
            EXPECT_NEAR(b.Distancia(media), 0, 1e-12) << d;
        } else {
            EXPECT_NEAR(a.Distancia(n0), 0, 1e-12) << d;
            EXPECT_NEAR(b.Distancia(n1), 0, 1e-12) << d;
        }
        // The other vertices keep their own triangle's normal.
        EXPECT_NEAR(t.Elem(1).normales[1].Distancia(n1), 0, 1e-12);
    }
}

TEST(Triangulos, NormalesSinOrdenEstricto)
{
    // An unrelated vertex of equal y sorts between two vertices at one position: both
    // still share the normal.
    TCjtoTriangulos3D t;
    t.Inserta(new TTriangulo3D(vector3D(0, 50, 0), vector3D(10, 60, 5), vector3D(0, 60, 0)));
    t.Inserta(new TTriangulo3D(vector3D(100, 50, 0), vector3D(110, 40, 9), vector3D(110, 50, 0)));
    t.Inserta(new TTriangulo3D(vector3D(0, 50, 0), vector3D(-10, 40, 0), vector3D(-10, 50, 7)));
    t.Normales_Vertices();
    EXPECT_NEAR(t.Elem(0).normales[0].Distancia(t.Elem(2).normales[0]), 0, 1e-12);
    vector3D n0;
    t.Elem(0).Normal(n0);
    EXPECT_GT(t.Elem(0).normales[0].Distancia(n0), 1e-3);
}

} // namespace
