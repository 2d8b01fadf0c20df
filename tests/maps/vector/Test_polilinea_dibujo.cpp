// The drawing of one polyline on a UTM map view, checked by its pixels: the style
// taken from the polyline, the caller or its layer; points and their labels;
// translucent areas; widths on the ground; the highlighted, selected and dragged
// forms; damaged part counts.

#include "common/Proyecciones_prueba.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "data/Polilinea_coords.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Region_ig.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Instala_mapas_vectoriales.h"

#include "drawing/Vista_imagen_prueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

constexpr double Este = 500000, Norte = 4600000;
constexpr uint32_t Rojo = 0x0000FF, Verde = 0x00FF00, Azul = 0xFF0000;

TPuntoCoord Posicion(double x, double y)
{
    TPuntoCoord c;
    c.Set_UTM(TPuntoUTM(Este + x, Norte + y, 31, 'T'));
    return c;
}

std::unique_ptr<TPolilineaCoords> Nueva(int8_t tipo, std::initializer_list<std::pair<double, double>> xy)
{
    auto p = std::make_unique<TPolilineaCoords>();
    p->tipo = tipo;
    for (const auto& [x, y] : xy) p->puntos.Nuevo() = Posicion(x, y);
    p->Calcula_Extremos();
    p->Calcula_Longitud();
    return p;
}

TAttrLines Estilo(uint32_t linea, uint32_t relleno = TAttrLines::Color_Sin_Valor, float opacidad = -1)
{
    TAttrLines a;
    a.color_linea = linea;
    a.color_relleno = relleno;
    a.opacidad = opacidad;
    return a;
}

// The view centred at (Este, Norte), one pixel a metre unless a test changes the
// scale.
class DibujoPolilinea : public TVistaImagenPrueba {
protected:
    DibujoPolilinea() : TVistaImagenPrueba("polilinea") {}
    void SetUp() override
    {
        Grados(); // the datum list on WGS 84
        TVistaImagenPrueba::SetUp();
        Escala(1);
    }
    void Escala(double escala)
    {
        v.Centra_Coord_Escala(Posicion(0, 0), escala);
        v.Borra(ColorIG_White());
    }
    using TVistaImagenPrueba::Pixel;
    TColorIG Pixel(const TPointIG& p) { return Pixel(p.x, p.y); }
    // The colour within a pixel of p (positions are converted to pixels by
    // truncation here, by rounding when drawn).
    bool Cerca(const TPointIG& p, TColorIG color = ColorIG_Black())
    {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (Pixel(p.x + dx, p.y + dy) == color) return true;
        return false;
    }
    // Non-white pixels of the column through the centre.
    int Grosor_Columna()
    {
        int n = 0;
        for (int y = 0; y < 400; y++) n += Pixel(200, y) != ColorIG_White();
        return n;
    }
    TPointIG Pantalla(double x, double y)
    {
        TPointIG p;
        v.Coord_a_Pixel(Posicion(x, y), p);
        return p;
    }
};

TEST_F(DibujoPolilinea, PuntoMarcaOEtiquetaSegunSuTamanyo)
{
    auto p = Nueva(Polilinea_Punto, {{0, 0}});
    p->Pinta_Ex(v, 0, 0, -1, nullptr, true);
    // A cross of half-size 10 and a small black square.
    const TPointIG c = Pantalla(0, 0);
    EXPECT_TRUE(Cerca(c));
    EXPECT_TRUE(Cerca(c + TPointIG(8, 0)));
    EXPECT_TRUE(Cerca(c + TPointIG(0, -8)));

    // A font of height 5 gives 5 x scale x 1.6 pixels: none under 8.
    p->nombre = "Camp";
    p->fuente = std::make_unique<TAttrFont>();
    p->fuente->altura = 5;
    const struct {
        double escala;
        bool etiqueta;
    } casos[] = {{1.0, true}, {0.875, false}};
    for (const auto& k : casos) {
        Escala(k.escala);
        p->Pinta_Ex(v, 0, 0, -1, nullptr, true);
        EXPECT_EQ(No_Blancos() > 0, k.etiqueta) << k.escala;
    }
}

