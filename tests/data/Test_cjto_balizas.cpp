/*
 * Covers a waypoint set in memory: taking in other sets and single waypoints, reordering,
 * searching, naming, sorting, tracking of changes, and copying. Two helpers carry most tests: one
 * appends a waypoint to a set, the other joins the names in list order, so a single string
 * comparison checks both content and order. The set owns the waypoints it holds and is their
 * parent, and the tests follow both as waypoints enter, move and leave. Default names depend on
 * configuration and on a counter shared between sets.
 */
#include "base/Config_base.h"
#include "base/Vector_comandas.h"
#include "coords/Punt_coords.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"

#include <gtest/gtest.h>

namespace {

// Creates the waypoint on the heap because the set takes ownership; the returned pointer is for
// access only, until the waypoint is taken out of the set.
TBaliza* Nueva(TBalizasBase& c, const char* nombre, float lon = 0, float lat = 0)
{
    auto* b = new TBaliza(&c);
    b->nombre = nombre;
    b->coord = TPuntoCoord(lon, lat);
    c.Anyadir_Baliza(b, -1, false);
    return b;
}

std::string Nombres(const TBalizasBase& c)
{
    std::string s;
    // Counting starts at Primera_Baliza, not at a fixed 0, so the helper works for whatever first
    // index a set reports.
    for (int i = c.Primera_Baliza(); i < c.Num_Balizas(); i++) s += c.Retorna_Baliza(i).nombre.Std() + " ";
    return s;
}

} // namespace

TEST(CjtoBalizas, SoltarConjuntosYBalizas)
{
    TBalizas a(nullptr);
    Nueva(a, "a1");
    auto* otro = new TBalizas(nullptr);
    Nueva(*otro, "b1");
    Nueva(*otro, "b2");
    DString e;
    ASSERT_TRUE(a.Admite_Soltar(otro, false));
    ASSERT_TRUE(a.Anyade_Elemento(otro, 0, e));
    EXPECT_EQ(Nombres(a), "a1 b1 b2 ");
    EXPECT_EQ(a.Retorna_Baliza(2).Retorna_Padre(), &a);

    auto* suelta = new TBaliza(nullptr);
    suelta->nombre = "loose";
    ASSERT_TRUE(a.Anyade_Elemento(suelta, 0, e));
    // The set holds this very object and not a copy, so it must have been allocated with new.
    EXPECT_EQ(&a.Retorna_Baliza(3), suelta);
    EXPECT_EQ(suelta->Retorna_Padre(), &a);
    EXPECT_TRUE(a.Esta_Modificado());
    // The photo can live on the stack because the set refuses it and never becomes its owner.
    TElementoGPS foto(Tipo_Foto, nullptr);
    EXPECT_FALSE(a.Anyade_Elemento(&foto, 0, e));
}

TEST(CjtoBalizas, MoverYQuitarHijos)
{
    TBalizas c(nullptr);
    TBaliza* a = Nueva(c, "a");
    Nueva(c, "b");
    Nueva(c, "c");
    // The second argument is an offset from the current place, not a target index. From index 0,
    // moves of 3 and -1 leave the list and are refused without a change; 2 gives "b c a", and then
    // -1 gives "b a c".
    EXPECT_TRUE(c.Mueve_Hijo(a, 0));
    EXPECT_FALSE(c.Mueve_Hijo(a, 3));
    EXPECT_FALSE(c.Mueve_Hijo(a, -1));
    EXPECT_EQ(Nombres(c), "a b c ");
    EXPECT_TRUE(c.Mueve_Hijo(a, 2));
    EXPECT_EQ(Nombres(c), "b c a ");
    EXPECT_TRUE(c.Mueve_Hijo(a, -1));
    EXPECT_EQ(Nombres(c), "b a c ");
    // Quita_Hijo detaches without destroying, so the test deletes the waypoint. A second call
    // finds nothing and returns false.
    ASSERT_TRUE(c.Quita_Hijo(a));
    EXPECT_EQ(Nombres(c), "b c ");
    EXPECT_FALSE(c.Quita_Hijo(a));
    delete a;
    // An index past the end is ignored.
    c.Borra(7);
    c.Borra(0);
    EXPECT_EQ(Nombres(c), "c ");
}

