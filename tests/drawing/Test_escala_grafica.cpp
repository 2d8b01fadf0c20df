/*
 * Checks the drawing aids that sit on top of a map: the graphic scale with its round steps, the
 * cross that marks a position, and the grabber that saves and repaints an area. Each test paints
 * into an in-memory surface and then reads single pixels or the bounding box of the ink. The scale
 * must be prepared before its limits, length and rows can be read, while drawing it needs a field
 * description installed globally first.
 */
#include "coords/Catalogo_prueba.h"
#include "drawing/Apuntador_mapa.h"
#include "drawing/Escala_grafica.h"
#include "drawing/Grabador.h"
#include "drawing/Info_campos.h"
#include "drawing/Superficie_prueba.h"
#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(EscalaGrafica, RoundSteps)
{
    // The step is the next 1, 2 or 5 times a power of ten at or above x: 2.6 passes 2 and gives 5,
    // 700 passes 500 and gives 1000. A value already round, such as 10, stays as it is.
    struct {
        double x, paso;
    } casos[] = {{3, 5}, {0.3, 0.5}, {0.04, 0.05}, {10, 10}, {1, 1}, {1.5, 2}, {2.6, 5}, {700, 1000}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(Paso_Redondo(c.x), c.paso) << c.x;
}

TEST(EscalaGrafica, DataOfOneSignReachZero)
{
    TEscalaGrafica e;
    e.rectangulo = TRect(50, 10, 300, 160);
    e.minimo = 3;
    e.maximo = 17;
    ASSERT_TRUE(e.Prepara());
    EXPECT_EQ(e.minimo_usuario, 0);
    EXPECT_EQ(e.maximo_usuario, 17);
    // With the default orientation the length is the height of the rectangle, 160 - 10 = 150;
    // orientation 1 below takes the width, 300 - 50 = 250.
    EXPECT_EQ(e.longitud, 150);
    e.minimo = -5;
    e.maximo = -1;
    ASSERT_TRUE(e.Prepara());
    EXPECT_EQ(e.minimo_usuario, -5);
    EXPECT_EQ(e.maximo_usuario, 0);
    // Rows grow downwards, so the minimum lies on the bottom edge and the maximum on the top edge.
    EXPECT_DOUBLE_EQ(e.Fila_de_Valor(-5), 160);
    EXPECT_DOUBLE_EQ(e.Fila_de_Valor(0), 10);
    e.orientacion = 1;
    ASSERT_TRUE(e.Prepara());
    EXPECT_EQ(e.fin, TPointIG(300, 160));
    EXPECT_EQ(e.longitud, 250);
    e.orientacion = 2;
    EXPECT_FALSE(e.Prepara());
}

// A field of no unit and no decimals.
class TInfoEntera : public TInfoCamposDibujo {
public:
    void Nombre_Campo(int, DString& t) const override { t = "Count"; }
    void Nombre_Unidad_Campo(int, DString& t) const override { t = ""; }
    int Tipo_Unidad_Campo(int) const override { return 0; }
    int Decimales_Campo(int) const override { return 0; }
};

TEST(EscalaGrafica, TicksEveryTenOverAHundred)
{
    TInfoEntera info;
    Instala_Info_Campos_Dibujo(&info);
    Superficie s(200, 200);
    TEscalaGrafica e;
    e.rectangulo = TRect(80, 20, 190, 170);
    e.minimo = 0;
    e.maximo = 100;
    e.Dibuja(s.dc);
    // The global pointer refers to a local object, so it is cleared before that object goes out of
    // scope.
    Instala_Info_Campos_Dibujo(nullptr);
    std::set<int> filas;
    for (int y = 0; y < 200; y++)
        if (s.Pixel(77, y) == TColorIG(0)) filas.insert(y);
    // 150 rows for 100 units put a tick every 15 rows: 20, 35, and so on to 170, which makes 11
    // with both ends. Column 77 lies just left of the axis at 80, where it meets the ticks but not
    // the labels.
    EXPECT_EQ(filas.size(), 11u);
    EXPECT_EQ(*filas.begin(), 20);
    EXPECT_EQ(*filas.rbegin(), 170);
    // The axis line along the left edge, labels to the left of the ticks.
    EXPECT_EQ(s.Pixel(80, 100), TColorIG(0));
    EXPECT_LT(s.Tinta().left, 70);
    Superficie nada(200, 200);
    e.orientacion = 3;
    e.Dibuja(nada.dc);
    EXPECT_TRUE(nada.Vacia());
}

TEST(ApuntadorMapa, CrossAtThePositionOrHidden)
{
    Carga_Catalogo();
    Superficie s(400, 400);
    IDC_ZarvoGPS v;
    Prepara_Vista_UTM_Centrada(v, 0.01);
    v.SetHDC(s.imagen.Retorna_HDC());
    TApuntadorMapa a;
    a.Pinta(v);
    EXPECT_TRUE(s.Vacia());
    a.Pon_Pixel(TPointIG(100, 120), v);
    EXPECT_EQ(a.visible, 1);
    // The position is kept in single precision: the cross may come back a pixel off.
    const TRect cruz = s.Tinta();
    EXPECT_EQ(cruz.right - cruz.left, 20);
    EXPECT_EQ(cruz.bottom - cruz.top, 20);
    EXPECT_NEAR(cruz.left, 90, 1);
    EXPECT_NEAR(cruz.top, 110, 1);
    // A pixel this far from the view hides the cross instead of placing it.
    a.Pon_Pixel(TPointIG(100, -2000000000), v);
    EXPECT_EQ(a.visible, 0);
    v.SetHDC(nullptr);
}

TEST(Grabador, PaintsTheSavedAreaBack)
{
    Superficie s(100, 100);
    s.dc.SetBrush(Color_RGB(0, 128, 0));
    s.dc.SetPen(Color_RGB(0, 128, 0), 1, 0);
    s.dc.Rectangle(TRect(10, 10, 40, 40));
    TGrabador g;
    EXPECT_FALSE(g.Restaura(s.dc));
    // The corners come in reverse order; Graba stores them ordered, so the area covers 0 to 50
    // both ways.
    ASSERT_TRUE(g.Graba(TRect(50, 50, 0, 0), s.dc));
    EXPECT_EQ(g.rect, TRect(0, 0, 50, 50));
    s.dc.Borra(TColorIG(0xFFFFFF));
    ASSERT_TRUE(g.Restaura(s.dc));
    EXPECT_EQ(s.Pixel(20, 20), Color_RGB(0, 128, 0));
    EXPECT_EQ(s.Pixel(45, 45), TColorIG(0xFFFFFF));
    g.Libera();
    EXPECT_FALSE(g.Restaura(s.dc));
}

} // namespace
