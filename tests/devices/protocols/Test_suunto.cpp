/*
 * Drives the Suunto protocol against a fake X9 library, loaded at run time from the path in the
 * Com/X9_Library setting. The fixture sets that path before each test and clears it afterwards,
 * because the settings outlive the test. A test connects first, which loads the library and
 * searches the port, and then transfers tracks, routes or waypoints through the same protocol
 * object.
 */
#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/protocols/Protocolo_suunto.h"
#include "platform/plugins/Biblioteca_dinamica.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string Completa = ZARVO_BIN_DIR "/x9/x9prueba.so";

class Suunto : public ::testing::Test {
protected:
    void SetUp() override { Biblioteca(Completa); }
    void TearDown() override { ConfigGPS->Escribe_Valor("Com", "X9_Library", ""); }
    static void Biblioteca(const std::string& ruta) { ConfigGPS->Escribe_Valor("Com", "X9_Library", ruta.c_str()); }
    // The port index counts from 0 and the library's COM numbers from 1, so index 2 searches COM
    // 3; index -1 searches all ports. The port stays in the fixture for the transfers that follow.
    bool Conecta(TProtocolo_Suunto& p, int indice_puerto, DString& modelo)
    {
        puerto.Num_Puerto = indice_puerto;
        DString t2, t3, x;
        int32_t producto = 0;
        return p.ConectaP(nullptr, puerto, modelo, nullptr, producto, 0, t2, t3, x, false, error);
    }
    // The COM number the fake library last searched.
    int Puerto_Buscado()
    {
        plugins::Biblioteca b;
        std::string e;
        // The number lives in a variable of the library, so this check depends on sharing the
        // loaded instance with the protocol under test. The fallback -99 matches no expected port.
        EXPECT_TRUE(b.Abre(Completa, e)) << e;
        auto f = reinterpret_cast<int32_t (*)()>(b.Funcion("X9Prueba_Puerto"));
        return f ? f() : -99;
    }
    TPuertoCom puerto;
    TErrorPr error;
};

} // namespace

TEST_F(Suunto, ConnectionLoadsTheLibraryAndSearchesThePort)
{
    TProtocolo_Suunto x9;
    DString modelo;
    ASSERT_TRUE(Conecta(x9, 2, modelo)) << error.Mensaje.c_str();
    EXPECT_STREQ(modelo.c_str(), "X9 Lib version: 1.4.2");
    EXPECT_EQ(Puerto_Buscado(), 3);
    ASSERT_TRUE(Conecta(x9, -1, modelo));
    EXPECT_EQ(Puerto_Buscado(), 0);
    // Index 8 becomes COM 9, the one port where the fake library finds no watch.
    EXPECT_FALSE(Conecta(x9, 8, modelo));
    EXPECT_STREQ(error.Mensaje.c_str(), " GPS not found in the PC serial port");
    EXPECT_FALSE(error.Reintentar);
}

TEST_F(Suunto, MissingOrIncompleteLibraryFails)
{
    // The relative path gets the same answer as no library at all, while an absolute path to a
    // file that does not exist is reported as a load failure. The incomplete library lacks
    // GetSettings.
    struct Caso {
        std::string ruta;
        const char* error;
    } casos[] = {
        {"", "The X9 watch library is not available (setting Com/X9_Library)"},
        {"x9/x9prueba.so", "The X9 watch library is not available (setting Com/X9_Library)"},
        {ZARVO_BIN_DIR "/x9/x9incompleta.so", " Error in x9.dll"},
        {ZARVO_BIN_DIR "/x9/none.so", "Cannot load x9.dll"},
    };
    for (const Caso& c : casos) {
        Biblioteca(c.ruta);
        TProtocolo_Suunto x9;
        DString modelo;
        EXPECT_FALSE(Conecta(x9, 0, modelo)) << c.ruta;
        EXPECT_STREQ(error.Mensaje.c_str(), c.error) << c.ruta;
    }
}

