/*
 * Checks the print-scale text, the layout of print pages and the drawing of their frames, using
 * real projections and in-memory surfaces instead of a printer. The ground-scale test builds its
 * own printer view for each projection, lets the page filler set the scale, then measures
 * distances back through that view. The later tests share a fixture whose view draws into a 400 x
 * 400 surface: pages are added around a pixel's coordinate, and their corners or painted pixels
 * are read back. A view has to be given its projection and context before pages are added or
 * painted.
 */
#include "coords/Catalogo_prueba.h"
#include "coords/Geodesica_prueba.h"
#include "coords/Proy_latlon.h"
#include "drawing/Marcos_paginas_print.h"
#include "drawing/Superficie_prueba.h"
#include "drawing/Vista_prueba.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(MarcosPaginas, ScaleTextKeepsThreeDigits)
{
    // despues is the value left in the caller's variable. 24987 grows by 0.5% to 25111.9 and is
    // written with three digits as 25100; 1000 grows to 1005 and is still written 1000. Zero and
    // negative scales give the fixed text and stay unchanged.
    struct {
        double escala;
        const char* texto;
        double despues;
    } casos[] = {
        {24987, "25100", 24987 * 1.005}, {1000, "1000", 1005}, {-1, "1.000.000", -1}, {0, "1.000.000", 0}};
    for (const auto& c : casos) {
        // The formatter changes its argument, so it gets a copy and the case keeps its input for
        // the failure message.
        double e = c.escala;
        EXPECT_STREQ(Texto_Escala_Impresion(e).c_str(), c.texto) << c.escala;
        EXPECT_DOUBLE_EQ(e, c.despues);
    }
    // With true, a value below the range and unreadable text both come out as 1000, and the dot
    // groups thousands. With false, the same "25.000" gives -1.
    EXPECT_EQ(Lee_Escala_Impresion("500", true), 1000);
    EXPECT_EQ(Lee_Escala_Impresion("25.000", true), 25000);
    EXPECT_EQ(Lee_Escala_Impresion("1:x", true), 1000);
    EXPECT_EQ(Lee_Escala_Impresion("25.000", false), -1);
}

// At 1:N a ground distance beside the page centre is N times its distance on the
// paper, on the blank chart's Mercator plane at any latitude as on UTM.
TEST(MarcosPaginas, ScaleIsMeasuredOnTheGroundAtThePageCentre)
{
    Carga_Catalogo();
    TProyeccionMercator mercator;
    TProyeccionUTM utm(31, true);
    utm.Calcula();
    struct {
        TProyeccionVirtual* proyeccion;
        double lat, escala;
    } casos[] = {{&mercator, 45, 25000}, {&mercator, 0, 25000}, {&mercator, -70, 100000}, {&utm, 45, 25000}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.proyeccion->Nombre_Corto() << " " << c.lat << " 1:" << c.escala);
        Superficie papel(600, 800);
        IDC_ZarvoGPS impresora;
        TProyeccion p;
        p.Set_Proyeccion(c.proyeccion);
        impresora.Set_Proyeccion(p);
        impresora.viewport_explicito = 1;
        impresora.rect_viewport = {0, 0, 600, 800};
        impresora.SetHDC(papel.imagen.Retorna_HDC());
        impresora.Calcula_Matrices();
        TMarcosPaginasPrint m;
        m.area = TRectCoord(TPuntoCoord(2.99f, float(c.lat - 0.01)), TPuntoCoord(3.01f, float(c.lat + 0.01)));
        ASSERT_TRUE(m.Llena_Paginas(impresora, c.escala, false));
        const double pixels_metro = impresora.Pixels_por_mm() * 1000;
        const TPuntoCoord centro = m.paginas[0].centro;
        // One point to the east and one to the north, so that both axes of the scale are checked.
        for (const TPuntoCoord& otro : {TPuntoCoord(centro.longitud + 0.01f, centro.latitud),
                                        TPuntoCoord(centro.longitud, centro.latitud + 0.01f)}) {
            const double suelo = Geodesica_WGS84(centro.longitud, centro.latitud, otro.longitud, otro.latitud);
            vector2D a, b;
            ASSERT_TRUE(impresora.Coord_a_Pixel(centro, a));
            ASSERT_TRUE(impresora.Coord_a_Pixel(otro, b));
            // Pixels divided by pixels per metre give metres on paper, and the scale turns those
            // into ground metres: 0.01 degrees of latitude, about 1112 m, is some 44 mm at
            // 1:25000.
            EXPECT_NEAR(Distancia(a, b) / pixels_metro * c.escala, suelo, 0.01 * suelo);
        }
        impresora.SetHDC(nullptr);
    }
}

