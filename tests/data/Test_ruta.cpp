/*
 * Exercises a route as a list of waypoints in which waypoint i also holds the geometry of the leg
 * from i to i+1. The checks cover distances, point numbering, edits that must keep or drop leg
 * geometries, field values and texts, copying, road times and the context menu. Routes are built
 * in memory with Anade and Geometria, and D gives the straight distances that expected lengths are
 * computed from. Some tests change the shared settings in Config_Base() and set them again at
 * their end, since those settings outlive the test.
 */
#include "base/Config_base.h"
#include "base/Vector_comandas.h"
#include "coords/Punt_coords.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Index -1 appends, so waypoints end up in call order. Without an altitude argument the waypoint
// has Sin_Altitud, which the altitude tests rely on.
TBaliza& Anade(TRuta& r, const char* nombre, float lon, float lat, double altitud = Sin_Altitud)
{
    auto* b = new TBaliza(&r);
    b->nombre = nombre;
    b->coord = TPuntoCoord(lon, lat);
    b->altitud = altitud;
    r.Anyadir_Baliza(b, -1, false);
    return *b;
}

// A geometry of the vertices given (the leg's start included by the caller).
TPolilineaCoords* Geometria(std::initializer_list<std::pair<float, float>> puntos)
{
    // Returned as a raw pointer because it is passed straight to Asigna_Polilinea_Tramo, which
    // takes it over for the leg.
    auto* g = new TPolilineaCoords(nullptr);
    for (auto [lon, lat] : puntos) g->puntos.Nuevo() = TPuntoCoord(lon, lat);
    return g;
}

// Measures straight between the two waypoints and ignores leg geometry and road records, so it
// serves as an independent reference.
double D(const TRuta& r, int a, int b)
{
    return r.Retorna_Baliza(a).coord.Distancia(r.Retorna_Baliza(b).coord, 1);
}

// Waypoint names in order, joined by blanks.
std::string Nombres(const TRuta& r)
{
    std::string s;
    for (int i = 0; i < r.Num_Balizas(); i++) s += (i ? " " : "") + r.Retorna_Baliza(i).nombre.Std();
    return s;
}

} // namespace

TEST(Ruta, NuevaRuta)
{
    // Has to be set before the route is built, as the new route takes its colour from this
    // setting.
    Config_Base().Colores_Rutas.Pon(0x123456);
    TRuta r(nullptr);
    EXPECT_EQ(r.Tipo(), Tipo_Ruta);
    EXPECT_TRUE(r.Tiene_Flag(Flag_Nuevo));
    EXPECT_FALSE(r.Esta_Modificado());
    EXPECT_EQ(r.Color_Ruta, 0x123456u);
    EXPECT_EQ(r.Elemento_Balizas, &r);
    Config_Base().Colores_Rutas.Pon(0xFF0000);
}

TEST(Ruta, DistanciasDirectasGeometriaYCarretera)
{
    TRuta r(nullptr);
    Anade(r, "A", 2.0f, 41.0f);
    Anade(r, "B", 2.1f, 41.0f);
    Anade(r, "C", 2.1f, 41.1f);
    const double ab = D(r, 0, 1), bc = D(r, 1, 2);
    EXPECT_NEAR(r.Retorna_Distancia_Total(), ab + bc, 1e-6);
    // b clamped to the last, a negative a from the start.
    EXPECT_NEAR(r.Distancia_Entre_Balizas(-3, 99), ab + bc, 1e-6);
    EXPECT_NEAR(r.Distancia_Desde_Inicio(1), ab, 1e-6);
    EXPECT_NEAR(r.Distancia_Hasta_Final(1), bc, 1e-6);

    // A leg geometry longer than the straight leg counts; a shorter one does not.
    r.Asigna_Polilinea_Tramo(Geometria({{2.0f, 41.0f}, {2.05f, 41.05f}, {2.1f, 41.0f}}), 0);
    const double g = r.Retorna_Baliza(0).polilinea_tramo->longitud;
    EXPECT_GT(g, ab);
    EXPECT_NEAR(r.Retorna_Distancia_Total(), g + bc, 1e-3);

    // Road distances per leg; a leg without its record counts straight.
    r.Asigna_Polilinea_Tramo(nullptr, 0);
    r.ruta_carretera = std::make_unique<TRutaOnRoad>();
    // This one record serves leg 0 with 20000 metres. Leg 1 has none and adds its straight length
    // bc.
    r.ruta_carretera->Anyade_Punto(1, -1, 20000.0f, 10.0f);
    EXPECT_NEAR(r.Retorna_Distancia_Total(), 20000 + bc, 1e-3);
    EXPECT_FALSE(r.Hay_Altitudes());
    EXPECT_TRUE(r.Tiene_Ruta_Carretera());
}

