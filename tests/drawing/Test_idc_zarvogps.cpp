#include "drawing/Idc_zarvogps.h"

#include "coords/Catalogo_prueba.h"
#include "coords/Proy_utm.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "coords/Rect_coordf.h"

#include "drawing/Superficie_prueba.h"
#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A 400 x 400 map context on UTM zone 31 north.
class Vista : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Carga_Catalogo(); }
    void SetUp() override
    {
        Prepara_Vista_UTM(v, 31);
    }
    static TPuntoCoord Posicion(double x, double y)
    {
        TPuntoCoord c;
        c.Set_UTM(TPuntoUTM(x, y, 31, 'T'));
        return c;
    }
    IDC_ZarvoGPS v;
};

} // namespace

TEST_F(Vista, FlatViewMapsWorldThroughZoomAndFlip)
{
    v.zoom = 2;
    v.Calcula_Matrices();
    vector2D d;
    v.Mundo_a_Pixel(vector2D(10, 10), d);
    EXPECT_DOUBLE_EQ(d.x, 20);
    EXPECT_DOUBLE_EQ(d.y, -20);
}

TEST_F(Vista, FittingAnExtentGivesTheSmallerRatio)
{
    for (bool margen : {false, true}) {
        SetUp();
        TRectCoord r;
        r.p1.Set_UTM(TPuntoUTM(500000, 4600000, 31, 'T'));
        r.p2.Set_UTM(TPuntoUTM(502000, 4601000, 31, 'T'));
        r.valido = 1;
        ASSERT_NEAR(r.Ancho_Metros(), 2000, 1e-6);
        ASSERT_NEAR(r.Alto_Metros(), 1000, 1e-6);
        v.Zoom_a_Rect(r, margen);
        // Measured on the view's plane, through the corners' positions (a few mm).
        EXPECT_NEAR(v.Retorna_Escala(), margen ? 0.18 : 0.2, 1e-6) << margen;
        // The centre of the extent lies at the viewport centre.
        TPointIG c;
        ASSERT_TRUE(v.Coord_a_Pixel(Posicion(501000, 4600500), c));
        EXPECT_NEAR(c.x, 200, 1);
        EXPECT_NEAR(c.y, 200, 1);
    }
}

// On Mercator at 60 degrees north a plane unit is half a ground metre: the fit
// measures the rectangle on the plane, so that it fills 90 % of the limiting side.
TEST_F(Vista, FittingOnMercatorFarFromTheEquatorKeepsTheExtentInView)
{
    TProyeccion mercator;
    ASSERT_TRUE(mercator.Set_Tipo(2));
    mercator.Calcula();
    v.Set_Proyeccion(mercator);
    v.Calcula_Matrices();
    const TPuntoCoord sw(10.0f, 60.0f), ne(10.2f, 60.05f);
    v.Zoom_a_Rect(TRectCoord(sw, ne), true);
    TPointIG a, b;
    ASSERT_TRUE(v.Coord_a_Pixel(sw, a));
    ASSERT_TRUE(v.Coord_a_Pixel(ne, b));
    EXPECT_NEAR(std::abs(b.x - a.x), 360, 1);
    EXPECT_LT(std::abs(b.y - a.y), 360);
    EXPECT_NEAR((a.x + b.x) / 2.0, 200, 1);
    EXPECT_NEAR((a.y + b.y) / 2.0, 200, 1);
}

