/*
 * Drives the zoom, pan, scrollbar and thumbnail logic without a screen: the tests call the mouse
 * and scroll entry points, and the overridden hooks record what the base class asks for. World and
 * device coordinates are the same here, so expected centres can be read as pixels. The Zoom hook
 * notes the factor without applying it, which keeps that mapping unchanged between steps.
 */
#include "drawing/Zoom_scrolls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Navigation over an identity view of a 400 x 300 viewport, recording the hooks.
class Navegacion : public TZoomScrolls {
public:
    Navegacion() { viewport = {0, 0, 400, 300}; }
    void Actualiza_Rect() override {}
    void Zoom(double f, TModoRepintado*) override { zooms.push_back(f); }
    void Vista_Desplazada() override { movidas++; }
    void Fin_Desplazamiento(bool repinta) override { repintados.push_back(repinta); }
    void Barra_Vertical_Pon(double p, double g) override { vertical = {p, g}; }
    void Barra_Horizontal_Pon(double p, double g) override { horizontal = {p, g}; }
    void Dispositivo_a_Mundo(const TPointIG& p, vector2D& w) override { w = {double(p.x), double(p.y)}; }
    void Mundo_a_Dispositivo(const vector2D& w, TPointIG& p) override { p = {int(w.x), int(w.y)}; }
    void Mundo_a_Dispositivo(const vector2D& w, vector2D& p) override { p = w; }
    std::vector<double> zooms;
    std::vector<bool> repintados;
    int movidas = 0;
    // Starting at -1 makes an expected 0 proof that the hook was called.
    vector2D vertical{-1, -1}, horizontal{-1, -1};
};

} // namespace

TEST(ZoomScrolls, ZoomBoxNeedsFortyPixelsAndIsGrownToTheViewport)
{
    Navegacion n;
    n.modo = TZoomScrolls::Modo_Zoom_Caja;
    n.propietario = reinterpret_cast<IDC_ZarvoGPS*>(&n);
    n.MouseDown({10, 10});
    // The box is 39 wide and 200 high: one side under forty pixels is enough to refuse it.
    EXPECT_FALSE(n.MouseUp({49, 210}));
    EXPECT_TRUE(n.zooms.empty());
    n.MouseDown({10, 10});
    EXPECT_TRUE(n.MouseUp({50, 50}));
    ASSERT_EQ(n.zooms.size(), 1u);
    // Keeping 4:3, a height of 40 needs a width of 53.3, cut to 53 whole pixels, hence 400 / 53
    // and not 7.5.
    EXPECT_DOUBLE_EQ(n.zooms[0], 400.0 / 53); // 40 x 40 widened to 3 .. 56
    n.zooms.clear();
    // 100 x 20 in a 400 x 300 viewport: heightened to 75, zoom by 4.
    EXPECT_TRUE(n.Zoom_Rect({0, 100, 100, 120}, false, false, nullptr, false));
    ASSERT_EQ(n.zooms.size(), 1u);
    EXPECT_DOUBLE_EQ(n.zooms[0], 4);
    EXPECT_DOUBLE_EQ(n.centro_mundo.x, 50);
    // The middle of 72 and 147 is 109.5, cut to 109, although the box asked for was centred on
    // 110.
    EXPECT_DOUBLE_EQ(n.centro_mundo.y, 109); // 72 .. 147
}

TEST(ZoomScrolls, ZoomAboutAPointKeepsItInPlace)
{
    Navegacion n;
    n.Acerca({200, 150});
    ASSERT_EQ(n.zooms.size(), 1u);
    EXPECT_DOUBLE_EQ(n.zooms[0], 1.25);
    // The point is the centre of the viewport, so the centre stays where it was.
    EXPECT_DOUBLE_EQ(n.centro_mundo.x, 200);
    EXPECT_DOUBLE_EQ(n.centro_mundo.y, 150);
    n.Acerca({0, 0});
    // The new centre is 0.8 of the way from the point to the old centre.
    EXPECT_DOUBLE_EQ(n.centro_mundo.x, 160);
    // The 0.8 is 1 / 1.25: 200 becomes 160 and 150 becomes 120.
    EXPECT_DOUBLE_EQ(n.centro_mundo.y, 120);
}

