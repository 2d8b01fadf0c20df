// The chart over a coordinate rectangle (the blank chart), its calibration fit and
// its conversions, resolution, containment, extent, datum change and "new" tests.

#include "Prueba_charts.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr int Mercator = 2, LatLon = 1;

TEST(BlankChart, MercatorByDefaultWithOneScaleInsideTheSize)
{
    // 2° by 1° at 41° N is wider than high on the Mercator plane: the width fills
    // the 1000 pixels and the height shrinks to keep one scale.
    auto m = Chart_Rect(1, 41, 3, 42, 1000, 1000);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->proyeccion.Retorna_Tipo(), Mercator);
    EXPECT_EQ(m->escalas_dos_puntos, 1);
    EXPECT_EQ(m->ancho, 1000);
    EXPECT_LT(m->alto, 1000);
    EXPECT_GT(m->alto, 600);
    EXPECT_TRUE(m->generado);
    EXPECT_STREQ(m->fichero.c_str(), IdiomaMapas.Texto(143));
    EXPECT_TRUE(m->nombre_imagen.Es_Vacia());

    // First corner at the bottom left, second at the top right.
    vector2D p;
    ASSERT_TRUE(m->Coord_a_Pixel(Grados(1, 41), p));
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, m->puntos[0].pixel.y, 1e-6);
    EXPECT_NEAR(p.y, m->alto, 1.0);
    ASSERT_TRUE(m->Coord_a_Pixel(Grados(3, 42), p));
    EXPECT_NEAR(p.x, 1000, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);

    // Equal plane distances are equal pixel distances on both axes.
    vector2D a, b;
    ASSERT_TRUE(m->Coord_a_Proy(Grados(1, 41), a));
    ASSERT_TRUE(m->Coord_a_Proy(Grados(3, 42), b));
    EXPECT_NEAR((b.x - a.x) / 1000, (b.y - a.y) / m->puntos[0].pixel.y, 1e-9 * (b.x - a.x));
}

TEST(BlankChart, TallRectangleKeepsTheHeight)
{
    auto m = Chart_Rect(2, 40, 2.5, 43, 800, 600);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->alto, 600);
    EXPECT_LT(m->ancho, 800);
    EXPECT_DOUBLE_EQ(m->puntos[0].pixel.y, 600);
    EXPECT_EQ(m->ancho, int(m->puntos[1].pixel.x));
}

TEST(BlankChart, ProjectedRectangleOfTwoToOne)
{
    // 2000 by 1000 plane units into 1000 by 1000 pixels: 1000 by 500 at 0.5 px a unit.
    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Nombre("UTM31N"));
    TPuntoCoord a, b;
    ASSERT_TRUE(utm.XY_a_Coord(vector2D(500000, 4500000), a, -1));
    ASSERT_TRUE(utm.XY_a_Coord(vector2D(502000, 4501000), b, -1));
    TRectCoord r;
    r.p1 = Grados(0, 0);
    r.p2 = Grados(0, 0);
    ASSERT_TRUE(utm.Proy_a_PuntoProy(vector3D(500000, 4500000, 0), r.p1, -1));
    ASSERT_TRUE(utm.Proy_a_PuntoProy(vector3D(502000, 4501000, 0), r.p2, -1));
    r.valido = 1;
    TMapa m(nullptr);
    ASSERT_TRUE(m.Calibra_Rectangulo(r, 1000, 1000, &utm));
    EXPECT_EQ(m.proyeccion.Retorna_Tipo(), 0);
    EXPECT_EQ(m.ancho, 1000);
    EXPECT_EQ(m.alto, 500);
    vector2D p0, p1;
    ASSERT_TRUE(m.Proy_a_Pixel(vector2D(500000, 4500000), p0));
    ASSERT_TRUE(m.Proy_a_Pixel(vector2D(500100, 4500000), p1));
    EXPECT_NEAR(p1.x - p0.x, 50, 1e-4);
}

