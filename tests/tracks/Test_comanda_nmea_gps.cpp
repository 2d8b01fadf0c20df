/*
 * Checks how NMEA sentences become the current GPS state and how that state is written back as a
 * sentence. A text is first split into words by Lee, then a reader for one kind of sentence moves
 * the words into a TDatosGPSActual, converting them to degrees, radians, metres per second and
 * kelvin. Within a test that state is carried from one sentence to the next, so the order of the
 * reads matters: many checks are about what a later sentence keeps, clears or replaces. Dates
 * missing from a sentence are compared with the computer's clock.
 */
#include "tracks/Comanda_nmea_gps.h"

#include "Sentencias_prueba.h"
#include "base/Config_test_home.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Punt_vol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Metres per second in one knot, about 0.5144: a nautical mile of 1852 m per hour.
constexpr double Nudo = 1852.0 / 3600;

// Googletest builds a new fixture for each test, so r starts fresh there, but inside a test it
// keeps what earlier sentences left. The base class supplies config_, whose settings some readers
// obey.
class SentenciasGPS : public Config_Base_Test_Home {
protected:
    // Reads the sentence into r with the reader given; the reader's result.
    template <class F> bool Lee(const std::string& cuerpo, F lector)
    {
        // A new sentence object for each call, so the only thing carried over is r. The ASSERT
        // lines in Lee_Sentencia leave just that helper: after a bad parse the test is marked
        // failed, yet the reader still runs.
        TComandaNMEA_GPS s;
        Lee_Sentencia(s, cuerpo);
        return lector(s);
    }
    bool GGA(const std::string& cuerpo)
    {
        return Lee(cuerpo, [this](TComandaNMEA_GPS& s) { return s.Lee_GGA(r, 0); });
    }
    bool RMC(const std::string& cuerpo)
    {
        return Lee(cuerpo, [this](TComandaNMEA_GPS& s) { return s.Lee_RMC(r, 0); });
    }
    bool GGAM(const std::string& cuerpo)
    {
        return Lee(cuerpo, [this](TComandaNMEA_GPS& s) { return s.Lee_GGAM(r, 0); });
    }
    static bool Hoy(const TTemps& t)
    {
        TTempsUTC ahora;
        ahora.Ahora();
        // A time on the neighbouring date passes too when it is under 5 s away, such as 23:59:58
        // against 00:00:01, so that midnight falling between the two clock readings does no harm.
        return TTemps::Mismo_Dia(t, ahora) || std::fabs(TTemps::Diferencia(t, ahora).Segundos) < 5;
    }

    TDatosGPSActual r;
};

} // namespace

