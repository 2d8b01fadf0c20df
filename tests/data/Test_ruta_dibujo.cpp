/*
 * Draws small routes on a white test image and judges them by counting pixels, probing single ones
 * or comparing whole images, then edits routes through the same view. Positions are metres from
 * the view's centre, which at one pixel a metre are pixel distances too. Drawings pile up within a
 * test, so a count only means something after the view is cleared or found blank.
 */
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"

#include "drawing/Vista_imagen_prueba.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr double Este = 500000, Norte = 4600000;

// An easting of 500000 is the central meridian of a UTM zone, here 3 E, so the points lie on both
// sides of it. Posicion(100, 0) has easting 500100.
TPuntoCoord Posicion(double x, double y)
{
    TPuntoCoord c;
    c.Set_UTM(TPuntoUTM(Este + x, Norte + y, 31, 'T'));
    return c;
}

// A 400 x 400 UTM view at one pixel a metre, its centre at (Este, Norte).
class DibujoRuta : public TVistaImagenPrueba {
protected:
    DibujoRuta() : TVistaImagenPrueba("ruta") {}
    void SetUp() override
    {
        TVistaImagenPrueba::SetUp();
        v.Centra_Coord_Escala(Posicion(0, 0), 1);
        v.Borra(ColorIG_White());
    }
    // The waypoint is never deleted here, since the route is handed the pointer. Index -1 appends,
    // so waypoints stand in call order.
    TBaliza& Anade(double x, double y, const char* nombre = "")
    {
        auto* b = new TBaliza(&ruta);
        b->nombre = nombre;
        b->coord = Posicion(x, y);
        ruta.Anyadir_Baliza(b, -1, false);
        return *b;
    }
    TPointIG Pantalla(double x, double y)
    {
        TPointIG p;
        v.Coord_a_Pixel(Posicion(x, y), p);
        return p;
    }

    TRuta ruta{nullptr};
};

// All three channels must be under 80: black text counts, but neither pure red (255) nor the green
// 0x00AA00 (170).
bool Oscuro(TColorIG c)
{
    return c.Rojo() < 80 && c.Verde() < 80 && c.Azul() < 80;
}

} // namespace

TEST_F(DibujoRuta, PuntaDeFlechaSegunLaLongitud)
{
    // 15 pixels: a 10-pixel head, at most 2.5 pixels off the shaft; 25: 20 pixels.
    v.SetPen(TColorIG(0), 1, 0);
    ruta.Pinta_Flecha_Tramo(v, TPointIG(100, 100), TPointIG(115, 100));
    ruta.Pinta_Flecha_Tramo(v, TPointIG(100, 200), TPointIG(125, 200));
    // Furthest reach of an arrow above or below its shaft row y0. The rows scanned, 92 to 108 and
    // 192 to 208, do not meet, so neither arrow is counted for the other.
    auto ancho = [&](int y0) {
        int maximo = 0;
        for (int y = y0 - 8; y <= y0 + 8; y++)
            for (int x = 95; x < 130; x++)
                if (Pixel(x, y) != ColorIG_White()) maximo = std::max(maximo, std::abs(y - y0));
        return maximo;
    };
    EXPECT_LE(ancho(100), 3);
    EXPECT_GE(ancho(200), 4);
    EXPECT_LE(ancho(200), 6);
}

TEST_F(DibujoRuta, UnaSolaBalizaSoloSiSePintaEntera)
{
    Anade(0, 0, "ONE");
    ruta.Pinta_Tramos(v, false, -1, 0, -1, true);
    EXPECT_EQ(No_Blancos(), 0);
    ruta.Pinta_Tramos(v, false, 0, 0, -1, true);
    EXPECT_GT(No_Blancos(), 0);
}

TEST_F(DibujoRuta, FAIPequenyoSinEtiquetas)
{
    // Cylinders larger than the triangle: plain arrows, no labels.
    Anade(-50, -50);
    Anade(50, -20);
    Anade(0, 60);
    // Repeats the first point to close the triangle. The legs are about 104, 94 and 121 m, so the
    // shortest is over 29 % of the round, above the 28 % of the FAI rule.
    Anade(-50, -50);
    ruta.Asigna_Val_Campo_Texto(1207, "", 1);
    ASSERT_LT(ruta.Distancia_FAI(), 2);
    ruta.Pinta_Tramos(v, false, -1, 0, -1, false);
    EXPECT_GT(No_Blancos(), 0);
    EXPECT_EQ(Cuenta(Oscuro), 0);
    // Smaller cylinders: the legs are labelled.
    v.Borra(ColorIG_White());
    for (int i = 0; i < 4; i++) ruta.Retorna_Baliza(i).radio = 5;
    ruta.Pinta_Tramos(v, false, -1, 0, -1, false);
    EXPECT_GT(Cuenta(Oscuro), 20);
}

