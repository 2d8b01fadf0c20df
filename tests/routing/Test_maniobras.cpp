// Road routes with manoeuvres: the on-road route's points and totals, the guidance
// symbols and voices of the codes, and the waypoints a search leaves on small
// junctions (start and end off the road, T, roundabout, motorway entry, fork).

#include "common/Datums_prueba.h"
#include "routing/Calles_prueba.h"

#include "app/settings/Config.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Contenedor.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "maps/vector/Polilineas.h"
#include "routing/Camino_corto.h"
#include "routing/Red_mapa.h"
#include "routing/Ruta_maniobras.h"
#include "routing/Simbolos_navegacion.h"
#include "routing/builders/Red_creator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// --- On-road route ---

TEST(RutaOnRoad, TerminaPoneElEnlaceQueSaleDeCadaPunto)
{
    TRutaOnRoad r;
    // From the destination up: node 7 reached by road 3 (100 m at 10 m/s), start 5.
    r.Anyade_Punto(7, 3, 100, 10);
    r.Anyade_Punto(5, -1, 0, 0.5f);
    r.Termina();
    ASSERT_EQ(r.Num(), 2);
    EXPECT_EQ(r.Punto(0).nodo, 5);
    EXPECT_EQ(r.Punto(0).carretera, 3);
    EXPECT_FLOAT_EQ(r.Punto(0).tiempo, 10);
    EXPECT_EQ(r.Punto(1).nodo, 7);
    EXPECT_EQ(r.Punto(1).carretera, -1);
    EXPECT_EQ(r.Punto(1).distancia, 0);
    EXPECT_EQ(r.Punto(1).tiempo, 0);
    // A speed below 1 m/s is held at 1.
    EXPECT_FLOAT_EQ(r.Punto(1).velocidad, 10);
}

TEST(RutaOnRoad, UnePuntosSoloSeguidosYLosTotales)
{
    TRutaOnRoad vacia;
    EXPECT_EQ(vacia.Longitud_Total(), 0);
    TRutaOnRoad r;
    r.Anyade_Punto(1, 1, 100, 10);
    r.Anyade_Punto(2, 2, 300, 30);
    r.Anyade_Punto(3, -1, 0, 1);
    r.Une_Puntos(0, 2);
    EXPECT_EQ(r.Num(), 3);
    r.Une_Puntos(0, 1);
    ASSERT_EQ(r.Num(), 2);
    EXPECT_FLOAT_EQ(r.Punto(0).distancia, 400);
    EXPECT_FLOAT_EQ(r.Punto(0).tiempo, 20);
    EXPECT_FLOAT_EQ(r.Punto(0).velocidad, 20);
    // Off-road points count one second each.
    for (int i : {0, -1}) {
        TPuntRutaOnRoad& p = r.Inserta_Punto(i);
        p.tiempo = 1;
    }
    EXPECT_DOUBLE_EQ(r.Tiempo_Total(), 22);
    EXPECT_DOUBLE_EQ(r.Longitud_Total(), 400);
}

// --- Symbols and voices ---

class Guia : public ::testing::Test {
protected:
    void SetUp() override { Crea_Config_Global(); }
    void TearDown() override { Destruye_Config_Global(); }
    static std::vector<std::string> Nombres(const Vector<DString>& v)
    {
        std::vector<std::string> n;
        for (int i = 0; i < v.Num(); i++) {
            const std::string f = v.Elem(i).Std();
            n.push_back(f.substr(f.rfind('/') + 1));
        }
        return n;
    }
};

TEST_F(Guia, SonidosDeLaDistancia)
{
    using V = std::vector<std::string>;
    const struct {
        double metros;
        V sonidos;
    } casos[] = {
        {999, {"after.wav", "800.wav", "meters.wav"}}, {98, {"after.wav", "80.wav", "meters.wav"}},
        {60, {"after.wav", "50.wav", "meters.wav"}},   {99, {"after.wav", "100.wav", "meters.wav"}},
        {1000, {"after.wav", "1Km.wav"}},              {1500, {"after.wav", "1Km.wav"}},
        {1501, {"after.wav", "3Km.wav"}},
    };
    for (const auto& c : casos) {
        Vector<DString> s;
        EXPECT_TRUE(Sonidos_Distancia(c.metros, s));
        EXPECT_EQ(Nombres(s), c.sonidos) << c.metros;
    }
}