TEST(CjtoBalizas, Busquedas)
{
    TBalizas c(nullptr);
    Nueva(c, "Summit", 1, 1);
    Nueva(c, "Base", 1.001f, 1);
    TBaliza otra(nullptr);
    otra.nombre = "SUMMIT";
    // The search by name ignores case, while Existe_Nombre requires an exact match.
    EXPECT_EQ(c.Busca_Baliza_Nombre("SUMMIT"), 0);
    EXPECT_FALSE(c.Existe_Nombre(otra));
    otra.nombre = "Summit";
    EXPECT_TRUE(c.Existe_Nombre(otra));
    EXPECT_EQ(c.Busca_Baliza_Nombre("none"), -1);
    EXPECT_EQ(c.Baliza_Mas_Cercana(TPuntoCoord(1.002f, 1)), 1);
    TBalizas vacio(nullptr);
    EXPECT_EQ(vacio.Baliza_Mas_Cercana(TPuntoCoord(0, 0)), -1);
    vacio.Intercambia_Listas(c);
    EXPECT_EQ(c.Num_Balizas(), 0);
    EXPECT_EQ(Nombres(vacio), "Summit Base ");
    // The waypoints follow the list: their parent is the set that holds them now.
    EXPECT_EQ(vacio.Retorna_Baliza(0).Retorna_Padre(), &vacio);
    EXPECT_EQ(vacio.Retorna_Baliza(1).Retorna_Padre(), &vacio);
}

TEST(CjtoBalizas, Proximidad)
{
    TBalizas c(nullptr);
    // Without attachments (own or of the set) a waypoint is never found.
    TBaliza* sin = Nueva(c, "plain", 2, 41);
    // This radius reaches more than 4 km, so the null results below come from the lack of
    // attachments and not from distance.
    sin->radio = 5000;
    EXPECT_EQ(c.Baliza_Proxima(TPuntoCoord(2, 41)), nullptr);
    TBaliza* lejos = Nueva(c, "far", 2.003f, 41);
    lejos->radio = 1000;
    lejos->Crea_Contenedor();
    lejos->contenedor->Anyadir_Fitx("a.wav", 1, "");
    TBaliza* cerca = Nueva(c, "near", 2.001f, 41);
    // Below 1 m the default radius (400 m) is used.
    cerca->radio = 0.5f;
    cerca->Crea_Contenedor();
    cerca->contenedor->Anyadir_Fitx("b.wav", 1, "");
    // At latitude 41 a thousandth of a degree of longitude is about 84 m. Here both candidates are
    // in range and the nearer wins. At 2.0095 "near" is some 710 m away, beyond its 400 m, while
    // "far" is at about 545 m, within its 1000 m.
    EXPECT_EQ(c.Baliza_Proxima(TPuntoCoord(2.0015f, 41)), cerca);
    EXPECT_EQ(c.Baliza_Proxima(TPuntoCoord(2.0095f, 41)), lejos);
    EXPECT_EQ(c.Baliza_Proxima(TPuntoCoord(2.05f, 41)), nullptr);
    // The set's own attachments make every waypoint a candidate.
    c.Lee_Linea_Adjunto("a /tmp/set.wav,0");
    EXPECT_EQ(c.Baliza_Proxima(TPuntoCoord(1.99f, 41)), sin);
}

TEST(CjtoBalizas, NombresPorDefecto)
{
    TBalizas a(nullptr), b(nullptr);
    TConfigBase& cfg = Config_Base();
    cfg.Default_Wpt_Name.Pon("xq");
    Nueva(a, "xq001");
    TBaliza w(nullptr);
    w.descripcion = "old";
    a.Nombre_Baliza_Defecto(w, nullptr);
    // Skips the two letters of the prefix. The number is at least 2 because xq001 is already in
    // use, but its exact value depends on names given earlier in the same run, so the next check
    // is relative to it.
    const int n = std::atoi(w.nombre.c_str() + 2);
    EXPECT_GE(n, 2);
    EXPECT_TRUE(w.descripcion.Es_Vacia());
    b.Nombre_Baliza_Defecto(w, "r");
    EXPECT_EQ(std::atoi(w.nombre.c_str() + 1), n + 1) << "the counter is shared by every set";
    // The prefix is a global setting and would otherwise carry over to later tests.
    cfg.Default_Wpt_Name.Pon("wpt");
}

