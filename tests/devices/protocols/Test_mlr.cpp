/*
 * Covers the logger protocols from the bytes up: sentence checksums, binary track and waypoint
 * records, the packets that carry them, dump speeds and stored pilot names. Records and packets
 * are built by small helpers and read from memory, so most tests need no port. Refused packets
 * throw TErrorPr with a numbered text that tells which check failed.
 */
#include "common/Entorno_config.h"
#include "data/Baliza.h"
#include "devices/Linea_pty.h"
#include "devices/protocols/Protocolos_logger.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <string>

ZARVO_ENTORNO_CONFIG()

namespace {

// The sum runs from the dollar sign to the last comma and is written as four hex digits. For
// $PMLR,06,00, the bytes add up to 681, which is 02A9. Byte E9 counts as -23, so that case gives
// 395 - 23 + 44 = 416, or 01A0; unsigned it would be 02A0.
TEST(MLR, SentencesCarryTheSignedByteSum)
{
    const std::pair<const char*, const char*> casos[] = {
        {"$PMLR,58,02,0003,", "$PMLR,58,02,0003,03A1\r\n"},
        {"$PMLR,26,01,01,", "$PMLR,26,01,01,0339\r\n"},
        {"$PMLR,06,00,", "$PMLR,06,00,02A9\r\n"},
        {"$PMLR,99,00,", "$PMLR,99,00,02B5\r\n"},
        // A byte above 127 counts negative.
        {"$PMLR,\xE9,", "$PMLR,\xE9,01A0\r\n"},
    };
    for (const auto& c : casos) EXPECT_STREQ(TProtocolo_MLR_Nmea::Suma_Control_MLR(c.first).c_str(), c.second);
    for (int32_t b : {115200, 57600, 38400, 19200, 4800}) {
        const std::string s = Sentencia_Dump_Tracks(b);
        // The first 17 characters end at the comma before the sum, as in $PMLR,58,02,0003, so the
        // sum is worked out again from the sentence itself.
        EXPECT_EQ(TProtocolo_MLR_Nmea::Suma_Control_MLR(s.substr(0, 17).c_str()).c_str(), s) << b;
    }
}

// Builds an 18-byte record: two zero bytes, three 32-bit numbers and a 24-bit altitude, high byte
// first, then the flag byte.
std::string Registro_Track(uint32_t segundos, uint32_t lat, uint32_t lon, uint32_t alt24, uint8_t marca)
{
    std::string r(2, '\0');
    for (uint32_t v : {segundos, lat, lon})
        for (int k = 3; k >= 0; k--) r += char((v >> (8 * k)) & 0xFF);
    for (int k = 2; k >= 0; k--) r += char((alt24 >> (8 * k)) & 0xFF);
    r += char(marca);
    return r;
}

TEST(MLR, TrackRecordsDecodeTimePositionAltitudeAndSegment)
{
    TPuntVol p;
    // A full turn is 2^32, so 0x40000000 is 90 degrees and 0xC0000000, read as signed, is -90.
    // 0xFFFFF6 is -10 in 24 bits, and in tenths that is -1.0.
    TDatoMLR{Registro_Track(0, 0x40000000, 0xC0000000, 0xFFFFF6, 0x80)}.A_Punto(p, false);
    EXPECT_EQ(p.Hora, TTempsUTC(1980, 1, 6, 0, 0, 0));
    EXPECT_NEAR(p.Posicion.latitud, 90.0, 1e-5);
    EXPECT_NEAR(p.Posicion.longitud, -90.0, 1e-5);
    EXPECT_NEAR(p.Altitud_GPS, -1.0, 1e-6);
    EXPECT_EQ(p.Conectado, 1);
    EXPECT_EQ(p.Satelites, 8);

    TPuntVol baro;
    // Passing true sends the altitude to the barometric field, 1234 tenths becoming 123.4, and
    // leaves the GPS altitude at its default.
    TDatoMLR{Registro_Track(86400, 0, 0, 1234, 0x01)}.A_Punto(baro, true);
    EXPECT_EQ(baro.Hora, TTempsUTC(1980, 1, 7, 0, 0, 0));
    EXPECT_NEAR(baro.Altitud_Baro, 123.4, 1e-4);
    EXPECT_EQ(baro.Altitud_GPS, TPuntVol().Altitud_GPS);
    EXPECT_EQ(baro.Conectado, 0);
}

TEST(MLR, WaypointNamesTakeBlankForByte19AndAreTrimmed)
{
    TBaliza b(nullptr);
    std::string r = std::string("A\x19" "B  ", 5) + std::string(1, ' ') + std::string(16, '\0');
    TDatoMLR{r}.A_Baliza(b);
    EXPECT_STREQ(b.nombre.c_str(), "A B");
}

// A source of bytes over a fixed buffer.
TPaqueteMLR::TFuente Fuente(const std::string& bytes)
{
    // Copies of the returned function share this string, so each call goes on where the last one
    // stopped. Once the bytes run out, the result is short or empty.
    auto resto = std::make_shared<std::string>(bytes);
    return [resto](int n) {
        std::string r = resto->substr(0, size_t(n));
        resto->erase(0, r.size());
        return r;
    };
}

std::string Cabeza(char tipo, const std::string& marca)
{
    return std::string("\x8B\x01", 2) + tipo + '\x01' + marca;
}

TEST(MLR, PacketReaderResynchronisesOnlyWhenAsked)
{
    const std::string inicio = "\x55" + Cabeza('T', "DEBUT");
    TPaqueteMLR p;
    p.Lee(Fuente(inicio), nullptr, true);
    EXPECT_EQ(p.Clase, TPaqueteMLR::Inicio);
    EXPECT_EQ(p.Tipo, 'T');
    try {
        p.Lee(Fuente(inicio), nullptr, false);
        FAIL();
    } catch (const TErrorPr& e) {
        EXPECT_STREQ(e.Mensaje.c_str(), "Error MLR-1");
        EXPECT_TRUE(e.Reintentar);
    }
}

TEST(MLR, DamagedPacketsAreRefused)
{
    // The intact packet is read first, so the errors below come from the part each case changes.
    // The explicit length 2 is needed because the text begins with a zero byte.
    const std::string datos = Cabeza('T', std::string("\0\x01", 2)) + Registro_Track(5, 0, 0, 0, 0) + "abcd";
    TPaqueteMLR p;
    p.Lee(Fuente(datos), nullptr, false);
    ASSERT_EQ(p.Clase, TPaqueteMLR::Datos);
    ASSERT_EQ(p.Registros.size(), 1u);
    const std::pair<std::string, const char*> casos[] = {
        {Cabeza('X', "DEBUT"), "Error MLR-3 (TW car: 'X')"},
        {std::string("\x8B\x01T\x07", 4) + "DEBUT", "Error MLR-4"},
        {Cabeza('T', "ZZ"), "Error MLR-5"},
        {datos.substr(0, datos.size() - 2), "Error MLR-10"},
    };
    for (const auto& c : casos) {
        try {
            p.Lee(Fuente(c.first), nullptr, false);
            ADD_FAILURE() << c.second;
        } catch (const TErrorPr& e) {
            EXPECT_STREQ(e.Mensaje.c_str(), c.second);
        }
    }
}

TEST(MLR, DumpRateFollowsThePortRateByProtocol)
{
    TProtocoloMLR mlr;
    TProtocolo_Log_It log_it;
    TProtocolo_Tracklogger tracklogger;
    TProtocolo_Renschler renschler;
    // The rate depends on the class as well as the port: at 115200 one logger dumps at 57600 and
    // another at 115200.
    struct Caso {
        TProtocoloMLR* p;
        int32_t puerto, dump;
    } casos[] = {
        {&mlr, 9600, 38400},          {&mlr, 19200, 19200},         {&log_it, 4800, 4800},
        {&log_it, 115200, 57600},     {&tracklogger, 115200, 115200}, {&renschler, 57600, 38400},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.p->Baudios_Binario(c.puerto), c.dump) << c.p->Nombre().c_str();
}

TEST(MLR, LoggerTrackStartReadsTwoDigitPairs)
{
    TTempsUTC t;
    ASSERT_TRUE(Lee_Inicio_Track("070512143005", t));
    EXPECT_EQ(t, TTempsUTC(2007, 5, 12, 14, 30, 5));
    ASSERT_TRUE(Lee_Inicio_Track("990101000000", t));
    EXPECT_EQ(t.Anyo, 1999);
    EXPECT_FALSE(Lee_Inicio_Track("0705121430", t));
    EXPECT_FALSE(Lee_Inicio_Track("07x512143005", t));
}

class LoggerPty : public TLineaPty {};

TEST_F(LoggerPty, StoredNamesAreNineCharactersWithoutSentenceBreaks)
{
    TProtocolo_Log_It p;
    // Names are cut or padded to nine characters. Commas, asterisks and dollar signs become
    // blanks, since they would split the field or look like another sentence: A,B*$PMLR,99 is
    // stored as "A B  PMLR".
    const std::pair<const char*, const char*> casos[] = {
        {"ABCDEFGHIJKLMN", "$PMLR,IDGPS,01,ABCDEFGHI,-------,*00\r\n"},
        {"PILOT", "$PMLR,IDGPS,01,PILOT    ,-------,*00\r\n"},
        {"A,B*$PMLR,99", "$PMLR,IDGPS,01,A B  PMLR,-------,*00\r\n"},
    };
    for (const auto& c : casos) {
        p.Pon_Nombre_GPS(c.first, puerto);
        const std::string enviado = Enviado();
        EXPECT_NE(enviado.find(c.second), std::string::npos) << enviado;
        EXPECT_EQ(enviado.find("$PMLR,99"), std::string::npos);
    }
}

} // namespace
