/*
 * The tests feed positions to a route of three marks and check how it advances. Avanza_Posicion
 * updates a progress, whose whole part is the last mark passed and whose fraction is the place
 * along the leg, together with a distance, and it answers true when a mark is passed. The fixture
 * keeps both values between calls, so each call goes on from the one before unless a test sets the
 * progress by hand. Other tests change the passing algorithm, ask for the lines that count as
 * crossing a mark, or give a leg its own geometry.
 */
#include "base/Config_base.h"
#include "base/Segmentos.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Bearings in radians, clockwise from north: -Este points west and M_PI south.
constexpr double Este = M_PI / 2, Norte = 0;

// Marks east along the parallel 41 N, 4 km apart.
class Seguimiento : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; i++) Anade(Desde(TPuntoCoord(2.0f, 41.0f), Este, 4000.0 * i));
        ASSERT_TRUE(plano.Set_Nombre("UTM31N") && plano.Calcula());
    }
    // The algorithm is a global setting that some tests change, so it is put back after each one.
    void TearDown() override { Config_Base().Algoritmo_Rutas.Pon(1); }

    static TPuntoCoord Desde(const TPuntoCoord& c, double rumbo, double metros)
    {
        TPuntoCoord p;
        c.Punto_a_Distancia(p, rumbo, metros);
        return p;
    }
    void Anade(const TPuntoCoord& c)
    {
        auto* b = new TBaliza(&ruta);
        b->coord = c;
        ruta.Anyadir_Baliza(b, -1, false);
    }
    TPuntoCoord Marca(int i) const { return ruta.Retorna_Baliza(i).coord; }
    bool Avanza(const TPuntoCoord& p)
    {
        bool en_geometria = false;
        TPuntoCoord punto;
        return ruta.Avanza_Posicion(progreso, distancia, p, en_geometria, punto, &plano);
    }

    TRuta ruta{nullptr};
    TProyeccion plano;
    // A progress of -1 means not started; it stays so until the first mark is reached or a leg's
    // geometry places the position.
    double progreso = -1, distancia = -1;
};

} // namespace

TEST_F(Seguimiento, EmpiezaDentroDelRadioDeLaPrimeraMarca)
{
    EXPECT_FALSE(Avanza(Desde(Marca(0), -Este, 500)));
    EXPECT_EQ(progreso, -1);
    EXPECT_EQ(distancia, -1);
    EXPECT_TRUE(Avanza(Desde(Marca(0), -Este, 300)));
    EXPECT_EQ(progreso, 0.001);
    EXPECT_EQ(distancia, 0.001);
    // Then the position is placed along the leg.
    EXPECT_FALSE(Avanza(Desde(Marca(0), Este, 1000)));
    EXPECT_NEAR(distancia, 1000, 5);
    // 1000 m of a leg of about 4000 m gives roughly 0.25.
    EXPECT_NEAR(progreso, 1000.0 / ruta.Distancia_Entre_Balizas(0, 1) + 0.0001, 1e-3);
}

TEST_F(Seguimiento, PasaLaMarcaAlCruzarSuLineaOMuyCerca)
{
    progreso = 0.5;
    // 100 m before the mark, inside its radius but not across its line.
    EXPECT_FALSE(Avanza(Desde(Marca(1), -Este, 100)));
    EXPECT_LT(progreso, 1);
    EXPECT_NEAR(distancia, ruta.Distancia_Entre_Balizas(0, 1) - 100, 2);
    // 19 m before it counts as passed.
    EXPECT_TRUE(Avanza(Desde(Marca(1), -Este, 19)));
    EXPECT_EQ(int(progreso), 1);
    EXPECT_NEAR(distancia, ruta.Distancia_Entre_Balizas(0, 1), 1e-6);
    // The last one is passed by crossing its line 150 m to the side.
    progreso = 1.5;
    // 30 m past the mark and 150 m to its side is far beyond the 19 m that counted above, so only
    // the crossing of the line can pass it.
    EXPECT_TRUE(Avanza(Desde(Desde(Marca(2), Este, 30), Norte, 150)));
    EXPECT_EQ(int(progreso), 2);
    // A line end answers no more.
    EXPECT_FALSE(Avanza(Marca(2)));
}

TEST_F(Seguimiento, AlgoritmoCeroPasaEnElRadio)
{
    Config_Base().Algoritmo_Rutas.Pon(0);
    progreso = 0.5;
    // 350 m short of the mark its line is not crossed, so here the radius alone decides; the
    // default algorithm refused even 100 m.
    EXPECT_TRUE(Avanza(Desde(Marca(1), -Este, 350)));
    EXPECT_DOUBLE_EQ(progreso, 1.001);
}

