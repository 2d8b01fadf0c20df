/*
 * Exercises a geographic polyline's extents, datum change, copies and splits, accumulated
 * distances, nearest-place search, projection cache and reported height. Each test builds its own
 * polylines by writing points straight into puntos, then asks for whatever derived data it checks.
 * Searching and projecting also need a plane that has been named and then calculated.
 */
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Polilinea_coords.h"

#include <gtest/gtest.h>

TEST(PolilineaCoords, ExtensionYCambioDeDatum)
{
    TPolilineaCoords p;
    EXPECT_EQ(p.Tipo(), Tipo_Polilinea);
    EXPECT_FALSE(p.extremos.Es_Valido());
    TRectCoord r;
    // With no points the answer is false, so r must not be read after this call.
    EXPECT_FALSE(p.Calcula_Extension(r));
    for (auto [lon, lat] : {std::pair{2.0f, 41.0f}, {3.0f, 42.5f}, {2.5f, 40.0f}})
        p.puntos.Nuevo() = TPuntoCoord(lon, lat);
    ASSERT_TRUE(p.Calcula_Extension(r));
    double lon1, lat1, lon2, lat2;
    r.Limites_Grados(lon1, lat1, lon2, lat2);
    // Each limit is taken separately: longitude 2 comes from the first point, latitude 40 from the
    // third.
    EXPECT_NEAR(lon1, 2, 1e-5);
    EXPECT_NEAR(lat1, 40, 1e-5);
    EXPECT_NEAR(lon2, 3, 1e-5);
    EXPECT_NEAR(lat2, 42.5, 1e-5);

    // A waypoint's road polyline moves with it.
    const int ed50 = Lista_Datums().Busca_Datum("European 1950");
    // A negative index means the datum was not found, and must not reach Cambia_Datum.
    ASSERT_GE(ed50, 0);
    TBaliza b(nullptr);
    b.coord = TPuntoCoord(2, 41);
    b.polilinea_tramo = std::make_unique<TPolilineaCoords>(&b);
    b.polilinea_tramo->puntos.Nuevo() = TPuntoCoord(2, 41);
    b.Cambia_Datum(0, ed50);
    // Shows that the datum change really moved the waypoint; otherwise the equality below would
    // also hold if nothing had happened.
    EXPECT_NE(b.coord.longitud, 2.0f);
    EXPECT_EQ(b.polilinea_tramo->puntos.Elem(0).longitud, b.coord.longitud);
    // Nothing here calculated these extents beforehand, so the datum change has to do it.
    EXPECT_TRUE(b.polilinea_tramo->extremos.Es_Valido());
}

namespace {

// n vertices 0.01 degrees apart along the parallel 41 N.
void Linea(TPolilineaCoords& p, int n)
{
    // At this latitude 0.01 degrees is about 840 m, so five vertices span some 3.4 km.
    for (int i = 0; i < n; i++) p.puntos.Nuevo() = TPuntoCoord(2.0f + 0.01f * float(i), 41.0f);
    p.Calcula_Extremos();
    p.Calcula_Longitud();
}

} // namespace

TEST(PolilineaCoords, NuevaSinEstiloNiCaches)
{
    TPolilineaCoords p;
    EXPECT_EQ(p.categoria, 255);
    EXPECT_EQ(p.id_externo, -1);
    EXPECT_FALSE(p.atributos);
    // Style and distances are held through pointers that stay null until created, so code must
    // test them before use.
    EXPECT_FALSE(p.distancias);
    p.Crea_Atributos();
    ASSERT_TRUE(p.atributos);
    EXPECT_EQ(p.atributos->color_linea, 0xFFFFFFFFu);
    EXPECT_EQ(p.atributos->ancho_pixels, -1);
    EXPECT_EQ(p.atributos->nivel, -9999.0f);
}

