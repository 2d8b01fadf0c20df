// The map editor's changes of a polyline: insertion and deletion of points, sketch
// strokes over lines and polygons, arcs, the starting triangle and the helix.

#include "base/Rect_double.h"
#include "common/Proyecciones_prueba.h"
#include "coords/Polilinea_3d.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Polilinea_prueba.h"
#include "data/Ruta.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace polilinea_prueba;

Puntos De(const TPolilineaCoords& p)
{
    Puntos r;
    for (int i = 0; i < p.puntos.Num(); i++)
        r.emplace_back(p.puntos.Elem(i).longitud, p.puntos.Elem(i).latitud);
    return r;
}

double Grados_Azimut(const TPuntoCoord& desde, const TPuntoCoord& hacia)
{
    return std::fmod(desde.Rumbo(hacia) * 57.29577951308232 + 360, 360);
}

} // namespace

TEST(PolilineaEdicion, InsercionDePuntos)
{
    TProyeccion& grados = Grados();
    // An empty polygon's second point closes the ring at once.
    TPolilineaCoords poligono;
    poligono.tipo = Polilinea_Poligono;
    int64_t pos = -1;
    EXPECT_TRUE(poligono.Anyade_Punto_Edicion(TPuntoCoord(10, 10), pos, &grados));
    EXPECT_EQ(pos, 0);
    EXPECT_TRUE(poligono.Anyade_Punto_Edicion(TPuntoCoord(11, 10), pos, &grados));
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(De(poligono), (Puntos{{10, 10}, {11, 10}, {10, 10}}));
    EXPECT_EQ(poligono.extremos.lon_max, 11);

    struct Caso {
        const char* que;
        int64_t posicion;
        std::pair<float, float> punto;
        Puntos resultado;
        bool respuesta;
    } casos[] = {
        {"the nearest place, on a segment",
         -2,
         {11.6f, 10.5f},
         {{10, 10}, {11, 10}, {11.6f, 10.5f}, {11, 11}},
         true},
        // Off both feet at the corner: between the corner and its nearer neighbour.
        {"the nearest place, at a corner",
         -2,
         {11.25f, 9.9f},
         {{10, 10}, {11, 10}, {11.25f, 9.9f}, {11, 11}},
         true},
        {"before the first point", -1, {9, 9}, {{9, 9}, {10, 10}, {11, 10}, {11, 11}}, false},
        {"after the last point", 2, {12, 12}, {{10, 10}, {11, 10}, {11, 11}, {12, 12}}, true},
        // A position past the end still appends, with no hole in the points.
        {"past the end", 9, {12, 12}, {{10, 10}, {11, 10}, {11, 11}, {12, 12}}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TPolilineaCoords linea;
        Llena(linea, Polilinea_Linea, {{10, 10}, {11, 10}, {11, 11}}, false);
        int64_t p = c.posicion;
        EXPECT_EQ(linea.Anyade_Punto_Edicion(TPuntoCoord(c.punto.first, c.punto.second), p, &grados),
                  c.respuesta);
        EXPECT_EQ(De(linea), c.resultado);
    }
    // A point polyline takes no second point; without a plane there is no nearest place.
    TPolilineaCoords punto, linea;
    Llena(punto, Polilinea_Punto, {{10, 10}}, false);
    pos = 0;
    EXPECT_FALSE(punto.Anyade_Punto_Edicion(TPuntoCoord(11, 11), pos, &grados));
    EXPECT_EQ(punto.puntos.Num(), 1);
    Llena(linea, Polilinea_Linea, {{10, 10}, {11, 10}}, false);
    pos = -2;
    EXPECT_FALSE(linea.Anyade_Punto_Edicion(TPuntoCoord(11, 11), pos, nullptr));
    EXPECT_EQ(linea.puntos.Num(), 2);
}

TEST(PolilineaEdicion, BorradoDePuntos)
{
    // Rings of 5 and 4 points: their first and last points stay.
    TPolilineaCoords p;
    Llena(p, Polilinea_Poligono,
          {{10, 10}, {10, 14}, {19, 19}, {14, 10}, {10, 10}, {11, 11}, {12, 11}, {11, 12}, {11, 11}}, false);
    ASSERT_EQ(p.Num_Partes(), 2);
    for (int i : {0, 4, 5, 8, 9, -1}) EXPECT_FALSE(p.Borra_Punto(i)) << i;
    ASSERT_TRUE(p.Borra_Punto(2));
    EXPECT_EQ(p.puntos.Num(), 8);
    EXPECT_EQ(p.extremos.lon_max, 14);
    EXPECT_EQ(p.partes->tamanos, (std::vector<int32_t>{4, 4}));

    // Explicit part sizes follow deletions and insertions within their parts.
    TPolilineaCoords linea;
    Llena(linea, Polilinea_Linea, {{10, 10}, {11, 10}, {12, 10}, {20, 10}, {21, 10}, {22, 10}}, false);
    linea.partes = std::make_unique<TPolyCounts>();
    linea.partes->explicita = 1;
    linea.partes->tamanos = {3, 3};
    linea.Pon_Altitud(4, 500);
    ASSERT_TRUE(linea.Borra_Punto(1));
    EXPECT_EQ(linea.partes->tamanos, (std::vector<int32_t>{2, 3}));
    int64_t pos = 3;
    linea.Anyade_Punto_Edicion(TPuntoCoord(21.5f, 10), pos, &Grados());
    EXPECT_EQ(linea.partes->tamanos, (std::vector<int32_t>{2, 4}));
    // The held altitudes move with their points.
    EXPECT_EQ(linea.Altitud(3), 500);
    EXPECT_EQ(linea.Altitud(4), Sin_Altitud_Polilinea);
}

namespace {

// Strokes are given in pixels from a vertex.
class Trazos : public VistaPolilineas {
protected:
    // The whole pixel nearest to a point, from which strokes and results are measured.
    vector2D Origen(const TPuntoCoord& c)
    {
        const vector2D s = Pantalla(c);
        return vector2D(std::round(s.x), std::round(s.y));
    }
    std::vector<vector3D> Trazo(const vector2D& origen, const std::vector<std::pair<int, int>>& d)
    {
        std::vector<vector3D> t;
        for (auto [dx, dy] : d) t.emplace_back(origen.x + dx, origen.y + dy, 0);
        return t;
    }
    // The points' screen offsets from the origin, rounded.
    std::vector<std::pair<int, int>> Desde(const TPolilineaCoords& p, const vector2D& origen)
    {
        std::vector<std::pair<int, int>> r;
        for (int i = 0; i < p.puntos.Num(); i++) {
            const vector2D s = Pantalla(p.puntos.Elem(i));
            r.emplace_back(int(std::lround(s.x - origen.x)), int(std::lround(s.y - origen.y)));
        }
        return r;
    }
};

} // namespace

TEST_F(Trazos, SobreLineas)
{
    using Offsets = std::vector<std::pair<int, int>>;
    struct Caso {
        const char* que;
        int inicio;
        std::pair<int, int> fin;
        Offsets trazo;
        Offsets resultado;
    } casos[] = {
        // From vertex 0 away from the line: the stroke, reversed, before the first
        // point; a stroke point closer than 11 pixels (x plus y) to the last one put
        // is skipped.
        {"growing at the start",
         0,
         {-80, -40},
         {{-20, -10}, {-40, -20}, {-42, -21}, {-60, -30}},
         {{-60, -30}, {-42, -21}, {-20, -10}, {0, 0}, {100, 0}, {200, 0}}},
        {"from vertex 0 to vertex 2",
         0,
         {200, 0},
         {{30, 40}, {100, 50}, {170, 40}},
         {{0, 0}, {30, 40}, {100, 50}, {170, 40}, {200, 0}}},
        {"from vertex 2 back to vertex 0",
         2,
         {0, 0},
         {{170, 40}, {100, 50}, {30, 40}},
         {{0, 0}, {30, 40}, {100, 50}, {170, 40}, {200, 0}}},
        {"from the last vertex away",
         2,
         {300, 0},
         {{220, 5}, {250, 10}},
         {{0, 0}, {100, 0}, {200, 0}, {220, 5}, {250, 10}}},
        {"ending where it started", 1, {100, 0}, {{120, 20}}, {{0, 0}, {100, 0}, {200, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TPolilineaCoords p;
        Llena(p, Polilinea_Linea, {{0, 0}, {1000, 0}, {2000, 0}}, true);
        const vector2D origen = Origen(p.puntos.Elem(0));
        const TPointIG fin(int(origen.x + c.fin.first + 0.5), int(origen.y + c.fin.second + 0.5));
        p.Aplica_Trazo(Trazo(origen, c.trazo), v, c.inicio, fin, 0);
        EXPECT_EQ(Desde(p, origen), c.resultado);
    }
}

TEST_F(Trazos, SobrePoligonos)
{
    // A 1000 m square, and a stroke over its right half reaching 500 m beyond it
    // between 250 m and 750 m up.
    struct Caso {
        int modo;
        double area;
    } casos[] = {{0, 1.25e6}, {1, 0.75e6}, {2, 0.25e6}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        TPolilineaCoords p;
        Llena(p, Polilinea_Poligono, {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}}, true);
        TProyeccion* plano = v.Retorna_Proyeccion();
        ASSERT_TRUE(p.Calcula_Proyectados(plano, false));
        const vector2D o = Origen(p.puntos.Elem(0));
        p.Aplica_Trazo(Trazo(o, {{50, -25}, {150, -25}, {150, -75}, {50, -75}}), v, -1, TPointIG(), c.modo);
        ASSERT_TRUE(p.Calcula_Proyectados(plano, false));
        EXPECT_NEAR(std::fabs(p.Area()), c.area, 0.01 * c.area);
    }
    // Without a projected cache the polygon is left alone.
    TPolilineaCoords p;
    Llena(p, Polilinea_Poligono, {{0, 0}, {0, 1000}, {1000, 1000}, {0, 0}}, true);
    p.Aplica_Trazo(Trazo(Origen(p.puntos.Elem(0)), {{50, -25}, {150, -25}, {150, -75}}), v, -1, TPointIG(),
                   0);
    EXPECT_EQ(p.puntos.Num(), 4);
}

TEST(PolilineaEdicion, Arcos)
{
    const TPuntoCoord centro = Utm(0, 0);
    struct Caso {
        bool horario;
        double a1, a2;
        std::vector<double> azimuts;
    } casos[] = {
        // Clockwise from 350 to 10 runs through north.
        {true, 350, 10, {350, 359, 8, 10}},
        {false, 10, 350, {10, 1, 352, 350}},
        {true, 0, 0, {0,   9,   18,  27,  36,  45,  54,  63,  72,  81,  90,  99,  108, 117,
                      126, 135, 144, 153, 162, 171, 180, 189, 198, 207, 216, 225, 234, 243,
                      252, 261, 270, 279, 288, 297, 306, 315, 324, 333, 342, 351, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.a1);
        TPolilineaCoords p;
        p.tipo = Polilinea_Linea;
        p.Anyade_Arco(centro, c.horario, 1000, c.a1, c.a2);
        ASSERT_EQ(p.puntos.Num(), int(c.azimuts.size()));
        for (int i = 0; i < p.puntos.Num(); i++) {
            EXPECT_NEAR(std::remainder(Grados_Azimut(centro, p.puntos.Elem(i)) - c.azimuts[i], 360), 0, 0.1)
                << i;
            EXPECT_NEAR(centro.Distancia(p.puntos.Elem(i), 1), 1000, 5) << i;
        }
        EXPECT_TRUE(p.extremos.Es_Valido());
    }
    // From a start point's azimuth and radius to an end point's azimuth.
    TPolilineaCoords p;
    p.Anyade_Arco_Puntos(centro, true, Utm(500, 0), Utm(261.5, -2988.6));
    ASSERT_EQ(p.puntos.Num(), 11);
    EXPECT_NEAR(Grados_Azimut(centro, p.puntos.Elem(10)), 175, 0.1);
    EXPECT_NEAR(centro.Distancia(p.puntos.Elem(10), 1), 500, 2.5);
}

TEST(PolilineaEdicion, TrianguloYTornillo)
{
    TPolilineaCoords t;
    t.tipo = Polilinea_Poligono;
    const TPuntoCoord p = Utm(0, 0);
    t.Crea_Triangulo(p);
    ASSERT_EQ(t.puntos.Num(), 4);
    EXPECT_TRUE(t.puntos.Elem(0).Igual(p));
    EXPECT_TRUE(t.puntos.Elem(3).Igual(p));
    EXPECT_NEAR(p.Distancia(t.puntos.Elem(1), 1), 1000, 5);
    EXPECT_NEAR(Grados_Azimut(p, t.puntos.Elem(1)), 0, 0.1);
    EXPECT_NEAR(p.Distancia(t.puntos.Elem(2), 1), 1000, 5);
    EXPECT_NEAR(Grados_Azimut(p, t.puntos.Elem(2)), 90, 0.1);
    EXPECT_EQ(t.Num_Partes(), 0);

    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Nombre("UTM31N") && utm.Calcula());
    TPolilineaCoords l;
    Llena(l, Polilinea_Linea, {{0, 0}, {100, 0}, {200, 0}}, true);
    // One point a turn is no helix; without a projected cache nothing happens.
    l.Crea_Tornillo(1, 10, 8, 0, 1);
    EXPECT_EQ(l.puntos.Num(), 3);
    ASSERT_TRUE(l.Calcula_Proyectados(&utm, false));
    l.Crea_Tornillo(8, 10, 1, 0, 1);
    EXPECT_EQ(l.puntos.Num(), 3);
    // One turn of 8 points between adjacent vertices: the first 10 m east of vertex 0.
    l.Crea_Tornillo(1, 10, 8, 0, 1);
    ASSERT_EQ(l.puntos.Num(), 11);
    EXPECT_NEAR(l.puntos.Elem(1).Distancia(Utm(10, 0), 1), 0, 1);
    EXPECT_NEAR(l.puntos.Elem(3).Distancia(Utm(25, 10), 1), 0, 1);
    EXPECT_TRUE(l.puntos.Elem(9).Igual(Utm(100, 0)));
    EXPECT_TRUE(l.puntos.Elem(10).Igual(Utm(200, 0)));
}

TEST(PolilineaEdicion, PuntosDeOtrasFormas)
{
    // The 3-D form and back: the same positions, the altitudes kept.
    TProyeccion& grados = Grados();
    TPolilineaCoords p, q;
    Llena(p, Polilinea_Nivel, {{10, 10}, {11, 10.5}, {12, 10}}, false);
    p.Pon_Nivel(1200, 0);
    EXPECT_EQ(p.Retorna_Nivel(), 1200);
    TPolilinea3Drel l;
    p.Convierte_a_3D(l, &grados, -1);
    q.Asigna_Puntos_3D(l, grados);
    EXPECT_EQ(De(q), De(p));
    EXPECT_EQ(q.Altitud(2), 1200);
    EXPECT_EQ(q.extremos.lat_max, 10.5f);

    // Moved 100 m east and 50 m up.
    TPolilineaCoords m;
    Llena(m, Polilinea_Linea, {{0, 0}, {100, 0}}, true);
    m.Pon_Altitud(1, 300);
    m.Desplaza_Metros(vector3D(100, 0, 50));
    EXPECT_NEAR(m.puntos.Elem(0).Distancia(Utm(100, 0), 1), 0, 1);
    EXPECT_NEAR(m.puntos.Elem(1).Distancia(Utm(200, 0), 1), 0, 1);
    EXPECT_EQ(m.Altitud(1), 350);
    EXPECT_EQ(m.Altitud(0), Sin_Altitud_Polilinea);
    EXPECT_NEAR(m.extremos.lon_max, m.puntos.Elem(1).longitud, 1e-9);

    // A route's waypoints.
    TRuta ruta(nullptr);
    for (double x : {0.0, 500.0, 900.0}) {
        auto* b = new TBaliza(&ruta);
        b->coord = Utm(x, 0);
        ruta.Anyadir_Baliza(b, -1, false);
    }
    TPolilineaCoords r;
    r.Asigna_Ruta(ruta);
    ASSERT_EQ(r.puntos.Num(), 3);
    EXPECT_TRUE(r.puntos.Elem(2).Igual(Utm(900, 0)));
}

TEST(PolilineaEdicion, ExtensionProyectada)
{
    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Nombre("UTM31N") && utm.Calcula());
    TPolilineaCoords p;
    Llena(p, Polilinea_Linea, {{0, 0}, {300, -200}, {100, 400}}, true);
    TRectCoord r;
    TRectDouble plano(1, 2, 3, 4);
    TExtensionProyectada e{&r, &plano, &utm};
    ASSERT_TRUE(p.Calcula_Extension_Proyectada(e));
    EXPECT_NEAR(plano.left, 500000, 1);
    EXPECT_NEAR(plano.right, 500300, 1);
    EXPECT_NEAR(plano.top, 4600400, 1);
    EXPECT_NEAR(plano.bottom, 4599800, 1);
    TPolilineaCoords vacia;
    EXPECT_FALSE(vacia.Calcula_Extension_Proyectada(e));
}
