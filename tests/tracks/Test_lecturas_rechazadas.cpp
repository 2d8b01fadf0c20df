// Hostile input to the track readers: points whose position is no number or off the
// globe, dates and times that do not exist and values that are no number are refused
// with a warning naming their line; a file left without points, an empty file, one
// cut inside its header and random bytes fail; a header alone stays an empty track
// where the format has one.

#include "base/Config_test_home.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test writes a file into the temporary home of the base class and opens it through Abre;
// track and error then hold the outcome of the latest opening for the checks.
class Lecturas : public Config_Base_Test_Home {
protected:
    // Writes texto under home_ and opens it, returning what the reader returns. A true result can
    // still leave warnings in error, so callers look at both. Every call replaces track, and
    // pointers or references into the earlier one end there.
    bool Abre(const std::string& nombre, const std::string& texto)
    {
        // The names in the tables carry the extension of the format their text is written in.
        const std::string ruta = (home_ / nombre).string();
        // Binary mode keeps each "\r\n" as written on every platform. The stream is a temporary,
        // so it is flushed and closed at the end of this statement, before the reader opens the
        // file.
        std::ofstream(ruta, std::ios::binary) << texto;
        track = std::make_unique<TVolGPS>(nullptr);
        error = "";
        return track->Abre(TStringNomFitx(DString(ruta.c_str())), error, nullptr);
    }
    // Gives a std::string so that the tests can use find with a start position. Offsets stay good
    // between calls as long as error does not change.
    std::string Error() const { return error.c_str(); }

    std::unique_ptr<TVolGPS> track;
    DString error;
};

// A point line of the own track file in degrees (the degree sign in UTF-8).
std::string T(const std::string& lat, const std::string& lon,
              const std::string& cuando = "03-JUL-24 10:20:30")
{
    // A constant of its own ends the hexadecimal escape at the closing quote, so no letter after
    // it can be taken as another hex digit.
    const std::string grado = "\xC2\xBA";
    // The hemispheres are fixed as N and E, so a position off the globe comes from the numbers
    // alone: "999.5" gives a latitude no reader may accept.
    return "T  A " + lat + grado + "N " + lon + grado + "E " + cuando + " s 812.0\r\n";
}

// The line must bring its own line end; with veces at 0 the result is empty.
std::string Repite(const std::string& linea, int veces)
{
    std::string t;
    for (int i = 0; i < veces; i++) t += linea;
    return t;
}

const std::string Trk = "U  1\r\nz  0.0,0.0,0.0,0.0\r\n";
const std::string Plt = "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\n"
                        "Reserved 3\r\n0,2,255,c,1,0,0,0,0,0,0\r\n4\r\n";
// Two lines; the second gives the day, 16 July 2022, since a B record has only a time of day.
const std::string Igc = "AXQMtest\r\nHFDTE160722\r\n";
// A B record is read by fixed columns: 19:41:30, 43 degrees 50.421 minutes north, 80 degrees
// 26.586 minutes west. The damaged copies in the tables swap digits for letters and keep the
// length, so the other fields stay in their columns.
const std::string Fijo = "B1941304350421N08026586WA0043800463\r\n";
const std::string Hrm = "[Params]\r\nVersion=106\r\n";
const std::string Csv = "a\r\nb\r\nc\r\nDate,2021-03-06\r\ne\r\nf\r\n";
const std::string Cmp_Cabecera = "H0\r\nx\r\n5\r\n9\r\n2007\r\n10\r\n30\r\n";
const std::string Txt = "Grid\tLat/Lon hddd.ddddd\r\n";

// A sentence of a raw NMEA log with its checksum.
std::string Nmea(const std::string& cuerpo)
{
    // The checksum is the XOR of the characters between "$" and "*": "AB" gives 0x41 ^ 0x42 = 3,
    // written "*03". The unsigned cast keeps the sum within two hex digits, so the tail fits in
    // cola. Damaged sentences get a matching checksum too, which leaves their values as the reason
    // for refusal.
    int suma = 0;
    for (char c : cuerpo) suma ^= static_cast<unsigned char>(c);
    char cola[8];
    std::snprintf(cola, sizeof cola, "*%02X\r\n", suma);
    return "$" + cuerpo + cola;
}
const std::string Rmc = Nmea("GPRMC,032908.379,A,4231.829,N,08807.303,W,0.16,138.92,070898,,");
const std::string Aprs = "N0CALL-9>APRS,WIDE1-1:!4903.50N/07201.75W-Test\r\n";

} // namespace