TEST(PolilineaCoords, CopiasTramosDivisionEInversion)
{
    TPolilineaCoords a;
    for (int i = 0; i < 10; i++) a.puntos.Nuevo() = TPuntoCoord(float(i), 0);
    a.nombre = "road";
    a.tipo = Polilinea_Poligono;
    a.Crea_Atributos();
    a.atributos->color_linea = 0x112233;
    TPolilineaCoords b;
    // A last index of -1 means up to the end: vertices 2 to 9, eight points.
    b.Copia_Tramo(a, 2, -1);
    ASSERT_EQ(b.puntos.Num(), 8);
    EXPECT_EQ(b.puntos.Elem(0).longitud, 2.0f);
    EXPECT_EQ(b.nombre, "road");
    EXPECT_EQ(b.tipo, Polilinea_Poligono);
    EXPECT_EQ(b.atributos->color_linea, 0x112233u);

    // Split at vertex 4: both keep it.
    TPolilineaCoords c;
    a.Divide(4, c);
    EXPECT_EQ(a.puntos.Num(), 5);
    ASSERT_EQ(c.puntos.Num(), 6);
    EXPECT_EQ(c.puntos.Elem(0).longitud, 4.0f);
    EXPECT_EQ(c.nombre, "road");
    // Both halves must refresh their extents, since the original 0 to 9 fits neither: one now ends
    // at 4 and the other starts there.
    EXPECT_EQ(c.extremos.lon_min, 4.0f);
    EXPECT_EQ(a.extremos.lon_max, 4.0f);

    // Points added at the start keep their order.
    TPolilineaCoords d;
    d.puntos.Nuevo() = TPuntoCoord(20, 0);
    d.Anyade_Puntos_Inicio(c);
    ASSERT_EQ(d.puntos.Num(), 7);
    EXPECT_EQ(d.puntos.Elem(0).longitud, 4.0f);
    EXPECT_EQ(d.puntos.Elem(5).longitud, 9.0f);
    EXPECT_EQ(d.puntos.Elem(6).longitud, 20.0f);
}

TEST(PolilineaCoords, DistanciasAcumuladasSiguenALosPuntos)
{
    TPolilineaCoords p;
    Linea(p, 5);
    // Before Calcula_Distancias the answer is 0, as it is below for an index out of range, so 0
    // does not prove that two vertices coincide.
    EXPECT_EQ(p.Distancia_Entre(0, 4), 0);
    p.Calcula_Distancias(nullptr);
    const double total = p.Distancia_Entre(0, 4);
    EXPECT_NEAR(total, p.longitud, 0.01);
    EXPECT_NEAR(p.Distancia_Entre(1, 3), total / 2, 0.01);
    EXPECT_EQ(p.Distancia_Entre(0, 9), 0);
    // Reversed, the distances are measured anew from the other end.
    p.puntos.Elem(4) = TPuntoCoord(3.0f, 41.0f);
    // The moved vertex stretches the last segment from 0.01 to 0.97 degrees. Inverting puts it
    // first, so distances left from the old order would fail the check.
    p.Invierte();
    p.Calcula_Distancias(nullptr);
    EXPECT_NEAR(p.Distancia_Entre(0, 1), p.puntos.Elem(0).Distancia(p.puntos.Elem(1), 1), 0.01);
}

TEST(PolilineaCoords, BusquedaCercaDeUnaPosicion)
{
    TPolilineaCoords p;
    Linea(p, 5);
    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Nombre("UTM31N") && utm.Calcula());
    TPuntoCoord cerca_de_2;
    // The point lies 30 m off the line, inside the 100 m radius, with its foot practically on
    // vertex 2.
    p.puntos.Elem(2).Punto_a_Distancia(cerca_de_2, 0, 30);
    TDatosBuscaPolilinea d;
    d.proyeccion = &utm;
    d.opciones = Busca_Vertices | Busca_Segmentos | Busca_Punto_Hallado | Busca_Distancia_Recorrida;
    d.radio = 100;
    // Nearer to a segment than to its vertex: the segment and its foot.
    ASSERT_TRUE(p.Busca_Cercano(cerca_de_2, d));
    EXPECT_EQ(d.tramo, 1);
    // When a segment is the answer, vertice_real is -1, so callers can tell the two kinds of hit
    // apart.
    EXPECT_EQ(d.vertice_real, -1);
    EXPECT_LT(d.punto.Distancia(p.puntos.Elem(2), 1), 2);
    EXPECT_NEAR(d.distancia_recorrida, p.Distancia_Entre(0, 2), 3);
    // Only vertices: vertex 2.
    TDatosBuscaPolilinea v;
    v.proyeccion = &utm;
    v.opciones = Busca_Vertices | Busca_Punto_Hallado;
    v.radio = 100;
    ASSERT_TRUE(p.Busca_Cercano(cerca_de_2, v));
    EXPECT_EQ(v.vertice_real, 2);
    EXPECT_EQ(v.vertice, 2);
    // Outside the radius nothing; without a plane nothing.
    TPuntoCoord lejos;
    p.puntos.Elem(2).Punto_a_Distancia(lejos, 0, 500);
    // The copy brings the earlier hit's results along with the options, so only the return value
    // is meaningful after a failed search.
    TDatosBuscaPolilinea n = d;
    EXPECT_FALSE(p.Busca_Cercano(lejos, n));
    n.proyeccion = nullptr;
    EXPECT_FALSE(p.Busca_Cercano(cerca_de_2, n));
}

