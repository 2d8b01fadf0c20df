/*
 * The tests cover the two containers of the data tree, one of routes and one of waypoint files.
 * They check where added routes end up, which routes count as navigation routes, and which dropped
 * elements are taken. Admite_Soltar only asks, while Anyade_Elemento does the work and makes the
 * container the parent of what it accepts. Elements that are to be refused live on the stack,
 * since they stay with the caller.
 */
#include "base/Config_base.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "data/Vec_balizas.h"
#include "data/Vec_rutas.h"

#include <gtest/gtest.h>

namespace {

// The route has no parent yet; its waypoints lie 0.1 degrees of longitude apart on the parallel 41
// N.
TRuta* Ruta_Con(const char* fichero, int balizas)
{
    auto* r = new TRuta(nullptr);
    r->fichero = fichero;
    for (int i = 0; i < balizas; i++) {
        auto* b = new TBaliza(r);
        b->coord = TPuntoCoord(2.0f + 0.1f * float(i), 41.0f);
        r->Anyadir_Baliza(b, -1, false);
    }
    return r;
}

} // namespace

TEST(VecRutas, SubrutasTrasLaUltimaRuta)
{
    TVecRutas v;
    EXPECT_EQ(v.Tipo(), Tipo_Vec_Rutas);
    EXPECT_EQ(v.fichero, "Rutas");
    v.Anyadir_Ruta(Ruta_Con("a", 1), -1);
    v.Anyadir_Ruta(Ruta_Con("b", 1), -1);
    TRuta* leida = Ruta_Con("first", 2);
    leida->subrutas = std::make_unique<VectorP<TRuta>>(10, 10, true);
    leida->subrutas->Inserta(Ruta_Con("second", 1));
    leida->subrutas->Inserta(Ruta_Con("third", 1));
    EXPECT_EQ(v.Anyadir_Ruta(leida, 0), 0);
    // The sub-routes have become entries of the container, so the route that brought them must no
    // longer hold them.
    EXPECT_FALSE(leida->subrutas);
    ASSERT_EQ(v.Num(), 5);
    std::string orden;
    for (int i = 0; i < v.Num(); i++) orden += v.Ruta(i).fichero.Std() + " ";
    // Only the route itself goes to the requested place 0; its sub-routes follow the last route,
    // after "a" and "b".
    EXPECT_EQ(orden, "first a b second third ");
    EXPECT_EQ(v.Num_Hijos(), 5);
}

TEST(VecRutas, RutasDeNavegacion)
{
    TVecRutas v;
    v.Anyadir_Ruta(Ruta_Con("/x/NavigationRoute.rte", 2), -1);
    v.Anyadir_Ruta(Ruta_Con("/x/navigationroute.rte", 2), -1);
    TRuta* carretera = Ruta_Con("/x/road.rte", 2);
    v.Anyadir_Ruta(carretera, -1);
    v.Anyadir_Ruta(Ruta_Con("/x/plain.rte", 2), -1);
    // A file name alone is not enough here: the answer stays null until a route carries on-road
    // data.
    EXPECT_EQ(v.Ruta_Navegacion(), nullptr);
    carretera->ruta_carretera = std::make_unique<TRutaOnRoad>();
    EXPECT_EQ(v.Ruta_Navegacion(), carretera);
    // Entry 0 goes because of its name and entry 2 because of its on-road data, so the other two
    // close up to places 0 and 1.
    v.Borra_Rutas_Navegacion();
    // The name compares exactly: another letter case stays.
    ASSERT_EQ(v.Num(), 2);
    EXPECT_EQ(v.Ruta(0).fichero, "/x/navigationroute.rte");
    EXPECT_EQ(v.Ruta(1).fichero, "/x/plain.rte");
}