// A file with some bad lines still opens: the good points stay and the warning names the bad lines
// in file order.
TEST_F(Lecturas, PuntosYLineasRechazadosConAvisoDeSuLinea)
{
    // puntos counts the points left after the refusals, not the lines given.
    struct Caso {
        const char* fichero;
        std::string texto;
        int puntos;
        std::vector<const char*> avisos; // each in the warning, in this order
    };
    const Caso casos[] = {
        {"a.trk",
         Trk + T("45.0", "6.0") + T("999.5", "6.0") + T("nan", "6.0") + T("45.0", "inf") +
             T("45.0", "6.0", "99-XYZ-99 47:99:99") + T("45.0", "6.0", "31-FEB-24 10:00:00") +
             T("45.1", "6.1"),
         2,
         {"There are some aberrant points", "line 4 refused: the position", "line 5 refused: the position",
          "line 6 refused: the position", "line 7 refused: the date or time", "line 8 refused: the date"}},
        {"a.plt",
         Plt + "45.0,6.0,0,100,45000.5\r\n999.5,6.0,0,100,45000.6\r\nnan,6.0,0,100,45000.7\r\n"
               "45.1,inf,0,100,45000.8\r\n45.2,-181,0,100,45000.9\r\n",
         1,
         {"line 8 refused", "line 9 refused", "line 10 refused", "line 11 refused"}},
        {"a.igc",
         Igc + Fijo + "B19413143AB421N08026586WA0043800463\r\nB1941324350421NX8026586WA0043800463\r\n" + Fijo,
         2,
         {"Error reading IGC points", "line 4 refused: the position", "line 5 refused"}},
        {"a.hrm",
         Hrm + "Date=20070905\r\nStartTime=10:30:nan\r\nInterval=5\r\n[HRData]\r\n120\r\nabc\r\n125\r\n",
         2,
         {"line 4 refused: the date or time", "line 8 refused: a value is no number"}},
        {"b.hrm",
         Hrm + "Date=99999999\r\nStartTime=10:30:00\r\nInterval=x\r\n[HRData]\r\n120\r\n",
         1,
         {"line 3 refused: the date or time", "line 5 refused: a value"}},
        {"a.csv",
         Csv + "0,120\r\nx,125\r\n5,nan\r\n1e300,1\r\n9,130\r\nEND\r\n",
         2,
         {"line 8 refused", "line 9 refused", "line 10 refused"}},
        // Ten refused lines are named, the rest counted.
        {"muchas.csv",
         Csv + Repite("x,1\r\n", 12) + "0,120\r\n",
         1,
         {"line 16 refused", "and 2 more lines refused"}},
        {"b.csv", "a\r\nb\r\nc\r\nDate,2021-13-45\r\ne\r\nf\r\n0,120\r\n", 1, {"line 4 refused: the date"}},
        {"a.cmp", "21250 45\r\nabc 36\r\n1300 36\r\n" + Cmp_Cabecera, 2, {"line 2 refused: a value"}},
        {"a.txt",
         Txt + "Trackpoint\tN45.5 E2.0\r\nTrackpoint\tN95.5 E2.0\r\n",
         1,
         {"line 3 refused: the position"}},
        // Minutes of 60 or more, a latitude beyond 90, a speed of no knots a receiver
        // gives, a date that does not exist and an altitude that is no number.
        {"a.nmea",
         Rmc + Nmea("GPRMC,032909.379,A,9999.9999,S,08807.303,W,0.16,138.92,070898,,") +
             Nmea("GPGGA,032910.379,4261.829,N,08807.303,W,1,05,1.6,209.8,M,-34.2,M,,") +
             Nmea("GPRMC,032911.379,A,4231.829,N,08807.303,W,1e308,138.92,070898,,") +
             Nmea("GPRMC,032912.379,A,4231.829,N,08807.303,W,0.16,138.92,000000,,") +
             Nmea("GPGGA,032913.379,4231.829,N,08807.303,W,1,05,1.6,nan,M,-34.2,M,,") +
             Nmea("GPGGA,032914.379,4231.830,N,08807.303,W,1,05,1.6,209.8,M,-34.2,M,,"),
         2,
         {"line 2 refused: the position", "line 3 refused: the position", "line 4 refused: a value is out of range",
          "line 5 refused: the date or time", "line 6 refused: a value is out of range"}},
        {"a.aprs",
         Aprs + "N0CALL>APRS:!4999.99N/07201.75W-Test\r\nN0CALL>APRS:!4903.50N/07201.75W-/A=9999999999\r\n"
                "N0CALL>APRS:>status text\r\nN0CALL>APRS:$GPRMC,222507*\r\n",
         1,
         {"line 2 refused: the position", "line 3 refused: a value is out of range",
          "line 5 refused: the record is damaged"}},
        {"a.gpx",
         "<gpx><trk><trkseg><trkpt lat=\"999.5\" lon=\"2\"/><trkpt lat=\"41\" lon=\"2\"/>"
         "<trkpt lat=\"nan\" lon=\"2\"/><trkpt lat=\"41\" lon=\"inf\"/></trkseg></trk></gpx>",
         1,
         {"trkpt 1 refused: the position", "trkpt 3 refused", "trkpt 4 refused"}},
    };
    for (const Caso& c : casos) {
        // An assertion that ends the test, since the checks below need an opened track.
        ASSERT_TRUE(Abre(c.fichero, c.texto)) << c.fichero << ": " << Error();
        EXPECT_EQ(track->Num(), c.puntos) << c.fichero;
        // Where the next search starts; it only moves forward, which is what checks the order of
        // the warnings.
        size_t desde = 0;
        for (const char* aviso : c.avisos) {
            const size_t en = Error().find(aviso, desde);
            EXPECT_NE(en, std::string::npos) << c.fichero << ": " << aviso << " in " << Error();
            // After a miss the position stays, so the remaining warnings are still looked for.
            if (en != std::string::npos) desde = en;
        }
        for (int i = 0; i < track->Num(); i++) {
            const TPuntVol& p = track->Punto(i);
            // A latitude that is no number fails here too, because comparisons with NaN are false.
            EXPECT_LE(std::fabs(p.Posicion.latitud), 90.0f) << c.fichero;
            EXPECT_LE(std::fabs(p.Posicion.longitud), 180.0f) << c.fichero;
            // A point may lack a time, but a time that is set has to exist.
            EXPECT_TRUE(p.Hora.Es_Nulo() || p.Hora.Es_Valido()) << c.fichero << " point " << i;
        }
    }
}

