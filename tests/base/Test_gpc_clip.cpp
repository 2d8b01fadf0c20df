/*
 * Checks polygon clipping by comparing exact contours for small shapes, and areas or vertex order
 * for dirty and long ones. Test data lives in Contornos, which Poligono turns into the clipper's
 * own record and reads back after Recorta_Poligono has run. Clip wraps that round trip for most
 * tests, while those on reused operands and refused input work with the records directly. Input
 * squares run counter-clockwise, whereas resulting outer contours run clockwise and holes
 * counter-clockwise, so signed areas tell them apart.
 */
#include "base/Gpc_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Exact comparison of vertices (found by argument lookup from the standard algorithms).
inline bool operator==(const TVertice_Gpc& a, const TVertice_Gpc& b)
{
    return a.x == b.x && a.y == b.y;
}

namespace {

struct Contorno {
    // 1 marks a hole and 0 an outer contour.
    int agujero;
    std::vector<TVertice_Gpc> v;
    // Compares the hole flag and then the vertices in sequence, so the same shape starting at
    // another vertex counts as different.
    bool operator==(const Contorno&) const = default;
};
using Contornos = std::vector<Contorno>;

// GoogleTest finds this overload by argument lookup and uses it to show contours readably when a
// comparison fails.
void PrintTo(const Contorno& c, std::ostream* os)
{
    *os << "(" << c.agujero << ",";
    for (const TVertice_Gpc& v : c.v) *os << " (" << v.x << ", " << v.y << ")";
    *os << ")";
}

// A clipper record built from contours (owned, released on destruction).
struct Poligono {
    TPoligono_Gpc p;
    explicit Poligono(const Contornos& cs = {})
    {
        p.num_contornos = static_cast<int>(cs.size());
        if (cs.empty()) return;
        // The arrays come from Reserva_Gpc because the destructor hands them to Libera_Poligono,
        // so new or a vector's storage would not do here.
        p.agujero = static_cast<int*>(Reserva_Gpc(sizeof(int) * cs.size(), "test"));
        p.contornos = static_cast<TContorno_Gpc*>(Reserva_Gpc(sizeof(TContorno_Gpc) * cs.size(), "test"));
        for (std::size_t c = 0; c < cs.size(); c++) {
            p.agujero[c] = cs[c].agujero;
            p.contornos[c].num_vertices = static_cast<int>(cs[c].v.size());
            p.contornos[c].vertices =
                static_cast<TVertice_Gpc*>(Reserva_Gpc(sizeof(TVertice_Gpc) * cs[c].v.size(), "test"));
            for (std::size_t i = 0; i < cs[c].v.size(); i++) p.contornos[c].vertices[i] = cs[c].v[i];
        }
    }
    // A copy would hold the same pointers, and both destructors would release them.
    Poligono(const Poligono&) = delete;
    ~Poligono() { Libera_Poligono(p); }
    // Copies everything into vectors, so the result stays valid after the record is released. A
    // null agujero array reads as no holes.
    Contornos Lee() const
    {
        Contornos r;
        for (int c = 0; c < p.num_contornos; c++)
            r.push_back({p.agujero ? p.agujero[c] : 0,
                         std::vector<TVertice_Gpc>(p.contornos[c].vertices,
                                                   p.contornos[c].vertices + p.contornos[c].num_vertices)});
        return r;
    }
};

// With x0 < x1 and y0 < y1 the corners run counter-clockwise, so Area gives a positive value, for
// example 16 for (0,0) to (4,4).
Contorno Cuadrado(double x0, double y0, double x1, double y1)
{
    return {0, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

Contornos Clip(int op, const Contornos& a, const Contornos& b)
{
    Poligono pa(a), pb(b), r;
    // EXPECT is used because ASSERT returns without a value and can't stand in a function that
    // returns one.
    EXPECT_TRUE(Recorta_Poligono(op, pa.p, pb.p, r.p));
    return r.Lee();
}

// Signed shoelace sum over all contours. A clockwise 10 by 10 outer contour with a
// counter-clockwise 4 by 4 hole gives -100 + 16 = -84.
double Area(const Contornos& cs)
{
    double total = 0;
    for (const Contorno& c : cs)
        for (std::size_t i = 0; i < c.v.size(); i++) {
            const TVertice_Gpc& a = c.v[i];
            // The modulo joins the last vertex to the first. An empty contour doesn't enter the
            // loop, so there is no division by zero.
            const TVertice_Gpc& b = c.v[(i + 1) % c.v.size()];
            total += (a.x * b.y - b.x * a.y) / 2;
        }
    return total;
}

struct Caso {
    const char* nombre;
    int op;
    Contornos a, b, esperado;
};

TEST(Gpc_clip, ExamplesGiveExactContoursInOrder)
{
    // The squares overlap between (2,2) and (4,4). The difference is the L-shaped rest of a, with
    // area 12, and it also appears as the second contour of the xor.
    const Contornos a = {Cuadrado(0, 0, 4, 4)}, b = {Cuadrado(2, 2, 6, 6)};
    const Contorno diferencia = {0, {{2, 2}, {4, 2}, {4, 0}, {0, 0}, {0, 4}, {2, 4}}};
    // Starting vertex and contour order are part of each expectation. The shared side loses (1,0)
    // and (1,1), which lie on straight edges after the union. The self-crossing outline gains its
    // crossing point (1,1), visited twice. In the ring, a contour nested in another of the same
    // operand becomes a hole even though its input flag is 0.
    const Caso casos[] = {
        {"union with empty", GPC_UNION, {Cuadrado(0, 0, 1, 1)}, {}, {{0, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}}}},
        {"intersection", GPC_INTERSECCION, a, b, {{0, {{4, 2}, {2, 2}, {2, 4}, {4, 4}}}}},
        {"difference", GPC_DIFERENCIA, a, b, {diferencia}},
        {"union", GPC_UNION, a, b, {{0, {{6, 2}, {4, 2}, {4, 0}, {0, 0}, {0, 4}, {2, 4}, {2, 6}, {6, 6}}}}},
        {"xor", GPC_XOR, a, b, {{0, {{6, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 6}, {6, 6}}}, diferencia}},
        {"hole",
         GPC_DIFERENCIA,
         {Cuadrado(0, 0, 10, 10)},
         {Cuadrado(3, 3, 7, 7)},
         {{1, {{7, 7}, {3, 7}, {3, 3}, {7, 3}}}, {0, {{10, 0}, {0, 0}, {0, 10}, {10, 10}}}}},
        {"shared side",
         GPC_UNION,
         {Cuadrado(0, 0, 1, 1)},
         {Cuadrado(1, 0, 2, 1)},
         {{0, {{2, 0}, {0, 0}, {0, 1}, {2, 1}}}}},
        {"disjoint",
         GPC_UNION,
         {Cuadrado(0, 0, 1, 1)},
         {Cuadrado(2, 0, 3, 1)},
         {{0, {{3, 0}, {2, 0}, {2, 1}, {3, 1}}}, {0, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}}}},
        {"self-crossing",
         GPC_UNION,
         {{0, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}}},
         {},
         {{0, {{2, 0}, {1, 1}, {0, 0}, {0, 2}, {1, 1}, {2, 2}}}}},
        {"ring as two contours",
         GPC_UNION,
         {Cuadrado(0, 0, 10, 10), Cuadrado(4, 4, 6, 6)},
         {},
         {{1, {{6, 6}, {4, 6}, {4, 4}, {6, 4}}}, {0, {{10, 0}, {0, 0}, {0, 10}, {10, 10}}}}},
        {"difference with itself", GPC_DIFERENCIA, a, a, {}},
        {"intersection with empty", GPC_INTERSECCION, a, {}, {}},
        {"difference of empty", GPC_DIFERENCIA, {}, a, {}},
        {"sliver of two distinct vertices", GPC_UNION, {{0, {{0, 0}, {1, 1}, {0, 0}}}}, {}, {}},
        {"disjoint intersection pruned", GPC_INTERSECCION, a, {Cuadrado(10, 10, 11, 11)}, {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Clip(c.op, c.a, c.b), c.esperado) << c.nombre;
}

TEST(Gpc_clip, OrientationOfInputDoesNotMatter)
{
    // The same 4 by 4 square as Cuadrado(0, 0, 4, 4), walked the other way from the same corner.
    const Contornos cw = {{0, {{0, 0}, {0, 4}, {4, 4}, {4, 0}}}};
    for (int op : {GPC_DIFERENCIA, GPC_INTERSECCION, GPC_XOR, GPC_UNION})
        EXPECT_EQ(Clip(op, cw, {Cuadrado(2, 2, 6, 6)}),
                  Clip(op, {Cuadrado(0, 0, 4, 4)}, {Cuadrado(2, 2, 6, 6)}));
}

TEST(Gpc_clip, ResultMayBeAnOperand)
{
    Poligono a({Cuadrado(0, 0, 4, 4)}), b({Cuadrado(2, 2, 6, 6)});
    // The operand's old contours must be read before the result replaces them, and the record must
    // still be releasable afterwards.
    ASSERT_TRUE(Recorta_Poligono(GPC_INTERSECCION, a.p, b.p, a.p));
    EXPECT_EQ(a.Lee(), (Contornos{{0, {{4, 2}, {2, 2}, {2, 4}, {4, 4}}}}));
    // By now a holds only the square from (2,2) to (4,4), which lies inside b, so the union is b's
    // own area of 16.
    ASSERT_TRUE(Recorta_Poligono(GPC_UNION, a.p, b.p, b.p));
    EXPECT_EQ(Area(b.Lee()), -16.0); // clockwise outer contours have negative signed area
}

TEST(Gpc_clip, NonFiniteCoordinatesAreRefused)
{
    Poligono a({{0, {{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 1}, {1, 1}}}});
    Poligono b({Cuadrado(0, 0, 1, 1)}), r;
    EXPECT_FALSE(Recorta_Poligono(GPC_UNION, a.p, b.p, r.p));
    // A refused call leaves the result without contours.
    EXPECT_EQ(r.p.num_contornos, 0);
    // Both operands are valid here, so the refusal comes from the operation code 7.
    EXPECT_FALSE(Recorta_Poligono(7, b.p, b.p, r.p));
}

// Zero-area pieces, repeated vertices, collinear and horizontal runs end cleanly
// and give the area of the sound part.
TEST(Gpc_clip, DegenerateContoursEndWithTheSoundArea)
{
    // The first contour is the 4 by 4 square with repeated points, extra points along its sides
    // and a stretch walked back from (4,4) to (4,2). The others enclose no area: one repeated
    // point, a two-vertex line, an empty contour and a single vertex.
    const Contornos sucio = {
        {0, {{0, 0}, {0, 0}, {2, 0}, {4, 0}, {4, 0}, {4, 4}, {4, 2}, {4, 4}, {0, 4}, {0, 2}}},
        {0, {{5, 5}, {5, 5}, {5, 5}}},
        {0, {{1, 1}, {3, 3}}},
        {0, {}},
        {0, {{9, 9}}},
    };
    EXPECT_DOUBLE_EQ(Area(Clip(GPC_UNION, sucio, {})), -16);
    // Only the part from (2,2) to (4,4) is shared, area 4, which leaves 16 - 4 = 12 for the
    // difference below.
    EXPECT_DOUBLE_EQ(Area(Clip(GPC_INTERSECCION, sucio, {Cuadrado(2, 2, 6, 6)})), -4);
    EXPECT_DOUBLE_EQ(Area(Clip(GPC_DIFERENCIA, sucio, {Cuadrado(2, 2, 6, 6)})), -12);
    EXPECT_DOUBLE_EQ(Area(Clip(GPC_XOR, sucio, sucio)), 0);
}

// A regular polygon of n vertices, counter-clockwise from angle 0.
Contorno Circulo(int n, double r)
{
    Contorno c{0, {}};
    // The index stops at n - 1, so the first vertex isn't repeated at the end.
    for (int i = 0; i < n; i++) c.v.push_back({r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n)});
    return c;
}

// Whether c holds the vertices of o in reverse cyclic order (o turned round).
bool Al_Reves(const Contorno& c, const Contorno& o)
{
    const std::size_t n = o.v.size();
    if (c.v.size() != n) return false;
    // Clipping may start the contour at another vertex, so the walk begins wherever o's first
    // vertex turns up. This needs o to have at least one vertex, and the exact match works only
    // because the clipper passes coordinates through unchanged.
    const auto inicio = std::find(c.v.begin(), c.v.end(), o.v[0]);
    if (inicio == c.v.end()) return false;
    const std::size_t k = inicio - c.v.begin();
    // c is walked forwards while o is walked backwards. With n = 4 and k = 1, c's vertices 1, 2,
    // 3, 0 are compared with o's 0, 3, 2, 1. At i = 0 the index n - i equals n, and the modulo
    // brings it back to 0.
    for (std::size_t i = 0; i < n; i++)
        if (!(c.v[(k + i) % n] == o.v[(n - i) % n])) return false;
    return true;
}

// Long contours are swept mostly from one turning vertex to the next: every
// vertex still comes out, in order, with outer contours clockwise and holes
// counter-clockwise.
TEST(Gpc_clip, LongContoursKeepEveryVertexInOrder)
{
    // The small circle, of radius 40, lies wholly inside the large one of radius 100, so their
    // difference is a ring with one hole.
    const Contorno grande = Circulo(3000, 100), pequeno = Circulo(1000, 40);
    const Contornos solo = Clip(GPC_UNION, {grande}, {});
    ASSERT_EQ(solo.size(), 1u);
    EXPECT_EQ(solo[0].agujero, 0);
    EXPECT_TRUE(Al_Reves(solo[0], grande));

    Contorno hueco = pequeno;
    std::reverse(hueco.v.begin(), hueco.v.end());
    const Contornos anillo = Clip(GPC_DIFERENCIA, {grande}, {pequeno});
    // The size has to be right before elements 0 and 1 are read, so this check stops the test on
    // failure.
    ASSERT_EQ(anillo.size(), 2u);
    EXPECT_EQ(anillo[0].agujero, 1);
    EXPECT_EQ(anillo[0].v.size(), pequeno.v.size());
    // A positive area means the hole runs counter-clockwise, opposite to the outer contour that
    // follows it.
    EXPECT_GT(Area(Contornos{anillo[0]}), 0);
    EXPECT_EQ(anillo[1].agujero, 0);
    EXPECT_TRUE(Al_Reves(anillo[1], grande));
}

} // namespace
