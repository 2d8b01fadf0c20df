/*
 * Checks the drawing context: how it caches pens and brushes, places shapes and text, and switches
 * between surfaces. Shapes are painted on an in-memory surface and judged by pixel colour, by a
 * count of pixels or by the bounding box of the ink, whose right and bottom are the last inked
 * column and row. Cache behaviour is read from counters of created objects. Objects lent by a
 * caller stay the caller's, so the context has to let go of them before they die.
 */
#include "Superficie_prueba.h"

#include "base/Vectores_dg.h"
#include "drawing/Colores_idc.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Region_ig.h"

#include <gtest/gtest.h>

namespace {

TEST(Idc, SamePenTwiceMakesOnePenAndAPlainPenEndsTheOwnStyle)
{
    Superficie s;
    // The counter is shared by the whole program, so only differences from a starting value mean
    // anything.
    int before = gdi::Pluma::Creadas();
    s.dc.SetPen(ColorIG_Red(), 1, Linea_Solida);
    s.dc.SetPen(ColorIG_Red(), 1, Linea_Solida);
    EXPECT_EQ(gdi::Pluma::Creadas() - before, 1);

    s.dc.SetPen(ColorIG_Red(), 3, Linea_Rail);
    EXPECT_EQ(s.dc.Estilo_Propio(), Linea_Rail);
    before = gdi::Pluma::Creadas();
    s.dc.SetPen(ColorIG_Red(), 3, Linea_Solida);
    EXPECT_EQ(gdi::Pluma::Creadas() - before, 1);
    EXPECT_EQ(s.dc.Estilo_Propio(), 0);
}

TEST(Idc, HatchResetsTheBrushCache)
{
    Superficie s;
    s.dc.SetBrush(ColorIG_Blue());
    s.dc.SetBrushStyle(ColorIG_Blue(), Brocha_Cruz);
    // -1 marks that no plain colour is current. If blue were still remembered, the SetBrush below
    // would be skipped as a repeat and the hatch would stay selected.
    EXPECT_EQ(s.dc.Color_Brocha(), -1);
    int before = gdi::Brocha::Creadas();
    s.dc.SetBrush(ColorIG_Blue());
    EXPECT_EQ(gdi::Brocha::Creadas() - before, 1);
    s.dc.SetPen(ColorIG_Blue(), 1, Linea_Solida);
    s.dc.Rectangle(TRect(10, 10, 20, 20));
    // Outline and filling are both blue, so the 10 x 10 rectangle counts 100 pixels; a hatch left
    // behind would leave gaps.
    EXPECT_EQ(s.Cuenta(ColorIG_Blue()), 100);
}

TEST(Idc, RectangleCoversLeftTopButNotRightBottom)
{
    Superficie s;
    s.dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    s.dc.SetBrush(ColorIG_Red());
    s.dc.Rectangle(TRect(10, 20, 30, 25));
    EXPECT_EQ(s.Tinta(), TRect(10, 20, 29, 24));
    EXPECT_EQ(s.Pixel(15, 22), ColorIG_Red());
    EXPECT_EQ(s.Pixel(10, 22), ColorIG_Black());
}

TEST(Idc, CircleOfRadiusOneDrawsNothing)
{
    Superficie s;
    s.dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    s.dc.Circulo(TPointIG(50, 50), 1.0);
    EXPECT_TRUE(s.Vacia());
    s.dc.Circulo(TPointIG(50, 50), 1.5);
    EXPECT_FALSE(s.Vacia());
}

TEST(Idc, DrawTextMeasuresIntoTheCallersRectangle)
{
    Superficie s;
    s.dc.SetFont("Arial", 16, 0, 0, 0, 0);
    for (int code_page : {0, 1252}) {
        TRect r(10, 10, 10, 10);
        // Measuring keeps the left edge, widens the rectangle to fit the text and paints nothing.
        // Both code pages must do the same.
        s.dc.DrawText("Measured", r, Texto_Calcula_Rect | Texto_Una_Linea, code_page);
        EXPECT_EQ(r.left, 10);
        EXPECT_GT(r.Width(), 30) << code_page;
        EXPECT_GE(r.Height(), 14) << code_page;
    }
    EXPECT_TRUE(s.Vacia());
}

TEST(Idc, TextAlignmentPlacesTheInkAroundThePoint)
{
    struct Caso {
        uint32_t flags;
        bool right_of, left_of, below, above;
    } casos[] = {
        {Alinea_Izquierda | Alinea_Arriba, true, false, true, false},
        {Alinea_Derecha | Alinea_Abajo, false, true, false, true},
        {Alinea_Centro | Alinea_Base, false, false, false, true},
    };
    for (const Caso& c : casos) {
        Superficie s(200, 100);
        s.dc.SetFont("Arial", 20, 0, 0, 0, 0);
        s.dc.SetBkMode(Fondo_Transparente);
        s.dc.SetTextAlign(c.flags);
        s.dc.TextOut(100, 50, "Hx");
        TRect ink = s.Tinta();
        EXPECT_EQ(ink.left >= 100, c.right_of) << c.flags;
        EXPECT_EQ(ink.right < 100, c.left_of) << c.flags;
        EXPECT_EQ(ink.top >= 50, c.below) << c.flags;
        EXPECT_EQ(ink.bottom < 50, c.above) << c.flags;
        if (!c.right_of && !c.left_of) {
            // Ink centred on column 100 has left + right = 200, for example 88 + 112; the 3 allows
            // for uneven margins of the letters.
            EXPECT_LE(std::abs(ink.left + ink.right - 200), 3);
        }
    }
}

TEST(Idc, OpaqueTextFillsItsBackground)
{
    Superficie s(200, 60);
    s.dc.SetFont("Arial", 20, 0, 0, 0, 0);
    s.dc.SetBkColor(ColorIG_Yellow());
    s.dc.SetBkMode(Fondo_Opaco);
    s.dc.TextOut(10, 10, "Hx");
    TSizeIG size = s.dc.GetTextExtent("Hx");
    // The letters cover part of the box, so more than half of its area in yellow is enough to show
    // that the background was filled.
    EXPECT_GT(s.Cuenta(ColorIG_Yellow()), size.cx * size.cy / 2);
}

TEST(Idc, StandardFontsFollowTheirScaleFactor)
{
    Superficie s;
    s.dc.escala_fuentes = 2;
    s.dc.Set_Fuente_Estandar(1);
    s.dc.Set_Fuente_Estandar(2);
    s.dc.Set_Fuente_Estandar(3);
    // The heights are read from the standard fonts themselves, after the context has selected each
    // one with its factor of 2.
    EXPECT_EQ(Fuente_Estandar(1).Alto_Creado(), 13);
    EXPECT_EQ(Fuente_Estandar(2).Alto_Creado(), 19);
    EXPECT_EQ(Fuente_Estandar(3).Alto_Creado(), 32);
    EXPECT_EQ(Fuente_Estandar(3).lf.lfWeight, 700);
}

TEST(Idc, PointBufferGrowsOnlyWhenAskedForMore)
{
    IDCdir dc;
    TPointIG* first = dc.Buffer_Puntos(5);
    // Growing leaves 10 points to spare: 5 asked gives 15, and 16 asked gives 26. The request for
    // 12 fits in 15, so the same block comes back.
    EXPECT_EQ(dc.Capacidad_Buffer_Puntos(), 15);
    EXPECT_EQ(dc.Buffer_Puntos(12), first);
    EXPECT_EQ(dc.Capacidad_Buffer_Puntos(), 15);
    dc.Buffer_Puntos(16);
    EXPECT_EQ(dc.Capacidad_Buffer_Puntos(), 26);
}

TEST(Idc, FixedSizeContextAndStack)
{
    IDCdir dc;
    // With no surface attached the context still reports a fixed area of 100 x 100.
    EXPECT_EQ(dc.GetRect(), TRect(0, 0, 100, 100));
    EXPECT_THROW(dc.Pop_HDC(), TXErrorVectoresDG);
    TImagenIG a, b;
    a.Crea(10, 10, -1);
    b.Crea(10, 10, -1);
    dc.SetHDC(a.Retorna_HDC());
    // The current surface goes on the stack and the image's takes its place; Pop_HDC brings the
    // first one back.
    dc.Push_Imagen(b);
    EXPECT_EQ(dc.Num_HDC_Apilados(), 1);
    EXPECT_EQ(dc.Retorna_HDC(), b.Retorna_HDC());
    dc.Pop_HDC();
    EXPECT_EQ(dc.Retorna_HDC(), a.Retorna_HDC());
    // The images were declared after the context and are destroyed before it, so the context is
    // detached while they still exist.
    dc.SetHDC(nullptr);
}

// A canvas whose surface is re-created between two shapes.
class Lienzo_Cambiante : public gdi::Lienzo {
public:
    gdi::Contexto* actual = nullptr;
    gdi::Contexto* Contexto_Actual() override { return actual; }
};

TEST(Idc, CanvasThatChangesItsSurfaceGetsTheNextShapeOnTheNewOne)
{
    Superficie a, b;
    Lienzo_Cambiante canvas;
    canvas.actual = a.imagen.Retorna_HDC();
    IDCdir dc(&canvas);
    dc.SetPen(ColorIG_Red(), 1, Linea_Solida);
    dc.Linea(0, 10, 50, 10);
    canvas.actual = b.imagen.Retorna_HDC();
    // The pen is the same, but the surface is new and still has its own first pen. The context
    // must select red again here; trusting its cache would draw the line in another colour.
    dc.SetPen(ColorIG_Red(), 1, Linea_Solida);
    dc.Linea(0, 20, 50, 20);
    dc.SetCanvas(nullptr);
    EXPECT_EQ(a.Pixel(20, 10), ColorIG_Red());
    EXPECT_EQ(a.Pixel(20, 20), ColorIG_White());
    EXPECT_EQ(b.Pixel(20, 20), ColorIG_Red());
    EXPECT_EQ(b.Pixel(20, 10), ColorIG_White());
}

TEST(Idc, ReleasedObjectsAreRestoredBeforeTheyAreDeleted)
{
    Superficie s;
    {
        TPenIG pen(ColorIG_Green(), 1, Linea_Solida);
        s.dc.SetPenIG(pen);
        s.dc.Linea(0, 5, 50, 5);
        // This must come before the closing brace: the pen dies there, and the context would
        // otherwise keep a deleted pen selected.
        s.dc.Libera_Objetos_GDI();
    }
    // The surface's first pen (black) is back.
    s.dc.Linea(0, 15, 50, 15);
    EXPECT_EQ(s.Pixel(20, 5), ColorIG_Green());
    EXPECT_EQ(s.Pixel(20, 15), ColorIG_Black());
}

TEST(Idc, CallersBrushIsSelectedOnceAndNeverDeletedByTheContext)
{
    Superficie s(100, 100, ColorIG_Black());
    TBrushIG brush;
    brush.Define(ColorIG_Green(), Brocha_Solida);
    s.dc.SetBrushIG(brush);
    s.dc.SetBrushIG(brush); // already current: nothing to release
    s.dc.Rectangle(TRect(0, 0, 40, 40));
    s.dc.SetBrush(ColorIG_Red()); // an own brush takes the caller's place
    s.dc.Rectangle(TRect(50, 0, 90, 40));
    s.dc.Libera_Brocha();
    // The surface's first brush (white) is back, and the caller still owns its brush.
    s.dc.Rectangle(TRect(0, 50, 40, 90));
    // The same brush object is redefined and used again, which works only if the context has let
    // go of it without destroying it.
    brush.Define(ColorIG_Blue(), Brocha_Solida);
    s.dc.SetBrushIG(brush);
    s.dc.Rectangle(TRect(50, 50, 90, 90));
    EXPECT_EQ(s.Pixel(20, 20), ColorIG_Green());
    EXPECT_EQ(s.Pixel(70, 20), ColorIG_Red());
    EXPECT_EQ(s.Pixel(20, 70), ColorIG_White());
    EXPECT_EQ(s.Pixel(70, 70), ColorIG_Blue());
}

TEST(Idc, ClipRegionLimitsDrawingUntilRemoved)
{
    Superficie s;
    // The region ends at column 50, so the first line shows at column 40 and is cut at 60; after
    // Quita_Clip the second line passes 60.
    TRegionIG left(TRect(0, 0, 50, 100));
    s.dc.Set_Clip_Region(left);
    s.dc.SetPen(ColorIG_Blue(), 1, Linea_Solida);
    s.dc.Linea(0, 10, 100, 10);
    s.dc.Quita_Clip();
    s.dc.Linea(0, 20, 100, 20);
    EXPECT_EQ(s.Pixel(40, 10), ColorIG_Blue());
    EXPECT_EQ(s.Pixel(60, 10), ColorIG_White());
    EXPECT_EQ(s.Pixel(60, 20), ColorIG_Blue());
}

} // namespace