TEST_F(DibujoPolilinea, OpacidadDelRelleno)
{
    // Blue over white: red and green fall to 255 x (1 - opacity).
    const struct {
        float propia, pasada, esperada;
    } casos[] = {
        {0.5f, 0.8f, 0.5f},  // the own value
        {1.0f, 0.8f, 0.8f},  // outside 0.01 .. 0.99: the passed one
        {0.0f, -1.0f, 0.0f}, // no passed value: fully transparent
        {-1.0f, -1.0f, 1.0f} // neither: opaque
    };
    for (const auto& k : casos) {
        Escala(1);
        auto p = Nueva(Polilinea_Poligono, {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}, {-100, -100}});
        p->atributos = std::make_unique<TAttrLines>(Estilo(0, Azul, k.propia));
        p->atributos->estilo_relleno = 0;
        const TAttrLines pasados = Estilo(0, Verde, k.pasada);
        p->Pinta_Ex(v, 0, 0, -1, &pasados, true);
        const TColorIG c = Pixel(200, 200);
        const int esperado = int(255 * (1 - k.esperada));
        EXPECT_NEAR(int(c.color & 0xFF), esperado, 3) << k.propia << " " << k.pasada;
        EXPECT_NEAR(int((c.color >> 8) & 0xFF), esperado, 3) << k.propia << " " << k.pasada;
        EXPECT_TRUE(Cerca(Pantalla(0, 100))) << "outline";
    }
}

TEST_F(DibujoPolilinea, PoligonoSinRellenoSoloContorno)
{
    // Fill style 1 of its own (drawn as a line), or passed over a hatch of its own
    // (drawn as a hollow area, translucent or not).
    const struct {
        int8_t propio, pasado;
        float opacidad;
    } casos[] = {{1, -1, -1}, {2, 1, -1}, {2, 1, 0.5f}};
    for (const auto& k : casos) {
        Escala(1);
        auto p = Nueva(Polilinea_Poligono, {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}, {-100, -100}});
        p->atributos = std::make_unique<TAttrLines>(Estilo(Rojo, Azul, k.opacidad));
        p->atributos->estilo_relleno = k.propio;
        TAttrLines pasados;
        pasados.estilo_relleno = k.pasado;
        p->Pinta_Ex(v, 0, 0, -1, &pasados, true);
        EXPECT_EQ(Cuenta([](TColorIG c) { return c != ColorIG_White() && c != TColorIG(Rojo); }), 0)
            << int(k.propio) << " " << int(k.pasado) << " " << k.opacidad;
        EXPECT_TRUE(Cerca(Pantalla(0, 100), Rojo));
        EXPECT_TRUE(Cerca(Pantalla(100, 0), Rojo));
    }
}

TEST_F(DibujoPolilinea, AnchoEnMetrosSegunLaEscala)
{
    const struct {
        double escala;
        float metros;
        int pixels, grosor;
    } casos[] = {{0.2, 5, -1, 1}, {0.2, 5, 3, 3}, {2, 5, 1, 10}};
    for (const auto& k : casos) {
        Escala(k.escala);
        auto p = Nueva(Polilinea_Linea, {{-1000, 0}, {1000, 0}});
        p->atributos = std::make_unique<TAttrLines>(Estilo(0));
        p->atributos->ancho_metros = k.metros;
        p->atributos->ancho_pixels = k.pixels;
        p->Pinta_Ex(v, 0, 0, -1, nullptr, true);
        EXPECT_EQ(Grosor_Columna(), k.grosor) << k.escala << " " << k.pixels;
    }
}

