/*
 * Checks how a track reads and writes its log formats. Texts given in the tests are saved to files
 * in the test's home directory, opened by extension through the track's log dispatch, and compared
 * with the points they should give; other tests save a generated track and read it back or count
 * its sentences. A few tests skip the files and call the sentence parser, the MapSource position
 * parser, the point merge or the conversion of a live GPS reading directly. The fixture's track
 * and error text are shared by the steps of a test, so a test that checks the points of a second
 * file in the same track empties it first.
 */
#include "tracks/Vol_gps.h"

#include "Sentencias_prueba.h"
#include "base/Config_test_home.h"
#include "coords/Datums.h"
#include "data/Campos.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Texto_mapsource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Fixture holding one track, its error text and helpers that move text to and from files under
// home_. GoogleTest builds a new fixture object for each test, so track and error start afresh
// every time.
class Registros : public Config_Base_Test_Home {
protected:
    void SetUp() override
    {
        Config_Base_Test_Home::SetUp();
        DString e;
        // Read when still empty, so a list loaded by an earlier test in the same process is used
        // again. The MapSource texts name a datum and the UTM ones need a projection.
        if (Lista_Datums().Num_Datums() == 0) {
            ASSERT_TRUE(Lista_Datums().Lee(e)) << e.c_str();
        }
    }
    std::string Ruta(const char* nombre) const { return (home_ / nombre).string(); }
    std::string Escribe(const char* nombre, const std::string& texto) const
    {
        const std::string ruta = Ruta(nombre);
        // Binary mode keeps the CR LF pairs and single-byte degree signs exactly as the test gives
        // them. The temporary stream is closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(ruta, std::ios::binary) << texto;
        return ruta;
    }
    std::string Lee(const std::string& ruta) const
    {
        // Binary here too, because tests count line ends and compare the last bytes of the file,
        // CR LF included.
        std::ifstream f(ruta, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Opens the text as a file of that name through the dispatch.
    bool Abre(const char* nombre, const std::string& texto)
    {
        // Cleared so that a message checked after this call cannot be left over from an earlier
        // file in the same test.
        error = "";
        const TStringNomFitx ruta{DString(Escribe(nombre, texto).c_str())};
        // The second argument asks about reading (false) or writing (true). An EXPECT is used
        // since the ASSERT macros return without a value and do not compile in a function
        // returning bool.
        EXPECT_TRUE(TVolGPS::Es_Formato_Registro(ruta, false)) << nombre;
        return track.Abre_Registro(ruta, error, nullptr);
    }
    void Espera_Hora(const TTemps& t, int anyo, int mes, int dia, int hora, int minuto, double segundos) const
    {
        EXPECT_EQ(t.Anyo, anyo);
        EXPECT_EQ(t.Mes, mes);
        EXPECT_EQ(t.Dia, dia);
        EXPECT_EQ(t.Hora, hora);
        EXPECT_EQ(t.Minuto, minuto);
        // Seconds carry fractions in several formats, so they are compared within a millisecond
        // while the other parts must match exactly.
        EXPECT_NEAR(t.Segundos, segundos, 1e-3);
    }
    // A track of n points a second apart from 10:00:00 on 6 March 2021, going north.
    void Crea_Track(int n, double paso_segundos = 1)
    {
        TTempsUTC t(2021, 3, 6, 10, 0, 0);
        for (int i = 0; i < n; i++) {
            TPuntVol& p = track.Puntos.Nuevo();
            p.Pon_Padre(&track);
            // Longitude comes first, then latitude. Near 45 degrees a float steps by about 4e-6,
            // so the 1e-4 between points is still well resolved.
            p.Posicion = TPuntoCoord(5.5f, float(45 + i * 1e-4));
            // Sets both the GPS and the barometric altitude. Going up 1 m a point, it lets a test
            // tell the points apart: point 2 is at 1002 m.
            p.Pon_Altitudes(1000 + i);
            p.Hora = t;
            t = t + TDifTemps(paso_segundos);
        }
    }

    TVolGPS track{nullptr};
    DString error;
};

// Sentence bodies without the leading $ and the checksum, which Sentencia adds. RMC carries the
// date, 23 March 1994, while a GGA has just a time of day. RMC and GGA share 12:00:00; GGA_2 is
// one second later.
const std::string RMC = "GPRMC,120000.00,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
const std::string GGA = "GPGGA,120000.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
const std::string GGA_2 = "GPGGA,120001.00,4807.040,N,01131.000,E,1,07,0.9,546.0,M,46.9,M,,";

} // namespace

TEST_F(Registros, NMEASaltaLineasQueNoSonSentenciasYFundeUnaHora)
{
    // A cut first line and a wrong checksum are skipped; the RMC and GGA of one time
    // make one point that has the GGA's altitude and satellites.
    std::string malo = Sentencia(GGA_2);
    // A line ends in two checksum digits, CR and LF, so size - 3 is the last digit. Swapping
    // between '0' and '1' guarantees that it changes whatever it was.
    malo[malo.size() - 3] = malo[malo.size() - 3] == '0' ? '1' : '0';
    // Five lines: the cut one and malo are the two reported as invalid, RMC and GGA merge into
    // point 0, and the good copy of GGA_2 makes point 1.
    const std::string log = "PGGA,115959.00,4807.0\r\n" + Sentencia(RMC) + Sentencia(GGA) + malo + Sentencia(GGA_2);
    ASSERT_TRUE(Abre("a.nmea", log)) << error.c_str();
    ASSERT_EQ(track.Num(), 2);
    EXPECT_NE(error.Busca("2 lines were not a valid NMEA sentence"), -1) << error.c_str();
    const TPuntVol& p = track.Punto(0);
    Espera_Hora(p.Hora, 1994, 3, 23, 12, 0, 0);
    // NMEA packs degrees and minutes together: 4807.038 is 48 degrees and 7.038 minutes, or
    // 48.1173 degrees.
    EXPECT_NEAR(p.Posicion.latitud, 48 + 7.038 / 60, 1e-5);
    EXPECT_NEAR(p.Altitud_GPS, 545.4, 1e-3);
    EXPECT_EQ(p.Satelites, 8);
    EXPECT_TRUE(p.Valido());
    // This point comes from a GGA alone, so its date has to be carried over from the RMC before
    // it.
    Espera_Hora(track.Punto(1).Hora, 1994, 3, 23, 12, 0, 1);
    EXPECT_NEAR(track.Punto(1).Altitud_GPS, 546.0, 1e-3);
    EXPECT_TRUE(track.Tiene_Flag(Flag_Nuevo));
}

TEST_F(Registros, NMEASinSentenciasFallaConElTextoDelLector)
{
    EXPECT_FALSE(Abre("b.nmea", "hello\r\nworld\r\n"));
    EXPECT_EQ(error, "Wrong NMEA message. ($ symbol not found)");
    EXPECT_EQ(track.Num(), 0);
    // Here the sentence is well formed but holds no position, so the open has to fail for want of
    // points and still give a reason.
    EXPECT_FALSE(Abre("c.nmea", Sentencia("GPGSA,A,3,,,,,,,,,,,,,4.9,1.6,4.5")));
    EXPECT_EQ(track.Num(), 0);
    EXPECT_FALSE(error.Es_Vacia());
}

TEST_F(Registros, FundePuntoIgualHora)
{
    Crea_Track(1);
    TPuntVol& l = track.Punto(0);
    // The last point gets gaps on purpose: Altitud_Nueva marks a missing GPS altitude and -1 a
    // missing satellite count. Merging fills those gaps and leaves values already present alone,
    // so speed stays 3 rather than 9 and the barometric altitude stays 1000.
    l.Altitud_GPS = Altitud_Nueva;
    l.Satelites = -1;
    l.Velocidad = 3;
    TPuntVol n(&track);
    n.Hora = l.Hora;
    n.Velocidad = 9;
    n.Rumbo = 1.5f;
    n.Altitud_GPS = 700;
    n.Satelites = 6;
    // True means that the new point was absorbed into the last one, so it needs no place of its
    // own in the track.
    EXPECT_TRUE(track.Funde_Punto_Igual_Hora(n));
    EXPECT_FLOAT_EQ(l.Velocidad, 3) << "kept";
    EXPECT_FLOAT_EQ(l.Rumbo, 1.5f);
    EXPECT_FLOAT_EQ(l.Altitud_GPS, 700);
    EXPECT_FLOAT_EQ(l.Altitud_Baro, 1000) << "kept";
    EXPECT_EQ(l.Satelites, 6);

    // Another time: a last point without altitudes takes the new one's; a new point
    // without altitudes gives none.
    l.Pon_Altitudes(Altitud_Nueva);
    TPuntVol sin(&track);
    sin.Hora = l.Hora + TDifTemps(1);
    EXPECT_FALSE(track.Funde_Punto_Igual_Hora(sin));
    EXPECT_FALSE(l.Tiene_Altitudes());
    n.Hora = sin.Hora;
    // False because the times differ, yet the call still changes the last point: lacking
    // altitudes, it takes the 700 m of the new one.
    EXPECT_FALSE(track.Funde_Punto_Igual_Hora(n));
    EXPECT_FLOAT_EQ(l.Altitud_Baro, 700);
    n.Hora = TTempsUTC();
    EXPECT_FALSE(track.Funde_Punto_Igual_Hora(n)) << "no time";
    TVolGPS vacio(nullptr);
    // An empty track has no last point to merge with, which must give false rather than an access
    // out of range.
    EXPECT_FALSE(vacio.Funde_Punto_Igual_Hora(n));
}

TEST_F(Registros, SentenciasMagellanDePunto)
{
    struct Caso {
        std::string cuerpo;
        double altitud; // Altitud_Fichero_Sin for none
        int anyo, mes, dia, hora, minuto;
        double segundos;
    };
    // Dates are day, month, year: 070898 is 7 August 1998 and 070805 is 2005. 1000 ft becomes
    // 304.8 m, and both 0 and 0.4 m count as no altitude. Without time and date fields the result
    // is 23:11:23 on 23 March 1962; the last case has a date but an empty time, so just the date
    // part changes.
    const Caso casos[] = {
        {"PMGNTRK,4231.829,N,08807.303,W,00210,M,032908.38,A,,070898", 210, 1998, 8, 7, 3, 29, 8.38},
        {"PMGNTRK,4231.829,N,08807.303,W,1000,F,032908.38,A,,070805", 304.8, 2005, 8, 7, 3, 29, 8.38},
        {"PMGNTRK,4231.829,N,08807.303,W,0,M", Altitud_Fichero_Sin, 1962, 3, 23, 23, 11, 23},
        {"PMGNTRK,4231.829,N,08807.303,W,0.4,M,,A,,010203", Altitud_Fichero_Sin, 2003, 2, 1, 23, 11, 23},
    };
    for (const Caso& c : casos) {
        // The sentence, point and error text are new for each case, so a field missing from one
        // case cannot be filled by the one before.
        TComandaNMEA_GPS s;
        Lee_Sentencia(s, c.cuerpo);
        TPuntVol p;
        DString e;
        ASSERT_TRUE(s.Lee_TRK_Magellan(p, e)) << c.cuerpo;
        EXPECT_NEAR(p.Posicion.latitud, 42 + 31.829 / 60, 1e-5);
        // West gives a negative longitude: 8807.303,W is -(88 + 7.303 / 60), about -88.1217.
        EXPECT_NEAR(p.Posicion.longitud, -(88 + 7.303 / 60), 1e-5);
        EXPECT_NEAR(p.Altitud_GPS, c.altitud, 1e-3) << c.cuerpo;
        EXPECT_FLOAT_EQ(p.Altitud_Baro, Altitud_Fichero_Sin);
        Espera_Hora(p.Hora, c.anyo, c.mes, c.dia, c.hora, c.minuto, c.segundos);
    }
    TComandaNMEA_GPS s;
    // Two failures with different messages: without the unit after the altitude the sentence is
    // too short, and with an empty latitude it is long enough but has no position.
    Lee_Sentencia(s, "PMGNTRK,4231.829,N,08807.303,W,0");
    TPuntVol p;
    DString e;
    EXPECT_FALSE(s.Lee_TRK_Magellan(p, e));
    EXPECT_EQ(e, "NMEA-Mag: Error en el mensaje NMEA PMGNTRK");
    Lee_Sentencia(s, "PMGNTRK,,N,08807.303,W,0,M");
    EXPECT_FALSE(s.Lee_TRK_Magellan(p, e));
    EXPECT_EQ(e, "NMEA-Mag: Position syntax Error");
}

TEST_F(Registros, LogMagellanEscritoSeLeeIgual)
{
    Crea_Track(3);
    // A year with one digit after the century is written with its zero.
    track.Punto(2).Hora = TTempsUTC(2005, 1, 2, 3, 4, 5);
    // The fraction is there to be lost: 5.75 s is written as 030405.00, so the comparison below
    // uses the whole part of the seconds.
    track.Punto(2).Hora.Segundos = 5.75f;
    const TStringNomFitx log{DString(Ruta("salida.log").c_str())};
    ASSERT_TRUE(track.Guarda_Registro(log, error, nullptr)) << error.c_str();
    const std::string texto = Lee(log.c_str());
    EXPECT_NE(texto.find(",M,030405.00,A,,020105*"), std::string::npos) << texto;
    // The closing sentence is 15 characters long plus CR LF, hence 17. A log has to end with it.
    EXPECT_EQ(texto.substr(texto.size() - 17), "$PMGNCMD,END*3D\r\n");
    TVolGPS leido(nullptr);
    ASSERT_TRUE(leido.Abre_Registro(log, error, nullptr)) << error.c_str();
    ASSERT_EQ(leido.Num(), 3);
    for (int i = 0; i < 3; i++) {
        const TPuntVol &a = track.Punto(i), &b = leido.Punto(i);
        // The allowed difference is a thousandth of a minute, written in degrees, about 1.7e-5.
        EXPECT_NEAR(a.Posicion.latitud, b.Posicion.latitud, 1e-3 / 60);
        EXPECT_NEAR(a.Posicion.longitud, b.Posicion.longitud, 1e-3 / 60);
        // Altitudes go out as whole metres with the fraction cut off, not rounded.
        EXPECT_NEAR(b.Altitud_GPS, std::trunc(a.Retorna_Altitud()), 1e-3);
        Espera_Hora(b.Hora, a.Hora.Anyo, a.Hora.Mes, a.Hora.Dia, a.Hora.Hora, a.Hora.Minuto, int(a.Hora.Segundos));
    }
    EXPECT_FALSE(Abre("malo.log", "$PMGNTRK,4231.829,N,08807.303,W,00210,M*00\r\n$PMGNTRK,1*00\r\n"));
    EXPECT_EQ(error, "Error reading Magellan log file.");
}

// gpsbabel's logs with two-digit years from 1998 to 2003: every point at the time of
// the reference GPX of those logs, and the duration from the first to the last point.
// A log whose last point comes before its first has no duration to show.
TEST_F(Registros, LogsDeAnyosDeDosCifrasYSuDuracion)
{
    const std::string datos = std::string(ZARVO_TESTDATA) + "/gpsbabel/";
    TVolGPS referencia(nullptr);
    ASSERT_TRUE(referencia.Abre(TStringNomFitx(DString((datos + "nmeadate.gpx").c_str())), error, nullptr))
        << error.c_str();
    ASSERT_EQ(referencia.Num(), 6);
    // The second point is an hour before the first, 11:00 after 12:00 on the same day, which would
    // make the duration negative.
    const std::string atras =
        Escribe("atras.log", Sentencia("PMGNTRK,4231.829,N,08807.303,W,00210,M,120000.00,A,,070802") +
                                 Sentencia("PMGNTRK,4231.829,N,08807.304,W,00210,M,110000.00,A,,070802"));
    struct Caso {
        std::string fichero;
        int puntos;
        const char* duracion;
    };
    const Caso casos[] = {
        {datos + "nmeadate.nmea", 6, "38588:30:51"},
        {datos + "magellandate.log", 6, "38588:30:51"},
        {atras, 2, ""},
    };
    for (const Caso& c : casos) {
        TVolGPS t(nullptr);
        ASSERT_TRUE(t.Abre(TStringNomFitx(DString(c.fichero.c_str())), error, nullptr))
            << c.fichero << error.c_str();
        // The backward log has 2 points against the reference's 6, so the condition of the loop
        // below leaves it out of the comparison of times.
        ASSERT_EQ(t.Num(), c.puntos) << c.fichero;
        // The reference holds whole seconds.
        for (int i = 0; c.puntos == referencia.Num() && i < t.Num(); i++)
            EXPECT_NEAR(TTemps::Diferencia(t.Punto(i).Hora, referencia.Punto(i).Hora).Segundos, 0, 1)
                << c.fichero << " point " << i;
        TValCampo v;
        // Global field 108 is the duration, given as text and as a number. Hours are not folded
        // into days: 38588:30:51 is a little over 1607 days. For the backward log the text is
        // empty and the number must not be negative.
        t.Retorna_Val_Campo_Global(108, v, false, true);
        EXPECT_EQ(v.texto, c.duracion) << c.fichero;
        EXPECT_GE(v.valor, 0) << c.fichero;
    }
}

// Counts the places where trozo begins in texto. The search resumes one character after each
// match, so overlapping matches count as well: "aa" occurs twice in "aaa".
long Cuenta(const std::string& texto, const std::string& trozo)
{
    long n = 0;
    for (size_t i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) n++;
    return n;
}

TEST_F(Registros, LogGGAPorSegundoOPorPunto)
{
    // Three hours at a point a minute: a sentence a second from start to end.
    Crea_Track(181, 60);
    const TStringNomFitx gga{DString(Ruta("a.nmea").c_str())};
    ASSERT_TRUE(track.Guarda_Registro(gga, error, nullptr)) << error.c_str();
    std::string texto = Lee(gga.c_str());
    // 181 points have 180 gaps of 60 s, which is 10800 s. The sentences start at 10:00:00 and the
    // end instant, 13:00:00, gets none, so there are exactly 10800.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 3 * 3600);
    EXPECT_NE(texto.find("$GPGGA,125959,"), std::string::npos);
    // Interpolated fixes say quality 4; they have no satellite count.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), Cuenta(texto, ",E,4,5,0,"));
    EXPECT_NE(track.fichero, gga) << "the track keeps its own name";
    // The second after the first point lies a sixtieth of the way to the second.
    TVolGPS leido(nullptr);
    ASSERT_TRUE(leido.Abre_Registro(gga, error, nullptr)) << error.c_str();
    ASSERT_EQ(leido.Num(), 3 * 3600);
    // Altitude rises 1 m in the first minute, so one second in it is about 1000.017 m. The
    // tolerance leaves room for the decimals written.
    EXPECT_NEAR(leido.Punto(1).Altitud_GPS, 1000 + 1 / 60.0, 0.1);
    // Sentence 60 is at 10:01:00, the time of the track's second point, whose latitude is 45.0001.
    EXPECT_NEAR(leido.Punto(60).Posicion.latitud, 45.0001, 1e-5);

    // Three days: a sentence a point.
    track.Vacia();
    // Four points a day apart. At a sentence a second this would be over 250000 lines; the log has
    // four instead.
    Crea_Track(4, 86400);
    // One point gets a count, so one line must show 9 satellites and the other three the 5 written
    // when the count is unknown.
    track.Punto(1).Satelites = 9;
    ASSERT_TRUE(track.Guarda_Registro(gga, error, nullptr)) << error.c_str();
    texto = Lee(gga.c_str());
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 4);
    // The points' fixes: quality 1 and their satellites when they have a count.
    EXPECT_EQ(Cuenta(texto, ",E,1,9,0,"), 1) << texto;
    EXPECT_EQ(Cuenta(texto, ",E,1,5,0,"), 3) << texto;
}