TEST(Ruta, TrianguloFAIRadiosYDistancia)
{
    TRuta r(nullptr);
    for (int i = 0; i < 5; i++) Anade(r, "", 2.0f + 0.2f * float(i % 3), 41.0f + 0.1f * float(i));
    // The value is not a whole number, yet it still has to select the FAI kind. The choice also
    // sets the radii: 2500 at both ends and 400 at the turnpoints between.
    r.Asigna_Val_Campo_Texto(1207, "", 1.7);
    EXPECT_EQ(r.tipo_ruta, Ruta_FAI);
    std::vector<float> radios;
    for (int i = 0; i < 5; i++) radios.push_back(r.Retorna_Baliza(i).radio);
    EXPECT_EQ(radios, (std::vector<float>{2500, 400, 400, 400, 2500}));
    // Each of the four legs loses the radii at both its ends: 2900 + 800 + 800 + 2900 = 7400, the
    // same sum as written here.
    EXPECT_NEAR(r.Distancia_FAI(), r.Retorna_Distancia_Total() - (2500 + 800 + 800 + 800 + 2500), 1e-6);
    TValCampo v;
    ASSERT_TRUE(r.Retorna_Val_Campo_Global(1207, v, true, false));
    EXPECT_EQ(v.texto, "FAI Triangle");
    TCampos campos;
    r.Retorna_Campos(campos);
    EXPECT_GE(campos.Busca_Campo(1208), 0);
    // Kind 0 keeps the radii.
    r.Asigna_Val_Campo_Texto(1207, "", 0);
    EXPECT_EQ(r.Retorna_Baliza(0).radio, 2500.0f);
}

TEST(Ruta, AreaConSignoPorSentido)
{
    TRuta r(nullptr);
    // Clockwise with x east and y north: positive.
    Anade(r, "", 2.0f, 41.0f);
    Anade(r, "", 2.0f, 41.01f);
    Anade(r, "", 2.01f, 41.01f);
    Anade(r, "", 2.01f, 41.0f);
    const double a = r.Area();
    EXPECT_GT(a, 0);
    // A hundredth of a degree is about 1112 metres north and, near latitude 41, 840 metres east,
    // so about 934080 square metres. The 2 % tolerance covers these rounded metres per degree.
    EXPECT_NEAR(a, 0.01 * 111200 * 0.01 * 84000, 0.02 * a);
    r.Invierte();
    EXPECT_NEAR(r.Area(), -a, 1e-6 * a);
    TValCampo v;
    ASSERT_TRUE(r.Retorna_Val_Campo_Global(1203, v, true, false));
    // The route now runs the other way and Area() is negative, but the field still gives the
    // positive size.
    EXPECT_NEAR(v.valor, a, 1e-6 * a);
}