TEST_F(Guia, SimbolosYVocesDeLosCodigos)
{
    ConfigGPS->IconosBalizas_Tot_2 = "/datos/iconos/";
    DString f = "sin tocar";
    EXPECT_TRUE(Simbolo_Navegacion(401, f));
    EXPECT_STREQ(f.c_str(), "/datos/iconos/navigation.zip/start.bmp");
    EXPECT_FALSE(Texto_Navegacion(401, f));
    EXPECT_FALSE(Simbolo_Navegacion(600, f));
    EXPECT_STREQ(f.c_str(), "/datos/iconos/navigation.zip/start.bmp");
    ConfigGPS->IconosBalizas_Tot_2 = "/datos/iconos";
    EXPECT_TRUE(Texto_Navegacion(600, f));
    EXPECT_STREQ(f.c_str(), "/datos/iconos/sounds/current/then.wav");
    Vector<DString> s;
    EXPECT_TRUE(Sonidos_Maniobra(507, s));
    EXPECT_EQ(Nombres(s), (std::vector<std::string>{"RbCross.wav", "RbExit3.wav"}));
    EXPECT_FALSE(Sonidos_Maniobra(401, s));
    EXPECT_FALSE(Simbolo_Navegacion(999, f));
}

// --- Manoeuvres of found routes ---

// Roads of layers with a routing class each (1 road, 2 motorway, 3 roundabout).
struct TCruce : TCallesPrueba {
    TCruce() : TCallesPrueba({{1, 1}, {2, 2}, {3, 3}}) {}
};

using Lista = std::vector<std::string>;

// A road from the west ends in a north-south road; the west road is made of two
// lines (a node with two links at 2.005).
void Te(TCruce& c, TRedMapa& red)
{
    c.Linea({{2.0, 41.0}, {2.005, 41.0}});
    c.Linea({{2.005, 41.0}, {2.01, 41.0}});
    c.Linea({{2.01, 40.99}, {2.01, 41.0}, {2.01, 41.01}});
    c.Crea(red);
}

TEST(Maniobras, InicioYFinJuntoALaRedOFueraDeEllaA40Metros)
{
    TCruce c;
    c.Linea({{2.0, 41.0}, {2.01, 41.0}});
    TRedMapa red(true);
    c.Crea(red);
    // A network without road geometry snaps to its nodes, the road's ends: 0.00027
    // degrees of latitude from them are 30 m, 0.0009 are 100 m.
    TRutaHallada cerca(red, TPuntoCoord(2.0f, 41.00027f), TPuntoCoord(2.01f, 41.00027f));
    EXPECT_EQ(cerca.Balizas(), (Lista{"Start:401", "End:402"}));
    TRutaHallada lejos(red, TPuntoCoord(2.0f, 41.0009f), TPuntoCoord(2.01f, 40.9991f));
    EXPECT_EQ(lejos.Balizas(), (Lista{"Start:401", "OnRoadStart:801", "OnRoadEnd:802", "End:402"}));
    // The off-road legs are straight; their on-road points take 1 s each.
    TRuta& r = lejos.ruta;
    ASSERT_EQ(r.ruta_carretera->Num(), 4);
    EXPECT_EQ(r.Retorna_Baliza(0).polilinea_tramo->puntos.Num(), 2);
    EXPECT_EQ(r.ruta_carretera->Punto(0).nodo, -1);
    EXPECT_FLOAT_EQ(r.ruta_carretera->Punto(3).tiempo, 1);
    EXPECT_NEAR(r.ruta_carretera->Longitud_Total(), 841, 10);
    // The arrival carries its voice with the announcement distances.
    const TBaliza& fin = r.Retorna_Baliza(3);
    ASSERT_TRUE(fin.contenedor);
    EXPECT_NE(std::string(fin.contenedor->Elem(0).fichero.c_str()).find("Arrive.wav"), std::string::npos);
    EXPECT_EQ(fin.contenedor->numeros.Num(), 3);
    EXPECT_NE(std::string(fin.simbolo.c_str()).find("navigation.zip/end.bmp"), std::string::npos);
}

TEST(Maniobras, NodoDeDosEnlacesYGirosEnUnaT)
{
    TCruce c;
    TRedMapa red(true);
    Te(c, red);
    TRutaHallada norte(red, TPuntoCoord(2.0f, 41.0f), TPuntoCoord(2.01f, 41.01f));
    EXPECT_EQ(norte.Balizas(), (Lista{"Start:401", ":302", "End:402"}));
    TRutaHallada sur(red, TPuntoCoord(2.0f, 41.0f), TPuntoCoord(2.01f, 40.99f));
    EXPECT_EQ(sur.Balizas(), (Lista{"Start:401", ":201", "End:402"}));
    // The merged legs keep the road's length.
    EXPECT_EQ(sur.ruta.ruta_carretera->Num(), 3);
    EXPECT_NEAR(sur.ruta.ruta_carretera->Punto(0).distancia, 840, 10);
}

