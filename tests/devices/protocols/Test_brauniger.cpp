/*
 * Builds the header and flight block of a Brauniger instrument as bytes and gives them straight to
 * the static decoders, with no port involved. Lee_Cabecera checks the header and yields flight
 * number, block length, serial and pilot; Decodifica_Vuelo then turns the block into track points.
 * Numbers are packed as decimal digits in places, so 1205 is 12 May and 115 is 1 h 15 min.
 */
#include "coords/Datums.h"
#include "devices/protocols/Protocolo_brauniger.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// High byte first; negative values go out in two's complement, so -5 becomes FF FB.
std::string I16(int v)
{
    return {char((v >> 8) & 0xFF), char(v & 0xFF)};
}

std::string Cabecera(int numero, int longitud, const char* marca = "012345")
{
    // Six characters of mark, one byte of flight number, then block length and serial as 16-bit
    // numbers, then the pilot's name padded with zero bytes.
    std::string c = std::string(marca) + char(numero) + I16(longitud) + I16(321) + "Ana Pilot";
    c.resize(TProtocoloBrauniger::Largo_Cabecera, '\0');
    return c;
}

// The fixed fields: 12 May 2024, take-off 10:30 local, interval, duration 1:15.
std::string Bloque(int intervalo, const std::vector<std::pair<int, int>>& registros)
{
    // These fields take 17 bytes, and each record adds three: a 16-bit altitude and one byte of
    // airspeed in km/h.
    std::string b = I16(1205) + I16(2024) + I16(1800) + I16(7) + I16(35) + I16(115) + char(intervalo) + I16(1030) +
                    I16(0);
    for (const auto& r : registros) b += I16(r.first) + char(r.second);
    return b;
}

TEST(Brauniger, HeadersAreCheckedBeforeTheFlight)
{
    struct Caso {
        std::string cabecera;
        const char* error;
    } casos[] = {
        {Cabecera(3, 100).substr(0, 35), "longitud cabecera incorrecta"},
        {Cabecera(3, 100, "012346"), "cabecera incorrecta"},
        {Cabecera(0, 100), "Comunication error: Please, select one flight in the vario and press Send"},
        {Cabecera(3, -5), "cabecera incorrecta: negative flight length"},
    };
    int numero = 0, longitud = 0;
    DString serie, piloto;
    for (const Caso& c : casos) {
        TErrorPr e;
        EXPECT_FALSE(TProtocoloBrauniger::Lee_Cabecera(c.cabecera, numero, longitud, serie, piloto, e));
        EXPECT_STREQ(e.Mensaje.c_str(), c.error);
        EXPECT_TRUE(e.Reintentar);
    }
    TErrorPr e;
    ASSERT_TRUE(TProtocoloBrauniger::Lee_Cabecera(Cabecera(3, 100), numero, longitud, serie, piloto, e));
    EXPECT_EQ(numero, 3);
    EXPECT_EQ(longitud, 100);
    EXPECT_STREQ(serie.c_str(), "321");
    EXPECT_STREQ(piloto.c_str(), "Ana Pilot");
}

// The placeholder position of the points is a UTM one, which needs the datum list.
class BraunigerVuelo : public ::testing::Test {
protected:
    void SetUp() override
    {
        DString error;
        if (Lista_Datums().Num_Datums() == 0) {
            ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
        }
    }
};

TEST_F(BraunigerVuelo, RecordsGiveTimedBarometricPointsWithAirspeed)
{
    TVolGPS t(nullptr);
    DString error;
    // Two stray bytes after the records are ignored.
    ASSERT_TRUE(TProtocoloBrauniger::Decodifica_Vuelo(
        Bloque(2, {{1000, 36}, {20150, 72}, {20000, 0}, {-5, 10}}) + "xy", 3, "Vario", t, error));
    ASSERT_EQ(t.Num(), 4);
    // An altitude above 20000 has 20000 taken off, so 20150 gives 150, while 20000 itself stays as
    // it is. Negative values pass unchanged.
    const float altitudes[] = {1000, 150, 20000, -5};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(t.Punto(i).Altitud_Baro, altitudes[i]);
        EXPECT_DOUBLE_EQ(TTemps::Diferencia(t.Punto(i).Hora, t.Punto(0).Hora).Segundos, 2.0 * i);
    }
    EXPECT_NEAR(t.Punto(0).Velocidad_Aire, 10.0, 1e-5);
    EXPECT_NEAR(t.Punto(0).Posicion.longitud, 3.0, 1e-4);
    EXPECT_EQ(t.Numero_Vuelo_Aparato, 3);
    EXPECT_EQ(t.Altitud_Maxima_Fija, 1800);
    EXPECT_NEAR(t.Vario_Maximo_Fijo, 3.5, 1e-5);
    EXPECT_STREQ(t.Sensor_Presion.c_str(), "Vario");
    TTemps local(2024, 5, 12, 10, 30, 0);
    TTempsUTC despegue(local);
    // The instrument sends local time, so the expected UTC time is worked out with the zone of the
    // machine running the test, and no fixed hour can be written here.
    despegue.Suma_Segundos(Zona_Horaria_En_Local(local));
    EXPECT_EQ(t.Punto(0).Hora, despegue);
}

TEST_F(BraunigerVuelo, AHeaderOnlyBlockSpansTheDurationAndShortBlocksAreRefused)
{
    TVolGPS t(nullptr);
    DString error;
    ASSERT_TRUE(TProtocoloBrauniger::Decodifica_Vuelo(Bloque(1, {}), 1, "Vario", t, error));
    ASSERT_EQ(t.Num(), 2);
    // Without records the flight becomes two points, take-off and take-off plus the duration: 115
    // means 1 h 15 min, or 75 minutes.
    EXPECT_DOUBLE_EQ(TTemps::Diferencia(t.Punto(1).Hora, t.Punto(0).Hora).Segundos, 75 * 60.0);
    EXPECT_TRUE(t.Solo_Resumen);
    TVolGPS corto(nullptr);
    // Sixteen bytes is one short of the fixed fields.
    EXPECT_FALSE(TProtocoloBrauniger::Decodifica_Vuelo(Bloque(1, {}).substr(0, 16), 1, "Vario", corto, error));
    EXPECT_EQ(corto.Num(), 0);
}

} // namespace
