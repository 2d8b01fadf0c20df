// Polylines with height: containment, distances along the line, heights at a point,
// crossings, and the preparation of a landscape's lines (cut, nodes, merging).

#include "base/Idioma_zarvogps.h"
#include "coords/Polilinea_3d.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Replaces the whole contents of the line. Each point is copied to the heap because Anyade_Punto
// takes a pointer.
template <class L = TPolilinea3D> void Llena(L& l, const std::vector<vector3D>& puntos)
{
    l.Vacia();
    for (const vector3D& p : puntos) l.Anyade_Punto(new vector3D(p));
}

std::vector<vector3D> Puntos(const TPolilinea3D& l)
{
    std::vector<vector3D> r;
    for (int i = 0; i < l.Num(); i++) r.push_back(l.Elem(i));
    return r;
}

// The size check returns from this helper before a shorter vector could be read past its end. It
// does not stop the calling test, which goes on after the failure.
void Igual(const std::vector<vector3D>& a, const std::vector<vector3D>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(a[i].x, b[i].x, 1e-9);
        EXPECT_NEAR(a[i].y, b[i].y, 1e-9);
        EXPECT_NEAR(a[i].z, b[i].z, 1e-9);
    }
}

// Returns the text of a thrown DString, or an empty string when nothing is thrown, so a missing
// error shows up as a text mismatch. An exception of another type passes through to the test.
std::string Texto_Lanzado(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DString& t) {
        return t.c_str();
    }
    return "";
}

} // namespace