TEST(Maniobras, ElLoteSiguienteLoPideElMapaMovilAlAcercarse)
{
    TCruce c;
    TRedMapa red(true);
    Te(c, red);
    // A first batch of one waypoint leaves the turn for later.
    TRutaHallada r(red, TPuntoCoord(2.0f, 41.0f), TPuntoCoord(2.01f, 41.01f), 1);
    ASSERT_LT(r.ruta.ruta_carretera->resueltas, r.ruta.Num_Balizas());
    EXPECT_TRUE(Calcula_Lote_Maniobras(r.ruta, 0));
    EXPECT_EQ(r.Balizas(), (Lista{"Start:401", ":302", "End:402"}));
    EXPECT_FALSE(Calcula_Lote_Maniobras(r.ruta, 0));
}

TEST(Maniobras, EntrarEnLaAutopistaNoDaInstruccion)
{
    for (int clase : {2, 1}) {
        TCruce c;
        c.Linea({{2.0, 41.0}, {2.01, 41.0}, {2.02, 41.0}}, clase);
        c.Linea({{2.01, 40.99}, {2.01, 41.0}});
        TRedMapa red(true);
        c.Crea(red);
        TRutaHallada r(red, TPuntoCoord(2.01f, 40.99f), TPuntoCoord(2.02f, 41.0f));
        const Lista esperada = clase == 2 ? Lista{"Start:401", "End:402"} : Lista{"Start:401", ":201", "End:402"};
        EXPECT_EQ(r.Balizas(), esperada);
    }
}

TEST(Maniobras, BifurcacionEstrechaEnLaCapa0)
{
    // From the south, two branches 7.5 degrees either side of north.
    TCruce c;
    c.Linea({{2.0, 40.99}, {2.0, 41.0}});
    c.Linea({{2.0, 41.0}, {2.00132, 41.01}});
    c.Linea({{2.0, 41.0}, {1.99868, 41.01}});
    TRedMapa red(true);
    c.Crea(red);
    TRutaHallada derecha(red, TPuntoCoord(2.0f, 40.99f), TPuntoCoord(2.00132f, 41.01f));
    EXPECT_EQ(derecha.Balizas(), (Lista{"Start:401", ":704", "End:402"}));
    TRutaHallada izquierda(red, TPuntoCoord(2.0f, 40.99f), TPuntoCoord(1.99868f, 41.01f));
    EXPECT_EQ(izquierda.Balizas(), (Lista{"Start:401", ":705", "End:402"}));
}

// A four-exit roundabout run anticlockwise, arms to the four sides.
void Rotonda(TCruce& c)
{
    const double r = 0.0005;
    const std::pair<double, double> e{2.0 + r, 41.0}, n{2.0, 41.0 + r}, w{2.0 - r, 41.0}, s{2.0, 41.0 - r};
    c.Linea({s, {2.0 + r * 0.7, 41.0 - r * 0.7}, e}, 3, true);
    c.Linea({e, {2.0 + r * 0.7, 41.0 + r * 0.7}, n}, 3, true);
    c.Linea({n, {2.0 - r * 0.7, 41.0 + r * 0.7}, w}, 3, true);
    c.Linea({w, {2.0 - r * 0.7, 41.0 - r * 0.7}, s}, 3, true);
    c.Linea({{2.0, 40.99}, s});
    c.Linea({e, {2.01, 41.0}});
    c.Linea({n, {2.0, 41.01}});
    c.Linea({w, {1.99, 41.0}});
}

TEST(Maniobras, RotondaTerceraSalidaAunqueElLoteAcabeDentro)
{
    TCruce c;
    Rotonda(c);
    TRedMapa red(true);
    c.Crea(red);
    // A batch of 2 would end on the roundabout: it runs on to the exit.
    for (int anticipacion : {20, 2}) {
        TRutaHallada r(red, TPuntoCoord(2.0f, 40.99f), TPuntoCoord(1.99f, 41.0f), anticipacion);
        EXPECT_EQ(r.Balizas(), (Lista{"Start:401", ":507", ":504", "End:402"})) << anticipacion;
        EXPECT_EQ(r.ruta.ruta_carretera->Num(), r.ruta.Num_Balizas());
        EXPECT_EQ(r.ruta.ruta_carretera->resueltas, r.ruta.Num_Balizas());
        Vector<DString> s;
        Sonidos_Maniobra(r.ruta.Retorna_Baliza(1).icono_garmin, s);
        EXPECT_EQ(s.Num(), 2);
    }
}

} // namespace
