#include "coords/Punto_proy.h"

#include "Geodesica_prueba.h"
#include "Proy_prueba.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "coords/Rect_coordf.h"

#include <algorithm>
#include <cmath>

namespace {

using PuntoProy = TPruebaProy;

TPuntoProy Proyectado(double x, double y, int sistema)
{
    TPuntoProy p;
    p.x = x;
    p.y = y;
    p.sistema = sistema;
    return p;
}

TEST_F(PuntoProy, ValidityAndCopies)
{
    EXPECT_FALSE(TPuntoProy().Es_Valido());
    EXPECT_FALSE(Proyectado(0.0005, 0.0005, 4).Es_Valido());
    EXPECT_TRUE(Proyectado(0.002, 0, 4).Es_Valido());
    TPuntoProy p = Proyectado(1, 2, 3);
    p.altitud = 1200;
    TPuntoProy copia(p), asignada;
    asignada.Copia(p);
    EXPECT_EQ(copia.altitud, 0.0f);
    EXPECT_EQ(asignada.altitud, 1200.0f);
}

TEST_F(PuntoProy, ConvertsBetweenSystemsThroughTheRegistry)
{
    Rellena();
    // The worked example of the Ordnance Survey's guide to coordinate systems in Great
    // Britain: 52 39 27.2531 N, 1 43 4.5177 E on OSGB 1936 is E 651409.903, N 313177.270
    // of the National Grid (type 6).
    const int osgb = Lista_Datums().Busca_Datum("Ord Srvy Grt Britn");
    TPuntoProy os =
        Proyectado(1 + 43 / 60.0 + 4.5177 / 3600, 52 + 39 / 60.0 + 27.2531 / 3600, Sistema_Grados);
    ASSERT_TRUE(os.Cambia_Sistema(6, true, osgb));
    EXPECT_EQ(os.sistema, 6);
    EXPECT_NEAR(os.x, 651409.903, 0.001);
    EXPECT_NEAR(os.y, 313177.270, 0.001);
    ASSERT_TRUE(os.Cambia_Sistema(Sistema_Grados, true, osgb));
    EXPECT_NEAR(os.x, 1.717921583, 1e-9);
    EXPECT_NEAR(os.y, 52.657570306, 1e-9);

    TPuntoProy p(TPuntoCoord{-1.5f, 53.0f});
    ASSERT_TRUE(p.Cambia_Sistema(6, true, -1));
    ASSERT_TRUE(p.Cambia_Sistema(Sistema_UTM, true, -1));
    EXPECT_EQ(p.zona[0], 30);
    ASSERT_TRUE(p.Cambia_Sistema(Sistema_Grados, true, -1));
    EXPECT_NEAR(p.x, -1.5, 1e-6);
    EXPECT_NEAR(p.y, 53.0, 1e-6);
    // A system that no projection carries fails and leaves the point as it was.
    TPuntoProy q = Proyectado(100, 200, 150);
    TPuntoGrados g;
    EXPECT_FALSE(q.A_Grados(g, -1));
    EXPECT_FALSE(q.Cambia_Sistema(Sistema_Grados, true, -1));
    EXPECT_EQ(q.sistema, 150);
    EXPECT_EQ(q.x, 100);
    TPuntoUTM u(1, 1, 1, 'T');
    EXPECT_FALSE(q.A_UTM(u, -1));
    EXPECT_EQ(u.zona, 0);
}

TEST_F(PuntoProy, ClampsUTMAndDegrees)
{
    TPuntoProy p;
    p.Set_UTM(TPuntoUTM(500000, 9900000, 31, 'X'));
    p.Limita_Y();
    EXPECT_EQ(p.y, 9886784);
    TPuntoProy g = Proyectado(200, -95, Sistema_Grados);
    g.Limita_X();
    g.Limita_Y();
    EXPECT_EQ(g.x, 180);
    EXPECT_EQ(g.y, -90);
}

TEST_F(PuntoProy, RectangleGrowsFromPointsAndMargins)
{
    TRectCoord r;
    double l1, b1, l2, b2;
    r.Limites_Grados(l1, b1, l2, b2);
    EXPECT_EQ(l1 + b1 + l2 + b2, 0.0);
    TPuntoCoord p{2.5f, 41.5f};
    r.Anyadir_Punto(p, 0, true);
    EXPECT_TRUE(r.Es_Valido());
    EXPECT_EQ(r.p1.x, r.p2.x);
    EXPECT_TRUE(r.Es_Pequeno());
    EXPECT_TRUE(r.Contiene(p));
    r.Anyadir_Punto(TPuntoCoord{3.0f, 41.0f}, 0, true);
    EXPECT_EQ(r.p1.y, 41.0);
    EXPECT_EQ(r.p2.x, 3.0);
    EXPECT_TRUE(r.Contiene(TPuntoCoord{2.7f, 41.2f}));
    EXPECT_FALSE(r.Contiene(TPuntoCoord{3.1f, 41.2f}));

    TRectCoord m;
    m.Anyadir_Punto(p, 100, true);
    EXPECT_EQ(m.p1.sistema, Sistema_UTM);
    EXPECT_NEAR(m.Ancho_Metros(), 200, 1e-6);
    EXPECT_NEAR(m.Alto_Metros(), 200, 1e-6);
    TPuntoCoord c;
    ASSERT_TRUE(m.Centro(c));
    EXPECT_NEAR(c.longitud, 2.5, 1e-5);
}

TEST_F(PuntoProy, RectangleTakesAFloatExtentOnlyWhenItIsValid)
{
    TRectCoord r(TPuntoCoord{2, 41}, TPuntoCoord{3, 42});
    TRectCoordf vacia;
    EXPECT_FALSE(r.Anyadir_Rectf(vacia));
    EXPECT_EQ(r.p1.x, 2);
    EXPECT_EQ(r.p2.y, 42);
    TRectCoordf f;
    f.Anyadir_Punto(TPuntoCoord{1.5f, 41.5f});
    f.Anyadir_Punto(TPuntoCoord{2.5f, 43.0f});
    EXPECT_TRUE(r.Anyadir_Rectf(f));
    EXPECT_EQ(r.p1.x, 1.5);
    EXPECT_EQ(r.p1.y, 41);
    EXPECT_EQ(r.p2.x, 3);
    EXPECT_EQ(r.p2.y, 43);
    // An empty rectangle becomes the float extent itself.
    TRectCoord e;
    EXPECT_TRUE(e.Anyadir_Rectf(f));
    EXPECT_TRUE(e.Es_Valido());
    EXPECT_EQ(e.p1.x, 1.5);
    EXPECT_EQ(e.p2.y, 43);
    // Neither query is answered by any rectangle.
    EXPECT_FALSE(r.Prueba_Esquinas());
    EXPECT_FALSE(r.Consulta_Rect(r));
}

TEST_F(PuntoProy, RectangleMeasuresAndOverlaps)
{
    TRectCoord r(TPuntoCoord{-1, -1}, TPuntoCoord{1, 1});
    double a = Lista_Datums().Datum(-1).semieje_mayor;
    EXPECT_NEAR(r.Ancho_Metros(), a * 2 * 3.141592653589793 / 180, 1e-6);
    TRectCoord s(TPuntoCoord{0.5f, 0.5f}, TPuntoCoord{3, 3}), t(TPuntoCoord{1.5f, 1.5f}, TPuntoCoord{3, 3});
    EXPECT_TRUE(r.Intersecta(s));
    EXPECT_FALSE(r.Intersecta(t));
    TRectCoord n(TPuntoCoord{2, 5}, TPuntoCoord{1, 4});
    n.Normaliza();
    EXPECT_EQ(n.p1.x, 1);
    EXPECT_EQ(n.p1.y, 4);
    // A margin of one degree of latitude; the longitudes widen by more, as a degree of
    // longitude at 6 degrees north is shorter.
    n.Amplia(6300000 * 3.141592653589793 / 180);
    EXPECT_NEAR(n.p1.x, 1 - 1 / std::cos(6 * 3.141592653589793 / 180), 1e-9);
    EXPECT_NEAR(n.p1.y, 3, 1e-9);
    EXPECT_NEAR(n.p2.y, 6, 1e-9);
}

// A rectangle of WGS 84 degrees held in double precision.
TRectCoord Rect_Grados(double lon1, double lat1, double lon2, double lat2)
{
    TRectCoord r;
    r.p1 = Proyectado(lon1, lat1, Sistema_Grados);
    r.p2 = Proyectado(lon2, lat2, Sistema_Grados);
    r.valido = 1;
    return r;
}

TEST_F(PuntoProy, MarginOfADegreeRectangleIsItsMetresOnTheGroundOnEverySide)
{
    const double m = 5000;
    for (double fi : {0.0, 45.0, 70.0, -70.0}) {
        SCOPED_TRACE(fi);
        const double w = 10, e = 10.02, s = fi - 0.01, n = fi + 0.01;
        TRectCoord r = Rect_Grados(w, s, e, n);
        r.Amplia(m);
        EXPECT_GE(Geodesica_WGS84(w, s, w, r.p1.y), m);
        EXPECT_GE(Geodesica_WGS84(w, n, w, r.p2.y), m);
        // East and west, on both new edges: never short, and hardly more where the
        // parallel is shortest.
        double menor = 1e9;
        for (double lat : {r.p1.y, r.p2.y}) {
            for (double d : {Geodesica_WGS84(r.p1.x, lat, w, lat), Geodesica_WGS84(e, lat, r.p2.x, lat)}) {
                EXPECT_GE(d, m) << lat;
                menor = std::min(menor, d);
            }
        }
        EXPECT_LT(menor, m * 1.02);
    }
}

TEST_F(PuntoProy, MarginStaysInsideTheGlobe)
{
    // Reaching a pole the rectangle takes every longitude.
    TRectCoord polo = Rect_Grados(10, 89.97, 10.02, 89.99);
    polo.Amplia(5000);
    EXPECT_EQ(polo.p1.x, -180);
    EXPECT_EQ(polo.p2.x, 180);
    EXPECT_EQ(polo.p2.y, 90);
    // At the antimeridian the longitude stops at 180.
    TRectCoord borde = Rect_Grados(179.99, 10, 179.995, 10.01);
    borde.Amplia(5000);
    EXPECT_EQ(borde.p2.x, 180);
    EXPECT_LT(borde.p1.x, 179.95);
    // A rectangle across the antimeridian widens on both sides and still crosses it.
    TRectCoord cruza = Rect_Grados(170, 10, -170, 11);
    cruza.Amplia(5000);
    EXPECT_LT(cruza.p1.x, 170);
    EXPECT_GT(cruza.p1.x, 169.9);
    EXPECT_GT(cruza.p2.x, -170);
    EXPECT_LT(cruza.p2.x, -169.9);
    // A UTM rectangle takes the margin in metres.
    TRectCoord utm;
    utm.Anyadir_Punto(TPuntoCoord(2, 45), 100, true);
    const double x1 = utm.p1.x, y2 = utm.p2.y;
    utm.Amplia(5000);
    EXPECT_DOUBLE_EQ(utm.p1.x, x1 - 5000);
    EXPECT_DOUBLE_EQ(utm.p2.y, y2 + 5000);
}

} // namespace
