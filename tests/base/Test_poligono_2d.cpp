/*
 * Checks plane geometry on small figures whose results can be worked out by hand: clipping to a
 * rectangle, point in polygon, corner normals, and the contour class with its boolean operations,
 * inflation and hole removal. Short helpers build polygons from lists of points and turn results
 * into vertex lists or areas. Signed area ties the hole tests together, since cutting a figure up
 * must not change the total.
 */
#include "base/Gpc_polygon.h"
#include "base/Poligono_2d.h"
#include "base/Rect_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TPoligono2D Poligono(std::initializer_list<vector2D> v)
{
    TPoligono2D p;
    for (const vector2D& q : v) p.Anyadir(q);
    return p;
}

// Pairs of doubles compare exactly and in order, so a test also fixes the vertex at which the
// result starts.
std::vector<std::pair<double, double>> Vertices(const TPoligono2D& p)
{
    std::vector<std::pair<double, double>> r;
    for (int i = 0; i < p.Num(); i++) r.push_back({p[i].x, p[i].y});
    return r;
}

using Pares = std::vector<std::pair<double, double>>;

TEST(Poligono_2d, ClippingToARectangle)
{
    const TRectDouble r(0, 10, 10, 0); // left, right, top, bottom
    VectorP<TPoligono2D> salida;
    ASSERT_TRUE(Recorta_Rectangulo(Poligono({{1, 1}, {5, 2}, {3, 6}}), r, salida));
    ASSERT_EQ(salida.Num(), 1);
    EXPECT_EQ(Vertices(salida[0]), (Pares{{1, 1}, {5, 2}, {3, 6}}));

    // The output still holds the polygon from the call before. A clip with nothing left must empty
    // it as well as return false.
    EXPECT_FALSE(Recorta_Rectangulo(Poligono({{20, 20}, {25, 20}, {22, 24}}), r, salida));
    EXPECT_EQ(salida.Num(), 0);
    EXPECT_FALSE(Recorta_Rectangulo(Poligono({{5, 5}}), r, salida));

    // On the minimum side: outside, replaced by two coincident crossings; on the
    // maximum side: inside, kept once.
    ASSERT_TRUE(Recorta_Rectangulo(Poligono({{5, 0}, {8, 4}, {5, 10}, {2, 4}}), r, salida));
    EXPECT_EQ(Vertices(salida[0]), (Pares{{5, 0}, {5, 0}, {8, 4}, {5, 10}, {2, 4}}));

    // A polygon crossing a corner is cut on both sides.
    ASSERT_TRUE(Recorta_Rectangulo(Poligono({{-5, 5}, {5, 5}, {5, 15}}), r, salida));
    // The edge from (-5, 5) meets the left side at (0, 5), the one going up meets the top at (5,
    // 10), and the closing edge y = x + 10 meets both sides at once in (0, 10).
    EXPECT_EQ(Vertices(salida[0]), (Pares{{0, 10}, {0, 5}, {5, 5}, {5, 10}}));
}

