// The chart on a view: pixels to view points and back, the corners and box on the
// view, the calibration point under the pointer, the plane extent and the outline
// in pixels.

#include "Prueba_charts.h"

#include "base/Rect_double.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A chart of 0.2° (at most 200 x 200 pixels) inside a 400 x 300 view at 100 m per pixel.
struct ChartEnVista : ::testing::Test {
    void SetUp() override
    {
        mapa = Chart_Rect(1.9, 41.4, 2.1, 41.6, 200, 200);
        ASSERT_TRUE(mapa);
    }
    Vista_Prueba vista{400, 300, 2.0f, 41.5f, 100};
    std::unique_ptr<TMapa> mapa;
};

TEST_F(ChartEnVista, PixelsAndViewPointsRoundTrip)
{
    for (const vector2D& p : {vector2D(0, 0), vector2D(37.5, 150.25), vector2D(mapa->ancho, mapa->alto)}) {
        vector2D pantalla, vuelta;
        ASSERT_TRUE(mapa->Pixel_a_Pantalla(vista.dc, p, pantalla));
        ASSERT_TRUE(mapa->Pantalla_a_Pixel(vista.dc, pantalla, vuelta));
        EXPECT_NEAR(vuelta.x, p.x, 1e-6);
        EXPECT_NEAR(vuelta.y, p.y, 1e-6);
    }
    // The chart's top-left pixel is its north-western corner on the view.
    vector2D esquina, esperada;
    ASSERT_TRUE(mapa->Pixel_a_Pantalla(vista.dc, vector2D(0, 0), esquina));
    ASSERT_TRUE(vista.dc.Proy_a_Pixel(Grados(1.9, 41.6), esperada));
    EXPECT_NEAR(esquina.x, esperada.x, 1e-3);
    EXPECT_NEAR(esquina.y, esperada.y, 1e-3);

    const vector2D cuatro[4] = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    vector2D pixels[4];
    ASSERT_TRUE(mapa->Pantalla_a_Pixel(vista.dc, cuatro, pixels));
    EXPECT_LT(pixels[0].x, 0);
    EXPECT_GT(pixels[2].y, mapa->alto);

    // A view without projection shows no chart.
    IDC_ZarvoGPS sin_proyeccion;
    vector2D p;
    EXPECT_FALSE(mapa->Pixel_a_Pantalla(sin_proyeccion, vector2D(0, 0), p));
}

TEST_F(ChartEnVista, CornersAndBoxOnTheView)
{
    vector2D e[4], con_margen[4];
    ASSERT_TRUE(mapa->Esquinas_en_Pantalla(vista.dc, e, 0));
    ASSERT_TRUE(mapa->Esquinas_en_Pantalla(vista.dc, con_margen, 10));
    // Clockwise from the top left; the margin moves each corner outwards.
    EXPECT_LT(e[0].x, e[1].x);
    EXPECT_LT(e[1].y, e[2].y);
    EXPECT_GT(e[2].x, e[3].x);
    const int fuera[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; i++) {
        EXPECT_GT((con_margen[i].x - e[i].x) * fuera[i][0], 0) << i;
        EXPECT_GT((con_margen[i].y - e[i].y) * fuera[i][1], 0) << i;
    }

    TRect rect;
    // A generated chart stands for no map: it has no box on the view.
    EXPECT_FALSE(mapa->Rectangulo_Vista(rect, vista.dc));
    mapa->generado = 0;
    mapa->fichero = "/maps/a.imp";
    ASSERT_TRUE(mapa->Rectangulo_Vista(rect, vista.dc));
    EXPECT_EQ(rect.left, int(std::floor(e[0].x)));
    EXPECT_EQ(rect.top, int(std::floor(e[0].y)));
    EXPECT_EQ(rect.right, int(std::ceil(e[2].x)));
    EXPECT_EQ(rect.bottom, int(std::ceil(e[2].y)));
}

TEST_F(ChartEnVista, CalibrationPointUnderThePointer)
{
    const TPuntoUnion& p = mapa->puntos[mapa->puntos.Primero()];
    vector2D s;
    ASSERT_TRUE(vista.dc.Proy_a_Pixel(p.coordenada_trabajo, s));
    const TPointIG sobre(int(std::lround(s.x)), int(std::lround(s.y)));
    const TPointIG cerca(sobre.x + 3, sobre.y + 4);
    EXPECT_EQ(mapa->Busca_Punto_Calibracion(vista.dc, 8, cerca), mapa->puntos.Primero());
    EXPECT_EQ(mapa->Busca_Punto_Calibracion(vista.dc, 7, cerca), -1);
    // The viewer's hit test asks within its radius.
    EXPECT_EQ(mapa->Punto_Calibracion_En(sobre, vista.dc, 5), mapa->puntos.Primero());
    EXPECT_EQ(mapa->Punto_Calibracion_En(cerca, vista.dc, 5), -1);
}

TEST_F(ChartEnVista, ProjectedExtent)
{
    TRectDouble r;
    mapa->Extension_Proyectada(r);
    TPuntoProy c[4];
    ASSERT_TRUE(mapa->Esquinas(c[0], c[1], c[2], c[3]));
    vector2D no, se;
    ASSERT_TRUE(mapa->Coord_a_Proy(c[0], no));
    ASSERT_TRUE(mapa->Coord_a_Proy(c[2], se));
    EXPECT_NEAR(r.left, no.x, 1e-3);
    EXPECT_NEAR(r.top, no.y, 1e-3);
    EXPECT_NEAR(r.right, se.x, 1e-3);
    EXPECT_NEAR(r.bottom, se.y, 1e-3);

    // Without projection the points' own degrees make the plane.
    TMapa m(nullptr);
    m.ancho = m.alto = 100;
    m.escalas_dos_puntos = 1;
    TPuntoUnion& a = m.puntos[m.puntos.Primero()];
    TPuntoUnion& b = m.puntos[m.puntos.Primero() + 1];
    a.pixel = vector2D(0, 0);
    a.coordenada = Grados(1, 42);
    b.pixel = vector2D(100, 100);
    b.coordenada = Grados(3, 41);
    m.Extension_Proyectada(r);
    EXPECT_NEAR(r.left, 1, 1e-9);
    EXPECT_NEAR(r.right, 3, 1e-9);
    EXPECT_NEAR(r.top, 42, 1e-9);
    EXPECT_NEAR(r.bottom, 41, 1e-9);
}

TEST_F(ChartEnVista, OutlineInPixelsFromCoordinates)
{
    mapa->Construye_Poligono();
    ASSERT_EQ(mapa->poligono.puntos.Num(), 4);
    mapa->poligono_pixels.Vacia();
    mapa->Pixels_Desde_Poligono();
    ASSERT_EQ(mapa->poligono_pixels.Num(), 4);
    const double w = mapa->ancho, h = mapa->alto;
    const vector2D esquinas[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(mapa->poligono_pixels[i].x, esquinas[i].x, 0.01) << i;
        EXPECT_NEAR(mapa->poligono_pixels[i].y, esquinas[i].y, 0.01) << i;
    }
    // Without outline the pixels stay.
    mapa->poligono.Vacia();
    mapa->Pixels_Desde_Poligono();
    EXPECT_EQ(mapa->poligono_pixels.Num(), 4);
}

} // namespace