TEST_F(Vista, ZoomLimitsAndTilt)
{
    v.zoom = 10;
    v.Zoom(1000, nullptr);
    EXPECT_EQ(v.zoom, 5000);
    v.zoom = 1;
    v.Zoom(0.000001, nullptr);
    EXPECT_EQ(v.zoom, 0.00001);
    v.limita_zoom = 0;
    v.Zoom(0.001, nullptr);
    EXPECT_NEAR(v.zoom, 1e-8, 1e-15);

    v.zoom = 1;
    v.inclinacion = 0.5;
    v.Inclina(vector2D(0, 1000));
    EXPECT_EQ(v.inclinacion, 0.5); // not in perspective mode
    v.proyectivo = 1;
    v.Inclina(vector2D(0, 1000));
    EXPECT_EQ(v.inclinacion, 0.87);
    v.rect_viewport = {0, 0, 400, 600};
    v.Calcula_Matrices();
    EXPECT_EQ(v.Fila_Horizonte, 60);
    v.Inclina(vector2D(0, -1000));
    EXPECT_EQ(v.inclinacion, 0);
    EXPECT_EQ(v.Fila_Horizonte, 0);
    v.Rota(vector2D(100, 0));
    EXPECT_NEAR(v.rotacion_usuario, 1.0, 1e-12);
}

TEST_F(Vista, CentringAndPixelsPerMetre)
{
    v.Centra_Coord_Escala(Posicion(450000, 4500000), 0.5);
    TPointIG c;
    ASSERT_TRUE(v.Coord_a_Pixel(Posicion(450000, 4500000), c));
    EXPECT_NEAR(c.x, 200, 1);
    EXPECT_NEAR(c.y, 200, 1);
    // A metre on the ground is about zoom pixels away from the central meridian.
    EXPECT_NEAR(v.Pixels_Metro_Fila(0), 0.5, 0.01);
    TPuntoCoord centro;
    double escala;
    ASSERT_TRUE(v.Retorna_Centro(centro, escala));
    EXPECT_EQ(escala, 0.5);
    EXPECT_NEAR(centro.Distancia(Posicion(450000, 4500000), 1), 0, 5);

    // Also at the largest zoom, where the position starts billions of pixels away.
    for (double escala : {5000.0, 0.00001}) {
        IDC_ZarvoGPS otra;
        Prepara_Vista_UTM(otra, 31);
        otra.Centra_Coord_Escala(Posicion(450000, 4500000), escala);
        vector2D d;
        ASSERT_TRUE(otra.Coord_a_Pixel(Posicion(450000, 4500000), d));
        EXPECT_NEAR(d.x, 200, 1) << escala;
        EXPECT_NEAR(d.y, 200, 1) << escala;
    }

    const TPointIG q(50, 300);
    v.Centra_en_Punto(Posicion(451000, 4500500), q, nullptr);
    ASSERT_TRUE(v.Coord_a_Pixel(Posicion(451000, 4500500), c));
    EXPECT_NEAR(c.x, q.x, 1);
    EXPECT_NEAR(c.y, q.y, 1);
}

TEST_F(Vista, SavedViewRestoresMatrixZoomAndRotationsButNotTilt)
{
    v.Centra_Coord_Escala(Posicion(450000, 4500000), 0.3);
    v.rotacion_usuario = 0.4;
    v.Calcula_Matrices();
    TVistaIDZadu vista;
    v.Retorna_Vista(vista);
    EXPECT_FALSE(vista.proyeccion.No_Definida());
    IDC_ZarvoGPS otra;
    otra.inclinacion = 0.2;
    otra.Asigna_Vista(vista);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) EXPECT_EQ(otra.directa.m[i][j], v.directa.m[i][j]);
    EXPECT_EQ(otra.zoom, v.zoom);
    EXPECT_EQ(otra.rotacion_usuario, 0.4);
    EXPECT_EQ(otra.inclinacion, 0.2);
}

