/*
 * Drives GPS devices through a plug-in, with a test plug-in loaded once for the whole suite. Each
 * driver object is built from a declaration of the form name|identifier, and its abilities and
 * answers depend on that text. The transfer test connects first, then lists and downloads through
 * the same object and port. Failures come back in two ways: connecting returns false and fills the
 * fixture's error, while the downloads throw TErrorPr.
 */
#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "devices/protocols/Protocolo_externo.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Externo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The plug-in list lives outside the fixture, so one load serves the suite and
        // TearDownTestSuite has to unload it. A negative result means the load failed.
        DString error;
        ASSERT_GE(ListaMapasPlugIn().Carga_PlugIn(ZARVO_BIN_DIR "/plugins_gps/ZarvoPlugIn_GPSPrueba.so", error), 0)
            << error.c_str();
    }
    static void TearDownTestSuite() { ListaMapasPlugIn().Descarga_Todos(); }

    // Drops the pilot, the product number and the spare text, which no test reads, and leaves the
    // failure text in the error member for the caller.
    bool Conecta(TProtocolo_Externo& p, DString& modelo, DString& serie)
    {
        DString pilot, x;
        int32_t producto = 0;
        return p.ConectaP(nullptr, puerto, modelo, nullptr, producto, 0, serie, pilot, x, false, error);
    }
    TPuertoCom puerto;
    TErrorPr error;
};

} // namespace

TEST_F(Externo, DeclarationsNameTheProtocolAndItsCapabilities)
{
    std::vector<DString> declaraciones;
    ListaMapasPlugIn().Lista_Protocolos_GPS(declaraciones);
    ASSERT_EQ(declaraciones.size(), 3u);
    EXPECT_STREQ(declaraciones[0].c_str(), "Fake Logger|FKL");
    // Text without a bar has no identifier to split off, so the name falls back to a general one.
    TProtocolo_Externo logger("Fake Logger|FKL"), mudo("Fake Silent|FKS"), suelto("Nothing here");
    EXPECT_STREQ(logger.Nombre().c_str(), "Fake Logger");
    EXPECT_STREQ(logger.Identificador().c_str(), "FKL");
    EXPECT_STREQ(suelto.Nombre().c_str(), "Extern Source");
    EXPECT_TRUE(logger.Puede_Identificar());
    EXPECT_FALSE(mudo.Puede_Identificar());
    EXPECT_TRUE(logger.Puede_Recibir_Tracks() && logger.Puede_Recibir_Waypoints(nullptr));
    EXPECT_FALSE(logger.Usa_Puerto_Serie() || logger.Puede_Enviar_Waypoints() || logger.Puede_Tiempo_Real());
}

TEST_F(Externo, ConnectionNamesTheDeviceOrReportsThePlugInsText)
{
    DString modelo, serie;
    TProtocolo_Externo logger("Fake Logger|FKL");
    ASSERT_TRUE(Conecta(logger, modelo, serie)) << error.Mensaje.c_str();
    EXPECT_STREQ(modelo.c_str(), "Fake Logger 2.0");
    // No made-up serial number.
    EXPECT_TRUE(serie.Es_Vacia());

    TProtocolo_Externo mudo("Fake Silent|FKS");
    ASSERT_TRUE(Conecta(mudo, modelo, serie));
    EXPECT_STREQ(modelo.c_str(), "Fake Silent");

    // FKR is refused with the plug-in's own text, while ZZZ matches no protocol in the plug-in, so
    // a general text is expected.
    TProtocolo_Externo rechazado("Fake Refused|FKR"), ausente("Gone|ZZZ");
    EXPECT_FALSE(Conecta(rechazado, modelo, serie));
    EXPECT_STREQ(error.Mensaje.c_str(), "no device answers on FKR");
    EXPECT_FALSE(Conecta(ausente, modelo, serie));
    EXPECT_STREQ(error.Mensaje.c_str(), "There is no plug-in for this protocol");
}

TEST_F(Externo, DownloadsFillTracksAndWaypointsOrFailWithNothing)
{
    DString modelo, serie;
    TProtocolo_Externo logger("Fake Logger|FKL");
    ASSERT_TRUE(Conecta(logger, modelo, serie));
    TVectorTracksDisp lista;
    logger.Lista_Tracks(puerto, lista);
    ASSERT_EQ(lista.Num(), 3);
    EXPECT_EQ(lista.Elem(2).Numero, 3);

    VectorP<TVolGPS> tracks(2, 2, true);
    logger.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, 2);
    ASSERT_EQ(tracks.Elem(0).Num(), 5);
    // Index 4 is the last of the five points, so a download that stops early or shifts the points
    // gives other values here.
    const TPuntVol& p = tracks.Elem(0).Puntos.Elem(4);
    EXPECT_NEAR(p.Posicion.latitud, 46.2, 1e-5);
    EXPECT_NEAR(p.Posicion.longitud, 7.004, 1e-5);
    EXPECT_FLOAT_EQ(p.Altitud_GPS, 1004);
    EXPECT_EQ(p.Hora.Hora, 10);
    EXPECT_EQ(p.Hora.Minuto, 2);
    EXPECT_EQ(int(p.Hora.Segundos), 4);

    TBalizas balizas(nullptr);
    logger.Recibe_Waypoints(nullptr, balizas, puerto, nullptr);
    ASSERT_EQ(balizas.Num_Balizas(), 3);
    EXPECT_STREQ(balizas.Retorna_Baliza(2).nombre.c_str(), "CHARLIE");

    TProtocolo_Externo mudo("Fake Silent|FKS");
    ASSERT_TRUE(Conecta(mudo, modelo, serie));
    VectorP<TVolGPS> vacios(2, 2, true);
    EXPECT_THROW(mudo.Recibe_Tracks(nullptr, vacios, puerto, nullptr, 0, 1), TErrorPr);
    try {
        mudo.Recibe_Waypoints(nullptr, balizas, puerto, nullptr);
        // FAIL returns from the test instead of throwing, so the catch below sees only what the
        // driver throws.
        FAIL();
    } catch (const TErrorPr& e) {
        EXPECT_STREQ(e.Mensaje.c_str(), "The plug-in gave no data");
    }
}