TEST(CjtoBalizas, Ordenes)
{
    TBalizas c(nullptr);
    Nueva(c, "b", 0.02f, 0);
    Nueva(c, "a", 0.03f, 0);
    Nueva(c, "C", 0.01f, 0);
    c.Ordena_Por_Nombre();
    // Capitals sort before lower case, which puts "C" first.
    EXPECT_EQ(Nombres(c), "C a b ");
    // Working out the distances also sorts the set, nearest first. A hundredth of a degree at the
    // equator is about 1112 m.
    c.Calcula_Distancias(TPuntoCoord(0, 0));
    EXPECT_EQ(Nombres(c), "C b a ");
    EXPECT_NEAR(c.Retorna_Baliza(0).distancia, 1112, 1);
    c.Ordena_Por_Campo(713, false);
    EXPECT_EQ(Nombres(c), "a b C ");
    TBaliza u(nullptr);
    c.Une_Nombres(u);
    EXPECT_EQ(u.nombre, "a,b,C");
}

TEST(CjtoBalizas, ModificadoYExtension)
{
    TBalizas c(nullptr);
    EXPECT_FALSE(c.Esta_Modificado());
    TBaliza* b = Nueva(c, "x", 2, 41);
    // The waypoint passes the change on to its parent: the set becomes modified and its extension
    // moves to the new position.
    b->Mueve_a(TPuntoCoord(3, 42), 0);
    EXPECT_TRUE(c.Esta_Modificado());
    EXPECT_FALSE(c.fichero.Es_Vacia()) << "a set marked modified gets a default file name";
    double lon1, lat1, lon2, lat2;
    c.extension.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon1, 3, 1e-5);
    EXPECT_NEAR(lat2, 42, 1e-5);
    c.Borra(0);
    EXPECT_FALSE(c.Esta_Modificado()) << "a set without waypoints is never modified";
}

TEST(CjtoBalizas, CamposMenuYCopia)
{
    TBalizas c(nullptr);
    c.fichero = "/data/trip.wpt";
    Nueva(c, "a");
    TValCampo v;
    ASSERT_TRUE(c.Retorna_Val_Campo_Global(1802, v, true, false));
    EXPECT_EQ(v.texto, "trip.wpt");
    ASSERT_TRUE(c.Retorna_Val_Campo_Global(1803, v, true, false));
    EXPECT_EQ(v.valor, 1);
    DString e;
    TValCampo oculto;
    // Assigning a default-built value to field 1804 clears the visible flag.
    ASSERT_TRUE(c.Asigna_Val_Campo(1804, oculto, e));
    EXPECT_FALSE(c.Tiene_Flag(Flag_Visible));
    EXPECT_FALSE(c.Retorna_Val_Campo_Global(1805, v, true, false));
    TVectorComandas m;
    c.Anyade_Comandas_Menu(m, 0);
    EXPECT_EQ(m.Num(), 12);
    EXPECT_EQ(m.Elem(11).Submenu->Num(), 3);
    TBalizas copia(nullptr);
    ASSERT_TRUE(c.Copia_En(Tipo_Balizas, &copia));
    // The prefix goes before the file name, and the folder is kept.
    EXPECT_EQ(copia.fichero, "/data/Copy of trip.wpt");
    EXPECT_EQ(copia.Num_Balizas(), 1);
    EXPECT_TRUE(copia.Contiene(&copia.Retorna_Baliza(0)));
    // Contiene goes by identity: the copy has its own waypoint objects, so an equal one from the
    // source is not found.
    EXPECT_FALSE(copia.Contiene(&c.Retorna_Baliza(0)));
    EXPECT_TRUE(c.Es_Formato_Exportacion(TStringNomFitx("a.csv")));
    c.fichero = "x.dxf";
    EXPECT_FALSE(c.Admite_Guardar());
}