TEST_F(Registros, LogAPRSDeLasFormasDePosicion)
{
    // Six packets, five with a position; the status text gives no point. The first four write the
    // same place in different ways: plain, with a time, compressed, and split between the
    // destination address and the body. The last wraps a whole NMEA sentence.
    const std::string log = "N0CALL-9>APRS,WIDE1-1:!4903.50N/07201.75W-Test\r\n"
                            "N0CALL>APRS:@092345z4903.50N/07201.75W>088/036/A=001234\r\n"
                            "N0CALL>APRS:>status text\r\n"
                            "N0CALL>APRS:/5`=k<;>x>7P[}\r\n"
                            "N0CALL>490S5P,WIDE1-1:`dYgl\"4>/\"8#}comment\r\n"
                            "N0CALL>APRS:$GPRMC,222507.00,A,4249.96542,S,14726.73195,E,0.013,,231019,,,A*6F\r\n";
    ASSERT_TRUE(Abre("a.aprs", log)) << error.c_str();
    ASSERT_EQ(track.Num(), 5);
    for (int i = 0; i < 4; i++) {
        // 4903.50N is 49 + 3.5 / 60 = 49.058333 and 07201.75W is -(72 + 1.75 / 60) = -72.029167.
        EXPECT_NEAR(track.Punto(i).Posicion.latitud, 49.058333, 1e-5) << i;
        EXPECT_NEAR(track.Punto(i).Posicion.longitud, -72.029167, 1e-5) << i;
    }
    // The /A= field is in feet: 1234 ft is 376.12 m.
    EXPECT_NEAR(track.Punto(1).Altitud_GPS, 1234 * 0.3048, 1e-2);
    EXPECT_NEAR(track.Punto(3).Altitud_GPS, 376, 1e-3);
    EXPECT_NEAR(track.Punto(4).Posicion.latitud, -(42 + 49.96542 / 60), 1e-5);
    Espera_Hora(track.Punto(4).Hora, 2019, 10, 23, 22, 25, 7);
    // The wrapped sentence stops after its time, so there is no position and no point, and the
    // open must fail with a message.
    EXPECT_FALSE(Abre("b.aprs", "N0CALL>APRS:$GPRMC,222507*\r\n"));
    EXPECT_FALSE(error.Es_Vacia());
}