class MarcosVista : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Carga_Catalogo(); }
    void SetUp() override
    {
        // The scale is 0.01 pixels per metre, so one pixel covers 100 m.
        Prepara_Vista_UTM_Centrada(v, 0.01);
        v.SetHDC(s.imagen.Retorna_HDC());
    }
    void TearDown() override { v.SetHDC(nullptr); }
    TPointIG Pixel(const TPuntoCoord& c)
    {
        vector2D d;
        v.Coord_a_Pixel(c, d);
        return TPointIG(Redondea_Dispositivo(d.x), Redondea_Dispositivo(d.y));
    }
    // Declared before the view so that it is destroyed after it: the view draws into this
    // surface's context.
    Superficie s{400, 400};
    IDC_ZarvoGPS v;
    TMarcosPaginasPrint m;
};

TEST_F(MarcosVista, PagesOfIntegerHalvesAroundTheirCentre)
{
    TPuntoCoord c;
    ASSERT_TRUE(v.Pixel_a_Coord(TPointIG(200, 200), c));
    // Halves are whole pixels: 121 / 2 = 60 and 80 / 2 = 40, so the page spans 140 to 260 by 160
    // to 240. An odd size loses one pixel. Corners run from top left through top right and bottom
    // right to bottom left.
    ASSERT_TRUE(m.Anyade_Pagina(c, v, 121, 80));
    ASSERT_EQ(m.paginas.Num(), 1);
    const TPaginaPrint& p = m.paginas[0];
    ASSERT_EQ(p.esquinas.Num(), 4);
    EXPECT_EQ(Pixel(p.esquinas[0]), TPointIG(140, 160));
    EXPECT_EQ(Pixel(p.esquinas[1]), TPointIG(260, 160));
    EXPECT_EQ(Pixel(p.esquinas[2]), TPointIG(260, 240));
    EXPECT_EQ(Pixel(p.esquinas[3]), TPointIG(140, 240));
    // Any corner without a position fails the page, which is kept with that corner unset.
    EXPECT_FALSE(m.Anyade_Pagina(c, v, 2000000000, 2000000000));
    EXPECT_EQ(m.paginas.Num(), 2);
    // 7000 km up is past the pole, 7000 km down is not: the upper corners fail.
    TPuntoCoord arriba, abajo;
    // A page of 100 by 140000 has halves of 50 and 70000, so these two pixels are its left
    // corners.
    ASSERT_FALSE(v.Pixel_a_Coord(TPointIG(150, 200 - 70000), arriba));
    ASSERT_TRUE(v.Pixel_a_Coord(TPointIG(150, 200 + 70000), abajo));
    EXPECT_FALSE(m.Anyade_Pagina(c, v, 100, 140000));
}

TEST_F(MarcosVista, FramesOnTheScreenOnlyAndLabelsOnWidePages)
{
    TPuntoCoord a, b, c;
    ASSERT_TRUE(v.Pixel_a_Coord(TPointIG(50, 350), a));
    ASSERT_TRUE(v.Pixel_a_Coord(TPointIG(350, 50), b));
    m.area = TRectCoord(a, b);
    // The area is drawn even without pages.
    m.Pinta(v);
    EXPECT_EQ(s.Pixel(200, 350), TColorIG(0));
    EXPECT_EQ(s.Pixel(50, 200), TColorIG(0));
    ASSERT_TRUE(v.Pixel_a_Coord(TPointIG(120, 120), c));
    // This page spans x 45 to 195 and y 70 to 170; the next one, 90 wide, spans 235 to 325 both
    // ways. The pixel ranges scanned below lie just inside those frames, so the frame lines are
    // not counted as label ink.
    m.Anyade_Pagina(c, v, 150, 100);
    ASSERT_TRUE(v.Pixel_a_Coord(TPointIG(280, 280), c));
    m.Anyade_Pagina(c, v, 90, 90);
    m.Pinta(v);
    EXPECT_EQ(s.Pixel(120, 170), Color_RGB(0, 0, 255));
    // "Page 1" in white on blue inside the wide page's top edge; none on the narrow one.
    int blanco = 0;
    for (int x = 46; x < 120; x++)
        for (int y = 71; y < 90; y++) blanco += s.Pixel(x, y) == TColorIG(0xFFFFFF);
    EXPECT_GT(blanco, 20);
    int tinta = 0;
    for (int x = 237; x < 320; x++)
        for (int y = 237; y < 255; y++) tinta += s.Pixel(x, y) != TColorIG(0xFFFFFF);
    EXPECT_EQ(tinta, 0);
    // Saves the picture for viewing when the variable is set; the checks don't depend on it.
    if (const char* png = std::getenv("ZARVO_PNG_MARCOS")) s.imagen.bitmap.Imagen()->Qimage().save(png);
    // Nothing on a printer.
    Superficie papel(400, 400);
    v.SetHDC(papel.imagen.Retorna_HDC());
    // The area and both pages are still set, so the paper stays empty because of the view's state
    // and not for want of something to draw.
    v.escala_fuentes = 2;
    m.Pinta(v);
    EXPECT_TRUE(papel.Vacia());
}

} // namespace