TEST_F(Vista, ProjectionHistoryKeepsTheLastTenReplacedProjections)
{
    TProyeccion* primera = v.Retorna_Proyeccion();
    TProyeccion igual;
    igual.Copia(primera);
    v.Set_Proyeccion(igual);
    EXPECT_EQ(v.Retorna_Proyeccion(), primera);
    EXPECT_EQ(v.Historial_Proyecciones().Num(), 0);
    // The own projection before each of 11 replacements: zone 31, then zones 1 .. 10.
    std::vector<const TProyeccion*> reemplazadas;
    for (int z = 1; z <= 11; z++) {
        reemplazadas.push_back(v.Retorna_Proyeccion());
        TProyeccion p;
        TProyeccionUTM utm(z, true);
        utm.Calcula();
        p.Set_Proyeccion(&utm);
        v.Set_Proyeccion(p);
    }
    // The first replaced projection (zone 31) was evicted; zones 1 .. 10 stay, the
    // same objects, oldest first, and each still answers as its zone.
    const VectorP<TProyeccion>& h = v.Historial_Proyecciones();
    ASSERT_EQ(h.Num(), 10);
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(&h.Elem(i), reemplazadas[size_t(i) + 1]) << i;
        EXPECT_NE(&h.Elem(i), primera) << i;
        vector3D w;
        ASSERT_TRUE(h.Elem(i).Coord_a_Proy(TPuntoCoord{float(6 * (i + 1) - 183), 45}, w, -1));
        EXPECT_NEAR(w.x, 500000, 1e-3) << "zone " << i + 1;
    }
}

TEST_F(Vista, RawModeAndNoProjection)
{
    v.modo_grados = 1;
    v.Calcula_Matrices();
    TPuntoCoord fuera(200, 10);
    vector2D d;
    EXPECT_TRUE(v.Coord_a_Pixel(fuera, d));
    EXPECT_NEAR(d.x, 200 - v.desplazamiento.x, 1e-9);
    v.modo_grados = 0;
    v.Borra_Proyeccion();
    TPuntoCoord c;
    EXPECT_TRUE(v.Pixel_a_Coord(TPointIG(3, 4), c));
    EXPECT_FALSE(v.Coord_a_Pixel(Posicion(450000, 4500000), d));
    EXPECT_EQ(d.x, -10000);
}

TEST_F(Vista, RectVisibleAndMetresPerPixel)
{
    v.Centra_Coord_Escala(Posicion(450000, 4500000), 0.5);
    TRectCoord derecha, todo;
    derecha.Anyadir_UTM(TPuntoUTM(460000, 4499000, 31, 'T'));
    derecha.Anyadir_UTM(TPuntoUTM(461000, 4501000, 31, 'T'));
    EXPECT_FALSE(v.Rect_Visible(derecha));
    todo.Anyadir_UTM(TPuntoUTM(440000, 4490000, 31, 'T'));
    todo.Anyadir_UTM(TPuntoUTM(460000, 4510000, 31, 'T'));
    EXPECT_TRUE(v.Rect_Visible(todo));
    EXPECT_DOUBLE_EQ(v.Retorna_Metros_Pixel(), 2);
    v.Set_Escala(0.000005);
    EXPECT_EQ(v.Retorna_Metros_Pixel(), 0);
}

TEST_F(Vista, ExtentOfTheSurfaceGrowsAFloatBox)
{
    // 400 pixels at 2 m a pixel: 800 m about the centre.
    v.Centra_Coord_Escala(Posicion(450000, 4500000), 0.5);
    TRectCoordf r;
    v.Calcula_Extension(r);
    ASSERT_TRUE(r.Es_Valido());
    const TPuntoCoord so = Posicion(449600, 4499600), ne = Posicion(450400, 4500400);
    const TPuntoCoord no = Posicion(449600, 4500400), se = Posicion(450400, 4499600);
    // The grid is turned a little against the meridians: the box holds all corners.
    const double pixel = 2.0 / 111000 * 2;
    EXPECT_NEAR(r.lon_min, std::min(so.longitud, no.longitud), pixel);
    EXPECT_NEAR(r.lon_max, std::max(se.longitud, ne.longitud), pixel);
    EXPECT_NEAR(r.lat_min, std::min(so.latitud, se.latitud), pixel);
    EXPECT_NEAR(r.lat_max, std::max(no.latitud, ne.latitud), pixel);
    // A box that already holds a position keeps it.
    TRectCoordf mayor;
    mayor.Anyadir_Punto(TPuntoCoord{10, 50});
    v.Calcula_Extension(mayor);
    EXPECT_EQ(mayor.lon_max, 10);
    EXPECT_EQ(mayor.lat_max, 50);
    EXPECT_EQ(mayor.lat_min, r.lat_min);
}