TEST_F(DibujoPolilinea, ResaltadaEnColoresInvertidos)
{
    const struct {
        uint32_t color, resaltado;
    } casos[] = {{0x000000, 0x777777}, {0xFFFFFF, 0x777777}, {Rojo, 0xFFFF00}};
    for (const auto& k : casos) {
        Escala(1);
        auto p = Nueva(Polilinea_Linea, {{-150, 0}, {150, 0}});
        p->atributos = std::make_unique<TAttrLines>(Estilo(k.color));
        p->atributos->ancho_pixels = 5;
        p->Pinta_Ex(v, 2, 0, -1, nullptr, true);
        EXPECT_TRUE(Cerca(Pantalla(0, 0), k.resaltado)) << std::hex << k.color;
        EXPECT_EQ(Grosor_Columna(), 1);
    }
    // An area is not filled.
    Escala(1);
    auto p = Nueva(Polilinea_Poligono, {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}, {-100, -100}});
    p->atributos = std::make_unique<TAttrLines>(Estilo(0, Azul));
    p->atributos->estilo_relleno = 0;
    p->Pinta_Ex(v, 2, 0, -1, nullptr, true);
    EXPECT_EQ(Pixel(200, 200), ColorIG_White());
    EXPECT_TRUE(Cerca(Pantalla(0, 100), 0x777777));
}

TEST_F(DibujoPolilinea, LimiteDeEscala)
{
    auto p = Nueva(Polilinea_Linea, {{-10000, 0}, {10000, 0}});
    EXPECT_TRUE(p->Es_Visible_Escala(v)) << "no attributes";
    p->atributos = std::make_unique<TAttrLines>(Estilo(0));
    const struct {
        float limite;
        double escala;
        bool visible;
    } casos[] = {{0, 0.01, true}, {50, 0.01, false}, {50, 0.03, true}, {50, 1e-9, false}};
    for (const auto& k : casos) {
        p->atributos->escala_max = k.limite;
        Escala(k.escala);
        EXPECT_EQ(p->Es_Visible_Escala(v), k.visible) << k.limite << " " << k.escala;
    }
    // Hidden in normal drawing, shown while selected.
    p->atributos->escala_max = 50;
    Escala(0.01);
    p->Pinta_Ex(v, 0, 0, -1, nullptr, true);
    EXPECT_EQ(No_Blancos(), 0);
    p->Pinta_Ex(v, 1, 0, -1, nullptr, true);
    EXPECT_GT(No_Blancos(), 0);
}

TEST_F(DibujoPolilinea, SinEstiloTomaElDeSuCapa)
{
    Instala_Mapas_Vectoriales();
    TCapaPolilineas capa(nullptr, false);
    capa.atributos.color_linea = Verde;
    capa.atributos.ancho_pixels = 3;
    auto p = Nueva(Polilinea_Linea, {{-150, 0}, {150, 0}});
    p->capa = &capa;
    // The element's paint: no style passed.
    p->Pinta(v, 0, 0, 0, nullptr);
    EXPECT_TRUE(Cerca(Pantalla(0, 0), Verde));
    EXPECT_EQ(Grosor_Columna(), 3);
    // The own colour comes first, the layer fills the width.
    Escala(1);
    p->atributos = std::make_unique<TAttrLines>(Estilo(Rojo));
    p->Pinta(v, 0, 0, 0, nullptr);
    EXPECT_TRUE(Cerca(Pantalla(0, 0), Rojo));
    EXPECT_EQ(Grosor_Columna(), 3);
}

TEST_F(DibujoPolilinea, ColorDeCadaTipoSinEstilo)
{
    const struct {
        int8_t tipo;
        uint32_t color;
    } casos[] = {{Polilinea_Nivel, 0x004080}, {Polilinea_Arista, 0}, {Polilinea_Rio, Azul}, {Polilinea_Linea, 0}};
    for (const auto& k : casos) {
        Escala(1);
        auto p = Nueva(k.tipo, {{-150, 0}, {150, 0}});
        p->Pinta_Ex(v, 0, 0, -1, nullptr, true);
        EXPECT_TRUE(Cerca(Pantalla(0, 0), k.color)) << int(k.tipo);
    }
}