TEST_F(DibujoRuta, RutaPorCarreteraDeMenosDeUnPixel)
{
    Anade(-100, 0);
    Anade(100, 0);
    ruta.ruta_carretera = std::make_unique<TRutaOnRoad>();
    ruta.ruta_carretera->Anyade_Punto(0, -1, 0.5f, 10);
    // A straight leg would be 200 pixels long, so a blank image shows that the road route is drawn
    // instead of it.
    ruta.Pinta_Tramos(v, false, -1, 0, -1, false);
    EXPECT_EQ(No_Blancos(), 0);
    ruta.ruta_carretera->Anyade_Punto(0, -1, 200, 10);
    ruta.Pinta_Tramos(v, false, -1, 0, -1, false);
    EXPECT_GT(No_Blancos(), 0);
}

TEST_F(DibujoRuta, TrianguloDeConcursoConMuchasBalizas)
{
    for (int i = 0; i < 12; i++) Anade(-150 + 25 * i, (i % 2) ? 80 : -80);
    ruta.triangulo_concurso = 1;
    ruta.Pinta_Tramos(v, false, -1, 0, -1, false);
    // First and last of the zigzag: i = 11 gives x = -150 + 275 = 125. The middle may fall between
    // pixels, hence the search two rows up and down.
    const TPointIG a = Pantalla(-150, -80), b = Pantalla(125, 80);
    // The red start-to-finish line runs through the middle of the two.
    const TPointIG m((a.x + b.x) / 2, (a.y + b.y) / 2);
    bool rojo = false;
    for (int dy = -2; dy <= 2; dy++) rojo |= Pixel(m.x, m.y + dy) == TColorIG(0x0000FF);
    EXPECT_TRUE(rojo);
    EXPECT_GT(Cuenta([](TColorIG c) { return c == TColorIG(0x00AA00); }), 100);
}

TEST_F(DibujoRuta, GomaElasticaSeBorraSinDejarRastro)
{
    Anade(-100, 0);
    Anade(100, 0);
    ruta.Pinta_Tramos(v, false, -1, 0, -1, false);
    // A deep copy, so that later drawing cannot reach the reference pixels.
    const QImage antes = imagen.bitmap.Imagen()->Qimage().copy();
    ruta.Pinta_Goma(v, 1, Pantalla(0, 100), nullptr, true, false);
    EXPECT_NE(imagen.bitmap.Imagen()->Qimage(), antes);
    // Nothing removes the first band in between: each call has to take away the band before it, or
    // the comparison below would find its trace.
    ruta.Pinta_Goma(v, 1, Pantalla(0, 120), nullptr, true, false);
    // Moving within 20 pixels of the waypoint: the last band goes, none is drawn.
    ruta.Pinta_Goma(v, 1, Pantalla(105, 5), nullptr, false, true);
    EXPECT_EQ(imagen.bitmap.Imagen()->Qimage(), antes);
    TBaliza enganche(nullptr);
    enganche.coord = Posicion(0, -100);
    ruta.Pinta_Goma(v, 0, Pantalla(30, 30), &enganche, true, false);
    // The waypoint passed with the last band is not passed again, so the route has to remember
    // what to remove.
    ruta.Pinta_Goma(v, 0, Pantalla(30, 30), nullptr, false, false);
    EXPECT_EQ(imagen.bitmap.Imagen()->Qimage(), antes);
}

TEST_F(DibujoRuta, EditarConElRaton)
{
    Anade(-100, 0, "A");
    Anade(100, 0, "B");
    auto* g = new TPolilineaCoords(nullptr);
    for (double x : {-100.0, 0.0, 100.0}) g->puntos.Nuevo() = Posicion(x, x == 0 ? 30 : 0);
    ruta.Asigna_Polilinea_Tramo(g, 0);
    // Inserting at index 0 of a route of two puts the point before the first.
    int64_t indice = 0;
    ASSERT_TRUE(ruta.Edita_Punto(v, indice, Posicion(-200, 0), nullptr, false));
    EXPECT_EQ(indice, 0);
    ASSERT_EQ(ruta.Num_Balizas(), 3);
    EXPECT_EQ(ruta.Retorna_Baliza(1).nombre, "A");
    EXPECT_TRUE(ruta.Retorna_Baliza(1).polilinea_tramo);
    // Inserting after A drops the geometry of the leg it splits.
    indice = 1;
    // The index names the waypoint to insert after and comes back as that of the new one: 1 goes
    // in for A, 2 comes out, and B moves to 3.
    ASSERT_TRUE(ruta.Edita_Punto(v, indice, Posicion(0, -50), nullptr, false));
    EXPECT_EQ(indice, 2);
    EXPECT_FALSE(ruta.Retorna_Baliza(1).polilinea_tramo);
    // Moving a waypoint onto another one's position.
    TBaliza destino(nullptr);
    destino.coord = Posicion(10, 10);
    indice = 3;
    ASSERT_TRUE(ruta.Edita_Punto(v, indice, Posicion(0, 0), &destino, true));
    EXPECT_EQ(ruta.Retorna_Baliza(3).coord.longitud, destino.coord.longitud);
    EXPECT_TRUE(ruta.Esta_Modificado());
}

