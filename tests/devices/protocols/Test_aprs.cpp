/*
 * Feeds APRS text lines to the protocol over a serial line and checks what one poll makes of them.
 * Poll asks for the current position through the shared port and keeps the outcome in r and error
 * for the test to inspect. Lines without a position are passed over until one decodes; a bad
 * sentence, silence or a closed line ends the poll with false. The last test needs no line, since
 * transfers are refused outright.
 */
#include "app/settings/Config.h"
#include "data/Cjto_balizas.h"
#include "devices/Linea_pty.h"
#include "devices/protocols/Protocolo_aprs.h"
#include "tracks/Datos_gps_actual.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AprsPty : public TLineaPty {
protected:
    bool Poll(bool persistente = false)
    {
        TVecDatosGPSActual datos;
        const bool ok = aprs.Pregunta_Datos_Actual(datos, puerto, nullptr, persistente, error, nullptr);
        r = datos.Ultimo();
        return ok;
    }
    TProtocolo_APRS aprs;
    TErrorPr error;
    TDatosGPSActual r;
};

} // namespace

TEST_F(AprsPty, ShortAndUndecodedLinesArePassedUntilAPosition)
{
    Dispositivo("ABCDEF\r\nN0CALL>APRS:>status only\r\nN0CALL-9>APRS,WIDE1-1:!4903.50N/07201.75W-Test\r\n");
    ASSERT_TRUE(Poll()) << error.Mensaje.c_str();
    EXPECT_STREQ(r.Id.c_str(), "N0CALL-9");
    // 4903.50N is 49 degrees and 3.5 minutes, or 49 + 3.5 / 60; west longitudes come out negative.
    EXPECT_NEAR(r.Coord.latitud, 49.058333, 1e-5);
    EXPECT_NEAR(r.Coord.longitud, -72.029167, 1e-5);
    EXPECT_TRUE(r.Posicion_Valida);
    EXPECT_STREQ(aprs.Mensajes_No_Tratados().c_str(), "N0CALL>APRS:>status only");
    EXPECT_STREQ(aprs.Ultimos_Mensajes().c_str(), "N0CALL-9>APRS,WIDE1-1:!4903.50N/07201.75W-Test");
}

TEST_F(AprsPty, MalformedNmeaSilenceAndAClosedLineFail)
{
    // The XOR of "GPGGA,1" is 0x4B, so "*00" is a wrong checksum.
    ConfigGPS->Use_Checksum_NMEA = true;
    Dispositivo("N0CALL>APRS:$GPGGA,1*00\r\n");
    EXPECT_FALSE(Poll());
    EXPECT_FALSE(error.Mensaje.Es_Vacia());
    // Silence ends a read that is not persistent, with the retry flag.
    EXPECT_FALSE(Poll());
    EXPECT_TRUE(error.Reintentar);
    ::close(maestro);
    // The number of a closed descriptor can be given out again, so it must not be kept.
    maestro = -1;
    EXPECT_FALSE(Poll(true));
    EXPECT_STREQ(error.Mensaje.c_str(), "The device closed the line");
}

TEST(Aprs, TransfersAreRefused)
{
    TProtocolo_APRS aprs;
    TPuertoCom puerto;
    TBalizas balizas(nullptr);
    try {
        aprs.Recibe_Waypoints(nullptr, balizas, puerto, nullptr);
        FAIL();
    } catch (const TErrorPr& e) {
        EXPECT_STREQ(e.Mensaje.c_str(), "NOP");
        EXPECT_FALSE(e.Reintentar);
    }
    EXPECT_FALSE(aprs.Puede_Recibir_Waypoints(nullptr) || aprs.Puede_Identificar() || aprs.Puede_Recibir_Tracks());
    EXPECT_TRUE(aprs.Puede_Tiempo_Real());
}