TEST(VecRutas, ElementosSoltados)
{
    TVecRutas v;
    DString e;
    auto* b = new TBaliza(nullptr);
    // Accepted although there is no route yet, because the drop can make one.
    EXPECT_TRUE(v.Admite_Soltar(b, false));
    // A waypoint with no route makes one, named by default.
    ASSERT_TRUE(v.Anyade_Elemento(b, 0, e));
    ASSERT_EQ(v.Num(), 1);
    EXPECT_EQ(v.Ruta(0).Num_Balizas(), 1);
    EXPECT_EQ(v.Ruta(0).Retorna_Padre(), &v);
    EXPECT_FALSE(v.Ruta(0).fichero.Es_Vacia());
    TRuta* r = Ruta_Con("r", 1);
    ASSERT_TRUE(v.Anyade_Elemento(r, 0, e));
    EXPECT_EQ(r->Retorna_Padre(), &v);
    // With two routes a waypoint has no route to go to.
    TBaliza suelta(nullptr);
    EXPECT_FALSE(v.Admite_Soltar(&suelta, false));
    EXPECT_FALSE(v.Anyade_Elemento(&suelta, 0, e));
    TBalizas conjunto(nullptr);
    EXPECT_FALSE(v.Admite_Soltar(&conjunto, true));
    EXPECT_FALSE(v.Anyade_Elemento(&conjunto, 0, e));
}

TEST(VecBalizas, HijosYElementosSoltados)
{
    TVecBalizas v;
    EXPECT_EQ(v.Tipo(), Tipo_Vec_Balizas);
    DString e;
    EXPECT_EQ(v.Num_Hijos(), 0);
    // A waypoint with no file makes one.
    ASSERT_TRUE(v.Anyade_Elemento(new TBaliza(nullptr), 0, e));
    ASSERT_EQ(v.Num(), 1);
    EXPECT_EQ(v.Balizas(0).Num_Balizas(), 1);
    EXPECT_EQ(v.Num_Hijos(), 1);

    // An only empty file without a name is not shown and gives way to a dropped set.
    TVecBalizas w;
    auto* vacio = new TBalizas(&w);
    w.balizas.Inserta(vacio);
    EXPECT_EQ(w.Num_Hijos(), 0);
    auto* dropped = new TBalizas(nullptr);
    dropped->fichero = "/x/dropped.wpt";
    // The nameless empty file is replaced rather than joined, so the count stays at 1 and vacio
    // must not be used from here on.
    ASSERT_TRUE(w.Anyade_Elemento(dropped, 0, e));
    ASSERT_EQ(w.Num(), 1);
    EXPECT_EQ(&w.Balizas(0), dropped);
    EXPECT_EQ(dropped->Retorna_Padre(), &w);
    auto* otro = new TBalizas(nullptr);
    otro->fichero = "/x/Other.wpt";
    ASSERT_TRUE(w.Anyade_Elemento(otro, 0, e));
    // This search ignores letter case, unlike the comparison of the navigation route's name.
    EXPECT_EQ(w.Busca_Nombre("/X/OTHER.WPT"), 1);
    EXPECT_EQ(w.Busca_Nombre("none"), -1);
    // With two files a waypoint is refused.
    TBaliza b(nullptr);
    EXPECT_FALSE(w.Admite_Soltar(&b, false));
    EXPECT_FALSE(w.Anyade_Elemento(&b, 0, e));
    // Moving a file one place; an offset of 0 only asks.
    EXPECT_FALSE(w.Mueve_Hijo(otro, 0));
    // An offset of -1 takes the file from place 1 to 0; asked again, it is refused because nothing
    // lies before the first place.
    EXPECT_TRUE(w.Mueve_Hijo(otro, -1));
    EXPECT_EQ(&w.Balizas(0), otro);
    EXPECT_FALSE(w.Mueve_Hijo(otro, -1));
    // The file is taken out without being destroyed, so the caller has to delete it.
    EXPECT_TRUE(w.Quita_Hijo(otro));
    delete otro;
    EXPECT_EQ(w.Num(), 1);
}

TEST(VecBalizas, CampoDeFicherosMultiples)
{
    TVecBalizas v;
    TValCampo val;
    // The last argument carries the value, and it lands in a global setting instead of in the
    // container.
    v.Asigna_Val_Campo_Texto(1801, "", 1);
    EXPECT_TRUE(bool(Config_Base().Multiples_WaypointFiles));
    ASSERT_TRUE(v.Retorna_Val_Campo_Global(1801, val, true, false));
    EXPECT_EQ(val.valor, 1);
    v.Asigna_Val_Campo_Texto(1801, "", 0);
    EXPECT_FALSE(bool(Config_Base().Multiples_WaypointFiles));
    // A field the container does not know is answered with false.
    EXPECT_FALSE(v.Retorna_Val_Campo_Global(1802, val, true, false));
}
