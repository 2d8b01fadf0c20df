// Crossings of a landscape's lines: which pairs meet, the heights crossings take
// from their lines, the direction bookkeeping of the cell walk, the distance check
// and the interpolation of missing heights along a line.

#include "base/Idioma_zarvogps.h"
#include "terrain/Intersecciones.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds small networks of straight lines whose crossings can be worked out by hand, and runs the
// crossing code on them. Lines go into a set, where their order of insertion is their index, and
// Calcula then finds the crossings and gives them a first height. Later steps fill in the heights
// still unknown, check heights and distances, or walk from crossing to crossing. A point without a
// height has z = -1, while a crossing without one has -2.
TPolilinea3Drel* Linea(int tipo, const std::vector<vector3D>& puntos)
{
    auto* l = new TPolilinea3Drel;
    l->tipo = tipo;
    for (const vector3D& p : puntos) l->Anyade_Punto(new vector3D(p));
    return l;
}

struct Red {
    // Must stay before cruces, which is constructed with a reference to it.
    TCjtoPolilineas3D lineas;
    TCjtoIntersecciones cruces{lineas};
    // Call it once the lines are in the set, since it works on those present.
    void Calcula() { Calcula_Todas(lineas, cruces, false, 1.1); }
};

TEST(Intersecciones, QuePares_Se_Cruzan)
{
    struct Caso {
        const char* nombre;
        // Type of line B; line A is always of type 0 and lies along y = 0 at height 1000.
        int tipo_b;
        std::vector<vector3D> b;
        int cruces;
    };
    const std::vector<Caso> casos = {
        {"niveles a 0.8 m", 0, {{50, -50, 1000.8}, {50, 50, 1000.8}}, 1},
        {"niveles a 1.5 m", 0, {{50, -50, 1001.5}, {50, 50, 1001.5}}, 0},
        {"niveles solapados a 1.5 m", 0, {{0, 0, 1001.5}, {100, 0, 1001.5}}, 0},
        {"cresta 0.5 corta", 1, {{50, 50, -1}, {50, 0.5, -1}}, 1},
        {"cresta 1.5 corta", 1, {{50, 50, -1}, {50, 1.5, -1}}, 0},
    };
    for (const Caso& c : casos) {
        Red red;
        red.lineas.Inserta(Linea(0, {{0, 0, 1000}, {100, 0, 1000}}));
        red.lineas.Inserta(Linea(c.tipo_b, c.b));
        red.Calcula();
        ASSERT_EQ(red.cruces.Num(), c.cruces) << c.nombre;
        // These rows have no crossing to read.
        if (c.cruces == 0) continue;
        const TInterseccion& x = red.cruces.Elem(0);
        EXPECT_NEAR(x.punto.x, 50, 1e-9) << c.nombre;
        // The short ridge stops at y = 0.5, yet its crossing is expected on line A itself, at y =
        // 0.
        EXPECT_NEAR(x.punto.y, 0, 1e-9) << c.nombre;
        EXPECT_EQ(x.indice_a, 0);
        EXPECT_EQ(x.indice_b, 1);
        // Both lines hold a copy waiting to become a node.
        EXPECT_EQ(red.lineas.Elem(0).cruces.Num(), 1);
        EXPECT_EQ(red.lineas.Elem(1).cruces.Num(), 1);
    }
}

TEST(Intersecciones, AlturaAlAnyadir)
{
    // Mean of both known heights, the one known, or -2 when neither line knows.
    struct Caso {
        double za, zb, esperada;
    };
    // Each line has the same height at both ends, so the position of the crossing along it plays
    // no part: 100 and 110 give 105.
    for (const Caso& c : std::vector<Caso>{{100, 110, 105}, {100, -1, 100}, {-1, -1, -2}}) {
        Red red;
        red.lineas.Inserta(Linea(1, {{0, 0, c.za}, {100, 0, c.za}}));
        red.lineas.Inserta(Linea(2, {{50, -50, c.zb}, {50, 50, c.zb}}));
        red.Calcula();
        ASSERT_EQ(red.cruces.Num(), 1);
        EXPECT_DOUBLE_EQ(red.cruces.Elem(0).punto.z, c.esperada);
    }
}