TEST(BlankChart, PolarRectanglesTakeLatLon)
{
    // Beyond about 72° of latitude (8000 km of UTM northing, either hemisphere) the
    // chart is geographic, and a Mercator projection asked for is not used there.
    TProyeccion mercator;
    ASSERT_TRUE(mercator.Set_Tipo(Mercator));
    struct Caso {
        double lat1, lat2;
        TProyeccion* dada;
        int tipo;
    } casos[] = {
        {60, 70, nullptr, Mercator},     {70, 80, nullptr, LatLon},   {-80, -70, nullptr, LatLon},
        {-10, -5, nullptr, Mercator},    {-17, -15, nullptr, Mercator}, {70, 80, &mercator, LatLon},
        {60, 70, &mercator, Mercator},
    };
    for (const Caso& c : casos) {
        auto m = Chart_Rect(10, c.lat1, 20, c.lat2, 500, 500, c.dada);
        ASSERT_TRUE(m) << c.lat1;
        EXPECT_EQ(m->proyeccion.Retorna_Tipo(), c.tipo) << c.lat1 << " " << c.lat2;
    }
}

TEST(BlankChart, PixelsAndCoordinatesRoundTrip)
{
    auto m = Chart_Rect(-4, 36, 3, 44, 1200, 900);
    ASSERT_TRUE(m);
    for (vector2D pixel : {vector2D(0, 0), vector2D(600.5, 450.25), vector2D(1199, 3)}) {
        TPuntoProy c;
        vector2D vuelta;
        ASSERT_TRUE(m->Pixel_a_Coord(pixel, c));
        ASSERT_TRUE(m->Coord_a_Pixel(c, vuelta));
        EXPECT_NEAR(vuelta.x, pixel.x, 1e-6);
        EXPECT_NEAR(vuelta.y, pixel.y, 1e-6);
    }
    TPuntoProy esquinas[4];
    ASSERT_TRUE(m->Esquinas(esquinas[0], esquinas[1], esquinas[2], esquinas[3]));
    EXPECT_NEAR(esquinas[0].x, -4, 1e-6);
    EXPECT_NEAR(esquinas[2].y, 36, 0.1);
    EXPECT_NEAR(esquinas[1].y, 44, 1e-6);
}

TEST(BlankChart, PointRectangleIsRefused)
{
    // Both extents are clamped to 0.0001 units, but one position cannot be fitted to
    // two pixels: the calibration fails and the matrices stay as they were.
    TMapa m(nullptr);
    EXPECT_FALSE(m.Calibra_Rectangulo(Rect_Grados(2, 41, 2, 41), 300, 200, nullptr));
    // Square, up to the rounding of the single-precision extents.
    EXPECT_NEAR(m.ancho, 200, 1);
    EXPECT_EQ(m.alto, 200);
    EXPECT_EQ(m.matriz.m[0][0], 1.0);
    EXPECT_EQ(m.matriz.m[0][2], 0.0);
}

TEST(BlankChart, PixelsPerMetreFollowTheGround)
{
    // 1000 px over 1° of longitude at 60° N (about 55.8 km on the ground).
    auto m = Chart_Rect(10, 59.9, 11, 60.1, 1000, 1000);
    ASSERT_TRUE(m);
    const double metros = TPuntoCoord(10, 60).Distancia(TPuntoCoord(11, 60), 3);
    EXPECT_NEAR(m->Retorna_Pixels_Metro(), 1000 / metros, 0.01 * 1000 / metros);
    EXPECT_NEAR(m->Metros_Pixel() * m->Retorna_Pixels_Metro(), 1, 1e-12);
    EXPECT_DOUBLE_EQ(m->Resolucion(), m->Retorna_Pixels_Metro());

    TMapa sin(nullptr);
    sin.sin_proyeccion = 1;
    EXPECT_EQ(sin.Retorna_Pixels_Metro(), 1.0);
    EXPECT_EQ(sin.Metros_Pixel(), 1.0);
}