TEST(PolilineaCoords, ProyeccionesEnCacheYFallidas)
{
    TPolilineaCoords p;
    Linea(p, 3);
    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Nombre("UTM31N") && utm.Calcula());
    ASSERT_TRUE(p.Calcula_Proyectados(&utm, false));
    EXPECT_EQ(p.proyectados.Num(), 3);
    // The cache remembers its plane by address.
    EXPECT_EQ(p.proyeccion_cache, &utm);
    // A point that does not project fails the plane, which is then not retried.
    p.puntos.Nuevo() = TPuntoCoord();
    // Forgetting the plane makes the next call project the points again, this time including the
    // added one.
    p.proyeccion_cache = nullptr;
    EXPECT_FALSE(p.Calcula_Proyectados(&utm, false));
    EXPECT_TRUE(p.error_proyeccion);
    EXPECT_EQ(p.proyectados.Num(), 0);
    EXPECT_FALSE(p.Calcula_Proyectados(&utm, false));
    // Passing true accepts the failure and fills the cache with the geographic coordinates
    // themselves: x is the longitude.
    ASSERT_TRUE(p.Calcula_Proyectados(&utm, true));
    EXPECT_EQ(p.proyectados.Elem(1).x, double(p.puntos.Elem(1).longitud));
}

TEST(PolilineaCoords, AlturaDeLaLineaPorTipo)
{
    // Level lines and polygons answer their first point's altitude, other kinds their
    // style's level; without either, 0.
    struct Caso {
        int8_t tipo;
        double altitud_punto;
        float nivel;
        bool estilo;
        double esperada;
    };
    // The polygon without an altitude gives 0 and not its style's 500, so the two sources never
    // stand in for each other. The fourth case shows that an unset level of -9999 is reported as
    // 0.
    const Caso casos[] = {{Polilinea_Nivel, 850, 500, true, 850}, {Polilinea_Poligono, Sin_Altitud_Polilinea, 500, true, 0},
                          {Polilinea_Rio, 850, 500, true, 500},   {Polilinea_Arista, 850, -9999, true, 0},
                          {Polilinea_Linea, 850, 500, false, 0}};
    for (const Caso& c : casos) {
        TPolilineaCoords p;
        p.puntos.Nuevo() = TPuntoCoord(2, 41);
        p.puntos.Nuevo() = TPuntoCoord(2.1f, 41);
        p.tipo = c.tipo;
        if (c.altitud_punto != Sin_Altitud_Polilinea) p.Pon_Altitud(0, c.altitud_punto);
        if (c.estilo) {
            p.Crea_Atributos();
            p.atributos->nivel = c.nivel;
        }
        EXPECT_EQ(p.Altura(), c.esperada) << int(c.tipo);
    }
    // An altitude not above -1 is given to nothing; the style's height always is.
    TPolilineaCoords p;
    p.puntos.Nuevo() = TPuntoCoord(2, 41);
    p.puntos.Nuevo() = TPuntoCoord(2.1f, 41);
    p.tipo = Polilinea_Nivel;
    p.Crea_Atributos();
    // The first argument is the altitude and the second the style's height: -5 is dropped while 12
    // is stored.
    p.Pon_Altura(-5, 12);
    EXPECT_EQ(p.Altitud(1), Sin_Altitud_Polilinea);
    EXPECT_EQ(p.atributos->nivel, -9999.0f);
    EXPECT_EQ(p.atributos->altura, 12.0f);
    p.Pon_Altura(300, -1);
    EXPECT_EQ(p.Altitud(0), 300);
    EXPECT_EQ(p.Altitud(1), 300);
    // An accepted altitude goes both to the points and to the style's level.
    EXPECT_EQ(p.atributos->nivel, 300.0f);
    EXPECT_EQ(p.Altura(), 300);
}
