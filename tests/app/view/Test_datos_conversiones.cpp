// The document's route and track conversions, ground altitudes and route profile.
#include "Documento_prueba.h"

#include "base/Idioma_zarvogps.h"
#include "base/Temps.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "data/Vec_balizas.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A route of points at these metres along the equator, with altitudes when given.
std::unique_ptr<TRuta> Ruta(std::initializer_list<double> metros, double altitud = Sin_Altitud)
{
    auto r = std::make_unique<TRuta>(nullptr);
    r->fichero = "/rutas/vuelta.rte";
    int i = 0;
    for (double m : metros) {
        DString nombre;
        nombre.Formatea("P%d", i++);
        r->Anyade_Punto(TPuntoCoord(Grados(m), 0), nombre.c_str());
        r->Retorna_Baliza(r->Num_Balizas() - 1).altitud = altitud;
    }
    return r;
}

double Segundos(const TVolGPS& t, int a, int b)
{
    return TTemps::Diferencia(t.Punto(b).Hora, t.Punto(a).Hora).Segundos;
}

// A track of points every 100 m along the equator, one a second apart, at 800 m.
std::unique_ptr<TVolGPS> Track_Ecuador(int n)
{
    auto t = std::make_unique<TVolGPS>(nullptr);
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol(t.get());
        p->Posicion = TPuntoCoord(Grados(100.0 * i), 0);
        p->Hora = TTempsUTC(2024, 5, 1, 10, 0, 0) + TDifTemps(i);
        p->Pon_Altitudes(800);
        t->Anyadir_Punto(p, -1, false);
    }
    t->Recalculate();
    return t;
}

TRelievesPrueba& Con_Relieve(TDatos_ZarvoGPS& d, double lon_maxima, double altitud, bool rejilla = true)
{
    auto* relieves = new TRelievesPrueba;
    relieves->Anyade(new TRelievePrueba(lon_maxima, altitud, rejilla));
    d.Relieves.reset(relieves);
    return *relieves;
}

} // namespace

TEST(DatosConversiones, RutaSinDatosDeTramosSeCronometraA10ms)
{
    TDocumentoPrueba d;
    TTempsUTC antes;
    antes.Ahora();
    antes -= TDifTemps(1.0);

    auto una = Ruta({0});
    TVolGPS t1(nullptr);
    d.Ruta_a_Track(una.get(), &t1);
    ASSERT_EQ(t1.Num(), 1);
    EXPECT_GE(t1.Punto(0).Hora, antes);
    EXPECT_EQ(t1.fichero, DString("/rutas/vuelta.trk"));
    una->fichero = "";
    TVolGPS sin_nombre(nullptr);
    d.Ruta_a_Track(una.get(), &sin_nombre);
    EXPECT_TRUE(sin_nombre.fichero.Es_Vacia());

    // 1 km, then a point 0.5 m on, which reuses the last point, then 2.5 km.
    auto r = Ruta({0, 1000, 1000.5, 3500}, 640);
    r->Color_Ruta = 0x123456;
    TVolGPS t(nullptr);
    t.fichero = "/tracks/propio.trk";
    d.Ruta_a_Track(r.get(), &t);
    ASSERT_EQ(t.Num(), 3);
    EXPECT_NEAR(Segundos(t, 0, 1), 100.0, 0.05);
    EXPECT_NEAR(Segundos(t, 1, 2), 250.0, 0.05);
    EXPECT_EQ(t.Color, 0x123456u);
    EXPECT_EQ(t.fichero, DString("/tracks/propio.trk"));
    EXPECT_FLOAT_EQ(t.Punto(1).Altitud_GPS, 640);
    EXPECT_FLOAT_EQ(t.Punto(1).Altitud_Baro, 640);
}