TEST(BlankChart, RectangleAcrossTheAntimeridianIsTheNarrowChartOverIt)
{
    // 170° E to 170° W is the 20° across 180°, not the 340° between them mirrored:
    // the same chart as 20° anywhere else, running east from its first corner.
    TProyeccion latlon;
    ASSERT_TRUE(latlon.Set_Tipo(LatLon));
    for (TProyeccion* dada : {static_cast<TProyeccion*>(nullptr), &latlon}) {
        auto m = Chart_Rect(170, 10, -170, 11, 1000, 1000, dada);
        auto igual = Chart_Rect(10, 10, 30, 11, 1000, 1000, dada);
        ASSERT_TRUE(m && igual);
        EXPECT_EQ(m->ancho, 1000);
        EXPECT_EQ(m->alto, igual->alto);
        struct {
            double lon, x;
        } casos[] = {{170, 0}, {175, 250}, {179.99, 499.5}, {-179.99, 500.5}, {-175, 750}, {-170, 1000}};
        for (const auto& c : casos) {
            vector2D p;
            ASSERT_TRUE(m->Coord_a_Pixel(Grados(c.lon, 10.5), p));
            EXPECT_NEAR(p.x, c.x, 0.5) << c.lon;
        }
        // The top right pixel is 170° W, one turn east on the chart's plane.
        TPuntoProy este;
        ASSERT_TRUE(m->Pixel_a_Coord(vector2D(m->ancho, 0), este));
        EXPECT_NEAR(std::remainder(este.x, 360), -170, 1e-6);
        EXPECT_NEAR(este.y, 11, 0.01);
    }
    // Both corners swapped is not across the antimeridian: the first corner stays at
    // the bottom left and the chart is turned round.
    auto vuelta = Chart_Rect(3, 42, 1, 41, 1000, 1000);
    ASSERT_TRUE(vuelta);
    vector2D p;
    ASSERT_TRUE(vuelta->Coord_a_Pixel(Grados(1, 41), p));
    EXPECT_NEAR(p.x, 1000, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
}

TEST(BlankChart, WorldRectangleSetsTheWorldFlag)
{
    auto m = Chart_Rect(-180, -85, 180, 85, 1000, 1000);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->mundo);
    // A geographic world chart measures its resolution from pole to pole.
    auto globo = Chart_Rect(-180, -90, 180, 90, 1000, 500);
    ASSERT_TRUE(globo);
    EXPECT_EQ(globo->proyeccion.Retorna_Tipo(), LatLon);
    EXPECT_TRUE(globo->mundo);
    EXPECT_NEAR(globo->Retorna_Pixels_Metro(), 500 / (M_PI * Lista_Datums().Datum(0).semieje_mayor), 1e-12);
    auto europa = Chart_Rect(-10, 35, 30, 70, 1000, 1000);
    ASSERT_TRUE(europa);
    EXPECT_FALSE(europa->mundo);
}

TEST(BlankChart, ContainmentIsStrictlyInside)
{
    auto m = Chart_Rect(1, 41, 3, 42, 1000, 1000);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->Contiene_Coord(TPuntoCoord(2, 41.5), nullptr));
    EXPECT_FALSE(m->Contiene_Coord(TPuntoCoord(3.5, 41.5), nullptr));
    EXPECT_FALSE(m->Contiene_Coord(TPuntoCoord(2, 40.9), nullptr));
    // The first corner lies on two edges.
    EXPECT_FALSE(m->Contiene_Coord(TPuntoCoord(1, 41), nullptr));
}

