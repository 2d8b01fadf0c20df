#include "Superficie_prueba.h"

#include "drawing/Colores_idc.h"
#include "drawing/Estilos_linea.h"

#include <gtest/gtest.h>

namespace {

const TColorIG Pluma = ColorIG_Brown(), Brocha = ColorIG_Yellow();

// One horizontal segment from (10, 50) to (10 + length, 50) in an own style.
void Segmento(Superficie& s, int style, int width, int length)
{
    s.dc.SetBrush(Brocha);
    s.dc.SetPen(Pluma, width, style);
    TPointIG pts[2] = {{10, 50}, {10 + length, 50}};
    s.dc.Pinta_Polilinea(pts, 2, nullptr, width);
}

// The rows of column x in the colour.
int Alto_En(Superficie& s, int x, TColorIG c)
{
    int n = 0;
    for (int y = 0; y < 100; y++) n += s.Pixel(x, y) == c;
    return n;
}

TEST(Idc_Lineas, RailHasTiesEveryThirdOfTheSegment)
{
    Superficie s(140, 100);
    Segmento(s, Linea_Rail, 30, 100);
    // Rail 10 wide; ties 60 long and 7 wide at 0, 33.3 and 66.7 pixels.
    EXPECT_NEAR(Alto_En(s, 30, Pluma), 10, 1);
    for (int x : {10, 43, 76}) EXPECT_NEAR(Alto_En(s, x, Pluma), 60, 8) << x;
    EXPECT_EQ(s.Pixel(43 + 6, 25), ColorIG_White());
    EXPECT_EQ(s.Pixel(105, 25), ColorIG_White());
    EXPECT_EQ(s.dc.Estilo_Propio(), Linea_Rail);
}

TEST(Idc_Lineas, AlternateDoubleLineDashesEverySecondStep)
{
    Superficie s(140, 100);
    Segmento(s, Linea_Doble_Alterna, 9, 100);
    // Inner line 4 wide, dashes 5 wide from 0 to 1 step (20 px) and 2 to 3 steps.
    EXPECT_EQ(Alto_En(s, 20, Brocha), 0);
    EXPECT_EQ(Alto_En(s, 40, Brocha), 4);
    EXPECT_EQ(Alto_En(s, 60, Brocha), 0);
    EXPECT_EQ(Alto_En(s, 100, Brocha), 4);
}

TEST(Idc_Lineas, PlainCases)
{
    struct Caso {
        int style, width, length;
        int yellow_rows, brown_rows;
    } casos[] = {
        {Linea_Rail, 30, 20, 0, 10},   // 20 x 0 is within the spacing: no ties
        {Linea_Doble, 2, 80, 0, 2},    // too thin for two lines
        {Linea_Puente, 6, 80, 0, 6},   // one line of the current pen
        {Linea_Doble, 9, 80, 6, 9},    // inner line max(9/2, 9-3)
        {Linea_Interior, 9, 80, 5, 0}, // only the inner line, max(9/2, 9-4)
    };
    for (const Caso& c : casos) {
        Superficie s(140, 100);
        Segmento(s, c.style, c.width, c.length);
        int x = 10 + c.length / 2 + 1;
        EXPECT_EQ(Alto_En(s, x, Brocha), c.yellow_rows) << c.style << " " << c.width;
        EXPECT_NEAR(Alto_En(s, x, Pluma) + Alto_En(s, x, Brocha), std::max(c.brown_rows, c.yellow_rows), 1)
            << c.style << " " << c.width;
        if (c.style == Linea_Rail) {
            EXPECT_EQ(Alto_En(s, 11, Pluma), 10);
        }
    }
}

TEST(Idc_Lineas, ColoursPerVertexColourTheSegmentEndingThere)
{
    Superficie s(100, 40);
    s.dc.SetPen(ColorIG_Black(), 3, Linea_Solida);
    TPointIG pts[3] = {{10, 20}, {50, 20}, {90, 20}};
    TColorIG colors[3] = {ColorIG_Black(), ColorIG_Red(), ColorIG_Blue()};
    s.dc.Pinta_Polilinea(pts, 3, colors, 3);
    EXPECT_EQ(s.Pixel(30, 20), ColorIG_Red());
    EXPECT_EQ(s.Pixel(70, 20), ColorIG_Blue());
}

TEST(Idc_Lineas, FarLineIsCutAtTheSurface)
{
    // Wider than 2000 pixels: the line reaches the surface's edge.
    Superficie s(3000, 120);
    s.dc.SetPen(ColorIG_Red(), 1, Linea_Solida);
    s.dc.MoveToD(100, 100);
    s.dc.LineToD(vector2D(50000, 100));
    EXPECT_EQ(s.Tinta(), TRect(100, 100, 2999, 100));
    // Both ends far away and the line misses the surface: nothing.
    s.dc.MoveToD(-50000, -50000);
    s.dc.LineToD(vector2D(-40000, 50000));
    EXPECT_EQ(s.Tinta(), TRect(100, 100, 2999, 100));
    // Both far, crossing the surface: the part across it.
    Superficie c(300, 200);
    c.dc.SetPen(ColorIG_Red(), 1, Linea_Solida);
    c.dc.MoveToD(-40000, 50);
    c.dc.LineToD(vector2D(40000, 50));
    EXPECT_EQ(c.Tinta(), TRect(0, 50, 299, 50));
}

TEST(Idc_Lineas, ArrowsAndDimensions)
{
    Superficie s;
    s.dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    s.dc.Pinta_Flecha(TPointIG(50, 50), TPointIG(50, 50), 10, 0, true, false, -1, 0.4);
    TRect ink = s.Tinta();
    EXPECT_LE(ink.right - ink.left, 1) << "only the (empty) line";
    Superficie d;
    d.dc.Pinta_Cota(TPointIG(50, 50), TPointIG(50, 50), 10, 0, true, "x", 10, true);
    EXPECT_TRUE(d.Vacia());

    Superficie f;
    f.dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    f.dc.SetBrush(ColorIG_Red());
    f.dc.Pinta_Flecha(TPointIG(10, 50), TPointIG(90, 50), 20, 0, true, false, -1, 0.4);
    EXPECT_EQ(f.Pixel(80, 50), ColorIG_Red()) << "filled head at the tip";
    EXPECT_EQ(f.Pixel(30, 50), ColorIG_Black());
    TRect head = f.Tinta();
    EXPECT_NEAR(head.top, 50 - 20 * std::sin(0.4), 1.5);
}

TEST(Idc_Lineas, CentredArrowPutsTheHeadMidway)
{
    Superficie s;
    s.dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    s.dc.Pinta_Flecha(TPointIG(10, 50), TPointIG(90, 50), 20, 0, false, true, 0, 0.4);
    // Head from 30 (tip at 60) back to 40; no tail and no shaft.
    TRect ink = s.Tinta();
    EXPECT_NEAR(ink.left, 60 - 20 * std::cos(0.4), 1.5);
    EXPECT_EQ(ink.right, 60);
}

} // namespace