// Every point of a route without road legs starts a named segment of the track.
TEST(DatosConversiones, RutaSinCarreteraNombraCadaTramo)
{
    TDocumentoPrueba d;
    auto r = Ruta({0, 1000, 3000});
    TVolGPS t(nullptr);
    d.Ruta_a_Track(r.get(), &t);
    ASSERT_EQ(t.Num(), 3);
    for (int i = 0; i < 3; i++) {
        ASSERT_NE(t.Punto(i).Datos_Tramo, nullptr) << i;
        EXPECT_EQ(t.Punto(i).Datos_Tramo->Nombre, r->Retorna_Baliza(i).nombre) << i;
    }
    EXPECT_TRUE(t.Hay_Tramos_Con_Nombre());
}

TEST(DatosConversiones, RutaConTramosDeCarreteraUsaSusVelocidades)
{
    TDocumentoPrueba d;
    auto r = Ruta({0, 1000, 3000});
    r->ruta_carretera = std::make_unique<TRutaOnRoad>();
    r->ruta_carretera->Anyade_Punto(0, -1, 1000, 20); // leg 0 at 20 m/s
    r->ruta_carretera->Anyade_Punto(0, -1, 2000, 5); // leg 1 at 5 m/s
    // Leg 1 runs along the road through a vertex at 2000 m.
    auto camino = std::make_unique<TPolilineaCoords>();
    for (double m : {1000.0, 2000.0, 3000.0}) camino->puntos.Nuevo() = TPuntoCoord(Grados(m), 0);
    camino->Pon_Altitud(1, 321);
    r->Retorna_Baliza(1).polilinea_tramo = std::move(camino);
    r->Retorna_Baliza(1).Crea_Contenedor();
    r->Retorna_Baliza(1).contenedor->Anyadir_Fitx("/fotos/cruce.jpg", 0, "cruce");

    TVolGPS t(nullptr);
    d.Ruta_a_Track(r.get(), &t);
    ASSERT_EQ(t.Num(), 4);
    EXPECT_NEAR(Segundos(t, 0, 1), 50.0, 0.05);  // 1 km at 20 m/s
    EXPECT_NEAR(Segundos(t, 1, 2), 200.0, 0.05); // road vertex, 1 km at 5 m/s
    EXPECT_NEAR(Segundos(t, 2, 3), 200.0, 0.05);
    EXPECT_FLOAT_EQ(t.Punto(2).Altitud_GPS, 321);
    // Route points name their segments; the road's last vertex is the next route
    // point's, which names it.
    ASSERT_NE(t.Punto(1).Datos_Tramo, nullptr);
    EXPECT_EQ(t.Punto(1).Datos_Tramo->Nombre, DString("P1"));
    EXPECT_EQ(t.Punto(2).Datos_Tramo, nullptr);
    ASSERT_NE(t.Punto(3).Datos_Tramo, nullptr);
    EXPECT_EQ(t.Punto(3).Datos_Tramo->Nombre, DString("P2"));
    ASSERT_NE(t.Punto(1).Adjuntos, nullptr);
    EXPECT_NE(t.Punto(1).Adjuntos->Busca_Fitx("/fotos/cruce.jpg"), nullptr);
}

// The profile's points are timed from the start by distance, not all at one date.
TEST(DatosConversiones, RutaConPerfilDaSusPuntosCronometrados)
{
    TDocumentoPrueba d;
    auto r = Ruta({0, 3000});
    TPolilineaCoords& perfil = r->Polilinea_Perfil();
    for (int i = 0; i < 4; i++) {
        perfil.puntos.Nuevo() = TPuntoCoord(Grados(1000.0 * i), 0);
        perfil.Pon_Altitud(i, 100 + 10 * i);
    }
    TVolGPS t(nullptr);
    d.Ruta_a_Track(r.get(), &t);
    ASSERT_EQ(t.Num(), 4);
    for (int i = 1; i < 4; i++) EXPECT_NEAR(Segundos(t, i - 1, i), 100.0, 0.05) << i;
    EXPECT_FLOAT_EQ(t.Punto(3).Altitud_GPS, 130);
    EXPECT_FLOAT_EQ(t.Punto(3).Altitud_Baro, 130);
    EXPECT_GT(t.Punto(0).Hora, TTempsUTC(2000, 1, 1, 0, 0, 0));
}