TEST_F(Registros, CMPDeAltitudesYVelocidades)
{
    // Each line before H0 is a point with altitude and speed. After H0 the lines are read by their
    // place: day 5, month 9, year 2007, 10:30, pilot and site, and further down the contest text,
    // the fixed maximum vario 4.5 and the 2 s between points.
    const std::string cmp = "21250 45\r\n1300 36\r\nH0\r\nx\r\n5\r\n9\r\n2007\r\n10\r\n30\r\nPilot Name\r\nSite\r\n"
                            "a\r\nb\r\nc\r\nd\r\nComp\r\ne\r\n4.5\r\n2\r\n";
    ASSERT_TRUE(Abre("a.cmp", cmp)) << error.c_str();
    ASSERT_EQ(track.Num(), 2);
    // The line says 21250, but 20000 of that is not altitude, leaving 1250 m.
    EXPECT_FLOAT_EQ(track.Punto(0).Altitud_Baro, 1250);
    // Speeds are in km/h in the file and m/s in the point: 45 / 3.6 = 12.5.
    EXPECT_FLOAT_EQ(track.Punto(0).Velocidad_Aire, 12.5f);
    EXPECT_FLOAT_EQ(track.Punto(1).Altitud_Baro, 1300);
    EXPECT_FLOAT_EQ(track.Punto(1).Velocidad_Aire, 10);
    EXPECT_EQ(track.Piloto, "Pilot Name");
    EXPECT_EQ(track.Despegue, "Site");
    EXPECT_EQ(track.Texto_A, "Comp");
    EXPECT_FLOAT_EQ(track.Vario_Maximo_Fijo, 4.5f);
    EXPECT_DOUBLE_EQ(TTemps::Diferencia(track.Punto(1).Hora, track.Punto(0).Hora).Segundos, 2);
    EXPECT_EQ(track.Campos_Punto.Num(), 1);
    TPuntVol fija;
    fija.Pon_Posicion_Ficticia();
    // The text has no coordinates, so its points must get the same dummy position that
    // Pon_Posicion_Ficticia gives.
    EXPECT_TRUE(track.Punto(0).Posicion.Igual(fija.Posicion));
}