TEST_F(SentenciasGPS, GGA)
{
    // Coordinates are degrees and minutes run together: 4807.038 is 48 degrees and 7.038 minutes,
    // 48 + 7.038 / 60 = 48.1173, and 01131.000 gives 11.516667.
    ASSERT_TRUE(GGA("GPGGA,123519.25,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    EXPECT_TRUE(r.Posicion_Valida);
    EXPECT_FALSE(r.DGPS);
    EXPECT_NEAR(r.Coord.latitud, 48.1173, 1e-5);
    EXPECT_NEAR(r.Coord.longitud, 11.516667, 1e-5);
    EXPECT_EQ(r.Num_Satelites, 8);
    EXPECT_DOUBLE_EQ(r.HDOP, 0.9);
    EXPECT_TRUE(r.Hay_Altitud_GPS);
    EXPECT_DOUBLE_EQ(r.Altitud_GPS, 545.4);
    // The time was unset: the date comes from the clock, the time from the sentence.
    EXPECT_TRUE(Hoy(r.Hora));
    EXPECT_EQ(r.Hora.Hora, 12);
    EXPECT_FLOAT_EQ(r.Hora.Segundos, 19.25f);
    EXPECT_EQ(r.Textos[TDatosGPSActual::Texto_Posicion].Busca("GPGGA,123519.25"), 0);

    // A set time keeps its date.
    r.Hora = TTempsUTC(2007, 3, 1, 0, 0, 0);
    // W turns the longitude negative, and quality 2 is a valid fix that also raises DGPS.
    ASSERT_TRUE(GGA("GPGGA,010203,4807.038,N,01131.000,W,2,09,1.5,,M,,M,,"));
    EXPECT_EQ(r.Hora, TTempsUTC(2007, 3, 1, 1, 2, 3));
    EXPECT_TRUE(r.DGPS);
    EXPECT_NEAR(r.Coord.longitud, -11.516667, 1e-5);
    EXPECT_FALSE(r.Hay_Altitud_GPS) << "empty altitude word";

    // Fix quality 0: no fix, the position kept, still read.
    ASSERT_TRUE(GGA("GPGGA,010204,4000.000,N,00100.000,E,0,00,,,M,,M,,"));
    EXPECT_FALSE(r.Posicion_Valida);
    EXPECT_NEAR(r.Coord.longitud, -11.516667, 1e-5);
    // 8 words: satellites, no dilution.
    r.HDOP = 7;
    ASSERT_TRUE(GGA("GPGGA,010205,4000.000,N,00100.000,E,1,04"));
    EXPECT_EQ(r.Num_Satelites, 4);
    EXPECT_EQ(r.HDOP, 7);
    // A quality with an empty latitude is no fix; too few words change nothing.
    ASSERT_TRUE(GGA("GPGGA,010206,,,,,1,04"));
    EXPECT_FALSE(r.Posicion_Valida);
    // Another marker, to show that a sentence refused for having 6 words, counting its name, does
    // not even touch the time.
    r.Hora = TTempsUTC(2001, 1, 1, 1, 1, 1);
    EXPECT_FALSE(GGA("GPGGA,010207,4000.000,N,00100.000,E"));
    EXPECT_EQ(r.Hora, TTempsUTC(2001, 1, 1, 1, 1, 1));
    EXPECT_FALSE(GGA("GPGGA,010207,4000,N,00100.000,E,1,04")) << "latitude without a point";
}

TEST_F(SentenciasGPS, RMC)
{
    // The date word is day, month, year: 191194 is 19 November 1994.
    ASSERT_TRUE(RMC("GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,3.5,W"));
    EXPECT_EQ(r.Hora, TTempsUTC(1994, 11, 19, 22, 54, 46)) << "years from 50 on are of the last century";
    EXPECT_TRUE(r.Posicion_Valida);
    EXPECT_NEAR(r.Coord.latitud, 49.274167, 1e-5);
    EXPECT_NEAR(r.Velocidad, 0.5 * Nudo, 1e-12);
    EXPECT_NEAR(r.Rumbo, 54.7 * Pi / 180, 1e-12);
    // A west variation is subtracted: 3.5 degrees is 0.0611 radians, so the magnetic course is
    // 51.2 degrees.
    EXPECT_NEAR(r.Rumbo_Magnetico, r.Rumbo - 0.0611, 1e-4);
    // No date word: the clock's date; an empty one: the date as it was.
    ASSERT_TRUE(RMC("GPRMC,225447,A,4916.45,N,12311.12,W,000.5"));
    EXPECT_TRUE(Hoy(r.Hora));
    // -1 stands for no magnetic course, which clears the value left by the first sentence.
    EXPECT_EQ(r.Rumbo_Magnetico, -1);
    r.Hora = TTempsUTC(2007, 3, 1, 0, 0, 0);
    ASSERT_TRUE(RMC("GPRMC,225448,V,4916.45,N,12311.12,W,,,,"));
    EXPECT_EQ(r.Hora, TTempsUTC(2007, 3, 1, 22, 54, 48));
    EXPECT_FALSE(r.Posicion_Valida);
    // The empty speed word reads as 0 and replaces the earlier speed. GGAM treats an empty speed
    // differently and keeps the old one.
    EXPECT_EQ(r.Velocidad, 0);
}

TEST_F(SentenciasGPS, GLLConYSinHora)
{
    TComandaNMEA_GPS s;
    Lee_Sentencia(s, "GPGLL,4916.45,N,12311.12,W,225444,A");
    // Unlike GGA, this reader does not keep the date of a time already set: the check below
    // expects today and not 2007.
    r.Hora = TTempsUTC(2007, 3, 1, 0, 0, 0);
    ASSERT_TRUE(s.Lee_GLL(r, 0));
    EXPECT_TRUE(r.Posicion_Valida);
    EXPECT_TRUE(r.Hora_Del_GPS);
    EXPECT_TRUE(Hoy(r.Hora));
    EXPECT_EQ(r.Hora.Hora, 22);
    Lee_Sentencia(s, "GPGLL,4916.45,N,12311.12,W,,V");
    ASSERT_TRUE(s.Lee_GLL(r, 0));
    EXPECT_FALSE(r.Posicion_Valida);
    // With the time word empty the state records that its time did not come from the receiver.
    EXPECT_FALSE(r.Hora_Del_GPS);
    // Without a status word the flag stays.
    Lee_Sentencia(s, "GPGLL,4916.45,N,12311.12,W");
    ASSERT_TRUE(s.Lee_GLL(r, 0));
    // Still false from the V of the sentence before. The two reads must stay in this order for the
    // check to mean anything.
    EXPECT_FALSE(r.Posicion_Valida);
}

TEST_F(SentenciasGPS, GGAMDelPrograma)
{
    // The text ends in a comma so that each case can append its own tail. Counting the name as
    // word 0, the tail starts at word 15: speed, course, identifier, first text, date and second
    // text.
    const std::string base = "GPGGAM,101112,4730.000,N,00330.000,W,1,5,0,812.5,M,0,M,0,0,";
    ASSERT_TRUE(GGAM(base + "36.0,90.0,EC-ABC,uno,45000.5,dos"));
    EXPECT_EQ(r.Estado, TDatosGPSActual::Estado_Datos);
    EXPECT_NEAR(r.Velocidad, 36 * Nudo, 1e-12) << "read as knots";
    EXPECT_NEAR(r.Rumbo, Pi / 2, 1e-12);
    EXPECT_EQ(r.Id, "EC-ABC");
    EXPECT_EQ(r.Textos[1], "uno");
    EXPECT_EQ(r.Textos[2], "dos");
    // 45000.5 is 45000 days, which gives 15 March 2023, plus half a day, which gives noon. This
    // word wins over the 101112 at the start of the sentence.
    EXPECT_EQ(r.Hora, TTempsUTC(2023, 3, 15, 12, 0, 0)) << "days since 30 December 1899";
    EXPECT_DOUBLE_EQ(r.Altitud_GPS, 812.5);
    // "-1" stays none; a speed kept from before is not converted again; -9999 is
    // no altitude.
    const double velocidad = r.Velocidad;
    ASSERT_TRUE(GGAM("GPGGAM,101113,4730.000,N,00330.000,W,1,5,0,-9999,M,0,M,0,0,,-1"));
    // The first sentence left 36 knots, 18.52 m/s. Multiplying that by the knot factor a second
    // time would give about 9.53, so the factor may be applied to a newly read word but not to a
    // kept value.
    EXPECT_EQ(r.Velocidad, velocidad);
    EXPECT_EQ(r.Rumbo, -1);
    EXPECT_FALSE(r.Hay_Altitud_GPS);
    EXPECT_TRUE(Hoy(r.Hora));
    ASSERT_TRUE(GGAM("GPGGAM,101113,4730.000,N,00330.000,W,0,5,0,1,M,0,M"));
    EXPECT_FALSE(r.Posicion_Valida);
    // The sentence stops before the speed word, and a missing word resets the speed to -1, whereas
    // the empty word above kept it.
    EXPECT_EQ(r.Velocidad, -1);
    // A wrong checksum counts while the setting asks for it.
    TComandaNMEA_GPS s;
    DString e;
    // Written by hand because Sentencia would supply the right checksum. Lee accepts the text all
    // the same; the refusal comes from the reader.
    ASSERT_TRUE(s.Lee(("$" + base + "1,2,X*00").c_str(), e));
    EXPECT_FALSE(s.Lee_GGAM(r, 0));
    config_->Use_Checksum_NMEA = false;
    // The same parsed sentence is now accepted without being parsed again, so the setting is
    // looked up when the reader runs.
    EXPECT_TRUE(s.Lee_GGAM(r, 0));
    EXPECT_EQ(r.Id, "X");
}

TEST_F(SentenciasGPS, WPLDeUnObjeto)
{
    TComandaNMEA_GPS s;
    Lee_Sentencia(s, "GPWPL,4917.16,N,12310.64,W,EC-XYZ");
    ASSERT_TRUE(s.Lee_WPL_Posicion(r, 0));
    EXPECT_TRUE(r.Posicion_Valida);
    EXPECT_EQ(r.Id, "EC-XYZ");
    EXPECT_TRUE(Hoy(r.Hora));
    // An unreadable position is no fix (nor a new name).
    Lee_Sentencia(s, "GPWPL,4917,N,12310.64,W,OTRO");
    // 4917 has no decimal point and so is not a readable latitude. The reader fails and drops the
    // fix, but it leaves the name from the earlier sentence.
    EXPECT_FALSE(s.Lee_WPL_Posicion(r, 0));
    EXPECT_FALSE(r.Posicion_Valida);
    EXPECT_EQ(r.Id, "EC-XYZ");
}

TEST_F(SentenciasGPS, Instrumentos)
{
    struct Caso {
        const char* cuerpo;
        double esperado;
    };
    // Returns the value under test, or -7 when the reader refuses the sentence. The other output
    // goes to w and is not checked; note that Lee_Viento gives the direction second, while Lee_VTG
    // gives the speed first.
    auto valor = [](const char* cuerpo) {
        TComandaNMEA_GPS s;
        Lee_Sentencia(s, cuerpo);
        double v = -7, w = -7;
        bool ok = false;
        // Nombre lacks the two letters in front, so IIVWR is matched as VWR. A name outside this
        // list leaves ok false and also ends as -7.
        const DString& n = s.Nombre;
        if (n == "VWR") ok = s.Lee_Viento(w, v);
        if (n == "MTW") ok = s.Lee_MTW(v);
        if (n == "VHW") ok = s.Lee_VHW(v);
        if (n == "HDT") ok = s.Lee_HDT(v);
        if (n == "DBT") ok = s.Lee_DBT(v);
        if (n == "VTG") ok = s.Lee_VTG(v, w);
        return ok ? v : -7;
    };
    // A wind of 90 degrees from the left is 270 degrees, 3 * Pi / 2. Depths count whole units:
    // 12.7 f is taken as 12 feet, 12 * 0.3048 = 3.6576 m, and 12.7 M as 12. The last two rows stop
    // before a word their reader needs, so they are refused.
    const Caso casos[] = {
        {"IIVWR,90,L,10,N", 3 * Pi / 2},
        {"IIVWR,90,R,10,N", Pi / 2},
        {"IIMTW,20,C", 293.15},
        {"IIVHW,,T,,M,5.0,N,,K", 5 * Nudo},
        {"HEHDT,180,T", Pi},
        {"SDDBT,12.7,f,3.8,M", 3.6576},
        {"SDDBT,12.7,M", 12},
        {"GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", 5.5 * Nudo},
        {"SDDBT,12.7", -7},
        {"GPVTG,054.7,T,034.4,M,005.5", -7},
    };
    for (const Caso& c : casos) EXPECT_NEAR(valor(c.cuerpo), c.esperado, 1e-9) << c.cuerpo;
}

TEST_F(SentenciasGPS, VariosYPresion)
{
    struct Caso {
        double pascales, metros, margen;
    };
    // Pressures are in pascals here and are divided by 100 for the call. Results are held between
    // -300 and 9999 m, so the rows at those limits allow no margin, and even 1e300 must end at
    // 9999.
    const Caso casos[] = {{101325, -1, 0.1}, {30000, 9166, 1}, {25000, 9999, 0}, {105100, -300, 0}, {1e300, 9999, 0}};
    for (const Caso& c : casos) EXPECT_NEAR(Altitud_Presion(c.pascales * 0.01), c.metros, c.margen) << c.pascales;

    TComandaNMEA_GPS s;
    // The vario is in tenths, 12 giving 1.2; speeds are in km/h, 36 giving 10 m/s and the wind's
    // 18 giving 5. Extra_4 and Extra_7 are divided by 3.6 too: 72 gives 20 and 54 gives 15.
    Lee_Sentencia(s, "D,12,101325,3,36,20,6,72,8,18,90,11,54");
    ASSERT_TRUE(s.Lee_Instrumento(r));
    EXPECT_TRUE(r.Hay_Vario && r.Hay_Altitud_Baro && r.Hay_Velocidad_Aire && r.Hay_Temperatura && r.Hay_Viento &&
                r.Hay_Extra_7);
    EXPECT_NEAR(r.Vario, 1.2, 1e-12);
    EXPECT_NEAR(r.Altitud_Baro, -1, 0.1);
    EXPECT_NEAR(r.Velocidad_Aire, 10, 1e-12);
    EXPECT_NEAR(r.Temperatura, 293.15, 1e-12);
    EXPECT_NEAR(r.Viento_Velocidad, 5, 1e-12);
    EXPECT_EQ(r.Viento_Direccion, 90);
    EXPECT_NEAR(r.Extra_4, 20, 1e-12);
    EXPECT_NEAR(r.Extra_7, 15, 1e-12);
    // Read into the same r, so this also shows that empty words take down flags that were up. The
    // direction 90 is present, but without a wind speed there is no wind.
    Lee_Sentencia(s, "D,,,3,,,6,72,8,,90,11,");
    ASSERT_TRUE(s.Lee_Instrumento(r));
    EXPECT_FALSE(r.Hay_Vario || r.Hay_Altitud_Baro || r.Hay_Velocidad_Aire || r.Hay_Temperatura || r.Hay_Viento ||
                 r.Hay_Extra_7);
    Lee_Sentencia(s, "D,1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_FALSE(s.Lee_Instrumento(r)) << "12 words";

    Lee_Sentencia(s, "d,-15");
    ASSERT_TRUE(s.Lee_Vario(r));
    EXPECT_NEAR(r.Vario, -1.5, 1e-12);
    Lee_Sentencia(s, "d,");
    EXPECT_FALSE(s.Lee_Vario(r));
    // The failed read still clears the flag, so a caller does not go on showing the earlier -1.5.
    EXPECT_FALSE(r.Hay_Vario);

    // Vario and air speed are taken as they come here, 2.5 and 12, without the tenths and km/h of
    // the D sentence. The temperature is still turned from Celsius into kelvin: 15 gives 288.15.
    Lee_Sentencia(s, "PBVABD,1,2,1500,4,2.5,6,7,8,12,10,15,12,13");
    ASSERT_TRUE(s.Lee_VABD(r));
    EXPECT_EQ(s.Nombre, "VABD");
    EXPECT_EQ(r.Altitud_Baro, 1500);
    EXPECT_EQ(r.Vario, 2.5);
    EXPECT_EQ(r.Velocidad_Aire, 12);
    EXPECT_NEAR(r.Temperatura, 288.15, 1e-12);
    EXPECT_EQ(r.Extra_6, 13);
    EXPECT_FALSE(r.Hay_Extra_6);
    EXPECT_TRUE(r.Hay_Vario && r.Hay_Velocidad_Aire && r.Hay_Altitud_Baro && r.Hay_Temperatura);
}

TEST_F(SentenciasGPS, InterpretaPosicion)
{
    // The second argument is the name of the sentence before this one, which decides whether a GSV
    // continues a group. The result tells whether the sentence gave a position to use.
    auto interpreta = [this](const char* texto, const char* anterior = "") {
        TComandaNMEA_GPS s;
        DString e;
        EXPECT_TRUE(s.Lee(texto, e)) << texto;
        return s.Interpreta_Posicion(r, 0, DString(anterior));
    };
    // Whatever the checksum.
    EXPECT_TRUE(interpreta("$GPGGA,010203,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00"));
    EXPECT_TRUE(interpreta("$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,3.5,W"));
    EXPECT_FALSE(interpreta("$GPGLL,4916.45,N,12311.12,W,225444,A"));
    EXPECT_FALSE(interpreta("$GPGSV,2,1,08,01,40,083,46\r\n"));
    EXPECT_FALSE(interpreta("$GPGSV,2,2,08,02,17,308,41\r\n", "GSV"));
    // The first GSV had no GSV before it and started the text; the second followed one and was
    // appended.
    EXPECT_EQ(r.Textos[TDatosGPSActual::Texto_Satelites], "$GPGSV,2,1,08,01,40,083,46\r\n$GPGSV,2,2,08,02,17,308,41\r\n");
    EXPECT_FALSE(interpreta("$GPGSV,1,1,01,03,40,083,46", "GSA"));
    // After a GSA a new group begins, so the text is replaced. Without this rule it would grow
    // with each round of satellites.
    EXPECT_EQ(r.Textos[TDatosGPSActual::Texto_Satelites], "$GPGSV,1,1,01,03,40,083,46");
    EXPECT_FALSE(interpreta("$GPGSA,A,3,04,05,,09"));
    EXPECT_EQ(r.Textos[TDatosGPSActual::Texto_Activos], "$GPGSA,A,3,04,05,,09");
    // Naming a sentence here shuts out the others: GGA and RMC, both accepted above, now return
    // false until RMC itself is named.
    config_->Comanda_NMEA_MovingMap = "GLL";
    EXPECT_FALSE(interpreta("$GPGGA,010203,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    EXPECT_FALSE(interpreta("$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,3.5,W"));
    config_->Comanda_NMEA_MovingMap = "RMC";
    EXPECT_TRUE(interpreta("$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,3.5,W"));
}

TEST_F(SentenciasGPS, EscribeGGA)
{
    // The writer splits degrees back into minutes: 47.5 becomes 4730.000,N and -3.5 becomes
    // 00330.000,W.
    r.Coord = TPuntoCoord(-3.5f, 47.5f);
    r.Hora = TTempsUTC(2020, 5, 6, 12, 34, 56);
    TComandaNMEA_GPS s;
    s.Escribe_GGA("GGA", r);
    DString texto;
    s.Compone(texto);
    // The comparison stops at the asterisk, so the checksum is not part of the expected text.
    EXPECT_EQ(Sub_Texto_N(texto, 0, texto.Busca_Caracter('*')),
              "$GPGGA,123456,4730.000,N,00330.000,W,1,5,0,0.0,M,0,M,0,0");
    // GGAM: the GPS altitude, speed in knots and course in degrees, or -1.
    r.Hay_Altitud_GPS = true;
    r.Altitud_GPS = 812.46;
    // A comma inside the identifier would split it into two words, so it is written as a space.
    r.Id = "EC,1";
    TComandaNMEA_GPS m;
    m.Escribe_GGA("GGAM", r);
    m.Compone(texto);
    EXPECT_EQ(Sub_Texto_N(texto, 0, texto.Busca_Caracter('*')),
              "$GPGGAM,123456,4730.000,N,00330.000,W,1,5,0,812.5,M,0,M,0,0,-1,-1,EC 1");
    r.Velocidad = 10;
    r.Rumbo = Pi;
    TComandaNMEA_GPS v;
    v.Escribe_GGA("GGAM", r);
    // 10 m/s is 19.438 knots, written with one decimal. Words 15 and 16 are the places where
    // Lee_GGAM looks for speed and course.
    EXPECT_EQ(v.Campos.Elem(15), "19.4");
    EXPECT_EQ(v.Campos.Elem(16), "180.0");
    // What the program writes reads back (speed words are taken as knots).
    TComandaNMEA_GPS leida;
    DString e;
    v.Compone(texto);
    ASSERT_TRUE(leida.Lee(texto.c_str(), e));
    TDatosGPSActual otro;
    ASSERT_TRUE(leida.Lee_GGAM(otro, -1));
    EXPECT_NEAR(otro.Coord.latitud, 47.5, 1e-5);
    EXPECT_NEAR(otro.Altitud_GPS, 812.5, 1e-9);
    EXPECT_NEAR(otro.Rumbo, Pi, 1e-9);
    // The wide margin covers the rounding on writing: 19.4 knots is 9.98 m/s, 0.02 short of the 10
    // that went in. The altitude likewise returns as 812.5 and not 812.46.
    EXPECT_NEAR(otro.Velocidad, 10, 0.03);
}

TEST_F(SentenciasGPS, PuntoMLR)
{
    DString e;
    TComandaNMEA_GPS s;
    TPuntVol p;
    int numero = 0;
    // Point 42, fix flag, 1234 m, 12:34:56 on 5 March 2007.
    Lee_Sentencia(s, "GPWPL,4130.000,N,00215.000,E,PT0042XAX001234X123456X050307");
    ASSERT_TRUE(s.Lee_Punto_MLR(p, numero, e)) << e.c_str();
    EXPECT_EQ(numero, 42);
    EXPECT_EQ(p.Letra_Validez_Leida, 'A');
    EXPECT_FLOAT_EQ(p.Altitud_GPS, 1234);
    EXPECT_EQ(TTemps::Diferencia(p.Hora, TTempsUTC(2007, 3, 5, 12, 34, 56)).Segundos, 0);
    EXPECT_NEAR(p.Posicion.latitud, 41.5, 1e-5);
    // A short word, a short sentence.
    Lee_Sentencia(s, "GPWPL,4130.000,N,00215.000,E,PT0042XA0");
    EXPECT_FALSE(s.Lee_Punto_MLR(p, numero, e));
    EXPECT_EQ(e, "NMEA-MLR:Error en el mensaje WPL: ultima palabra corta");
    Lee_Sentencia(s, "GPWPL,4130.000,N,00215.000,E");
    EXPECT_FALSE(s.Lee_Punto_MLR(p, numero, e));
    EXPECT_EQ(e, "NMEA-MLR: Error en el mensaje NMEA WPWPL");
}