TEST(Intersecciones, RiosQueSeCruzan)
{
    // Line A is 812.0 at the crossing, from its ends; its middle point has no height
    // so the crossing starts unknown.
    struct Caso {
        const char* nombre;
        std::vector<vector3D> b;
        // Height after the river step. A gives 800 + 24 x 50 / 100 = 812; B gives 812.6 in the
        // first row, near enough for A's to be kept, and 815 in the second, where the higher one
        // wins.
        double esperada;
    };
    const std::vector<Caso> casos = {
        {"812.6: cerca, la de A", {{50, -50, 802.6}, {50, -10, -1}, {50, 50, 822.6}}, 812.0},
        {"815: lejos, la mayor", {{50, -50, 805}, {50, -10, -1}, {50, 50, 825}}, 815.0},
        // B ends on A knowing only its far end: without the search from the ends it
        // has no height and A's is taken.
        {"818 solo desde el extremo", {{50, -50, 818}, {50, -20, -1}, {50, 0, -1}}, 812.0},
    };
    for (const Caso& c : casos) {
        Red red;
        red.lineas.Inserta(Linea(2, {{0, 0, 800}, {40, 0, -1}, {100, 0, 824}}));
        red.lineas.Inserta(Linea(2, c.b));
        red.Calcula();
        ASSERT_EQ(red.cruces.Num(), 1) << c.nombre;
        // On both lines the segment that holds the crossing has an end without height, so the
        // first pass can't interpolate.
        EXPECT_DOUBLE_EQ(red.cruces.Elem(0).punto.z, -2) << c.nombre;
        red.cruces.Alturas_Cruces_Rios();
        EXPECT_NEAR(red.cruces.Elem(0).punto.z, c.esperada, 1e-9) << c.nombre;
    }
}

// The height steps run from rivers to mixed crossings to ridges, and each leaves the crossings of
// other kinds alone. The river passes the first crossing halfway between 700 and 800, which gives
// 750. The upper ridge passes the second at x = 150, which gives 900 + 100 x 150 / 200 = 975.
TEST(Intersecciones, MixtosYCrestas)
{
    Red red;
    red.lineas.Inserta(Linea(1, {{0, 0, -1}, {100, 0, -1}}));              // ridge, unknown
    red.lineas.Inserta(Linea(2, {{50, -50, 700}, {50, -5, -1}, {50, 50, 800}})); // river
    red.lineas.Inserta(Linea(1, {{0, 100, 900}, {100, 100, -1}, {200, 100, 1000}}));
    red.lineas.Inserta(Linea(1, {{150, 50, -1}, {150, 150, -1}}));
    red.Calcula();
    ASSERT_EQ(red.cruces.Num(), 2);
    red.cruces.Alturas_Cruces_Rios();
    red.cruces.Alturas_Cruces_Mixtos();
    EXPECT_NEAR(red.cruces.Elem(0).punto.z, 750, 1e-9);
    EXPECT_LT(red.cruces.Elem(1).punto.z, -0.5); // two ridges wait for their own step
    red.cruces.Alturas_Cruces_Tipo(1);
    EXPECT_NEAR(red.cruces.Elem(1).punto.z, 975, 1e-9);
    // Throws if a crossing still lacks its height, so reaching the end of the test is the check.
    red.cruces.Comprueba_Alturas();
}