TEST(Ruta, PuntosDeRutaConGeometria)
{
    TRuta r(nullptr);
    Anade(r, "A", 2.0f, 41.0f);
    Anade(r, "B", 2.1f, 41.0f);
    Anade(r, "C", 2.2f, 41.0f);
    // Without geometry both numberings are the waypoints.
    EXPECT_EQ(r.Num_Puntos(), 3);
    // Ten metres beyond B still gives B, the last point already passed, and not the nearer end of
    // the next leg.
    EXPECT_EQ(r.Busca_Punto_Distancia(D(r, 0, 1) + 10), 1);
    int w = 0, k = -1;
    ASSERT_TRUE(r.Descompone_Indice(2, w, k));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(k, 0);

    // Leg 0 gets 3 vertices: points 0 (A), 1..3 (vertices), 4 (B), 5 (C).
    r.Asigna_Polilinea_Tramo(Geometria({{2.0f, 41.0f}, {2.05f, 41.0f}, {2.1f, 41.0f}}), 0);
    EXPECT_EQ(r.Num_Puntos(), 6);
    // A sub-index of 0 means the waypoint itself, and 1 to 3 the vertices of its leg. Point 3 is
    // thus the last vertex of leg 0, and point 4 is B although both lie at the same place.
    struct {
        int indice, baliza, sub;
    } casos[] = {{0, 0, 0}, {1, 0, 1}, {3, 0, 3}, {4, 1, 0}, {5, 2, 0}};
    for (auto c : casos) {
        // Reset for each case so that no call starts from the previous answer.
        w = 0;
        ASSERT_TRUE(r.Descompone_Indice(c.indice, w, k)) << c.indice;
        EXPECT_EQ(w, c.baliza) << c.indice;
        EXPECT_EQ(k, c.sub) << c.indice;
    }
    w = 0;
    EXPECT_FALSE(r.Descompone_Indice(6, w, k));
    const double media = r.Retorna_Baliza(0).coord.Distancia(TPuntoCoord(2.05f, 41.0f), 1);
    EXPECT_NEAR(r.Distancia_Punto(2), media, 0.01);
    EXPECT_NEAR(r.Distancia_Punto(4), r.Retorna_Baliza(0).polilinea_tramo->longitud, 0.01);
    // Here the vertex is counted from 0, so vertex 1 is the middle one, which is point 2 in the
    // route numbering and has sub-index 2 there.
    EXPECT_NEAR(r.Distancia_Punto_Tramo(0, 1), media, 0.01);
    // A leg with geometry counts its vertex count in the distance numbering.
    EXPECT_EQ(r.Busca_Punto_Distancia(media + 1), 2);
    // The leg counts 3 in this numbering, so B comes out as 3, while Descompone_Indice has it at
    // point 4.
    EXPECT_EQ(r.Busca_Punto_Distancia(D(r, 0, 1) + 10), 3);
    EXPECT_EQ(r.Busca_Punto_Distancia(1e9), r.Num_Puntos() - 1);
}

TEST(Ruta, GeometriaAsignadaEmpiezaEnElTramoYTomaElEstilo)
{
    TRuta r(nullptr);
    Anade(r, "A", 2.0f, 41.0f);
    Anade(r, "B", 2.1f, 41.0f);
    r.ancho_linea = 3;
    r.ancho_real = 12;
    // The first vertex is 0.01 degrees, some 840 metres, east of A. The waypoint's position is
    // therefore put in front, and two vertices become three.
    r.Asigna_Polilinea_Tramo(Geometria({{2.01f, 41.0f}, {2.1f, 41.0f}}), 0);
    const TPolilineaCoords& g = *r.Retorna_Baliza(0).polilinea_tramo;
    ASSERT_EQ(g.puntos.Num(), 3);
    EXPECT_EQ(g.puntos.Elem(0).longitud, 2.0f);
    EXPECT_EQ(g.tipo, Polilinea_Linea);
    ASSERT_TRUE(g.atributos);
    EXPECT_EQ(g.atributos->ancho_pixels, 3);
    EXPECT_EQ(g.atributos->ancho_metros, 12.0f);
    EXPECT_NEAR(g.longitud, D(r, 0, 1), 1);
    EXPECT_TRUE(g.extremos.Es_Valido());
    // A first vertex within a metre of the waypoint stays as it is.
    r.Asigna_Polilinea_Tramo(Geometria({{2.000005f, 41.0f}, {2.1f, 41.0f}}), 0);
    EXPECT_EQ(r.Retorna_Baliza(0).polilinea_tramo->puntos.Num(), 2);
    // The colour field reaches every geometry.
    r.Asigna_Val_Campo_Texto(1204, "", 0x00FF00);
    EXPECT_EQ(r.Retorna_Baliza(0).polilinea_tramo->atributos->color_linea, 0x00FF00u);
    EXPECT_EQ(r.Color_Ruta, 0x00FF00u);
}

