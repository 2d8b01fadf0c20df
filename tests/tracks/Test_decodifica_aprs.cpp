#include "tracks/Decodifica_aprs.h"

#include "base/Config_test_home.h"
#include "coords/Catalogo_prueba.h"
#include "tracks/Datos_gps_actual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double Lat = 49.058333, Lon = -72.029167;

std::string Base_91(long v, int digitos)
{
    std::string t(digitos, ' ');
    for (int i = digitos - 1; i >= 0; i--, v /= 91) t[i] = char(33 + v % 91);
    return t;
}

// The compressed form the decoder recognises: symbol table, latitude and longitude
// in four base-91 digits each, symbol, two course and speed bytes, type byte, "}".
std::string Comprimida(double lat, double lon)
{
    return "/" + Base_91(std::lround((90 - lat) * 380926), 4) + Base_91(std::lround((180 + lon) * 190463), 4) +
           ">7P[}";
}

class PaqueteAPRS : public Config_Base_Test_Home {
protected:
    bool Decodifica(const std::string& linea, int datum = 0)
    {
        r = TDatosGPSActual();
        error = "";
        return TDecodificaAPRS::Decodifica_Linea(linea.c_str(), r, datum, error);
    }
    void Espera_Posicion(double lat, double lon, double margen = 1e-5)
    {
        EXPECT_TRUE(r.Posicion_Valida);
        EXPECT_NEAR(r.Coord.latitud, lat, margen);
        EXPECT_NEAR(r.Coord.longitud, lon, margen);
    }

    TDatosGPSActual r;
    DString error;
};

} // namespace

TEST_F(PaqueteAPRS, PosicionSinComprimir)
{
    const std::string linea = "N0CALL-9>APRS,WIDE1-1,WIDE2-1:!4903.50N/07201.75W-Test 001234\r\n";
    ASSERT_TRUE(Decodifica(linea));
    Espera_Posicion(Lat, Lon);
    EXPECT_EQ(r.Id, "N0CALL-9");
    EXPECT_EQ(r.Textos[0], "N0CALL-9>APRS,WIDE1-1,WIDE2-1:!4903.50N/07201.75W-Test 001234");
    EXPECT_EQ(r.Textos[1], "-Test 001234") << "symbol code and comment";
    EXPECT_FALSE(r.Hay_Altitud_GPS);
    TTempsUTC ahora;
    ahora.Ahora();
    EXPECT_LT(std::fabs(TTemps::Diferencia(r.Hora, ahora).Segundos), 5) << "the time of reading";

    ASSERT_TRUE(Decodifica("N0CALL>APRS:@092345z4903.50N/07201.75W>088/036/A=001234"));
    Espera_Posicion(Lat, Lon);
    ASSERT_TRUE(r.Hay_Altitud_GPS);
    EXPECT_NEAR(r.Altitud_GPS, 1234 * 0.3048, 1e-9);
    ASSERT_TRUE(Decodifica("N0CALL>APRS:=4903.50s\\07201.75e-"));
    Espera_Posicion(-Lat, -Lon);
    ASSERT_TRUE(Decodifica("N0CALL>APRS:!0000.00N/00000.00E-"));
    EXPECT_FALSE(r.Posicion_Valida);
    EXPECT_TRUE(r.Coord.Es_Valido());
    ASSERT_TRUE(Decodifica("N0CALL>APRS:;LEADER   *092345z4903.50N/07201.75W>"));
    Espera_Posicion(Lat, Lon);
    ASSERT_TRUE(Decodifica("N0CALL>APRS:;LEADER   _092345z4903.50N/07201.75W>"));
}

TEST_F(PaqueteAPRS, LineasSinPosicion)
{
    for (const char* linea : {
             "N0CALL>APRS:;LEADER   #092345z4903.50N/07201.75W>", // not live nor killed
             "N0CALL>APRS:!4903.50N-07201.75W-",                  // no symbol table
             "N0CALL>APRS:!4903.50X/07201.75W-",                  // no hemisphere
             "N0CALL>APRS:!4903.50N/07201.75",                    // short
             "N0CALL>APRS:!9903.50N/07201.75W-",                  // off the globe
             "N0CALL>APRS:>status text",
             "N0CALL APRS:!4903.50N/07201.75W-",
             ">APRS:!4903.50N/07201.75W-",
             "N0CALL>APRS!4903.50N/07201.75W-",
             "",
         }) {
        EXPECT_FALSE(Decodifica(linea)) << linea;
        EXPECT_TRUE(error.Es_Vacia()) << linea;
        EXPECT_FALSE(r.Posicion_Valida) << linea;
    }
    // The sender and the time are taken before the information field is looked at.
    EXPECT_FALSE(Decodifica("N0CALL>APRS"));
    EXPECT_EQ(r.Id, "N0CALL");
    EXPECT_FALSE(r.Hora.Es_Nulo());
}