// The same kinds of damage with no good point beside them: opening must fail instead of giving an
// empty track.
TEST_F(Lecturas, FicheroSinPuntosQueQuedenFalla)
{
    const std::pair<const char*, std::string> casos[] = {
        {"todo.trk", Trk + T("999.5", "6.0") + T("45.0", "6.0", "99-XYZ-99 47:99:99")},
        {"todo.plt", Plt + "999.5,6.0,0,100,45000.6\r\n"},
        {"todo.igc", Igc + "B19413143AB421N08026586WA0043800463\r\n"},
        {"todo.hrm", Hrm + "[HRData]\r\nabc\r\n"},
        {"todo.csv", Csv + "x,1\r\n"},
        {"todo.cmp", "abc 36\r\n" + Cmp_Cabecera},
        {"todo.txt", Txt + "Trackpoint\tN95.5 E2.0\r\n"},
        {"todo.gpx", "<gpx><trk><trkseg><trkpt lat=\"999.5\" lon=\"2\"/></trkseg></trk></gpx>"},
        {"todo.nmea", Nmea("GPRMC,032909.379,A,4299.829,N,08807.303,W,0.16,138.92,070898,,")},
        {"todo.aprs", "N0CALL>APRS:!4999.99N/07201.75W-Test\r\n"},
    };
    for (const auto& [fichero, texto] : casos) {
        EXPECT_FALSE(Abre(fichero, texto)) << fichero;
        // rfind with position 0 can match only at the start, so this is a prefix test; the reasons
        // for the lines come after it.
        EXPECT_EQ(Error().rfind("No point of this file could be read; ", 0), 0u)
            << fichero << ": " << Error();
        EXPECT_NE(Error().find("refused"), std::string::npos) << fichero << ": " << Error();
    }
}

