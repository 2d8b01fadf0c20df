/*
 * Checks the conversions between waypoints, routes, polylines and clipper polygons, then the
 * joining and rectangle clipping of polylines. The tests build short lines with Linea, run one
 * conversion, and flatten the result with De so that a whole point list is compared in one exact
 * equality. Coordinates are small degree values picked so that expected points can be worked out
 * by hand. No state is shared between tests, but within a test later checks often reuse the object
 * left by earlier ones.
 */
#include "base/Gpc_polygon.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Polilinea_coords.h"
#include "data/Polilineas_util.h"
#include "data/Ruta.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Puntos = std::vector<std::pair<float, float>>;

// The caller owns the line: dereferencing the temporary keeps it alive until the end of that
// statement, while release() hands it over to a route or list.
std::unique_ptr<TPolilineaCoords> Linea(const Puntos& puntos, int8_t tipo = Polilinea_Linea)
{
    auto l = std::make_unique<TPolilineaCoords>();
    l->tipo = tipo;
    for (auto [lon, lat] : puntos) l->puntos.Nuevo() = TPuntoCoord(lon, lat);
    return l;
}

Puntos De(const TPolilineaCoords& l)
{
    Puntos v;
    for (int i = 0; i < l.puntos.Num(); i++) v.push_back({l.puntos.Elem(i).longitud, l.puntos.Elem(i).latitud});
    return v;
}

} // namespace