TEST_F(PaqueteAPRS, PosicionComprimida)
{
    ASSERT_TRUE(Decodifica("N0CALL>APRS:" + Comprimida(Lat, Lon) + " comment /A=-00010"));
    Espera_Posicion(Lat, Lon);
    ASSERT_TRUE(r.Hay_Altitud_GPS);
    EXPECT_NEAR(r.Altitud_GPS, -3.048, 1e-9);
    // Without "}" as character 13 it is not the compressed form.
    std::string otra = Comprimida(Lat, Lon);
    otra[13] = ' ';
    EXPECT_FALSE(Decodifica("N0CALL>APRS:" + otra));
}

TEST_F(PaqueteAPRS, MicE)
{
    // 49 03.50 N (flag at character 4), no offset, west (flag at character 6); 72
    // degrees, 1 minute (sent as 61), 75 hundredths; altitude 376 m.
    const std::string altitud = Base_91(376 + 10000, 3) + "}";
    ASSERT_TRUE(Decodifica("N0CALL>490S5P,WIDE1-1:`dYgl\"4>/" + altitud + "comment"));
    Espera_Posicion(Lat, Lon);
    ASSERT_TRUE(r.Hay_Altitud_GPS);
    EXPECT_DOUBLE_EQ(r.Altitud_GPS, 376);
    ASSERT_TRUE(Decodifica("N0CALL>490S5P:'dYgl\"4>/]" + altitud));
    EXPECT_DOUBLE_EQ(r.Altitud_GPS, 376) << "after the status type character";
    // P P P: north, longitude offset 100, west; "d" (100) with the offset is 172
    // degrees, "(" 12 minutes or hundredths.
    constexpr double Minutos = 12 / 60.0 + 12 / 6000.0;
    ASSERT_TRUE(Decodifica("N0CALL>123PPP:`d((l\"4>/"));
    Espera_Posicion(12.5, -172 - Minutos);
    // No flags: south, east; digits A-J and K as 0.
    ASSERT_TRUE(Decodifica("N0CALL>BCD0K0:`<((l\"4>/"));
    Espera_Posicion(-12.5, 32 + Minutos);
    EXPECT_FALSE(r.Hay_Altitud_GPS);
    EXPECT_FALSE(Decodifica("N0CALL>490S5:`dYgl\"4>/")) << "short destination";
    EXPECT_FALSE(Decodifica("N0CALL>490S5P:`dY")) << "short information field";
}

TEST_F(PaqueteAPRS, SentenciaNMEA)
{
    ASSERT_TRUE(Decodifica("N0CALL>APRS:$GPRMC,222507.00,A,4249.96542,S,14726.73195,E,0.013,,231019,,,A*6F"));
    Espera_Posicion(-42.832757, 147.4455325);
    EXPECT_EQ(r.Hora, TTempsUTC(2019, 10, 23, 22, 25, 7)) << "the sentence's time";
    EXPECT_EQ(r.Textos[0].Busca("N0CALL>APRS:$GPRMC"), 0);
    ASSERT_TRUE(Decodifica("N0CALL>APRS:$GPGGA,222507,4249.96542,S,14726.73195,E,1,09,0.96,30.0,M,-8.8,M,,"));
    EXPECT_DOUBLE_EQ(r.Altitud_GPS, 30);
    EXPECT_FALSE(Decodifica("N0CALL>APRS:$GPRMC,222507*"));
    EXPECT_EQ(error, "Error in NMEA message in checksum section");
    EXPECT_FALSE(Decodifica("N0CALL>APRS:$GPGSA,A,3"));
    EXPECT_TRUE(error.Es_Vacia());
}

TEST_F(PaqueteAPRS, DatumDelPuerto)
{
    Carga_Catalogo();
    // Uncompressed positions are on the second datum when the port's is not WGS 84;
    // the other forms are used as they come.
    ASSERT_TRUE(Decodifica("N0CALL>APRS:!4903.50N/07201.75W-", 5));
    EXPECT_GT(std::fabs(r.Coord.latitud - Lat) + std::fabs(r.Coord.longitud - Lon), 5e-4);
    TPuntoCoord adindan = r.Coord;
    ASSERT_TRUE(Decodifica("N0CALL>APRS:!4903.50N/07201.75W-", 1));
    EXPECT_TRUE(r.Coord.Igual(adindan));
    ASSERT_TRUE(Decodifica("N0CALL>APRS:" + Comprimida(Lat, Lon), 5));
    Espera_Posicion(Lat, Lon);
}