TEST(Ruta, BorrarInvertirEIntercambiarConservanLosTramos)
{
    // Waypoint i at this longitude; leg i bends north between i and i+1.
    auto lon = [](int i) { return 2.0f + 0.1f * float(i); };
    // Builds A to E with geometry on the four legs between them. E starts no leg, so the pattern
    // at the outset is 11110.
    auto ruta = [&](TRuta& r) {
        for (int i = 0; i < 5; i++) Anade(r, std::string(1, char('A' + i)).c_str(), lon(i), 41.0f);
        for (int i = 0; i < 4; i++)
            r.Asigna_Polilinea_Tramo(Geometria({{lon(i), 41.0f}, {lon(i) + 0.05f, 41.01f}, {lon(i + 1), 41.0f}}), i);
    };
    // One digit per waypoint tells whether the leg starting there has geometry.
    auto con_geometria = [](const TRuta& r) {
        std::string s;
        for (int i = 0; i < r.Num_Balizas(); i++) s += r.Retorna_Baliza(i).polilinea_tramo ? '1' : '0';
        return s;
    };
    {
        TRuta r(nullptr);
        ruta(r);
        r.Borra_Baliza(0);
        EXPECT_EQ(con_geometria(r), "1110");
        // Index 2 is now D. Its own leg goes with it, and C loses its geometry because that led to
        // D, so only B to C keeps one.
        r.Borra_Baliza(2);
        EXPECT_EQ(Nombres(r), "B C E");
        EXPECT_EQ(con_geometria(r), "100");
    }
    {
        // Legs 0 and 2 of four waypoints come back as new legs 2 and 0, reversed.
        TRuta r(nullptr);
        ruta(r);
        // Leaves A to D. Legs 1 and 3 are then cleared, so that only A-B and C-D carry geometry
        // into the reversal.
        r.Borra(4);
        r.Asigna_Polilinea_Tramo(nullptr, 1);
        r.Asigna_Polilinea_Tramo(nullptr, 3);
        r.Invierte();
        EXPECT_EQ(Nombres(r), "D C B A");
        EXPECT_EQ(con_geometria(r), "1010");
        // Each geometry must also have its vertices turned round: old C-D now starts at D, and old
        // A-B, as leg 2, starts at B.
        EXPECT_EQ(r.Retorna_Baliza(0).polilinea_tramo->puntos.Elem(0).longitud, lon(3));
        EXPECT_EQ(r.Retorna_Baliza(2).polilinea_tramo->puntos.Elem(0).longitud, lon(1));
        EXPECT_TRUE(r.Esta_Modificado());
    }
    {
        TRuta r(nullptr);
        ruta(r);
        // The indices are given in descending order on purpose of the check: neighbours must be
        // recognised either way round. D-E touches neither waypoint and keeps its geometry.
        r.Intercambia_Balizas(2, 1);
        EXPECT_EQ(Nombres(r), "A C B D E");
        // The leg between them stays, reversed; the legs around them go.
        EXPECT_EQ(con_geometria(r), "01010");
        EXPECT_EQ(r.Retorna_Baliza(1).polilinea_tramo->puntos.Elem(0).longitud, lon(2));
    }
    {
        TRuta r(nullptr);
        ruta(r);
        // B and D are not neighbours, and each of the four legs touches one of them, so no
        // geometry fits its new ends.
        r.Intercambia_Balizas(1, 3);
        EXPECT_EQ(Nombres(r), "A D C B E");
        EXPECT_EQ(con_geometria(r), "00000");
    }
}