TEST_F(DibujoRuta, MarcaDeSeleccion)
{
    Anade(-150, 0);
    Anade(0, 0);
    Anade(150, 0);
    // Counts the red pixels in a square reaching r + 2 from p. When this equals No_Blancos(),
    // nothing was drawn outside the square or in another colour.
    auto rojos = [&](const TPointIG& p, int r) {
        int n = 0;
        for (int y = p.y - r - 2; y <= p.y + r + 2; y++)
            for (int x = p.x - r - 2; x <= p.x + r + 2; x++) n += Pixel(x, y) == TColorIG(0x0000FF);
        return n;
    };
    // The last waypoint: four red rings, no leg.
    const TPointIG c = Pantalla(150, 0);
    ruta.Pinta_Seleccion(v, 2, nullptr);
    EXPECT_GT(rojos(c, 12), 4 * 12);
    EXPECT_EQ(No_Blancos(), rojos(c, 12));
    for (int r : {3, 6, 9, 12}) {
        bool anillo = false;
        for (int d = -1; d <= 1; d++) anillo |= Pixel(c.x, c.y - r + d) == TColorIG(0x0000FF);
        EXPECT_TRUE(anillo) << r;
    }
    // A middle waypoint without leg geometry: its leg is drawn again in the route's
    // colour and dotted white over it, also on a context left in opaque mode.
    v.Borra(ColorIG_White());
    v.SetBkMode(Fondo_Opaco);
    ruta.Pinta_Seleccion(v, 1, nullptr);
    const TPointIG m = Pantalla(75, 0);
    int color = 0, blancos = 0;
    for (int x = m.x - 20; x <= m.x + 20; x++) {
        color += Pixel(x, m.y - 1) == TColorIG(ruta.Color_Ruta);
        blancos += Pixel(x, m.y) == ColorIG_White();
    }
    EXPECT_GT(color, 30);
    EXPECT_GT(blancos, 5);
    // Of 41 pixels on the middle row, a solid white line would give 41 and a missing one 0; dots
    // fall in between.
    EXPECT_LT(blancos, 35);
    EXPECT_EQ(Pixel(Pantalla(-75, 0).x, m.y - 1), ColorIG_White());
    // With a leg geometry only the rings.
    v.Borra(ColorIG_White());
    auto* g = new TPolilineaCoords(nullptr);
    for (double x : {0.0, 75.0, 150.0}) g->puntos.Nuevo() = Posicion(x, 50);
    ruta.Asigna_Polilinea_Tramo(g, 1);
    ruta.Pinta_Seleccion(v, 1, nullptr);
    EXPECT_EQ(No_Blancos(), rojos(Pantalla(0, 0), 12));
}

TEST_F(DibujoRuta, InsertarEnElTramoMasCercano)
{
    Anade(-100, 0, "A");
    Anade(100, 0, "B");
    Anade(100, 150, "C");
    // Start values that no expected result has, so the checks fail if the search leaves them
    // unset.
    int tramo = -1, v1 = -9, v2 = -9;
    ASSERT_TRUE(ruta.Busca_Tramo_Cercano(Posicion(90, 100), tramo, v1, v2));
    EXPECT_EQ(tramo, 1);
    EXPECT_EQ(v1, -1);
    ASSERT_TRUE(ruta.Inserta_Punto_Tramo(Posicion(90, 100)));
    ASSERT_EQ(ruta.Num_Balizas(), 4);
    EXPECT_EQ(ruta.Retorna_Baliza(1).nombre, "B");
    EXPECT_EQ(ruta.Retorna_Baliza(2).nombre.Compara_N("r", 1), 0);
    EXPECT_EQ(ruta.Retorna_Baliza(3).nombre, "C");

    // A leg with geometry is split at the vertex hit.
    auto* g = new TPolilineaCoords(nullptr);
    for (double x : {-100.0, -50.0, 0.0, 50.0, 100.0}) g->puntos.Nuevo() = Posicion(x, 40);
    ruta.Asigna_Polilinea_Tramo(g, 0);
    ASSERT_TRUE(ruta.Busca_Tramo_Cercano(Posicion(1, 42), tramo, v1, v2));
    EXPECT_EQ(tramo, 0);
    EXPECT_EQ(v1, 3);
    ASSERT_TRUE(ruta.Inserta_Punto_Tramo(Posicion(1, 42)));
    ASSERT_EQ(ruta.Num_Balizas(), 5);
    const TBaliza& nueva = ruta.Retorna_Baliza(1);
    // The new waypoint sits on the vertex at (0, 40), not at the position asked for, (1, 42).
    EXPECT_EQ(nueva.coord.longitud, Posicion(0, 40).longitud);
    ASSERT_TRUE(nueva.polilinea_tramo);
    EXPECT_EQ(ruta.Retorna_Baliza(0).polilinea_tramo->puntos.Num(), 4);
    EXPECT_EQ(nueva.polilinea_tramo->puntos.Num(), 2);
    EXPECT_GT(nueva.polilinea_tramo->longitud, 0);
    EXPECT_FALSE(TRuta(nullptr).Inserta_Punto_Tramo(Posicion(0, 0)));
}