TEST(Intersecciones, SinAlturaLanza52)
{
    Red red;
    red.lineas.Inserta(Linea(1, {{0, 0, -1}, {100, 0, -1}}));
    red.lineas.Inserta(Linea(1, {{50, -50, -1}, {50, 50, -1}}));
    red.Calcula();
    // With no height on either line this step leaves the crossing unknown and raises nothing; the
    // error comes from the check after it.
    red.cruces.Alturas_Cruces_Tipo(1);
    try {
        red.cruces.Comprueba_Alturas();
        FAIL() << "no error";
    } catch (const TErrorTriang& e) {
        // Compared with the language table rather than a literal, so the test holds for whichever
        // language is loaded.
        EXPECT_STREQ(e.mensaje.c_str(), IdiomaRelieves.Texto(52));
        EXPECT_NEAR(e.posicion.x, 50, 1e-9);
    }
}

TEST(Intersecciones, DistanciaMinimaEntreCruces)
{
    // The limit itself is accepted: 6.9 throws and 7.0 does not.
    for (double separacion : {6.9, 7.0}) {
        Red red;
        red.lineas.Inserta(Linea(1, {{-64, 0, 10}, {64, 0, 10}}));
        red.lineas.Inserta(Linea(1, {{0, -16, 10}, {0, 16, 10}}));
        red.lineas.Inserta(Linea(1, {{separacion, -16, 10}, {separacion, 16, 10}}));
        red.Calcula();
        ASSERT_EQ(red.cruces.Num(), 2);
        bool lanza = false;
        try {
            red.cruces.Comprueba_Distancias(7.0);
        } catch (const TErrorTriang& e) {
            lanza = true;
            EXPECT_STREQ(e.mensaje.c_str(), IdiomaRelieves.Texto(51));
            // The error is placed at the first crossing of the pair, x = 0, not at the second.
            EXPECT_NEAR(e.posicion.x, 0, 1e-9);
        }
        EXPECT_EQ(lanza, separacion < 7.0) << separacion;
    }
}

TEST(Intersecciones, DireccionesDeUnCruce)
{
    // Empty lines are enough, because just their addresses are compared.
    TPolilinea3Drel a, b;
    TInterseccion x;
    x.indice_a = 3;
    x.linea_a = &a;
    x.indice_b = 5;
    x.linea_b = &b;
    struct Caso {
        int linea, sentido, dir;
    };
    for (const Caso& c : std::vector<Caso>{{3, 1, 1}, {3, -1, 0}, {5, 1, 3}, {5, -1, 2}})
        EXPECT_EQ(x.Calcula_Dir4(c.linea, c.sentido), c.dir) << c.linea << " " << c.sentido;
    for (int dir = 0; dir < 4; dir++) {
        EXPECT_EQ(x.Num_Linea_Dir(dir), dir < 2 ? 3 : 5);
        EXPECT_EQ(&x.Polilinea_Dir4(dir), dir < 2 ? &a : &b);
        EXPECT_EQ(x.Sentido_Linea_Dir(dir), dir % 2 == 0 ? 1 : -1);
    }
    EXPECT_EQ(x.Indice_Linea(5), 1);
    // A line that does not take part gives -1 here, while the calls below throw a DString for a
    // bad line, sense or direction.
    EXPECT_EQ(x.Indice_Linea(4), -1);
    EXPECT_THROW(x.Num_Linea_Dir(4), DString);
    EXPECT_THROW(x.Sentido_Linea_Dir(-1), DString);
    EXPECT_THROW(x.Calcula_Dir4(4, 1), DString);
    EXPECT_THROW(x.Calcula_Dir4(3, 0), DString);
    EXPECT_THROW(x.Polilinea_Inter(7), DString);
    // A crossing of a line with its own other index: line B is taken.
    x.indice_b = 3;
    EXPECT_EQ(x.Calcula_Dir4(3, 1), 3);
}