TEST(PolilineasUtil, BalizaYRutaComoPolilineaYVuelta)
{
    TBaliza b(nullptr);
    b.nombre = "cima";
    b.coord = TPuntoCoord(2, 41);
    b.nivel_zoom = 5;
    TPolilineaCoords p;
    // Two stale points are put in first, so the single expected point proves that the conversion
    // replaces the contents instead of appending.
    p.puntos.Nuevo() = TPuntoCoord(9, 9);
    p.puntos.Nuevo() = TPuntoCoord(8, 8);
    Convierte_Baliza_a_Polilinea(b, p, 7);
    EXPECT_EQ(De(p), (Puntos{{2, 41}}));
    EXPECT_EQ(p.tipo, Polilinea_Punto);
    EXPECT_EQ(p.id_capa, 7);
    EXPECT_EQ(p.nombre, DString("cima"));
    EXPECT_EQ(p.atributos->escala_max, 5.0f);

    // A route's line runs through its waypoints and the road geometry of its legs.
    TRuta r(nullptr);
    r.Color_Ruta = 0x123456;
    r.ancho_linea = 4;
    for (auto [lon, lat] : Puntos{{0, 0}, {1, 0}, {2, 0}}) {
        auto* w = new TBaliza(&r);
        w->coord = TPuntoCoord(lon, lat);
        r.Anyadir_Baliza(w, -1, false);
    }
    r.Asigna_Polilinea_Tramo(Linea({{0, 0}, {0.5f, 0.2f}, {1, 0}}).release(), 0);
    TPolilineaCoords l;
    Convierte_Ruta_a_Polilinea(r, l);
    // Waypoint 0, the three vertices of leg 0, waypoint 1 and waypoint 2 make 1 + 3 + 1 + 1 = 6
    // points. The ends of the geometry are not merged with the waypoints, so (0,0) and (1,0)
    // appear twice.
    EXPECT_EQ(De(l), (Puntos{{0, 0}, {0, 0}, {0.5f, 0.2f}, {1, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(l.atributos->color_linea, 0x123456u);
    EXPECT_EQ(l.atributos->ancho_pixels, 4);

    // A polyline becomes a route "Start"-"End" with it as the one leg's geometry.
    TRuta s(nullptr);
    auto linea = Linea({{3, 3}, {3.5f, 3.2f}, {4, 3}});
    Convierte_Polilinea_a_Ruta(*linea, s);
    ASSERT_EQ(s.Num_Balizas(), 2);
    EXPECT_EQ(s.Retorna_Baliza(0).nombre, DString("Start"));
    EXPECT_EQ(s.Retorna_Baliza(1).nombre, DString("End"));
    EXPECT_EQ(s.Retorna_Baliza(1).coord.longitud, 4.0f);
    EXPECT_EQ(s.ancho_linea, 5);
    ASSERT_TRUE(s.Retorna_Baliza(0).polilinea_tramo);
    EXPECT_EQ(De(*s.Retorna_Baliza(0).polilinea_tramo), De(*linea));
    TRuta corta(nullptr);
    // One point cannot form a leg, so the route stays empty.
    Convierte_Polilinea_a_Ruta(*Linea({{1, 1}}), corta);
    EXPECT_EQ(corta.Num_Balizas(), 0);
}

TEST(PolilineasUtil, IndiceMinimoYUnionPorExtremos)
{
    const double v[] = {3, 1, 2, 1};
    EXPECT_EQ(Indice_Minimo(v, 4), 1) << "the first of equals";
    EXPECT_EQ(Indice_Minimo(v, 0), -1);

    // Each candidate joins by its nearest ends: the first reversed at the start, the
    // second as it is at the end.
    VectorP<TPolilineaCoords> lista(3, 3, true);
    lista.Inserta(Linea({{1, 0}, {2, 0}}).release());
    lista.Inserta(Linea({{0.5f, 0}, {0.9f, 0}}).release());
    lista.Inserta(Linea({{2.1f, 0}, {3, 0}}).release());
    EXPECT_EQ(Une_Polilineas(lista), 0);
    // The gaps are 0.1 on either side, 0.9 to 1 and 2 to 2.1, and the joined longitudes rise from
    // 0.5 to 3 in element 0.
    EXPECT_EQ(De(lista.Elem(0)), (Puntos{{0.5f, 0}, {0.9f, 0}, {1, 0}, {2, 0}, {2.1f, 0}, {3, 0}}));
    EXPECT_EQ(lista.Num(), 3) << "the others stay in the list";
}

TEST(PolilineasUtil, PoligonosDelRecortadorConPartes)
{
    // Two rings: each one closed, one part each.
    TProyeccion grados;
    ASSERT_TRUE(grados.Set_Tipo(1));
    Tgpc_polygon g;
    const int vertices[2] = {3, 4};
    g.Dimensiona(2, vertices);
    const vector2D a[3] = {{0, 0}, {1, 0}, {0, 1}}, b[4] = {{5, 5}, {6, 5}, {6, 6}, {5, 5}};
    for (int i = 0; i < 3; i++) g.Pon_Vertice(0, i, a[i]);
    for (int i = 0; i < 4; i++) g.Pon_Vertice(1, i, b[i]);
    TPolilineaCoords p;
    p.Asigna_Gpc(g, grados);
    ASSERT_TRUE(p.partes);
    // Ring a is open with 3 vertices, so its first one is repeated to make 4. Ring b already ends
    // where it starts and stays at 4.
    EXPECT_EQ(p.partes->tamanos, (std::vector<int32_t>{4, 4}));
    EXPECT_EQ(De(p), (Puntos{{0, 0}, {1, 0}, {0, 1}, {0, 0}, {5, 5}, {6, 5}, {6, 6}, {5, 5}}));
    Tgpc_polygon vuelta;
    EXPECT_EQ(p.Convierte_a_Gpc(vuelta, grados), 2);
    EXPECT_EQ(vuelta.Num_Vertices(1), 4);
    Tgpc_polygon vacio;
    p.Asigna_Gpc(vacio, grados);
    EXPECT_EQ(p.puntos.Num(), 8) << "a polygon without contours changes nothing";
}

TEST(PolilineasUtil, RecortesEnElBorde)
{
    TRectCoord r;
    r.Set_Grados(0, 0, 1, 1);
    VectorP<TPolilineaCoords> salida(4, 4, true);
    // A line that leaves and comes back gives two pieces ending and starting on the
    // border; both keep the source's name and kind.
    auto l = Linea({{0.2f, 0.5f}, {1.5f, 0.5f}, {0.5f, 0.8f}});
    l->nombre = "rio";
    Recorta_Polilinea_Rectangulo(*l, r, salida);
    ASSERT_EQ(salida.Num(), 2);
    // The first segment crosses the border at longitude 1. The way back from 1.5 to 0.5 crosses it
    // halfway, at latitude 0.65, which starts the second piece.
    EXPECT_EQ(De(salida.Elem(0)), (Puntos{{0.2f, 0.5f}, {1, 0.5f}}));
    EXPECT_FLOAT_EQ(salida.Elem(1).puntos.Elem(0).longitud, 1);
    EXPECT_EQ(salida.Elem(1).nombre, DString("rio"));
    EXPECT_EQ(salida.Elem(1).tipo, Polilinea_Linea);

    // A polygon outside adds nothing; one over the corner becomes a closed polygon.
    salida.Vacia();
    Recorta_Polilinea_Rectangulo(*Linea({{2, 2}, {3, 2}, {3, 3}}, Polilinea_Poligono), r, salida);
    EXPECT_EQ(salida.Num(), 0);
    Recorta_Polilinea_Rectangulo(*Linea({{0.5f, 0.5f}, {2, 0.5f}, {2, 2}, {0.5f, 2}}, Polilinea_Poligono), r,
                                 salida);
    ASSERT_EQ(salida.Num(), 1);
    EXPECT_EQ(salida.Elem(0).tipo, Polilinea_Poligono);
    // The overlap is the square from 0.5 to 1 on both axes: four corners plus the repeated first
    // point.
    EXPECT_EQ(salida.Elem(0).puntos.Num(), 5);
}