// The local offset of the time zone in force on each date, as the system's zone
// rules give it.
TEST_F(Registros, HRMYCMPAUTCConLaHoraDeSuFecha)
{
    const char* anterior = std::getenv("TZ");
    // Copied into a string because setenv may overwrite or free the text that getenv points to.
    const std::string tz = anterior ? anterior : "";
    ::setenv("TZ", "Europe/Madrid", 1);
    ::tzset();
    const std::string cabecera = "[Params]\r\nVersion=106\r\nStartTime=10:30:00.0\r\nInterval=5\r\n";
    ASSERT_TRUE(Abre("enero.hrm", cabecera + "Date=20070105\r\n[HRData]\r\n120\t0\r\n125\t0\r\n"));
    ASSERT_EQ(track.Num(), 2);
    // Madrid is one hour ahead of UTC in January and two in September, so the same 10:30 start
    // becomes 09:30 here and 08:30 below. An offset taken from today's date would get one of them
    // wrong.
    Espera_Hora(track.Punto(0).Hora, 2007, 1, 5, 9, 30, 0);
    Espera_Hora(track.Punto(1).Hora, 2007, 1, 5, 9, 30, 5);
    EXPECT_EQ(track.Punto(1).Pulso(), 125);
    EXPECT_GE(track.Campos_Punto.Busca_Campo(56), 0);
    // Emptied so that point 0 belongs to the next file and not to this one.
    track.Vacia();
    ASSERT_TRUE(Abre("septiembre.hrm", cabecera + "Date=20070905\r\n[HRData]\r\n120\r\n"));
    Espera_Hora(track.Punto(0).Hora, 2007, 9, 5, 8, 30, 0);
    track.Vacia();
    // The text ends right after the start minute. The lines for pilot, site and interval are
    // optional, and the time is still converted with the offset of September.
    ASSERT_TRUE(Abre("a.cmp", "1000 36\r\nH0\r\nx\r\n5\r\n9\r\n2007\r\n10\r\n30\r\n"));
    Espera_Hora(track.Punto(0).Hora, 2007, 9, 5, 8, 30, 0);
    track.Vacia();
    // Here Date comes before StartTime and there is no Interval. The order of the keys must not
    // matter, and without an interval the points share the start time.
    ASSERT_TRUE(Abre("sin.hrm", "[Params]\r\nDate=20070905\r\nStartTime=10:30:00\r\n[HRData]\r\n120\r\n121\r\n"));
    EXPECT_EQ(track.Punto(0).Hora, track.Punto(1).Hora) << "no interval";
    // A variable that was not set is removed again, since an empty TZ is not the same as none. The
    // tzset that follows makes the C library take up the restored zone for later tests.
    if (anterior)
        ::setenv("TZ", tz.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(Registros, CSVDePulsos)
{
    // Six heading lines come before the samples, and the fourth holds the date. Each sample is
    // seconds and pulse; further columns are ignored and 125.7 is cut to 125. The row after END
    // must not become a point, so the count is 2.
    ASSERT_TRUE(Abre("a.csv", "a\r\nb\r\nc\r\nDate,2021-03-06\r\ne\r\nf\r\n0,120\r\n5,125.7,x\r\nEND\r\n9,130\r\n"));
    ASSERT_EQ(track.Num(), 2);
    EXPECT_EQ(track.Punto(0).Pulso(), 120);
    EXPECT_EQ(track.Punto(1).Pulso(), 125);
    EXPECT_EQ(track.Punto(0).Hora.Anyo, 2021);
    EXPECT_EQ(track.Punto(0).Hora.Mes, 3);
    EXPECT_EQ(track.Punto(0).Hora.Dia, 6);
    EXPECT_NEAR(TTemps::Diferencia(track.Punto(1).Hora, track.Punto(0).Hora).Segundos, 5, 1e-3);
}

TEST_F(Registros, TextoMapSourceDeTrack)
{
    const std::string cabecera = "Grid\tLat/Lon hddd\xB0mm.mmm'\r\nDatum\tWGS 84\r\n\r\n";
    // Five track points, of which the one with just N40 is dropped. The others cover a full row,
    // southern and eastern signs with an empty altitude, an impossible date with a unit that is
    // not a length, and a position alone. The waypoint row adds nothing.
    const std::string puntos = "Track\tUno\t\r\n"
                               "Trackpoint\tN40 25.123 W3 42.456\t07/12/2005 10:20:30 \t1000 ft\t\r\n"
                               "Trackpoint\tS33 52.000 E151 12.000\t12/25/2005 10:20:31 \t\t\r\n"
                               "Trackpoint\tN40\r\n"
                               "Trackpoint\tN40 25.123 W3 42.456\t13/13/2005 10:20:30\t812 kph\r\n"
                               "Trackpoint\tN40 25.123 W3 42.456\r\n"
                               "Waypoint\tA\tB\r\n";
    ASSERT_TRUE(Abre("a.txt", cabecera + puntos)) << error.c_str();
    ASSERT_EQ(track.Num(), 4) << "a point whose position does not read is dropped";
    EXPECT_NEAR(track.Punto(0).Posicion.latitud, 40.41872, 1e-5);
    EXPECT_NEAR(track.Punto(0).Posicion.longitud, -3.70760, 1e-5);
    EXPECT_NEAR(track.Punto(0).Altitud_GPS, 304.8, 1e-2);
    // Dates are month first: 12/07/2005 is 7 December.
    Espera_Hora(track.Punto(0).Hora, 2005, 12, 7, 10, 20, 30);
    // The first point after a Track row starts a new leg, so it is not joined to anything before
    // it and carries the name from that row.
    EXPECT_EQ(track.Punto(0).Conectado, 0);
    ASSERT_NE(track.Punto(0).Datos_Tramo, nullptr);
    EXPECT_EQ(track.Punto(0).Datos_Tramo->Nombre, "Uno");
    EXPECT_NEAR(track.Punto(1).Posicion.latitud, -33.86667, 1e-5);
    EXPECT_NEAR(track.Punto(1).Posicion.longitud, 151.2, 1e-5);
    EXPECT_FALSE(track.Punto(1).Tiene_Altitudes()) << "empty altitude field";
    Espera_Hora(track.Punto(1).Hora, 2005, 12, 25, 10, 20, 31);
    EXPECT_TRUE(track.Punto(2).Hora.Es_Nulo()) << "a date off the calendar";
    EXPECT_FLOAT_EQ(track.Punto(2).Altitud_GPS, 812) << "not a unit of altitudes";
    EXPECT_FLOAT_EQ(track.Punto(3).Altitud_GPS, Altitud_Nueva) << "no altitude field";
    // The track's name moves from txt to TRK, and the track counts as new but not as modified.
    EXPECT_TRUE(track.fichero.Es_Extension("TRK"));
    EXPECT_TRUE(track.Tiene_Flag(Flag_Nuevo));
    EXPECT_FALSE(track.Tiene_Flag(Flag_Modificado));

    // The UTF-8 degree sign, degrees-minutes-seconds, UTM and a file without a Grid line.
    struct Caso {
        std::string grid, posicion;
        double lat, lon;
    };
    // One place near Madrid in several notations: 25 7.4 is 25 / 60 + 7.4 / 3600, so 40 25 7.4 is
    // 40.418722. Without a Grid line, the UTM text gives the same result as with one.
    const Caso casos[] = {
        {"Grid\tLat/Lon hddd\xC2\xB0mm.mmm'\n", "N40 25.123 W3 42.456", 40.41872, -3.70760},
        {"Grid\tLat/Lon hddd\xB0mm'ss.s\n", "N40 25 7.4 W3 42 27.4", 40.418722, -3.707611},
        {"Grid\tLat/Lon hddd.ddddd\n", "S0.5 W0.25", -0.5, -0.25},
        {"Grid\tUTM\r\n", "30 T 440000 4474000", 40.4144605, -3.7071991},
        {"", "30 T 440000 4474000", 40.4144605, -3.7071991},
    };
    for (const Caso& c : casos) {
        track.Vacia();
        ASSERT_TRUE(Abre("b.txt", c.grid + "Trackpoint\t" + c.posicion + "\r\n")) << c.grid << error.c_str();
        ASSERT_EQ(track.Num(), 1) << c.grid;
        EXPECT_NEAR(track.Punto(0).Posicion.latitud, c.lat, 2e-5) << c.grid;
        EXPECT_NEAR(track.Punto(0).Posicion.longitud, c.lon, 2e-5) << c.grid;
    }
    track.Vacia();
    // The position itself could be read, but the grid named above it is not supported, so the
    // whole file is refused and no point is added.
    EXPECT_FALSE(Abre("c.txt", "Grid\tBritish National Grid\r\nTrackpoint\tN40 25.123 W3 42.456\r\n"));
    EXPECT_EQ(error, "ZarvoGPS will only import UTM or Lat/Lon Garmin TXT files");
    EXPECT_EQ(track.Num(), 0);
}

TEST_F(Registros, TextoMapSourceDeLineasLargas)
{
    // Millions of words and fields after the ones read take no longer than reading them.
    std::string linea = "Trackpoint\tN40 25.123 W3 42.456";
    // The padding follows the words of the position, then those of the date, and then the altitude
    // as empty fields. There is no time limit in the test; a reader that goes over the line again
    // for each word would show as a very long run.
    for (int i = 0; i < 1000000; i++) linea += " 0";
    linea += "\t07/12/2005 10:20:30";
    for (int i = 0; i < 1000000; i++) linea += " x";
    linea += "\t1000 ft" + std::string(3000000, '\t') + "\r\n";
    ASSERT_TRUE(Abre("long.txt", "Grid\tLat/Lon hddd\xB0mm.mmm'\r\n" + linea)) << error.c_str();
    ASSERT_EQ(track.Num(), 1);
    EXPECT_NEAR(track.Punto(0).Posicion.latitud, 40.41872, 1e-5);
    EXPECT_NEAR(track.Punto(0).Posicion.longitud, -3.70760, 1e-5);
    EXPECT_NEAR(track.Punto(0).Altitud_GPS, 304.8, 1e-2);
    Espera_Hora(track.Punto(0).Hora, 2005, 12, 7, 10, 20, 30);
}

TEST_F(Registros, ErroresDePosicionMapSource)
{
    struct Caso {
        const char* texto;
        Formato_MapSource formato;
        const char* error;
    };
    // The number in the message tells where reading stopped. In degrees both a missing longitude
    // and a latitude of 91 give 3; in degrees and minutes 4 is a latitude without degrees and 5 a
    // longitude without minutes; with seconds 6 is a missing part and 7 a longitude without
    // degrees. In UTM, x = 20000 is below the lower limit.
    const Caso casos[] = {
        {"N40", Formato_MapSource::Grados, "Error 3 reading Garmin TXT file"},
        {"N91 W3", Formato_MapSource::Grados, "Error 3 reading Garmin TXT file"}, // off the globe
        {"N40 25.1 W3", Formato_MapSource::Grados_Minutos, "Error 5 reading Garmin TXT file"},
        {"N 25.1 W3 42.4", Formato_MapSource::Grados_Minutos, "Error 4 reading Garmin TXT file"},
        {"N40 25 7 W3 42", Formato_MapSource::Grados_Minutos_Segundos, "Error 6 reading Garmin TXT file"},
        {"N40 25 7 W 42 1", Formato_MapSource::Grados_Minutos_Segundos, "Error 7 reading Garmin TXT file"},
        {"30 T 20000 4474000", Formato_MapSource::UTM,
         "Error in the X Coordinate: In UTM, the x value must be between 100 000 and 900 000"},
    };
    for (const Caso& c : casos) {
        TPuntoCoord p;
        DString e;
        EXPECT_FALSE(Lee_Posicion_MapSource(c.texto, p, -1, e, c.formato)) << c.texto;
        EXPECT_EQ(e, c.error) << c.texto;
    }
}

TEST_F(Registros, ExportacionesGISYPlugInNoDisponibles)
{
    Crea_Track(2);
    for (const char* ext : {"shp", "DXF", "dgn", "E00", "dwg"}) {
        const std::string ruta = Ruta((std::string("x.") + ext).c_str());
        const TStringNomFitx nombre{DString(ruta.c_str())};
        // These extensions are accepted for writing, in either case of letters, although the save
        // then fails. The user gets the specific message instead of an unknown format.
        ASSERT_TRUE(TVolGPS::Es_Formato_Registro(nombre, true)) << ext;
        error = "";
        EXPECT_FALSE(track.Guarda_Registro(nombre, error, nullptr));
        EXPECT_EQ(error, "Exporting tracks to GIS formats is not available");
        // A refused export must not leave a file behind, not even an empty one.
        EXPECT_FALSE(std::ifstream(ruta).good()) << ext;
    }
    EXPECT_FALSE(track.Abre_PlugIn(TStringNomFitx(DString("x.abc")), error, nullptr));
    EXPECT_EQ(error, "There is No plugIn for this extension");
    // GPX does not go through the log dispatch, and txt can be read but not written.
    EXPECT_FALSE(TVolGPS::Es_Formato_Registro(TStringNomFitx(DString("x.gpx")), false));
    EXPECT_FALSE(TVolGPS::Es_Formato_Registro(TStringNomFitx(DString("x.txt")), true));
}

TEST(DatosGPSActual, APuntoVol)
{
    TDatosGPSActual r;
    r.Coord = TPuntoCoord(6, 45);
    r.Hora = TTempsUTC(2021, 3, 6, 10, 0, 0);
    r.Num_Satelites = 7;
    r.Velocidad = 3.5;
    TPuntVol p;
    p.Rumbo = 2;
    p.Vario = 1;
    // This reading has no altitude, course or vario. Position, time, satellites and speed are
    // copied over, while the course and vario already in the point survive.
    r.A_Punto_Vol(p);
    EXPECT_EQ(p.Posicion.latitud, 45);
    EXPECT_EQ(p.Hora, r.Hora);
    EXPECT_EQ(p.Satelites, 7);
    EXPECT_FLOAT_EQ(p.Velocidad, 3.5f);
    EXPECT_FALSE(p.Tiene_Altitudes()) << "neither altitude given";
    EXPECT_FLOAT_EQ(p.Rumbo, 2) << "no course: kept";
    EXPECT_FLOAT_EQ(p.Vario, 1) << "no vario: kept";
    // Altitudes count only when their Hay_ flag is set as well. The course has no flag here:
    // giving it a value is enough for it to replace the old 2.
    r.Hay_Altitud_GPS = true;
    r.Altitud_GPS = 812.5;
    r.Hay_Altitud_Baro = true;
    r.Altitud_Baro = 800;
    r.Rumbo = 1;
    r.A_Punto_Vol(p);
    EXPECT_FLOAT_EQ(p.Altitud_GPS, 812.5f);
    EXPECT_FLOAT_EQ(p.Altitud_Baro, 800);
    EXPECT_FLOAT_EQ(p.Rumbo, 1);
}