TEST_F(Vista, ZoomBoxIsDrawnWhileStretched)
{
    TImagenIG imagen;
    ASSERT_TRUE(imagen.Crea(400, 400, -1));
    v.SetHDC(imagen.Retorna_HDC());
    auto pixel = [&](int x, int y) { return Superficie::Pixel_De(imagen, x, y); };
    const TColorIG rojo(0x0000FF), blanco(0xFFFFFF);
    v.modo = TZoomScrolls::Modo_Zoom_Caja;
    v.MouseDown({100, 100});
    // 120 x 80: shaded a fifth blue inside, a red outline 2 px wide.
    ASSERT_TRUE(v.MouseMove({220, 180}, true));
    v.Borra(blanco);
    v.Pinta_Rect_Zoom(rojo);
    EXPECT_EQ(pixel(160, 99), rojo);
    EXPECT_EQ(pixel(160, 100), rojo);
    EXPECT_EQ(pixel(219, 140), rojo);
    EXPECT_EQ(pixel(220, 140), rojo);
    const TColorIG dentro = pixel(160, 140);
    EXPECT_NEAR(dentro.Rojo(), 204, 2);
    EXPECT_NEAR(dentro.Verde(), 204, 2);
    EXPECT_EQ(dentro.Azul(), 255);
    EXPECT_EQ(pixel(160, 190), blanco);
    // 39 px high: a 1 px outline and nothing inside.
    ASSERT_TRUE(v.MouseMove({220, 139}, true));
    v.Borra(blanco);
    v.Pinta_Rect_Zoom(rojo);
    EXPECT_EQ(pixel(160, 100), rojo);
    EXPECT_EQ(pixel(160, 99), blanco);
    EXPECT_EQ(pixel(160, 101), blanco);
    EXPECT_EQ(pixel(160, 120), blanco);
    // Nothing once the button is up, nor in another mode.
    v.Borra(blanco);
    v.MouseMove({220, 180}, false);
    v.Pinta_Rect_Zoom(rojo);
    v.MouseMove({220, 180}, true);
    v.modo = TZoomScrolls::Modo_Desplaza;
    v.Pinta_Rect_Zoom(rojo);
    v.SetHDC(nullptr);
    for (int y = 90; y < 200; y += 3)
        for (int x = 90; x < 230; x += 3) ASSERT_EQ(pixel(x, y), blanco) << x << "," << y;
}

// Both corners go to pixels (the zone scale factor moves them a little), or the
// rectangle is refused (never a box at the origin).
TEST_F(Vista, CoordinateRectangleToPixels)
{
    v.Centra_Coord_Escala(Posicion(450000, 4500000), 0.5);
    TRectCoord r;
    r.Anyadir_UTM(TPuntoUTM(449900, 4499900, 31, 'T'));
    r.Anyadir_UTM(TPuntoUTM(450100, 4500100, 31, 'T'));
    TRect px;
    ASSERT_TRUE(v.Coords_a_Rect(r, px));
    EXPECT_NEAR(px.left, 150, 3);
    EXPECT_NEAR(px.right, 250, 3);
    EXPECT_NEAR(px.top, 150, 3);
    EXPECT_NEAR(px.bottom, 250, 3);
    TRectDouble d;
    EXPECT_TRUE(v.Coords_a_RectDouble(r, d));
    v.Borra_Proyeccion();
    EXPECT_FALSE(v.Coords_a_Rect(r, px));
    EXPECT_FALSE(v.Coords_a_RectDouble(r, d));
    EXPECT_FALSE(v.Coords_a_Rect(TRectCoord(), px));
}