TEST_F(Suunto, TracksRoutesAndWaypointsComeFromTheWatch)
{
    TProtocolo_Suunto x9;
    DString modelo;
    ASSERT_TRUE(Conecta(x9, 0, modelo));
    TVectorTracksDisp lista;
    x9.Lista_Tracks(puerto, lista);
    ASSERT_EQ(lista.Num(), 2);
    // Elements count from 0, but the watch numbers its tracks from 1.
    EXPECT_EQ(lista.Elem(1).Numero, 2);

    VectorP<TVolGPS> tracks(2, 2, true);
    x9.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, 1);
    ASSERT_EQ(tracks.Elem(0).Num(), 3);
    const TPuntVol& p = tracks.Elem(0).Puntos.Elem(2);
    // 14:00:02 at +2 h is 12:00:02 UTC.
    EXPECT_EQ(p.Hora.Hora, 12);
    EXPECT_EQ(int(p.Hora.Segundos), 2);
    EXPECT_NEAR(p.Posicion.latitud, 46.502, 1e-5);
    // The raw fields are 250 and 900: speed comes in hundredths and heading in tenths of a degree,
    // so 900 is 90 degrees, or pi / 2.
    EXPECT_FLOAT_EQ(p.Velocidad, 2.5f);
    EXPECT_NEAR(p.Rumbo, M_PI / 2, 1e-6);
    EXPECT_FLOAT_EQ(p.Altitud_GPS, 1002);
    VectorP<TVolGPS> vacio(2, 2, true);
    try {
        x9.Recibe_Tracks(nullptr, vacio, puerto, nullptr, 0, 2);
        FAIL();
    } catch (const TErrorPr& e) {
        EXPECT_STREQ(e.Mensaje.c_str(), "This track has no points! ERROR!!!");
    }

    TVecRutas rutas;
    x9.Recibe_Rutas(nullptr, rutas, puerto, nullptr);
    // The watch holds three routes, but "MyPoints" is its waypoint store: it is left out here and
    // its three points arrive as waypoints below.
    ASSERT_EQ(rutas.Num(), 2);
    EXPECT_STREQ(rutas.Ruta(0).fichero.c_str(), "Lakes.rte");
    EXPECT_STREQ(rutas.Ruta(1).fichero.c_str(), "Ridge.rte");
    TBalizas balizas(nullptr);
    x9.Recibe_Waypoints(nullptr, balizas, puerto, nullptr);
    ASSERT_EQ(balizas.Num_Balizas(), 3);
    EXPECT_STREQ(balizas.Retorna_Baliza(1).nombre.c_str(), "PEAK");
    EXPECT_NEAR(balizas.Retorna_Baliza(1).coord.longitud, 7.4, 1e-5);
}

TEST_F(Suunto, UploadedRouteKeepsTwentyCharactersAndDeleteEmptiesTheWatch)
{
    TProtocolo_Suunto x9;
    DString modelo;
    ASSERT_TRUE(Conecta(x9, 0, modelo));
    TRuta ruta(nullptr);
    ruta.fichero = TStringNomFitx("/tmp/A route with a very long name.rte");
    auto b = std::make_unique<TBaliza>(&ruta);
    b->nombre = "TAKEOFF";
    b->coord = TPuntoCoord(7.25f, 46.75f);
    // The route takes over the pointer, hence the release.
    ruta.Anyadir_Baliza(b.release(), -1, false);
    x9.Envia_Ruta(nullptr, ruta, puerto, nullptr);
    TVecRutas rutas;
    x9.Recibe_Rutas(nullptr, rutas, puerto, nullptr);
    ASSERT_EQ(rutas.Num(), 3);
    // Folder and extension are dropped before the cut; the twentieth character is the space after
    // "very", and it is kept.
    EXPECT_STREQ(rutas.Ruta(2).fichero.c_str(), "A route with a very .rte");
    EXPECT_STREQ(rutas.Ruta(2).Retorna_Baliza(0).nombre.c_str(), "TAKEOFF");

    // The fake library renumbers the remaining routes after each deletion, so deleting by rising
    // number would leave some behind.
    x9.Borra_Rutas(puerto);
    try {
        x9.Recibe_Rutas(nullptr, rutas, puerto, nullptr);
        FAIL();
    } catch (const TErrorPr& e) {
        EXPECT_STREQ(e.Mensaje.c_str(), "There are no routes in this GPS");
    }
}