TEST(Polilinea3DAltura, SegmentoContiene)
{
    struct Caso {
        const char* que;
        vector3D a, b, q;
        // The tolerance around the segment. Near an end it is a distance to that point: (-1, 1) is
        // 1.41 from the start and counts, (12.5, 0) is 2.5 from the end and does not.
        double g;
        bool dentro;
    } casos[] = {
        {"short segment, point near its start", {0, 0, 0}, {1, 0, 0}, {-1.5, 0, 0}, 2.1, true},
        // Near the end but not near the start of a segment shorter than the tolerance.
        {"short segment, point near its end only", {0, 0, 0}, {1, 0, 0}, {2.5, 0, 0}, 2.1, false},
        {"at the start", {0, 0, 0}, {10, 0, 0}, {-1, 1, 0}, 2.1, true},
        {"behind the start", {0, 0, 0}, {10, 0, 0}, {-3, 0, 0}, 2.1, false},
        {"at the end", {0, 0, 0}, {10, 0, 0}, {11.5, 0, 0}, 2.1, true},
        {"beyond the end", {0, 0, 0}, {10, 0, 0}, {12.5, 0, 0}, 2.1, false},
        {"beside, within", {0, 0, 0}, {10, 0, 0}, {5, 2.0, 0}, 2.1, true},
        {"beside, outside", {0, 0, 0}, {10, 0, 0}, {5, 2.2, 0}, 2.1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TPolilinea3D l;
        Llena(l, {c.a, c.b});
        EXPECT_EQ(l.Segmento_Contiene(0, c.q, c.g), c.dentro);
    }
    TPolilinea3D l;
    Llena(l, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // Point (10, 5) is 5 away from segment 0, so only segment 1 holds it, while (10, 1) is near
    // enough to both. A vertex needs a closer match: 0.05 is accepted and 0.2 is not.
    EXPECT_EQ(l.Busca_Segmento({10, 5, 0}), 1);
    EXPECT_EQ(l.Busca_Segmento({10, 1, 0}), 0); // the first segment that holds it
    EXPECT_EQ(l.Busca_Segmento({20, 5, 0}), -1);
    EXPECT_EQ(l.Busca_Vertice({10.05, 0, 0}), 1);
    EXPECT_EQ(l.Busca_Vertice({10.2, 0, 0}), -1);
}

TEST(Polilinea3DAltura, DistanciasAlLargoSeRecalculan)
{
    TPolilinea3D l;
    Llena(l, {{0, 0, 0}, {3, 4, 100}, {3, 10, 0}});
    EXPECT_DOUBLE_EQ(l.Distancia_Origen({3, 7, 0}), 8); // in the plane: 5 + 3
    EXPECT_DOUBLE_EQ(l.Distancia_Entre({3, 7, 0}, {0, 0, 0}), 8);
    // The distances have already been computed once, so both the insertion at the front and the
    // write through Elem must make them be computed again. The line is now (0, 0), (-6, -8), (3,
    // 4), (3, 10), with steps of 10, 15 and 6.
    l.Anyade_Punto(new vector3D(0, 0, 0), 0);
    l.Elem(1) = vector3D(-6, -8, 0);
    EXPECT_DOUBLE_EQ(l.Distancia_Acumulada(3), 10 + 15 + 6);
    EXPECT_EQ(Texto_Lanzado([&] {
                  l.Distancia_Origen({50, 50, 0});
              }),
              "Error en TPolilinea3D::Distancia_Origen");
    l.Vacia();
    Llena(l, {{0, 0, 0}, {1, 0, 0}});
    EXPECT_DOUBLE_EQ(l.Distancia_Acumulada(1), 1);
}

TEST(Polilinea3DAltura, VectorDirector)
{
    TPolilinea3D l;
    Llena(l, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    vector3D v;
    // The result is a unit vector: 1 looks towards the next point, while 0 and -1 look back. At
    // (10, 0.05), close enough to vertex 1 to count as being on it, forward follows the second
    // segment and backward returns along the first. The first vertex has nothing behind it and the
    // last nothing ahead, so those two requests throw.
    struct Caso {
        vector3D q;
        int sentido;
        vector3D esperado;
    } casos[] = {
        {{5, 0, 0}, 1, {1, 0, 0}},      {{5, 0, 0}, -1, {-1, 0, 0}},  {{10, 0.05, 0}, 1, {0, 1, 0}},
        {{10, 0.05, 0}, 0, {-1, 0, 0}}, {{0.05, 0, 0}, 1, {1, 0, 0}},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(l.Vector_Director(c.q, c.sentido, v));
        EXPECT_NEAR(v.x, c.esperado.x, 1e-12);
        EXPECT_NEAR(v.y, c.esperado.y, 1e-12);
    }
    EXPECT_EQ(Texto_Lanzado([&] {
                  l.Vector_Director({0, 0, 0}, 0, v);
              }),
              "Error, TPolilinea3D::Vector_Director interseccion al principio");
    EXPECT_EQ(Texto_Lanzado([&] {
                  l.Vector_Director({10, 10, 0}, 1, v);
              }),
              "Error, TPolilinea3D::Vector_Director interseccion al final");
    // Two equal points in a row give a segment of length zero, which has no direction.
    Llena(l, {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(Texto_Lanzado([&] {
                  l.Vector_Director({0, 0, 0}, 1, v);
              }),
              "Error: Dos puntos seguidos en TPolilinea3D::Vector_Director interseccion al final");
}

TEST(Polilinea3DAltura, AlturaEnPunto)
{
    // Heights: 100, unknown (-1), a crossing node without height (-2), 200, unknown.
    const std::vector<vector3D> linea = {{0, 0, 100}, {10, 0, -1}, {20, 0, -2}, {30, 0, 200}, {40, 0, -1}};
    struct Caso {
        const char* que;
        vector3D q;
        // With marcas only marker points supply a height, extremos lets the search go inward from
        // an end without height, and tolera lets it walk over unknown points. When no height can
        // be given the result is -1.
        bool marcas, extremos, tolera;
        double altura;
    } casos[] = {
        {"0.5 from the first vertex: its height", {0.5, 0, 0}, true, true, true, 100},
        // Unknown points between 100 at 0 and 200 at 30 are walked over.
        {"unknown points walked over", {5, 0, 0}, false, true, true, 100 + 100 * 5 / 30.0},
        {"unknown points walked over backward", {25, 0, 0}, false, true, true, 100 + 100 * 25 / 30.0},
        {"markers only: a -2 point is no marker", {25, 0, 0}, true, true, true, -1},
        // Only markers: the -2 node ends the walk and leaves no known height.
        {"markers only stop at the crossing node", {5, 0, 0}, true, true, true, -1},
        {"unknown not tolerated", {5, 0, 0}, false, true, false, -1},
        {"last vertex unknown: the search inward", {39.5, 0, 0}, false, true, true, 200},
        {"last vertex unknown, no search", {39.5, 0, 0}, false, false, true, -1},
        {"off the line", {20, 5, 0}, false, true, true, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TPolilinea3D l;
        Llena(l, linea);
        EXPECT_NEAR(l.Altura_En_Punto(c.q, c.marcas, c.extremos, c.tolera), c.altura, 1e-9);
    }
    TPolilinea3D l;
    Llena(l, {{0, 0, 100}, {10, 0, 200}});
    // Half a unit from the vertex its own height is taken; interpolating would give 105.
    EXPECT_NEAR(l.Altura_En_Punto({0.5, 0, 0}, false, false, false), 100, 1e-12);
    // At the crossing node itself the walk passes it and interpolates across.
    Llena(l, linea);
    // With a known height at x = 10, the node at x = 20 lies halfway between 100 and the 200 at x
    // = 30.
    l.Elem(1).z = 100;
    EXPECT_NEAR(l.Altura_En_Punto({20, 0, 0}, true, true, true), 150, 1e-9);
}

TEST(Polilinea3DAltura, CrucesEInterior)
{
    TPolilinea3D cuadro;
    Llena(cuadro, {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}, {10, 10, 0}});
    EXPECT_TRUE(cuadro.Es_Cerrada());
    EXPECT_TRUE(cuadro.Punto_Interior({15, 12, 0}));
    EXPECT_FALSE(cuadro.Punto_Interior({25, 15, 0}));
    EXPECT_TRUE(cuadro.Punto_Sobre_o_Interior({20, 15, 0}));
    // The segment enters through the side x = 10 and leaves through x = 20. The diagonal in the
    // next check stays inside and meets no side.
    EXPECT_EQ(cuadro.Num_Cruces_Segmento({5, 15, 0}, {25, 15, 0}), 2);
    EXPECT_FALSE(cuadro.Cruza_Segmento({12, 12, 0}, {18, 18, 0}));
    vector2D x;
    EXPECT_FALSE(cuadro.Autocruce(x)); // neighbours and the closing point only touch
    EXPECT_TRUE(cuadro.Son_Consecutivos({10, 20, 0}, {10, 10, 0})); // last and first
    EXPECT_FALSE(cuadro.Son_Consecutivos({20, 10, 0}, {10, 20, 0}));
    EXPECT_FALSE(cuadro.Son_Consecutivos({20, 10, 0}, {50, 50, 0}));
    TPolilinea3D ocho;
    // Segments 0 and 2 are the diagonals of a square and cross at (5, 5). Four points make three
    // segments, so index 3 has no segment.
    Llena(ocho, {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}});
    ASSERT_TRUE(ocho.Autocruce(x));
    EXPECT_NEAR(x.x, 5, 1e-9);
    EXPECT_NEAR(x.y, 5, 1e-9);
    TSegmento2D s;
    EXPECT_TRUE(ocho.Segmento(2, s));
    EXPECT_FALSE(ocho.Segmento(3, s));
    EXPECT_FALSE(ocho.Tiene_Puntos_Sin_Altura());
    ocho.Elem(2).z = -1;
    EXPECT_TRUE(ocho.Tiene_Puntos_Sin_Altura());
}

TEST(Polilinea3DAltura, ExtraeTramo)
{
    TPolilinea3D l, tramo;
    Llena(l, {{0, 0, 1}, {10, 0, 2}, {20, 0, 3}, {30, 0, 4}});
    Llena(tramo, {{99, 99, 99}});
    // The end points keep the heights they are passed with, 7 and 8, and the vertices between them
    // keep their own. The order of the two ends sets the direction of the result, the old contents
    // of tramo are dropped, and two ends on the same segment give just those two points.
    l.Extrae_Tramo({5, 0, 7}, {25, 0, 8}, tramo);
    Igual(Puntos(tramo), {{5, 0, 7}, {10, 0, 2}, {20, 0, 3}, {25, 0, 8}});
    l.Extrae_Tramo({25, 0, 8}, {5, 0, 7}, tramo);
    Igual(Puntos(tramo), {{25, 0, 8}, {20, 0, 3}, {10, 0, 2}, {5, 0, 7}});
    l.Extrae_Tramo({14, 0, 7}, {16, 0, 8}, tramo);
    Igual(Puntos(tramo), {{14, 0, 7}, {16, 0, 8}});
}

TEST(Polilinea3DAltura, DivideCerrada)
{
    // p0 .. p4 with p4 repeating p0: h = 2, E = mid(p0, p3), M = mid(p1, p2).
    TPolilinea3Drel l, otra;
    Llena(l, {{0, 0, 0}, {10, 0, 10}, {10, 10, 20}, {0, 10, 30}, {0, 0, 0}});
    l.tipo = TPolilinea3Drel::Linea_Rio;
    l.seleccionada = true;
    Llena(otra, {{1, 1, 1}});
    TSegmento2D corte;
    // E = (0, 5, 15) and M = (10, 5, 15) are averaged in height too. Both halves contain the two
    // points, one running from E to M and the other from M back to E, so together with the cut
    // each half encloses its own area. The new half also takes over the type and the selection.
    ASSERT_TRUE(l.Divide_Cerrada(otra, corte));
    const vector3D e(0, 5, 15), m(10, 5, 15);
    Igual(Puntos(l), {e, {0, 0, 0}, {10, 0, 10}, m});
    Igual(Puntos(otra), {m, {10, 10, 20}, {0, 10, 30}, e});
    EXPECT_EQ(otra.tipo, TPolilinea3Drel::Linea_Rio);
    EXPECT_TRUE(otra.seleccionada);
    EXPECT_DOUBLE_EQ(corte.origen.y, 5);
    EXPECT_DOUBLE_EQ(corte.Final().x, 10);
    EXPECT_DOUBLE_EQ(l.Distancia_Acumulada(3), 5 + 10 + 5);
    Llena(l, {{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(l.Divide_Cerrada(otra, corte));
}

TEST(Polilinea3DAltura, EsCerradaAlLimite)
{
    // The gap is measured from the last point to the first and must be less than 5. Two points are
    // not a closed line, however near they are.
    for (auto [hueco, cerrada] : {std::pair{4.9, true}, {5.0, false}}) {
        TPolilinea3D l;
        Llena(l, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, hueco, 0}});
        EXPECT_EQ(l.Es_Cerrada(), cerrada) << hueco;
    }
    TPolilinea3D dos;
    Llena(dos, {{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(dos.Es_Cerrada());
}

TEST(Polilinea3DAltura, InsertaNodos)
{
    TPolilinea3Drel l;
    Llena(l, {{0, 0, 100}, {10, 0, -1}, {20, 0, 300}});
    l.Anyade_Cruce({10.05, 0, 150}); // 0.05 from point 1: it becomes the node
    l.Anyade_Cruce({15, 0.2, -2});   // 0.2 and more from both: inserted
    l.Anyade_Cruce({0.05, 0, -2});   // at point 0 without a height: keeps 100
    // Crossings only wait in a list until this call places them; 2.1 is how far from the line one
    // may lie. Point 1 keeps its position at x = 10 and takes only the height 150, because its own
    // was unknown. Afterwards there is one node mark for each point and the list of crossings is
    // empty.
    l.Inserta_Nodos(2.1);
    Igual(Puntos(l), {{0, 0, 100}, {10, 0, 150}, {15, 0.2, -2}, {20, 0, 300}});
    ASSERT_EQ(l.nodos.Num(), 4);
    for (int i = 0; i < 4; i++) EXPECT_EQ(l.Es_Nodo(i), i < 3) << i;
    EXPECT_EQ(l.cruces.Num(), 0);
    EXPECT_NEAR(l.Distancia_Acumulada(3), 10 + 2 * std::sqrt(25.04), 1e-9);

    // A crossing 0.2 from a point, with no neighbour farther than 0.1, still goes in.
    Llena(l, {{0, 0, 1}, {10, 0, 1}});
    // The marks belong to the four points of the previous line, so they are cleared before this
    // line of two points gets its own.
    l.nodos.Vacia();
    l.Anyade_Cruce({9.8, 0, 5});
    l.Inserta_Nodos(2.1);
    Igual(Puntos(l), {{0, 0, 1}, {9.8, 0, 5}, {10, 0, 1}});
}

TEST(Polilinea3DAltura, CruceFueraDeLaLineaLanza61)
{
    TPolilinea3Drel l;
    Llena(l, {{0, 0, 0}, {10, 0, 0}});
    // This crossing is 8 away from the line, beyond the 2.1 allowed. The good one added after it
    // still gets placed, so the crossings are taken from the last to the first.
    l.Anyade_Cruce({5, 8, 0});
    l.Anyade_Cruce({5, 0, 0});
    try {
        l.Inserta_Nodos(2.1);
        FAIL() << "no error";
    } catch (const TErrorTriang& e) {
        EXPECT_STREQ(e.mensaje.c_str(), IdiomaRelieves.Texto(61));
        // If the language texts were not loaded, two empty strings would pass the comparison
        // above.
        EXPECT_STRNE(e.mensaje.c_str(), "");
        EXPECT_DOUBLE_EQ(e.posicion.y, 8);
    }
    // The later crossing became a node; the faulty one is still listed.
    EXPECT_EQ(l.Num(), 3);
    EXPECT_EQ(l.cruces.Num(), 1);
}

TEST(Polilinea3DAltura, Simplifica)
{
    // Points closer than 5 are merged. Two ordinary points become their midpoint with the mean
    // height, 15 from 10 and 20; a node absorbs its ordinary neighbour without moving, and two
    // nodes both stay. In the line that starts with a node at 0, the point at 2 goes first and
    // then the one at 4, now its neighbour and still within 5. Points exactly 5 apart are left
    // alone.
    struct Caso {
        const char* que;
        std::vector<vector3D> linea;
        std::vector<bool> nodos;
        std::vector<vector3D> queda;
    } casos[] = {
        {"two nodes 1 apart are kept", {{0, 0, 10}, {1, 0, 20}}, {true, true}, {{0, 0, 10}, {1, 0, 20}}},
        {"two ordinary points 1 apart: their midpoint", {{0, 0, 10}, {1, 0, 20}}, {}, {{0.5, 0, 15}}},
        {"a node keeps its place",
         {{0, 0, 10}, {1, 0, 20}, {20, 0, 0}},
         {false, true},
         {{1, 0, 20}, {20, 0, 0}}},
        {"the same point examined again",
         {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {20, 0, 0}},
         {true},
         {{0, 0, 0}, {20, 0, 0}}},
        {"nothing close", {{0, 0, 0}, {5, 0, 0}}, {}, {{0, 0, 0}, {5, 0, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TPolilinea3Drel l;
        Llena(l, c.linea);
        // The marks may be fewer than the points, and a point without one counts as ordinary.
        // After the call there is one mark for each point left.
        for (bool b : c.nodos) l.nodos.Anyadir(b);
        EXPECT_EQ(l.Simplifica(5.0), c.linea.size() != c.queda.size());
        Igual(Puntos(l), c.queda);
        EXPECT_EQ(l.nodos.Num(), l.Num());
    }
}