TEST(ZoomScrolls, PanDragReleasedWhereItStartedAsksForNoRepaint)
{
    Navegacion n;
    n.modo = TZoomScrolls::Modo_Desplaza;
    n.MouseDown({100, 100});
    EXPECT_TRUE(n.MouseMove({130, 90}, true));
    // The offset is start minus current, 100 - 130, so dragging to the right makes it negative.
    EXPECT_DOUBLE_EQ(n.desplazamiento.x, -30);
    EXPECT_TRUE(n.MouseUp({130, 90}));
    EXPECT_TRUE(n.repintados.back());
    n.MouseDown({100, 100});
    EXPECT_FALSE(n.MouseUp({100, 100}));
    // The hook runs for a drag that went nowhere too: the last entry was true before, and now it
    // is false.
    EXPECT_FALSE(n.repintados.back());
    EXPECT_EQ(n.inicio_arrastre.x, -10000);
}

TEST(ZoomScrolls, ScrollbarsAndKeyboardSteps)
{
    Navegacion n;
    n.rect_datos = {50, 50, 250, 150}; // smaller than the viewport
    n.Actualiza_Barras();
    EXPECT_EQ(n.vertical.x, 0);
    EXPECT_GT(n.vertical.y, 1);
    EXPECT_EQ(n.horizontal.x, 0);
    EXPECT_GT(n.horizontal.y, 1);

    n.rect_datos = {-400, -300, 800, 600};
    n.Actualiza_Barras();
    // The data is 1200 wide and the viewport 400, leaving 800 to scroll; 400 of them lie to the
    // left, so the position is 400 / 800.
    EXPECT_DOUBLE_EQ(n.horizontal.x, 0.5);
    EXPECT_DOUBLE_EQ(n.horizontal.y, 400.0 / 1200);
    EXPECT_DOUBLE_EQ(n.vertical.x, 0.5);

    n.Desplaza_Abajo(-1); // a quarter of the height
    EXPECT_DOUBLE_EQ(n.desplazamiento.y, 75);
    EXPECT_EQ(n.rect_datos.top, -375); // the content moved up
    n.Barra_Horizontal(0);
    EXPECT_EQ(n.rect_datos.left, 0);
    // Position 0 brings the left edge of the data from -400 to 0, an offset of -400.
    EXPECT_DOUBLE_EQ(n.desplazamiento.x, -400);
}

TEST(ZoomScrolls, ThumbnailLayoutAndMoves)
{
    Navegacion n;
    n.rect_datos = {0, 0, 800, 600};
    TRect dispuesto, marco;
    n.Rect_Miniatura({0, 0, 200, 200}, dispuesto, marco);
    // 800 x 600 fits a 200 x 200 box at a quarter of its size, 200 x 150; the frame is the 400 x
    // 300 viewport at that scale, 100 x 75.
    EXPECT_EQ(dispuesto.bottom, 150);
    EXPECT_EQ(marco.right, 100);
    EXPECT_EQ(marco.bottom, 75);
    TPointIG d;
    n.Punto_Desde_Miniatura(dispuesto, {100, 75}, d);
    EXPECT_EQ(d.x, 400);
    EXPECT_EQ(d.y, 300);
    n.Mueve_Desde_Miniatura(dispuesto, {100, 75, 200, 150});
    EXPECT_DOUBLE_EQ(n.desplazamiento.x, 400);
    // The frame's left edge at 100 stands for 400 in the data, which moves to the left edge of the
    // viewport.
    EXPECT_EQ(n.rect_datos.left, -400);
}