TEST(Ruta, TrianguloFAIDeCuatroPuntosMantieneSalidaYLlegadaJuntas)
{
    TRuta r(nullptr);
    // A route without a file name gets a default one when it is marked as modified, so one is
    // given here.
    r.fichero = "fai.rte";
    Anade(r, "S", 2.0f, 41.0f);
    Anade(r, "T1", 2.2f, 41.1f);
    Anade(r, "T2", 2.2f, 40.9f);
    Anade(r, "F", 2.0f, 41.0f);
    r.Asigna_Val_Campo_Texto(1207, "", 1);
    // Taken as a copy because the waypoint itself is moved below and later returns to this
    // position.
    const TPuntoCoord inicio = r.Retorna_Baliza(0).coord;
    // Dragging the finish moves the start onto it.
    r.Retorna_Baliza(3).Mueve_a(TPuntoCoord(2.05f, 41.02f), 0);
    EXPECT_EQ(r.Retorna_Baliza(0).coord.longitud, 2.05f);
    EXPECT_EQ(r.Retorna_Baliza(0).coord.latitud, 41.02f);
    // Dragging the start moves the finish.
    r.Retorna_Baliza(0).Mueve_a(inicio, 0);
    EXPECT_EQ(r.Retorna_Baliza(3).coord.longitud, inicio.longitud);
    EXPECT_EQ(r.Retorna_Baliza(3).coord.latitud, inicio.latitud);
    // A turnpoint moves neither.
    r.Retorna_Baliza(1).Mueve_a(TPuntoCoord(2.3f, 41.2f), 0);
    EXPECT_EQ(r.Retorna_Baliza(0).coord.longitud, inicio.longitud);
    EXPECT_EQ(r.Retorna_Baliza(3).coord.longitud, inicio.longitud);
    // Once saved, neither the route nor its moved waypoints report a change.
    EXPECT_TRUE(r.Esta_Modificado());
    r.Marca_Guardado();
    EXPECT_FALSE(r.Esta_Modificado());
}

TEST(Ruta, NombrePorDefectoAlModificar)
{
    // The directory need not exist: only the name is made up here, from this directory, a text
    // starting with Route and the extension rte.
    Config_Base().Directorios_Rutas.Pon("/nonexistent-routes");
    TRuta r(nullptr);
    r.Marca_Modificado();
    EXPECT_EQ(r.fichero.Directorio().Std(), "/nonexistent-routes");
    EXPECT_EQ(r.fichero.Nombre().Compara_N("Route", 5), 0) << r.fichero.c_str();
    EXPECT_TRUE(r.fichero.Es_Extension("rte"));
    Config_Base().Directorios_Rutas.Pon(".");
}

TEST(Ruta, TextoInfoDeRutaYDeTramo)
{
    TRuta r(nullptr);
    r.fichero = "/tmp/folder/trip.rte";
    for (int i = 0; i < 4; i++) Anade(r, "", 2.0f + 0.1f * float(i), 41.0f);
    DString t;
    // The index selects the form of the text. -1 gives the file name without its directory and
    // then a line break, -30000 puts two blanks and more text on the same line, and -5 or 2 gives
    // the bare name here. Each call replaces the previous text.
    r.Texto_Info(t, -1, -1, 0);
    EXPECT_EQ(t.Compara_N("trip.rte\r\n", 10), 0) << t.c_str();
    r.Texto_Info(t, -30000, -1, 0);
    EXPECT_EQ(t.Compara_N("trip.rte  ", 10), 0) << t.c_str();
    EXPECT_GT(t.Longitud(), 10);
    r.Texto_Info(t, -5, -1, 0);
    EXPECT_EQ(t, "trip.rte");
    r.Texto_Info(t, 2, -1, 0);
    EXPECT_EQ(t, "trip.rte");
}