// Bytes of no format, the same on every run.
std::string Bytes_Al_Azar()
{
    // A linear congruential generator with a fixed seed; unsigned 32-bit arithmetic wraps by
    // definition, so a failure can be repeated.
    std::string b;
    uint32_t x = 12345;
    for (int i = 0; i < 4096; i++) {
        x = x * 1103515245u + 12345u;
        // Takes the top byte because the low bits of such a generator repeat after short periods.
        b += char(x >> 24);
    }
    return b;
}

TEST_F(Lecturas, FicheroVacioCortadoOAjenoFalla)
{
    // The cuts are close to the valid headers of the next test: the csv stops after four of its
    // six lines, and the second trk has an E line and an i line but no point, where "G" and "U"
    // alone would be accepted.
    const std::pair<const char*, std::string> cortados[] = {
        {"igc", Igc + "HFPLTPilot:x"},
        {"trk", "U  1\r\nC  255,0,0,2,-1.0\r\nV  0.0"},
        {"trk", "G  WGS 84\r\nU  1\r\nE 0|0|03-JUL-24 10:00:00|00:00:00|0|5\r\ni I00\r\n"},
        {"aprs", "# no packets\r\n"},
        {"hrm", Hrm + "Date=2007"},
        {"csv", "a\r\nb\r\nc\r\nDate,2021-03-06\r\n"},
        {"cmp", "21250 45\r\n1300 36\r\nH0\r\nx\r\n5\r\n9"},
        {"txt", "Header\tName\tStart Time\r\n"},
    };
    for (const auto& [ext, cortado] : cortados) {
        const std::string fichero = std::string("x.") + ext;
        // The empty file goes first, then the cut one; both must give the same message.
        for (const std::string& texto : {std::string(), cortado}) {
            EXPECT_FALSE(Abre(fichero, texto)) << fichero << " " << texto.size() << " bytes";
            EXPECT_NE(Error().find("is empty, cut short or not of its kind"), std::string::npos)
                << fichero << " " << texto.size() << " bytes: " << Error();
            EXPECT_EQ(track->Num(), 0) << fichero;
        }
        // Random bytes fail with the damage text or with the lines refused.
        EXPECT_FALSE(Abre(fichero, Bytes_Al_Azar())) << fichero;
        EXPECT_FALSE(Error().empty()) << fichero;
        EXPECT_EQ(track->Num(), 0) << fichero;
    }
}

TEST_F(Lecturas, CabeceraSolaEsUnTrackVacio)
{
    // As the program writes a track without points, a datum line alone, and the
    // formats' own headers.
    for (const char* ext : {"trk", "igc"}) {
        TVolGPS vacio(nullptr);
        const std::string ruta = (home_ / (std::string("vacio.") + ext)).string();
        // Saved by one object and read by another, so the result can come only from the file.
        ASSERT_TRUE(vacio.Guarda_Como(TStringNomFitx(DString(ruta.c_str())), error, nullptr))
            << error.c_str();
        TVolGPS leido(nullptr);
        EXPECT_TRUE(leido.Abre(TStringNomFitx(DString(ruta.c_str())), error, nullptr))
            << ext << ": " << Error();
        EXPECT_EQ(leido.Num(), 0) << ext;
    }
    EXPECT_TRUE(Abre("h.trk", "G  WGS 84\r\nU  1\r\n")) << Error();
    // Unlike the cut "Date=2007" above, the date is whole and the data section is there, only
    // without samples.
    EXPECT_TRUE(Abre("h.hrm", Hrm + "Date=20070905\r\n[HRData]\r\n")) << Error();
    EXPECT_TRUE(Abre("h.csv", Csv)) << Error();
    EXPECT_TRUE(Abre("h.txt", Txt)) << Error();
    // track belongs to the last Abre, the one of h.txt.
    EXPECT_EQ(track->Num(), 0);
}