TEST(BlankChart, ContainmentFollowsEachChangeOfTheCalibration)
{
    // Each answer follows the chart as it is now, whatever an earlier answer worked out.
    auto m = Chart_Rect(1, 41, 3, 42, 1000, 1000);
    ASSERT_TRUE(m);
    const TPuntoCoord oeste(1.5, 41.5), este(2.8, 41.5);
    EXPECT_TRUE(m->Contiene_Coord(oeste, nullptr));
    EXPECT_TRUE(m->Contiene_Coord(este, nullptr));
    // Half the width over the same matrices: the eastern half is left out.
    m->ancho /= 2;
    EXPECT_TRUE(m->Contiene_Coord(oeste, nullptr));
    EXPECT_FALSE(m->Contiene_Coord(este, nullptr));
    // Calibrated again over another rectangle.
    ASSERT_TRUE(m->Calibra_Rectangulo(Rect_Grados(2.5, 41, 4, 42), 1000, 1000, nullptr));
    EXPECT_FALSE(m->Contiene_Coord(oeste, nullptr));
    EXPECT_TRUE(m->Contiene_Coord(este, nullptr));
    // Another projection under the same matrices: the plane's metres taken as
    // degrees put every corner at the clamped limit.
    ASSERT_TRUE(m->proyeccion.Set_Tipo(LatLon));
    EXPECT_FALSE(m->Contiene_Coord(este, nullptr));
}

TEST(BlankChart, BlankAndNewTests)
{
    auto m = Chart_Rect(1, 41, 3, 42, 100, 100);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->Es_Mapa_Vacio());
    EXPECT_TRUE(m->Es_Vacio());
    EXPECT_TRUE(m->Es_Nuevo());
    DString nombre;
    m->Retorna_Nombre(nombre);
    EXPECT_STREQ(nombre.c_str(), IdiomaMapas.Texto(143));
    EXPECT_STRNE(nombre.c_str(), "");

    // A chart of an existing file is neither blank nor new.
    const std::string fichero = (std::filesystem::temp_directory_path() / "zarvo_chart_test.imp").string();
    std::ofstream(fichero) << "x";
    TMapa real(nullptr);
    real.fichero = fichero.c_str();
    EXPECT_FALSE(real.Es_Mapa_Vacio());
    EXPECT_FALSE(real.Es_Nuevo());
    real.Pon_Flag(Flag_Nuevo, true);
    EXPECT_TRUE(real.Es_Nuevo());
    std::filesystem::remove(fichero);
    // Without its file it stands for nothing that exists.
    real.Pon_Flag(Flag_Nuevo, false);
    EXPECT_TRUE(real.Es_Nuevo());

    TMapa vacio(nullptr);
    EXPECT_TRUE(vacio.Es_Mapa_Vacio());
}

TEST(ChartFit, ValidPointsAndFallbacks)
{
    TMapa m(nullptr);
    m.sin_proyeccion = 1;
    // New points (-1, -1) are not valid: no fit, the matrices stay identity.
    EXPECT_FALSE(m.puntos[0].Valido());
    EXPECT_FALSE(m.Calcula_Matriz_Calibracion());
    EXPECT_EQ(m.matriz.m[0][0], 1.0);
    // (-0.5, 0) is valid.
    m.puntos[0].pixel = vector2D(-0.5, 0);
    EXPECT_TRUE(m.puntos[0].Valido());

    // Three collinear points fall back to the two-point form on the first two.
    m.puntos[0].pixel = vector2D(0, 0);
    m.puntos[0].proyectado = vector2D(0, 0);
    m.puntos[1].pixel = vector2D(100, 100);
    m.puntos[1].proyectado = vector2D(1000, -1000);
    m.puntos.Inserta(new TPuntoUnion);
    m.puntos[2].pixel = vector2D(200, 200);
    m.puntos[2].proyectado = vector2D(2000, -2000);
    ASSERT_TRUE(m.Calcula_Matriz_Calibracion());
    vector2D p;
    m.Proy_a_Pixel(vector2D(500, -500), p);
    EXPECT_NEAR(p.x, 50, 1e-9);
    EXPECT_NEAR(p.y, 50, 1e-9);

    // A later failing fit keeps the last good matrices.
    const TMatriz3 antes = m.matriz;
    for (int i = 0; i < 3; i++) m.puntos[i].habilitado = 0;
    EXPECT_FALSE(m.Calcula_Matriz_Calibracion());
    EXPECT_EQ(m.matriz.m[0][0], antes.m[0][0]);
    EXPECT_EQ(m.matriz.m[1][2], antes.m[1][2]);
}