TEST(Ruta, CamposDeAltitudYDeTramos)
{
    TRuta r(nullptr);
    TValCampo v;
    // Without altitudes every altitude field is unknown (no value, no text) and the
    // range has none; with one at the start only, the difference is still unknown.
    Anade(r, "A", 2.0f, 41.0f);
    Anade(r, "B", 2.1f, 41.0f);
    for (int id : {119, 121, 122, 123, 124}) {
        EXPECT_FALSE(r.Retorna_Val_Campo_Global(id, v, false, true)) << id;
        EXPECT_TRUE(v.texto.Es_Vacia()) << id << " " << v.texto.c_str();
    }
    // One altitude is enough for the maximum in field 119, but the difference between end and
    // start in field 122 needs both.
    r.Retorna_Baliza(0).altitud = 800;
    EXPECT_FALSE(r.Retorna_Val_Campo_Global(122, v, true, false));
    ASSERT_TRUE(r.Retorna_Val_Campo_Global(119, v, true, false));
    EXPECT_EQ(v.valor, 800);
    // Taken away again so that the range and waypoint checks below run on a route without
    // altitudes.
    r.Retorna_Baliza(0).altitud = Sin_Altitud;
    // No ground width: no text, the value kept for the undo of an edit.
    ASSERT_TRUE(r.Retorna_Val_Campo_Global(1206, v, false, true));
    EXPECT_TRUE(v.texto.Es_Vacia()) << v.texto.c_str();
    EXPECT_EQ(v.valor, -1);
    double minimo = 0, maximo = 0;
    EXPECT_FALSE(r.Rango_Campo(6, minimo, maximo, true, -1, -1));
    // Without altitudes the glide ratio succeeds with 0, whereas the altitude, field 6, reports
    // failure. Callers cannot treat the two alike.
    ASSERT_TRUE(r.Retorna_Val_Campo_Baliza(1, 1307, v, true, false));
    EXPECT_EQ(v.valor, 0);
    EXPECT_FALSE(r.Retorna_Val_Campo_Baliza(1, 6, v, true, false));

    TRuta a(nullptr);
    Anade(a, "A", 2.0f, 41.0f, 1000.9);
    Anade(a, "B", 2.1f, 41.0f, 1500.2);
    Anade(a, "C", 2.2f, 41.0f, 1200.0);
    Anade(a, "D", 2.3f, 41.0f, 1300.0);
    // Worked from 1000.9, 1500.2, 1200 and 1300: 122 is end minus start, 1300 - 1000.9 = 299.1.
    // 123 is highest minus lowest, 499.3. 124 adds up the climbs, 499.3 + 100 = 599.3.
    struct {
        int id;
        double valor;
    } casos[] = {{119, 1500.2}, {121, 1000.9}, {122, 299.1}, {123, 499.3}, {124, 599.3}};
    for (auto c : casos) {
        ASSERT_TRUE(a.Retorna_Val_Campo_Global(c.id, v, true, false)) << c.id;
        EXPECT_NEAR(v.valor, c.valor, 1e-9) << c.id;
    }
    ASSERT_TRUE(a.Rango_Campo(6, minimo, maximo, true, -1, -1));
    EXPECT_EQ(minimo, 1000.9);
    EXPECT_EQ(maximo, 1500.2);
    // Glide ratio on whole metres: 1500 - 1000.
    ASSERT_TRUE(a.Retorna_Val_Campo_Baliza(1, 1307, v, true, false));
    // The altitudes lose their decimals before the subtraction. Rounding would give 1500 - 1001 =
    // 499, and the exact values 499.3, so the tolerance tells the three apart.
    EXPECT_NEAR(v.valor, a.Distancia_Entre_Balizas(0, 1) / 500, 1e-9);
    ASSERT_TRUE(a.Retorna_Val_Campo_Punto(6, 1, 0, v, true, false));
    EXPECT_EQ(v.valor, 1500.2);

    ASSERT_TRUE(a.Retorna_Val_Campo_Baliza(2, 1301, v, true, false));
    EXPECT_NEAR(v.valor, D(a, 1, 2), 1e-6);
    // The leg distance is that of the leg arriving at the waypoint, so the first one has none.
    // Field 1302 adds up the legs from the start instead.
    EXPECT_FALSE(a.Retorna_Val_Campo_Baliza(0, 1301, v, true, false));
    ASSERT_TRUE(a.Retorna_Val_Campo_Baliza(2, 1302, v, true, false));
    EXPECT_NEAR(v.valor, D(a, 0, 1) + D(a, 1, 2), 1e-6);
    // Returns false although the text is filled in: index 2 is shown as 3, counted from one. The
    // text has to be read whatever the result.
    EXPECT_FALSE(a.Retorna_Val_Campo_Baliza(2, 1304, v, true, false));
    EXPECT_EQ(v.texto, "3");
    ASSERT_TRUE(a.Retorna_Val_Campo_Baliza(2, 1305, v, true, false));
    EXPECT_EQ(v.texto, "C");
    // Other ids are the waypoint's own.
    ASSERT_TRUE(a.Retorna_Val_Campo_Baliza(2, 701, v, true, false));
    EXPECT_EQ(v.texto, "C");
    EXPECT_FALSE(a.Retorna_Val_Campo_Global(9999, v, true, false));
    EXPECT_EQ(v.texto, "Internal Error");
}