TEST_F(DibujoPolilinea, VerticesAclaradosSalvoEnEdicionYPartes)
{
    // 1001 points 0.1 m apart and a spike of 50 m at vertex 501: about 0.2 pixels a
    // segment, so normal drawing keeps every tenth vertex and loses the spike.
    auto p = std::make_unique<TPolilineaCoords>();
    p->tipo = Polilinea_Linea;
    for (int i = 0; i <= 1000; i++) {
        if (i == 501) p->puntos.Nuevo() = Posicion(0, 50);
        p->puntos.Nuevo() = Posicion(-50 + i * 0.1, 0);
    }
    p->Calcula_Extremos();
    p->Calcula_Longitud();
    auto pico = [&] {
        const TPointIG a = Pantalla(0, 25);
        int n = 0;
        for (int x = a.x - 3; x <= a.x + 3; x++) n += Pixel(x, a.y) != ColorIG_White();
        return n > 0;
    };
    p->Pinta_Ex(v, 0, 0, -1, nullptr, true);
    EXPECT_FALSE(pico()) << "thinned";
    Escala(1);
    p->Pinta_Ex(v, 1, 0, -1, nullptr, true);
    EXPECT_TRUE(pico()) << "selected";
    Escala(1);
    p->partes = std::make_unique<TPolyCounts>();
    p->partes->tamanos = {p->puntos.Num()};
    p->partes->explicita = 1;
    p->Pinta_Ex(v, 0, 0, -1, nullptr, true);
    EXPECT_TRUE(pico()) << "in parts";
}

TEST_F(DibujoPolilinea, LineaDobleFinaEnSuColorDeRelleno)
{
    // Under 3 pixels a double line is a plain one in its fill colour, unless that is
    // white.
    const struct {
        uint32_t relleno, esperado;
    } casos[] = {{Verde, Verde}, {0xFFFFFF, Rojo}};
    for (const auto& k : casos) {
        Escala(1);
        auto p = Nueva(Polilinea_Linea, {{-150, 0}, {150, 0}});
        p->atributos = std::make_unique<TAttrLines>(Estilo(Rojo, k.relleno));
        p->atributos->estilo_linea = Linea_Doble;
        p->atributos->ancho_pixels = 2;
        p->Pinta_Ex(v, 0, 0, -1, nullptr, true);
        EXPECT_TRUE(Cerca(Pantalla(0, 0), k.esperado)) << std::hex << k.relleno;
    }
}

TEST_F(DibujoPolilinea, MarcasDeVertices)
{
    // Vertex 1 selected: a light grey square with a white centre; vertex 0 a light
    // grey block; the last vertex a dark grey block.
    auto p = Nueva(Polilinea_Linea, {{-150, 0}, {0, 100}, {150, 0}});
    p->Pinta_Ex(v, 1, 1, -1, nullptr, true);
    const TPointIG a = Pantalla(-150, 0), b = Pantalla(0, 100), c = Pantalla(150, 0);
    EXPECT_EQ(Pixel(a.x + 2, a.y - 2), TColorIG(0x999999));
    EXPECT_EQ(Pixel(b.x - 3, b.y + 3), TColorIG(0x999999));
    EXPECT_EQ(Pixel(b), ColorIG_White());
    EXPECT_EQ(Pixel(c.x - 2, c.y + 2), TColorIG(0x777777));

    // With a = -1 the first vertex is selected: black with a white centre.
    Escala(1);
    p->Pinta_Ex(v, 1, -1, -1, nullptr, true);
    EXPECT_EQ(Pixel(a.x + 3, a.y + 3), ColorIG_Black());
    EXPECT_EQ(Pixel(a), ColorIG_White());

    // The ends of a polygon's rings are red.
    Escala(1);
    auto q = Nueva(Polilinea_Poligono, {{-150, -150}, {-150, 150}, {150, 150}, {150, -150}, {-150, -150},
                                        {-50, -50}, {50, -50}, {50, 50}, {-50, 50}, {-50, -50}});
    q->Calcula_Partes();
    ASSERT_EQ(q->Num_Partes(), 2);
    q->Pinta_Ex(v, 1, 2, -1, nullptr, true);
    EXPECT_EQ(Pixel(Pantalla(-150, -150) + TPointIG(2, 2)), TColorIG(Rojo)) << "end of the outer ring";
    EXPECT_EQ(Pixel(Pantalla(-50, -50) + TPointIG(2, 2)), TColorIG(0x777777)) << "the last vertex";
    EXPECT_EQ(Pixel(Pantalla(-150, 150) + TPointIG(2, 2)), TColorIG(0x999999)) << "inner vertex";
}