TEST(DatosConversiones, SubtrackEntreLosExtremosDeLaRuta)
{
    TDocumentoPrueba d;
    auto track = Track_Ecuador(30);
    track->fichero = "/tracks/largo.trk";
    struct Caso {
        double norte;
        bool parte;
    };
    for (const Caso& c : {Caso{0, true}, Caso{299, true}, Caso{300.05, false}}) {
        // From near point 5 to a point north of point 20.
        TRuta r(nullptr);
        r.Anyade_Punto(TPuntoCoord(Grados(510), 0), "A");
        r.Anyade_Punto(TPuntoCoord(Grados(2000), Grados(c.norte)), "B");
        TVolGPS destino(nullptr);
        destino.fichero = "/intacto.trk";
        EXPECT_EQ(d.Subtrack_Ruta(track.get(), &r, &destino), c.parte) << c.norte;
        if (!c.parte) {
            EXPECT_EQ(destino.Num(), 0);
            EXPECT_EQ(destino.fichero, DString("/intacto.trk"));
            continue;
        }
        ASSERT_EQ(destino.Num(), 16) << c.norte;
        EXPECT_EQ(destino.Punto(0).Hora, track->Punto(5).Hora);
        EXPECT_EQ(destino.fichero, track->fichero);
    }

    // A later route point matches only points at or after the earlier match.
    TRuta vuelta(nullptr);
    vuelta.Anyade_Punto(TPuntoCoord(Grados(2000), 0), "A");
    vuelta.Anyade_Punto(TPuntoCoord(Grados(500), 0), "B");
    int primero, ultimo;
    EXPECT_FALSE(TDatos_ZarvoGPS::Extremos_Ruta_En_Track(*track, vuelta, primero, ultimo));
}

TEST(DatosConversiones, RutaDeUnTrackReducido)
{
    TDocumentoPrueba d;
    // A track that turns once at point 20: the reduction keeps the ends and the turn.
    auto t = Track_Ecuador(21);
    for (int i = 21; i < 40; i++) {
        auto* p = new TPuntVol(t.get());
        p->Posicion = TPuntoCoord(Grados(2000), Grados(100.0 * (i - 20)));
        p->Hora = TTempsUTC(2024, 5, 1, 10, 0, 0) + TDifTemps(i);
        p->Pon_Altitudes(900);
        t->Anyadir_Punto(p, -1, false);
    }
    d.Ruta_de_Track(t.get(), 3, 0);
    ASSERT_EQ(d.Rutas.Num(), 1);
    TRuta& r = d.Rutas.Ruta(0);
    ASSERT_EQ(r.Num_Balizas(), 3);
    EXPECT_TRUE(r.Retorna_Baliza(1).coord.Igual(t->Punto(20).Posicion));
    EXPECT_DOUBLE_EQ(r.Retorna_Baliza(2).altitud, 900);
    EXPECT_TRUE(r.Esta_Modificado());
    EXPECT_EQ(t->Num(), 40); // the track itself keeps its points
}

TEST(DatosConversiones, CopiaDeLosPuntosDeRuta)
{
    TDocumentoPrueba d;
    auto r = Ruta({0, 1000}, 55);
    TBalizas destino(nullptr);
    d.Copia_Balizas_Ruta(r.get(), &destino);
    ASSERT_EQ(destino.Num_Balizas(), 2);
    EXPECT_EQ(destino.Retorna_Baliza(1).nombre, DString("P1"));
    EXPECT_DOUBLE_EQ(destino.Retorna_Baliza(1).altitud, 55);
    EXPECT_TRUE(destino.Esta_Modificado());
    // A target that holds no waypoints takes nothing.
    TPolilineaCoords linea;
    d.Copia_Balizas_Ruta(r.get(), &linea);
    EXPECT_FALSE(linea.Esta_Modificado());
}