TEST(Ruta, CopiasYElementosSoltados)
{
    TRuta origen(nullptr);
    origen.fichero = "/x/o.rte";
    origen.num_ruta = 7;
    origen.Color_Ruta = 0x00FF00;
    Anade(origen, "A", 2.0f, 41.0f);
    Anade(origen, "B", 2.1f, 41.0f);
    origen.Asigna_Polilinea_Tramo(Geometria({{2.0f, 41.0f}, {2.1f, 41.0f}}), 0);

    TRuta copia(nullptr);
    Anade(copia, "old", 3.0f, 40.0f);
    // The copy replaces the waypoint already there and takes the file name and number, but keeps
    // its own colour and gets no leg geometry. The copied waypoints have the new route as parent.
    EXPECT_TRUE(origen.Copia_En(Tipo_Ruta, &copia));
    EXPECT_EQ(Nombres(copia), "A B");
    EXPECT_EQ(copia.fichero, "/x/o.rte");
    EXPECT_EQ(copia.num_ruta, 7);
    EXPECT_NE(copia.Color_Ruta, 0x00FF00u);
    EXPECT_FALSE(copia.Retorna_Baliza(0).polilinea_tramo);
    EXPECT_EQ(copia.Retorna_Baliza(0).Retorna_Padre(), &copia);
    // A plain waypoint list is refused as the target when it comes from a route.
    TBalizas otro(nullptr);
    EXPECT_FALSE(origen.Copia_En(Tipo_Balizas, &otro));

    // A dropped route gives copies of its waypoints and is destroyed.
    auto* soltada = new TRuta(nullptr);
    Anade(*soltada, "C", 2.2f, 41.0f);
    DString e;
    EXPECT_TRUE(copia.Admite_Soltar(soltada, true));
    EXPECT_FALSE(copia.Admite_Soltar(soltada, false));
    ASSERT_TRUE(copia.Anyade_Elemento(soltada, 0, e));
    EXPECT_EQ(Nombres(copia), "A B C");
    EXPECT_TRUE(copia.Esta_Modificado());
}

TEST(Ruta, InsertarPuntoConNombreYSimboloDeRuta)
{
    Config_Base().Simbolo_WP_Ruta.Pon("Flag");
    TRuta r(nullptr);
    DString e;
    // The result is false even though a waypoint is inserted. Index 5 lies beyond the empty route
    // and the waypoint still lands at 0, with a made-up name of four characters starting with r.
    EXPECT_FALSE(r.Inserta_Punto(TPuntoCoord(2.0f, 41.0f), 5, -1, nullptr, e, 0));
    ASSERT_EQ(r.Num_Balizas(), 1);
    EXPECT_EQ(r.Retorna_Baliza(0).simbolo, "Flag");
    EXPECT_EQ(r.Retorna_Baliza(0).nombre.Compara_N("r", 1), 0);
    EXPECT_EQ(r.Retorna_Baliza(0).nombre.Longitud(), 4);
    TBaliza arrastrada(nullptr);
    arrastrada.coord = TPuntoCoord(2.2f, 41.0f);
    // With a waypoint given, its coordinates count and the empty ones passed first do not. Index 0
    // places the new waypoint after the first, at 1, and its name must differ from the one there.
    EXPECT_TRUE(r.Inserta_Punto(TPuntoCoord(), 0, -1, &arrastrada, e, 0));
    ASSERT_EQ(r.Num_Balizas(), 2);
    EXPECT_EQ(r.Retorna_Baliza(1).coord.longitud, 2.2f);
    EXPECT_NE(r.Retorna_Baliza(1).nombre, r.Retorna_Baliza(0).nombre);
    Config_Base().Simbolo_WP_Ruta.Pon("Waypoint");
}