TEST_F(DibujoPolilinea, AltitudesDeVerticesDeRios)
{
    // Rivers and edges show the altitudes their vertices have, right of the mark.
    const TPointIG a = Pantalla(0, 150);
    auto texto = [&] {
        int n = 0;
        for (int y = a.y - 14; y <= a.y + 4; y++)
            for (int x = a.x + 8; x <= a.x + 60; x++) n += Pixel(x, y) != ColorIG_White();
        return n;
    };
    for (int8_t tipo : {Polilinea_Rio, Polilinea_Linea}) {
        auto p = Nueva(tipo, {{0, 150}, {0, -150}});
        Escala(1);
        p->Pinta_Ex(v, 1, 1, -1, nullptr, true);
        EXPECT_EQ(texto(), 0) << "no altitudes, kind " << int(tipo);
        p->Pon_Altitud(0, 812);
        p->Pon_Altitud(1, 1250);
        Escala(1);
        p->Pinta_Ex(v, 1, 1, -1, nullptr, true);
        EXPECT_EQ(texto() > 0, tipo == Polilinea_Rio) << int(tipo);
    }
}

TEST_F(DibujoPolilinea, GomaElasticaDelVerticeArrastrado)
{
    auto p = Nueva(Polilinea_Linea, {{-150, 0}, {0, 0}, {150, 0}});
    const TPointIG cursor = Pantalla(0, 150);
    auto medio = [&](double x) {
        const TPointIG a = Pantalla(x, 0);
        return TPointIG((a.x + cursor.x) / 2, (a.y + cursor.y) / 2);
    };
    p->Pinta_Arrastre(v, cursor, 1);
    EXPECT_TRUE(Cerca(medio(-150)));
    EXPECT_TRUE(Cerca(medio(150)));
    EXPECT_FALSE(Cerca(medio(0))) << "not from the dragged vertex itself";

    Escala(1);
    p->Pinta_Edicion(v, cursor, 3);
    EXPECT_EQ(No_Blancos(), 0) << "no such vertex";

    auto punto = Nueva(Polilinea_Punto, {{0, 0}});
    punto->Pinta_Edicion(v, cursor, 0);
    EXPECT_TRUE(Cerca(medio(0)));
}

TEST_F(DibujoPolilinea, RegionDePantalla)
{
    auto p = Nueva(Polilinea_Poligono, {{-100, -50}, {-100, 50}, {100, 50}, {100, -50}, {-100, -50}});
    TRegionIG r;
    p->Region_Pantalla(v, r);
    TRect caja;
    ASSERT_TRUE(r.Caja(caja));
    const TPointIG a = Pantalla(-100, 50), b = Pantalla(100, -50);
    EXPECT_NEAR(caja.left, a.x, 1);
    EXPECT_NEAR(caja.top, a.y, 1);
    EXPECT_NEAR(caja.right, b.x, 1);
    EXPECT_NEAR(caja.bottom, b.y, 1);
    TPolilineaCoords vacia;
    vacia.Region_Pantalla(v, r);
    EXPECT_FALSE(r.Caja(caja));
}

TEST_F(DibujoPolilinea, PartesQueExcedenLosPuntos)
{
    // A damaged record claims more points than there are: every form still draws
    // only the points there are.
    for (int8_t tipo : {Polilinea_Linea, Polilinea_Poligono}) {
        auto p = Nueva(tipo, {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}, {-100, -100}});
        p->partes = std::make_unique<TPolyCounts>();
        p->partes->tamanos = {3, 40};
        p->partes->explicita = 1;
        p->atributos = std::make_unique<TAttrLines>(Estilo(0, Azul, 0.5f));
        for (int modo : {0, 1, 23}) {
            Escala(1);
            p->Pinta_Ex(v, modo, 0, -1, nullptr, true);
            EXPECT_GT(No_Blancos(), 0) << int(tipo) << " " << modo;
        }
    }
}

} // namespace
