// The nearest point of a 3-D polyline in x and y.

#include "coords/Polilinea_3d.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// An empty mask hides nothing. The expected index is the segment that holds the foot, or the last
// vertex's own index when that vertex is the nearest point.
struct Caso {
    const char* que;
    std::vector<vector2D> linea;
    vector2D q;
    std::vector<bool> mascara;
    double distancia;
    int indice;
    vector2D pie;
};

} // namespace

TEST(Polilinea3D, PuntoMasCercano)
{
    const std::vector<vector2D> esquina = {{0, 0}, {10, 0}, {10, 10}};
    // At the corner (10, 0) both segments are equally near and the neighbour decides: from (12,
    // -1) point 2 is sqrt(125) away and point 0 sqrt(145), so the index is 1; from (11, -2) the
    // two are swapped. A mask with two entries does not reach vertex 2, which stays allowed.
    const Caso casos[] = {
        {"one point", {{3, 4}}, {0, 0}, {}, 5, 0, {3, 4}},
        {"inner foot", {{0, 0}, {10, 0}}, {4, 3}, {}, 3, 0, {4, 0}},
        {"past the end: the last vertex keeps its index", {{0, 0}, {10, 0}}, {13, 4}, {}, 5, 1, {10, 0}},
        {"before the start", {{0, 0}, {10, 0}}, {-3, 4}, {}, 5, 0, {0, 0}},
        // Outside both feet at the corner: the segment on the nearer neighbour's side.
        {"corner, point 2 nearer", esquina, {12, -1}, {}, std::sqrt(5.0), 1, {10, 0}},
        {"corner, point 0 nearer", esquina, {11, -2}, {}, std::sqrt(5.0), 0, {10, 0}},
        {"the nearer of two feet", esquina, {9, 6}, {}, 1, 1, {10, 6}},
        // Entry 0 false hides segment 0 and vertex 0: the foot on segment 1 is left.
        {"masked segment and vertex", esquina, {5, 1}, {false, true}, 5, 1, {10, 1}},
        {"everything masked but the last vertex",
         esquina,
         {9, 6},
         {false, false},
         std::sqrt(17.0),
         2,
         {10, 10}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TPolilinea3D l;
        // The height of 7 would lengthen every expected distance if it entered the calculation.
        for (const vector2D& p : c.linea) l.Anyade_Punto(new vector3D(p.x, p.y, 7));
        VectorF<bool> mascara;
        mascara.Dimensiona(int(c.mascara.size()));
        for (size_t i = 0; i < c.mascara.size(); i++) mascara[int(i)] = c.mascara[i];
        // No case expects these starting values, so an output left unwritten shows up as a
        // failure.
        int indice = -5;
        vector2D pie(-1, -1);
        EXPECT_NEAR(l.Punto_Mas_Cercano(c.q, indice, &mascara, &pie), c.distancia, 1e-12);
        EXPECT_EQ(indice, c.indice);
        EXPECT_NEAR(pie.x, c.pie.x, 1e-12);
        EXPECT_NEAR(pie.y, c.pie.y, 1e-12);
    }
}

TEST(Polilinea3D, SinPuntosNiNadaPermitido)
{
    TPolilinea3D l;
    int indice = 9;
    EXPECT_EQ(l.Punto_Mas_Cercano({1, 1}, indice, nullptr, nullptr), -1);
    EXPECT_EQ(indice, 9);
    l.Anyade_Punto(new vector3D(0, 0, 0));
    l.Anyade_Punto(new vector3D(1, 0, 0));
    VectorF<bool> nada;
    // Two entries cover both vertices and the only segment, so nothing is left to measure. The
    // result is then -1 and the index keeps the caller's value, as for an empty line.
    nada.Dimensiona(2);
    nada[0] = nada[1] = false;
    EXPECT_EQ(l.Punto_Mas_Cercano({1, 1}, indice, &nada, nullptr), -1);
    EXPECT_EQ(indice, 9);
}