TEST(BlankChart, ExtentOfABlankChartAddsNothing)
{
    auto m = Chart_Rect(1, 41, 3, 42, 100, 100);
    ASSERT_TRUE(m);
    TRectCoord r;
    EXPECT_TRUE(m->Calcula_Extension(r));
    EXPECT_FALSE(r.Es_Valido());

    // The same calibration standing for a file gives its corners and edge midpoints.
    m->generado = 0;
    m->fichero = "/nonexistent/chart.imp";
    ASSERT_TRUE(m->Calcula_Extension(r));
    double lon1, lat1, lon2, lat2;
    r.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon1, 1, 1e-5);
    EXPECT_NEAR(lon2, 3, 1e-5);
    EXPECT_NEAR(lat2, 42, 1e-5);
    EXPECT_LT(lat1, 41.01);
}

TEST(BlankChart, DatumChangeMovesTheWorkingPoints)
{
    auto m = Chart_Rect(1, 41, 3, 42, 100, 100);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->puntos[0].coordenada_trabajo.x, 1, 1e-12);
    const int ed50 = Lista_Datums().Busca_Datum("European 1950");
    ASSERT_GT(ed50, 0);
    const int antes = Ajustes_Coord().Datum();
    Ajustes_Coord().Pon_Datum(ed50);
    m->Cambia_Datum(0, ed50);
    Ajustes_Coord().Pon_Datum(antes);
    // The point moves by the datum shift (about 100 m here); the outline follows.
    const double dlon = m->puntos[0].coordenada_trabajo.x - 1;
    EXPECT_GT(std::fabs(dlon), 1e-4);
    EXPECT_LT(std::fabs(dlon), 1e-2);
    EXPECT_EQ(m->poligono_pixels.Num(), 4);
    EXPECT_EQ(m->poligono.puntos.Num(), 4);
}

TEST(Chart, KindMaskAndEmptying)
{
    TMapa m(nullptr);
    m.nombre_imagen = "a.bmp";
    m.nombre_vectorial = "a.mpvf";
    m.Actualiza_Tipo();
    EXPECT_EQ(m.tipo_mapa, 2 + 4 + 8);
    m.tipo_mapa = Tipo_Chart_Red;
    m.Actualiza_Tipo();
    EXPECT_EQ(m.tipo_mapa, 1 + 4 + 8);

    m.punto_seleccionado = 3;
    m.desplazamiento = vector2D(5, 5);
    m.Vacia();
    EXPECT_TRUE(m.nombre_imagen.Es_Vacia());
    EXPECT_EQ(m.punto_seleccionado, -1);
    EXPECT_EQ(m.desplazamiento.x, 0);
}

TEST(Chart, LoadOfAChartWithoutDataSucceeds)
{
    auto m = Chart_Rect(1, 41, 3, 42, 100, 100);
    ASSERT_TRUE(m);
    DString error;
    bool falta = true;
    EXPECT_TRUE(m->Carga(1 + 4, error, falta, 0, nullptr));
    EXPECT_FALSE(falta);
    EXPECT_TRUE(m->cargado);
    EXPECT_FALSE(m->ultimo_uso.Es_Nulo());

    TMapa imagen(nullptr);
    imagen.nombre_imagen = "/nonexistent/a.ecw";
    EXPECT_FALSE(imagen.Carga(1, error, falta, 0, nullptr));
    EXPECT_FALSE(error.Es_Vacia());
}

} // namespace

// A file of an extension no reader takes, compared without regard to case, is
// refused with its name as it was given.
TEST(OpeningCharts, AnExtensionNoReaderTakesIsRefusedWithTheNameGiven)
{
    for (const char* nombre : {"C:\\maps\\x.foo", "relative/map.Xyz"}) {
        TMapa m(nullptr);
        DString error;
        EXPECT_FALSE(m.Abre(TStringNomFitx(nombre), error, nullptr));
        EXPECT_EQ(error, DString(IdiomaMapas.Texto(24)) + " " + nombre);
    }
}