TEST(Poligono_2d, PointInPolygon)
{
    const TPoligono2D cuadrado = Poligono({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_TRUE(Contiene_Punto(cuadrado, {0.5, 0.5}));
    EXPECT_FALSE(Contiene_Punto(cuadrado, {2, 0.5}));
    // Two vertices enclose nothing, so even a point on the line between them is outside.
    EXPECT_FALSE(Contiene_Punto(Poligono({{0, 0}, {1, 1}}), {0.5, 0.5}));
    const TPoligono2D u = Poligono({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    // The point lies in the notch between the two arms, within the box of the figure but outside
    // the figure itself. The next one lies in the right arm.
    EXPECT_FALSE(Contiene_Punto(u, {1.5, 2}));
    EXPECT_TRUE(Contiene_Punto(u, {2.5, 2}));
    // Rays that would pass through a vertex.
    EXPECT_TRUE(Contiene_Punto(Poligono({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), {1, 1}));
    EXPECT_TRUE(Contiene_Punto(Poligono({{0, 0}, {4, 0}, {4, 4}, {3, 4}, {2, 3}, {1, 4}, {0, 4}}), {1, 1}));
    EXPECT_FALSE(Contiene_Punto(cuadrado, {-1, -1}));
}

TEST(Poligono_2d, OutwardNormalAtACorner)
{
    vector2D d;
    // The answer depends on the direction of the vertices. The corner (1, 0) gives straight down
    // in this counterclockwise square, and the diagonal in the clockwise one below.
    Normal_Exterior(Poligono({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1, d);
    EXPECT_NEAR(d.x, 0, 1e-12);
    EXPECT_NEAR(d.y, -1, 1e-12);
    Normal_Exterior(Poligono({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 3, d);
    EXPECT_NEAR(d.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(d.y, -std::sqrt(0.5), 1e-12);
    // Coincident neighbours have no direction, and the result says so instead of leaving a
    // division by zero.
    EXPECT_FALSE(Direccion_Vertice(Poligono({{0, 0}, {0, 0}, {0, 0}}), 1, d));
}

// The square ring: outer 0...10, hole 4...6, as the clipper gives it.
void Anillo(Tgpc_polygon& r)
{
    Tgpc_polygon exterior, hueco;
    exterior.Rectangulo(TRectDouble(0, 10, 10, 0));
    hueco.Rectangulo(TRectDouble(4, 6, 6, 4));
    // Operation 0 takes the hole out of the outer square. ASSERT_TRUE returns from its function
    // without a value, so this helper must be void and hand its result over through r. A failure
    // ends the helper but not the test that called it.
    ASSERT_TRUE(Tgpc_polygon::Opera(0, exterior, hueco, r));
}

void Contorno(Tgpc_polygon& p, std::initializer_list<vector2D> v)
{
    const int n = static_cast<int>(v.size());
    // The contour needs its size before any vertex is set, and the count is passed by address
    // because there is one per contour.
    p.Dimensiona(1, &n);
    int i = 0;
    for (const vector2D& q : v) p.Pon_Vertice(0, i++, q);
}

bool Tiene_Agujero(const Tgpc_polygon& p)
{
    for (int c = 0; c < p.Num_Contornos(); c++)
        if (p.Es_Agujero(c)) return true;
    return false;
}

double Area(const Tgpc_polygon& p)
{
    double s = 0;
    for (int c = 0; c < p.Num_Contornos(); c++)
        for (int i = 0; i < p.Num_Vertices(c); i++) {
            // The remainder joins the last vertex to the first and so closes the contour.
            const vector2D a = p.Vertice(c, i), b = p.Vertice(c, (i + 1) % p.Num_Vertices(c));
            // The sum is positive for counterclockwise contours and negative for clockwise ones,
            // so a hole running against its outer contour is subtracted.
            s += (a.x * b.y - b.x * a.y) / 2;
        }
    return s;
}

TEST(Gpc_polygon, RectangleBoxAndAccess)
{
    Tgpc_polygon p;
    TRectDouble caja(7, 7, 7, 7);
    p.Caja(caja);
    EXPECT_EQ(caja.left, 7); // no vertex: untouched
    EXPECT_FALSE(p.Es_Agujero(0));
    p.Rectangulo(TRectDouble(0, 2, 1, 0));
    ASSERT_EQ(p.Num_Contornos(), 1);
    const double esperado[4][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(p.Vertice(0, i).x, esperado[i][0]);
        EXPECT_EQ(p.Vertice(0, i).y, esperado[i][1]);
    }
    // An index past the last vertex throws instead of reading beyond the contour.
    EXPECT_THROW(p.Vertice(0, 4), std::out_of_range);
    p.Caja(caja);
    EXPECT_EQ(caja.right, 2);
    EXPECT_EQ(caja.top, 1);

    Tgpc_polygon q;
    q.Intercambia(p);
    // The exchange goes both ways: p receives the emptiness of q.
    EXPECT_EQ(p.Num_Contornos(), 0);
    EXPECT_EQ(q.Num_Vertices(0), 4);
}

TEST(Gpc_polygon, InflationMovesVerticesOutwards)
{
    Tgpc_polygon p;
    const int cuatro = 4;
    p.Dimensiona(1, &cuatro);
    const vector2D horario[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; i++) p.Pon_Vertice(0, i, horario[i]);
    // Each corner moves by the given distance along its diagonal. The square root of 2 is 1 in x
    // and 1 in y, so (0, 0) goes to (-1, -1).
    p.Engorda(std::sqrt(2.0));
    const double esperado[4][2] = {{-1, -1}, {-1, 2}, {2, 2}, {2, -1}};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(p.Vertice(0, i).x, esperado[i][0], 1e-12);
        EXPECT_NEAR(p.Vertice(0, i).y, esperado[i][1], 1e-12);
    }
}

TEST(Gpc_polygon, DivideAndHoleRemoval)
{
    Tgpc_polygon anillo;
    Anillo(anillo);
    ASSERT_EQ(anillo.Num_Contornos(), 2);
    ASSERT_TRUE(anillo.Es_Agujero(0));
    Tgpc_polygon inferior, superior;
    // Contour 0 is the hole, from 4 to 6 in height, and the cut runs through its middle at 5. Both
    // halves then have a notch where the hole was and need no hole contour.
    anillo.Divide(0, inferior, superior);
    TRectDouble caja;
    inferior.Caja(caja);
    EXPECT_EQ(caja.top, 5);
    superior.Caja(caja);
    EXPECT_EQ(caja.bottom, 5);
    EXPECT_FALSE(Tiene_Agujero(inferior));
    EXPECT_FALSE(Tiene_Agujero(superior));
    // The ring has 100 - 16 = 96, negative because of the direction of its contours, and the two
    // halves must add up to it.
    EXPECT_DOUBLE_EQ(Area(inferior) + Area(superior), -96);

    VectorP<Tgpc_polygon> lista;
    lista.Inserta(new Tgpc_polygon()); // empty: stays
    Tgpc_polygon* dimensionado = new Tgpc_polygon();
    dimensionado->Rectangulo(TRectDouble(20, 30, 30, 20)); // no hole flags: stays
    lista.Inserta(dimensionado);
    Tgpc_polygon* con_hueco = new Tgpc_polygon();
    Anillo(*con_hueco);
    lista.Inserta(con_hueco);
    Tgpc_polygon::Quita_Agujeros(lista);
    // The empty polygon and the rectangle stay, and the ring becomes two pieces.
    ASSERT_EQ(lista.Num(), 4);
    // The same address shows that a polygon without holes is kept, not replaced by a copy.
    EXPECT_EQ(&lista[1], dimensionado);
    double area = 0;
    for (int i = 0; i < lista.Num(); i++) {
        EXPECT_FALSE(Tiene_Agujero(lista[i]));
        if (i >= 2) area += Area(lista[i]);
    }
    EXPECT_DOUBLE_EQ(area, -96);
}

TEST(Gpc_polygon, HoleRemovalEndsOnDegenerateHoles)
{
    // This union leaves a hole of three coincident vertices (no area) beside the
    // outer contour.
    Tgpc_polygon a, b;
    Contorno(a, {{1, 1}, {2, 3}, {2, 1}, {4, 3}});
    Contorno(b, {{0, 1}, {2, 0}, {3, 2}});
    Tgpc_polygon* r = new Tgpc_polygon();
    ASSERT_TRUE(Tgpc_polygon::Opera(3, a, b, *r));
    ASSERT_TRUE(Tiene_Agujero(*r));
    // Measured before the list is processed, since the polygon may be replaced there and r should
    // not be used afterwards.
    const double area = Area(*r);
    VectorP<Tgpc_polygon> lista;
    lista.Inserta(r);
    // Coming back at all is part of the test: a hole without height gives a cut nothing to divide,
    // and repeated cutting must still end.
    Tgpc_polygon::Quita_Agujeros(lista);
    double suma = 0;
    for (int i = 0; i < lista.Num(); i++) {
        EXPECT_FALSE(Tiene_Agujero(lista[i]));
        suma += Area(lista[i]);
    }
    EXPECT_NEAR(suma, area, 1e-12);
}

} // namespace