TEST(Ruta, TiempoRestanteDeLaRutaPorCarretera)
{
    TRuta r(nullptr);
    for (int i = 0; i < 3; i++) Anade(r, "", 2.0f + 0.1f * float(i), 41.0f);
    double segundos = 0;
    TDifTemps t;
    EXPECT_FALSE(r.Tiempo_Tramo(0, 100, segundos, t));
    r.ruta_carretera = std::make_unique<TRutaOnRoad>();
    // The last two arguments are the leg's distance in metres and its speed in metres per second.
    r.ruta_carretera->Anyade_Punto(0, -1, 1000, 10);
    r.ruta_carretera->Anyade_Punto(0, -1, 2000, 20);
    r.ruta_carretera->Anyade_Punto(0, -1, 0, 0.5f);
    // Speeds below 1 are raised to 1, so 0.5 cannot stretch the time.
    EXPECT_EQ(r.ruta_carretera->puntos.Elem(2).velocidad, 1.0f);
    ASSERT_TRUE(r.Tiempo_Tramo(0, 500, segundos, t));
    EXPECT_DOUBLE_EQ(segundos, 50);
    // The 500 metres left on leg 0 take 50 seconds at 10. Leg 1 adds 2000 / 20 = 100 and leg 2 has
    // no distance, so the time to the end is 150.
    EXPECT_DOUBLE_EQ(t.Segundos, 100 + 50);
    // No record after the last leg.
    EXPECT_FALSE(r.Tiempo_Tramo(2, 0, segundos, t));
    TValCampo v;
    ASSERT_TRUE(r.Retorna_Val_Campo_Global(108, v, true, false));
    // The whole route takes 1000 / 10 + 2000 / 20 = 200 seconds.
    EXPECT_EQ(v.texto, "00:03:20");
}

TEST(Ruta, MenuContextual)
{
    TRuta r(nullptr);
    auto ids = [](const TVectorComandas& c) {
        std::vector<int> v;
        for (int i = 0; i < c.Num(); i++) v.push_back(c.Elem(i).Comanda);
        return v;
    };
    // Flag 2 differs from 0 in three ways: an extra command 123 after 865, no 856 in the submenu,
    // and 851 as the default command instead of none.
    for (int flag : {0, 2}) {
        TVectorComandas c;
        ASSERT_TRUE(r.Anyade_Comandas_Menu(c, flag));
        std::vector<int> esperado{851, 860, 866, 852, 10, 865};
        if (flag) esperado.push_back(123);
        for (int id : {10, 850, 10, -1, -1, -1, 10, 853}) esperado.push_back(id);
        EXPECT_EQ(ids(c), esperado) << flag;
        // Counted from the end because the extra command shifts the front part. The fourth entry
        // from the end is the middle of the three -1 entries, and its submenu is the one checked.
        const TVectorComandas& herramientas = *c.Elem(int(esperado.size()) - 4).Submenu;
        const std::vector<int> herramientas_esperadas =
            flag ? std::vector<int>{854, 861, 862} : std::vector<int>{854, 861, 862, 856};
        EXPECT_EQ(ids(herramientas), herramientas_esperadas);
        EXPECT_EQ(c.Comanda_Defecto(), flag ? 851 : -1);
    }
}