// Overwriting changes the recorded altitudes only where a ground altitude was found.
TEST(DatosConversiones, AltitudDelSueloSoloDondeSeHalla)
{
    TDocumentoPrueba d;
    DString mensaje;
    auto sin_dem = Track_Ecuador(4);
    EXPECT_FALSE(d.Calcula_Altitud_Suelo_Track(sin_dem.get(), &mensaje, false, true));
    EXPECT_EQ(mensaje, DString(IdiomaRelieves.Texto(1)));
    EXPECT_FLOAT_EQ(sin_dem->Punto(0).Altitud_Suelo, -1);
    EXPECT_FLOAT_EQ(sin_dem->Punto(0).Altitud_GPS, 800);

    // The model covers points 0 and 1 (west of 150 m).
    Con_Relieve(d, Grados(150), 1200);
    struct Caso {
        bool sobreescribe, con_altitudes;
        float gps_cubierto, gps_fuera;
    };
    for (const Caso& c : {Caso{true, true, 1200, 800}, Caso{false, true, 800, 800},
                          Caso{false, false, 1200, Altitud_Nueva}}) {
        auto t = Track_Ecuador(4);
        if (!c.con_altitudes)
            for (int i = 0; i < t->Num(); i++) t->Punto(i).Altitud_GPS = t->Punto(i).Altitud_Baro = Altitud_Nueva;
        t->Recalcular = 1;
        t->Recalculate();
        t->Marca_Guardado();
        EXPECT_TRUE(d.Calcula_Altitud_Suelo_Track(t.get(), &mensaje, true, c.sobreescribe));
        EXPECT_EQ(mensaje, DString(IdiomaVuelos.Texto(117)));
        EXPECT_FLOAT_EQ(t->Punto(1).Altitud_Suelo, 1200);
        EXPECT_FLOAT_EQ(t->Punto(3).Altitud_Suelo, -1);
        EXPECT_FLOAT_EQ(t->Punto(1).Altitud_GPS, c.gps_cubierto);
        EXPECT_FLOAT_EQ(t->Punto(1).Altitud_Baro, c.gps_cubierto);
        EXPECT_FLOAT_EQ(t->Punto(3).Altitud_GPS, c.gps_fuera);
        EXPECT_FLOAT_EQ(t->Punto(3).Altitud_Baro, c.gps_fuera);
        EXPECT_TRUE(t->Esta_Modificado());
    }
}

TEST(DatosConversiones, RecalculoDeAltitudesDeLosTracks)
{
    TDocumentoPrueba d;
    auto* sin_suelo = Track_Ecuador(3).release();
    auto* con_suelo = Track_Ecuador(3).release();
    for (int i = 0; i < 3; i++) con_suelo->Punto(i).Altitud_Suelo = 50;
    con_suelo->Recalcular = 1;
    con_suelo->Recalculate();
    d.Vuelos.Anyadir(sin_suelo, -1);
    d.Vuelos.Anyadir(con_suelo, -1);

    d.Recalcula_Altitudes_Tracks(); // no model: nothing
    EXPECT_FLOAT_EQ(sin_suelo->Punto(0).Altitud_Suelo, -1);

    TRelievesPrueba& relieves = Con_Relieve(d, 1, 700);
    relieves.Anyade(new TRelievePrueba(1, 900, false));
    d.Recalcula_Altitudes_Tracks(); // a triangulated network among the models: nothing
    EXPECT_FLOAT_EQ(sin_suelo->Punto(0).Altitud_Suelo, -1);

    Con_Relieve(d, 1, 700);
    d.Recalcula_Altitudes_Tracks();
    EXPECT_FLOAT_EQ(sin_suelo->Punto(0).Altitud_Suelo, 700);
    EXPECT_FLOAT_EQ(sin_suelo->Punto(0).Altitud_GPS, 800); // not overwritten
    EXPECT_FLOAT_EQ(con_suelo->Punto(0).Altitud_Suelo, 50);
    EXPECT_FALSE(sin_suelo->Esta_Modificado());
}

