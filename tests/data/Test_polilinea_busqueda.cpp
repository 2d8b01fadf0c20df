// The polyline's searches (under a screen point, near a projected point, inside a
// screen rectangle), its 3-D form, points along it, end azimuths, kilometre posts,
// level texts, copies and memory estimate.

#include "common/Proyecciones_prueba.h"
#include "coords/Polilinea_3d.h"
#include "coords/Unidades.h"
#include "data/Baliza.h"
#include "data/Polilinea_prueba.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using namespace polilinea_prueba;

class BusquedaPantalla : public VistaPolilineas {
protected:
    TPointIG En(const vector2D& s, double dx, double dy) { return TPointIG(int(s.x + dx), int(s.y + dy)); }
};

} // namespace

TEST_F(BusquedaPantalla, VerticeASieteYNuevePixelsYSegmentoACuatro)
{
    TPolilineaCoords p;
    Llena(p, Polilinea_Linea, {{0, 0}, {1000, 0}, {2000, 0}}, true);
    // Screen positions are truncated: offsets from a vertex's exact position hold
    // within a pixel, so the cases keep one pixel away from each limit.
    const vector2D s0 = Pantalla(p.puntos.Elem(0)), s1 = Pantalla(p.puntos.Elem(1));
    struct Caso {
        const char* que;
        TPointIG punto;
        bool hit;
        int vertice, vertice_real, tramo;
    } casos[] = {
        {"7 pixels from vertex 1", En(s1, 0.5, 7.5), true, 1, 1, -1},
        {"vertex 0 is reported as -1", En(s0, 0.5, -7.5), true, -1, 0, -1},
        {"11 pixels beside vertex 1, off both feet", En(s1, 0.5, 11.5), false, 0, 0, 0},
        {"3 pixels off segment 1", En(s1, 30.5, 3.5), true, -1, -1, 1},
        {"5 pixels off segment 1", En(s1, 30.5, 5.5), false, 0, 0, 0},
        {"beyond the end", En(s0, -30.5, 0.5), false, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        int vertice = -7, real = -7, tramo = -7;
        ASSERT_EQ(p.Busca_Pixel(c.punto, vertice, real, v, tramo), c.hit);
        if (!c.hit) continue;
        EXPECT_EQ(vertice, c.vertice);
        EXPECT_EQ(real, c.vertice_real);
        EXPECT_EQ(tramo, c.tramo);
    }
    int indice = -7;
    EXPECT_TRUE(p.Busca_Punto_Pantalla(En(s1, 0.5, 7.5), &v, indice));
    EXPECT_EQ(indice, 1);
    EXPECT_FALSE(p.Busca_Punto_Pantalla(En(s1, 0.5, 7.5), nullptr, indice));
}

TEST_F(BusquedaPantalla, LineasSinAnchoYPuntosSeEncuentran)
{
    // A line along a parallel and a single point have extents of no height.
    TPolilineaCoords paralelo, punto;
    Llena(paralelo, Polilinea_Linea, {{2.99, 41.55}, {3.01, 41.55}}, false);
    Llena(punto, Polilinea_Punto, {{3.0, 41.54}}, false);
    int vertice, real, tramo;
    EXPECT_TRUE(
        paralelo.Busca_Pixel(En(Pantalla(TPuntoCoord(3.0f, 41.55f)), 0.5, 0.5), vertice, real, v, tramo));
    EXPECT_EQ(tramo, 0);
    EXPECT_TRUE(punto.Busca_Pixel(En(Pantalla(punto.puntos.Elem(0)), 2.5, 2.5), vertice, real, v, tramo));
    EXPECT_EQ(real, 0);
}

TEST_F(BusquedaPantalla, IndicesEnRectangulo)
{
    TPolilineaCoords p;
    Llena(p, Polilinea_Linea, {{0, 0}, {1000, 0}, {2000, 0}, {1000, 500}}, true);
    TPointIG a, b;
    v.Coord_a_Pixel(p.puntos.Elem(1), a);
    v.Coord_a_Pixel(p.puntos.Elem(2), b);
    struct Caso {
        TRect rect;
        int primero, ultimo;
    } casos[] = {
        // Borders included: the rectangle runs exactly through vertices 1 and 2.
        {{a.x, std::min(a.y, b.y) - 1, b.x, std::max(a.y, b.y) + 1}, 1, 2},
        {{a.x - 5, a.y - 60, a.x + 5, a.y + 5}, 1, 3},
        {{a.x + 20, a.y + 20, a.x + 30, a.y + 30}, -1, -1},
    };
    for (const Caso& c : casos) {
        int primero = 9, ultimo = 9;
        p.Indices_en_Rect(c.rect, primero, ultimo, v);
        EXPECT_EQ(primero, c.primero);
        EXPECT_EQ(ultimo, c.ultimo);
    }
}

TEST(PolilineaBusqueda, FormaTresD)
{
    TProyeccion& grados = Grados();
    // The spacing is measured from the last point kept: 11.5 lies 1.5 from 10.
    TPolilineaCoords linea;
    Llena(linea, Polilinea_Linea, {{10, 10}, {10.5, 10}, {11, 10}, {11.5, 10}, {20, 10}}, false);
    linea.Pon_Altitud(4, 850);
    TPolilinea3Drel l;
    linea.Convierte_a_3D(l, &grados, 1);
    ASSERT_EQ(l.Num(), 3);
    EXPECT_EQ(l.Elem(1).x, 11.5);
    EXPECT_EQ(l.Elem(2).x, 20);
    EXPECT_EQ(l.Elem(2).z, 850);
    EXPECT_EQ(l.tipo, Polilinea_Linea);
    // The end is kept in place of a kept point too close to it, so a drawn loop stays
    // closed: 10.5 is 0.5 from the end at 10.
    TPolilineaCoords lazo;
    Llena(lazo, Polilinea_Linea, {{10, 10}, {13, 10}, {13, 13}, {10.5, 10}, {10, 10}}, false);
    lazo.Convierte_a_3D(l, &grados, 2);
    ASSERT_EQ(l.Num(), 4);
    EXPECT_EQ(l.Elem(2).y, 13);
    EXPECT_EQ(l.Elem(3).x, 10);
    EXPECT_TRUE(l.Es_Cerrada());
    // A polygon's ring is closed again: its last two points are equal.
    TPolilineaCoords anillo;
    Llena(anillo, Polilinea_Poligono, {{10, 10}, {12, 10}, {12, 12}, {10, 10}}, false);
    anillo.Convierte_a_3D(l, &grados, -1);
    ASSERT_EQ(l.Num(), 5);
    EXPECT_EQ(l.Elem(4).x, l.Elem(3).x);
    EXPECT_EQ(l.Elem(4).y, l.Elem(3).y);
    EXPECT_EQ(l.tipo, Polilinea_Poligono);
    // Without a plane the target is left empty.
    anillo.Convierte_a_3D(l, nullptr, -1);
    EXPECT_EQ(l.Num(), 0);
}

TEST(PolilineaBusqueda, PuntoMasCercano)
{
    TProyeccion& grados = Grados();
    TPolilineaCoords linea;
    Llena(linea, Polilinea_Linea, {{10, 10}, {11, 10}, {12, 10}}, false);
    int indice = -1;
    TPuntoCoord pie;
    ASSERT_TRUE(linea.Punto_Mas_Cercano(TPuntoCoord(11.5f, 10.25f), indice, &grados, &pie));
    EXPECT_EQ(indice, 1);
    EXPECT_FLOAT_EQ(pie.longitud, 11.5f);
    EXPECT_FLOAT_EQ(pie.latitud, 10);
    EXPECT_FALSE(linea.Punto_Mas_Cercano(TPuntoCoord(11.5f, 10.25f), indice, nullptr, &pie));

    // Two rings: neither the jump from the first ring's end to the second's start nor
    // the one closing back to the first point is a segment, though the point lies on
    // them. The nearest is the first ring's corner (11, 10), answered as segment 1
    // (its neighbour (11, 11) is nearer than (10, 10)).
    TPolilineaCoords dos;
    Llena(
        dos, Polilinea_Poligono,
        {{10, 10}, {11, 10}, {11, 11}, {10, 11}, {10, 10}, {20, 10}, {21, 10}, {21, 11}, {20, 11}, {20, 10}},
        false);
    ASSERT_EQ(dos.Num_Partes(), 2);
    vector2D f;
    EXPECT_NEAR(dos.Distancia_Punto({15, 10}, &grados, indice, &f), 4, 1e-9);
    EXPECT_EQ(f.x, 11);
    EXPECT_EQ(indice, 1);
}

TEST(PolilineaBusqueda, PuntoEnKmYRumbosDeLosExtremos)
{
    TPolilineaCoords p;
    Llena(p, Polilinea_Linea, {{0, 0}, {300, 0}, {300, -1000}}, true);
    const double d01 = p.puntos.Elem(0).Distancia(p.puntos.Elem(1), 1);
    const double d12 = p.puntos.Elem(1).Distancia(p.puntos.Elem(2), 1);
    TPuntoCoord c;
    ASSERT_TRUE(p.Punto_en_Km(0, c));
    EXPECT_TRUE(c.Igual(p.puntos.Elem(0)));
    ASSERT_TRUE(p.Punto_en_Km((d01 + d12 / 2) / 1000, c));
    EXPECT_NEAR(c.Distancia(Utm(300, -500), 1), 0, 1);
    EXPECT_FALSE(p.Punto_en_Km((d01 + d12) / 1000 + 0.001, c));
    EXPECT_FALSE(p.Punto_en_Km(-0.001, c));

    // East at the start, south at the end; the default stretch is 20 m.
    EXPECT_NEAR(p.Rumbo_Extremo(false, -1), std::numbers::pi / 2, 0.01);
    EXPECT_NEAR(p.Rumbo_Extremo(true, 500), std::numbers::pi, 0.01);
    // Reaching back past the corner, the end stretch starts at vertex 0.
    EXPECT_NEAR(p.Rumbo_Extremo(true, 2000), p.puntos.Elem(0).Rumbo(p.puntos.Elem(2)), 1e-9);
    TPolilineaCoords corta;
    Llena(corta, Polilinea_Linea, {{0, 0}, {0.3, 0}}, true);
    EXPECT_EQ(corta.Rumbo_Extremo(false, -1), 0);
    EXPECT_EQ(corta.Rumbo_Extremo(true, -1), 0);
}

TEST(PolilineaBusqueda, DatosKm)
{
    TPolilineaCoords p;
    Llena(p, Polilinea_Linea, {{0, 0}, {300, 0}, {300, -1000}}, true);
    p.Calcula_Distancias(nullptr);
    int32_t pk = -7;
    double metros = -7;
    // Plain points carry no posts: kilometre 0 and the metres from the first point.
    EXPECT_TRUE(p.Datos_Km(2, pk, metros));
    EXPECT_EQ(pk, 0);
    EXPECT_NEAR(metros, p.Distancia_Entre(0, 2), 1e-9);
    EXPECT_GT(metros, 1200);
    p.tipo = Polilinea_Poligono;
    pk = -7, metros = -7;
    EXPECT_TRUE(p.Datos_Km(2, pk, metros));
    EXPECT_EQ(pk, -7);
    EXPECT_EQ(metros, -7);
}

TEST(PolilineaElemento, TextosDeNivel)
{
    const std::string unidad = std::string(" ") + TUnidades::Retorna_Nombre_Usuario(2);
    const std::string alto = std::to_string(int(TUnidades::Convierte_a_Usuario(1234.7, 2))) + unidad;
    struct Caso {
        int8_t tipo;
        const char* nombre;
        bool atributos;
        double altitud;
        std::string texto;
    } casos[] = {
        {Polilinea_Nivel, "A", false, Sin_Altitud_Polilinea, "A  0" + unidad},
        {Polilinea_Nivel, "", false, 1234.7, alto},
        // The style's level is unset (-9999) and shows nothing.
        {Polilinea_Linea, "B", true, Sin_Altitud_Polilinea, "B"},
        {Polilinea_Linea, "C", false, Sin_Altitud_Polilinea, "C  0" + unidad},
    };
    for (const Caso& c : casos) {
        TPolilineaCoords p;
        Llena(p, c.tipo, {{10, 10}, {11, 10}}, false);
        p.nombre = c.nombre;
        if (c.atributos) p.Crea_Atributos();
        if (c.altitud != Sin_Altitud_Polilinea) p.Pon_Altitud(0, c.altitud);
        DString texto;
        p.Texto_Info(texto, -30000, -1, 0);
        EXPECT_EQ(std::string(texto.c_str()), c.texto);
        DString nivel("x");
        EXPECT_EQ(p.Texto_Nivel(nivel), c.tipo == Polilinea_Nivel);
    }
    TPolilineaCoords p;
    Llena(p, Polilinea_Linea, {{10, 10}}, false);
    p.Crea_Atributos();
    p.atributos->nivel = 250;
    EXPECT_EQ(p.Retorna_Nivel(), 250);
}

TEST(PolilineaElemento, CopiaSoloEnPolilineasYMemoria)
{
    TPolilineaCoords p, copia;
    Llena(p, Polilinea_Rio, {{10, 10}, {11, 10}, {12, 11}}, false);
    p.nombre = "Ebro";
    TBaliza b(nullptr);
    EXPECT_FALSE(p.Copia_En(Tipo_Ruta, &copia));
    EXPECT_FALSE(p.Copia_En(Tipo_Polilinea, &b));
    ASSERT_TRUE(p.Copia_En(Tipo_Polilinea, &copia));
    EXPECT_EQ(copia.puntos.Num(), 3);
    EXPECT_EQ(copia.tipo, Polilinea_Rio);
    EXPECT_EQ(std::string(copia.nombre.c_str()), "Ebro");

    // The estimate follows the points and the caches.
    TPolilineaCoords vacia;
    const int base = vacia.Memoria_Usada();
    EXPECT_GE(base, int(sizeof(TPolilineaCoords)));
    const int con_puntos = p.Memoria_Usada();
    EXPECT_GE(con_puntos - base, 3 * int(sizeof(TPuntoCoord)));
    ASSERT_TRUE(p.Calcula_Proyectados(&Grados(), false));
    EXPECT_GE(p.Memoria_Usada() - con_puntos, 3 * int(sizeof(vector2D)));
}