TEST(Intersecciones, SiguienteAlolargoDeUnaLinea)
{
    Red red;
    red.lineas.Inserta(Linea(1, {{0, 0, 10}, {100, 0, 10}}));
    for (double x : {80.0, 20.0, 50.0}) red.lineas.Inserta(Linea(1, {{x, -10, 10}, {x, 10, 10}}));
    red.Calcula();
    ASSERT_EQ(red.cruces.Num(), 3); // at 80, 20, 50 along line 0
    int siguiente, vuelta;
    int32_t linea;
    // Direction 0 goes forwards along line A: from crossing 1 at x = 20 the next is crossing 2 at
    // x = 50, not the next index by position in the list.
    ASSERT_TRUE(red.cruces.Busca_Siguiente(1, 0, siguiente, vuelta, linea));
    EXPECT_EQ(siguiente, 2);
    EXPECT_EQ(vuelta, 1); // back along line 0 (line A there)
    EXPECT_EQ(linea, 0);
    ASSERT_TRUE(red.cruces.Busca_Siguiente(2, 0, siguiente, vuelta, linea));
    EXPECT_EQ(siguiente, 0);
    ASSERT_TRUE(red.cruces.Busca_Siguiente(2, 1, siguiente, vuelta, linea));
    EXPECT_EQ(siguiente, 1);
    // Crossing 1 was reached going backwards, so the way back is forwards, direction 0.
    EXPECT_EQ(vuelta, 0);
    EXPECT_FALSE(red.cruces.Busca_Siguiente(0, 0, siguiente, vuelta, linea)); // past the last
    EXPECT_FALSE(red.cruces.Busca_Siguiente(0, 2, siguiente, vuelta, linea)); // alone on line 1
    EXPECT_DOUBLE_EQ(red.cruces.Distancia_Entre(1, 0, 0), 60);
    vector2D v;
    red.cruces.Elem(2).Vector_Dir4(1, v);
    EXPECT_NEAR(v.x, -1, 1e-12);
}

TEST(Intersecciones, InterpolaAlturasDeUnaLinea)
{
    Red red;
    // Only the first point has a height. The level line crosses at the point x = 100 and supplies
    // 200, so x = 50 becomes 100 + 100 x 50 / 100 = 150.
    red.lineas.Inserta(Linea(1, {{0, 0, 100}, {50, 0, -1}, {100, 0, -1}, {200, 0, -1}}));
    red.lineas.Inserta(Linea(0, {{100, -10, 200}, {100, 10, 200}}));
    red.Calcula();
    red.lineas.Inserta_Nodos(nullptr, 2.1);
    red.cruces.Interpola_Lineas();
    const TPolilinea3Drel& l = red.lineas.Elem(0);
    EXPECT_NEAR(l.Elem(1).z, 150, 1e-9);
    EXPECT_NEAR(l.Elem(2).z, 200, 1e-9);
    EXPECT_NEAR(l.Elem(3).z, 200, 1e-9); // past the last known: its height
}

TEST(TablaInterpolar, Casos)
{
    TTablaInterpolar vacia;
    EXPECT_EQ(vacia.Interpola(5), -1);
    TTablaInterpolar una;
    una.Anyade(10, 300);
    // A single entry serves for every distance, before it as well as after.
    for (double d : {0.0, 10.0, 99.0}) EXPECT_EQ(una.Interpola(d), 300);
    TTablaInterpolar tabla;
    // Entries are added out of order, and the result must not depend on that.
    tabla.Anyade(100, 20);
    tabla.Anyade(0, 10);
    tabla.Anyade(100.05, 40);
    struct Caso {
        double d, h;
    };
    // Outside the table the nearest end is used, and 50 gives 10 + 10 x 50 / 100 = 15. Between 100
    // and 100.05 the entries are too close to interpolate, so 100.02 gives -1, the answer for no
    // height.
    for (const Caso& c : std::vector<Caso>{{-5, 10}, {0, 10}, {50, 15}, {100, 20}, {100.02, -1}, {500, 40}})
        EXPECT_NEAR(tabla.Interpola(c.d), c.h, 1e-9) << c.d;
}

} // namespace