TEST(DatosConversiones, PerfilDelTerrenoDeLaRuta)
{
    TDocumentoPrueba d;
    auto r = Ruta({0, 1000, 2000, 3000}, 900);
    EXPECT_FALSE(d.Calcula_Altimetria_Ruta(r.get()));
    EXPECT_EQ(r->perfil, nullptr);

    Con_Relieve(d, Grados(1500), 1000);
    r->Retorna_Baliza(0).altitud = 1100;
    // Leg 1 follows a road through 1200 m and 1800 m.
    auto camino = std::make_unique<TPolilineaCoords>();
    for (double m : {1000.0, 1200.0, 1800.0, 2000.0}) camino->puntos.Nuevo() = TPuntoCoord(Grados(m), 0);
    r->Retorna_Baliza(1).polilinea_tramo = std::move(camino);
    ASSERT_TRUE(d.Calcula_Altimetria_Ruta(r.get()));
    EXPECT_DOUBLE_EQ(r->Retorna_Baliza(0).altitud, 1100); // above the ground: kept
    EXPECT_DOUBLE_EQ(r->Retorna_Baliza(1).altitud, 1000); // raised to the ground
    EXPECT_DOUBLE_EQ(r->Retorna_Baliza(3).altitud, 900);  // off the model: kept
    // Leg 0 sampled (2 points), leg 1 the road's 4 points with their ground, leg 2 sampled.
    const TPolilineaCoords& perfil = *r->perfil;
    ASSERT_EQ(perfil.puntos.Num(), 8);
    EXPECT_DOUBLE_EQ(perfil.Altitud(3), 1000);
    EXPECT_DOUBLE_EQ(perfil.Altitud(4), 0); // 1800 m: off the model
    // A second profile replaces the first.
    ASSERT_TRUE(d.Calcula_Altimetria_Ruta(r.get()));
    EXPECT_EQ(r->perfil->puntos.Num(), 8);
}

// Every open set moves to the new datum, the point-of-interest files with them.
TEST(DatosConversiones, CambioDeDatumDeTodosLosConjuntos)
{
    TDocumentoPrueba d;
    const int wgs84 = Lista_Datums().Busca_Datum("WGS 84");
    const int ed50 = Lista_Datums().Busca_Datum("European 1950");
    ASSERT_GE(wgs84, 0);
    ASSERT_GE(ed50, 0);
    const TPuntoCoord madrid(-3.7f, 40.4f);
    for (TVecBalizas* ficheros : {&d.Balizas, &d.Balizas_POI}) {
        auto* b = new TBalizas(ficheros);
        auto* w = new TBaliza(b);
        w->coord = madrid;
        b->Anyadir_Baliza(w, -1, false);
        ficheros->balizas.Inserta(b);
    }
    auto r = Ruta({0});
    r->Retorna_Baliza(0).coord = madrid;
    d.Rutas.Anyadir_Ruta(r.release(), -1);
    auto* t = new TVolGPS(nullptr);
    auto* p = new TPuntVol(t);
    p->Posicion = madrid;
    t->Anyadir_Punto(p, -1, false);
    d.Vuelos.Anyadir(t, -1);

    d.Cambia_Datum(wgs84, ed50);
    TPuntoCoord esperado = madrid;
    esperado.Cambia_Datum(wgs84, ed50);
    ASSERT_FALSE(esperado.Igual(madrid));
    for (const TPuntoCoord* c : {&d.Balizas.Balizas(0).Retorna_Baliza(0).coord,
                                 &d.Balizas_POI.Balizas(0).Retorna_Baliza(0).coord,
                                 &d.Rutas.Ruta(0).Retorna_Baliza(0).coord, &d.Vuelos.Vuelo(0).Punto(0).Posicion})
        EXPECT_TRUE(c->Igual(esperado)) << c->longitud << " " << c->latitud;
}