TEST_F(Seguimiento, AlgoritmoDosSaltaAlaMarcaCercana)
{
    Config_Base().Algoritmo_Rutas.Pon(2);
    // Just past mark 0, so the expected jump to 2 leaves out mark 1.
    progreso = 0.001;
    // At mark 2 (within a tenth of the default radius): the leg that ends there.
    EXPECT_TRUE(Avanza(Desde(Marca(2), -Este, 10)));
    EXPECT_EQ(int(progreso), 2);
}

TEST_F(Seguimiento, UnaSolaMarcaNoAvanza)
{
    TRuta una(nullptr);
    auto* b = new TBaliza(&una);
    b->coord = Marca(0);
    una.Anyadir_Baliza(b, -1, false);
    bool g = false;
    TPuntoCoord p;
    double prog = -1, dist = -1;
    EXPECT_TRUE(una.Avanza_Posicion(prog, dist, Marca(0), g, p, &plano));
    for (double m : {100.0, 5000.0}) {
        // With no second mark there is no leg to advance on, so neither 100 m nor 5 km changes the
        // progress.
        EXPECT_FALSE(una.Avanza_Posicion(prog, dist, Desde(Marca(0), Este, m), g, p, &plano));
        EXPECT_EQ(prog, 0.001);
    }
    TRuta vacia(nullptr);
    EXPECT_FALSE(vacia.Avanza_Posicion(prog, dist, Marca(0), g, p, &plano));
}

TEST_F(Seguimiento, LineasDePasoAlFinalYEnLosGiros)
{
    TSegmento2D l;
    // Middle of a straight line: across the route (north-south).
    ASSERT_TRUE(ruta.Linea_Paso_Baliza(1, l));
    // An x close to nothing beside y means the line runs north-south, across a route that goes
    // east.
    EXPECT_LT(std::fabs(l.direccion.x), 1e-3 * std::fabs(l.direccion.y));
    ASSERT_TRUE(ruta.Linea_Paso_Baliza(0, l));
    EXPECT_LT(std::fabs(l.direccion.x), 1e-3 * std::fabs(l.direccion.y));
    // A right-angle turn either way: the bisector, at 45 degrees.
    for (double giro : {Norte, M_PI}) {
        TRuta r(nullptr);
        for (TPuntoCoord c : {Marca(0), Marca(1), Desde(Marca(1), giro, 4000)}) {
            auto* b = new TBaliza(&r);
            b->coord = c;
            r.Anyadir_Baliza(b, -1, false);
        }
        ASSERT_TRUE(r.Linea_Paso_Baliza(1, l));
        // Equal sizes of x and y mean 45 degrees; the absolute values accept either diagonal,
        // since the two turns give opposite ones.
        EXPECT_NEAR(std::fabs(l.direccion.x), std::fabs(l.direccion.y), 0.02 * std::fabs(l.direccion.x)) << giro;
    }
    TRuta una(nullptr);
    auto* b = new TBaliza(&una);
    // A single mark has no leg to take a direction from.
    una.Anyadir_Baliza(b, -1, false);
    EXPECT_FALSE(una.Linea_Paso_Baliza(0, l));
}

TEST_F(Seguimiento, SigueLaGeometriaDeLosTramos)
{
    // Five points 1000 m apart, the ends on the marks and the three middle ones shifted 300 m
    // north.
    auto* g = new TPolilineaCoords(nullptr);
    for (double m : {0.0, 1000.0, 2000.0, 3000.0, 4000.0})
        g->puntos.Nuevo() = Desde(Desde(Marca(0), Este, m), Norte, m == 0 || m == 4000 ? 0 : 300);
    ruta.Asigna_Polilinea_Tramo(g, 0);
    ASSERT_TRUE(ruta.Tiene_Geometria());
    bool en_geometria = false;
    TPuntoCoord punto;
    // 10 m south of the geometry's middle point, which is why the distance to the point found must
    // be under 11.
    const TPuntoCoord p = Desde(Desde(Marca(0), Este, 2000), Norte, 290);
    EXPECT_FALSE(ruta.Avanza_Posicion(progreso, distancia, p, en_geometria, punto, &plano));
    EXPECT_TRUE(en_geometria);
    EXPECT_EQ(progreso, 0.5);
    EXPECT_LT(p.Distancia(punto, 1), 11);
    g->Calcula_Distancias(nullptr);
    // The distance follows the shape: the slanted first stretch is about 1044 m, so the sum is
    // near 2044 and not the 2000 m of the straight leg.
    EXPECT_NEAR(distancia, g->Distancia_Entre(0, 2), 3);
}
