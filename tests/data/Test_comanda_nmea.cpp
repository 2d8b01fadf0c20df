/*
 * Checks how NMEA sentences are composed and read back, in the plain form and in several device
 * dialects. On the way out, a writer fills the word list Campos from a waypoint or route and
 * Compone turns it into text with "$", checksum and line end. On the way in, Lee must run first:
 * it splits the text into the words that the dialect readers then turn into waypoints and routes.
 * Coordinates, times and dates are also tested alone, through static methods.
 */
#include "base/Dstring.h"
#include "base/Temps.h"
#include "coords/Punt_coords.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Comanda_nmea.h"
#include "data/Ruta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

DString Compuesta(std::initializer_list<const char*> palabras)
{
    TComandaNMEA s;
    for (const char* p : palabras) s.Campos.Anyadir(DString(p));
    DString t;
    s.Compone(t);
    return t;
}

} // namespace

TEST(ComandaNMEA, LecturaDeSentencias)
{
    TComandaNMEA_Rx s;
    DString e;
    // A sentence without "*" is accepted with Checksum_Ok false, so a true result from Lee says
    // that the text could be split, not that its checksum matched.
    ASSERT_TRUE(s.Lee("$GPGGA,1,2", e));
    EXPECT_FALSE(s.Checksum_Ok);
    EXPECT_EQ(s.Nombre, "GGA");
    // Once there is a "*", two characters must follow it: the first text has none and the third
    // has one. "$*12" has both but no body, and fails with the same message.
    for (const char* mala : {"$GPGGA,1,2*", "$*12", "$GPGGA,1*4"}) {
        EXPECT_FALSE(s.Lee(mala, e)) << mala;
        EXPECT_EQ(e, "Error in NMEA message in checksum section") << mala;
    }
    EXPECT_FALSE(s.Lee("GPGGA,1", e));
    EXPECT_EQ(e, "Wrong NMEA message. ($ symbol not found)");
    // Text before the "$" is skipped and the line end is dropped from Cuerpo. Empty words count:
    // six commas give seven words, with GPRMC at index 0 and V at index 2.
    ASSERT_TRUE(s.Lee("noise $GPRMC,,V,,,,\r\n", e));
    EXPECT_EQ(s.Num_Palabras(), 7);
    EXPECT_STREQ(s.Palabra(2), "V");
    EXPECT_EQ(s.Cuerpo, "GPRMC,,V,,,,");
    for (const char* id : {"D", "VTG"}) {
        ASSERT_TRUE(s.Lee((DString("$") + id).c_str(), e));
        EXPECT_EQ(s.Nombre, id);
    }
    ASSERT_TRUE(s.Lee("$PMGNWPL,1", e));
    EXPECT_EQ(s.Nombre, "GNWPL");
    EXPECT_EQ(s.Id, "PMGNWPL");
}

TEST(ComandaNMEA, ChecksumCompuestoYComprobado)
{
    const DString t = Compuesta({"GPXYZ", "1", "A"});
    TComandaNMEA_Rx s;
    DString e;
    ASSERT_TRUE(s.Lee(t.c_str(), e));
    EXPECT_TRUE(s.Checksum_Ok) << t.c_str();
    EXPECT_EQ(t.Ultimo_Caracter(), '\n');
    // Bytes above 127 still give two hexadecimal digits.
    const DString acentos = Compuesta({"PMGNWPL", "\xc3\x91"
                                                  "and\xc3\xba"});
    // From the "*" to the end there must be five characters: the "*", two digits, CR and LF. A
    // byte sign-extended into the checksum could print more digits and break this count.
    EXPECT_EQ(acentos.Busca_Caracter('*') + 5, acentos.Longitud());
    ASSERT_TRUE(s.Lee((Sub_Texto_N(t, 0, t.Longitud() - 4) + "00\r\n").c_str(), e));
    EXPECT_FALSE(s.Checksum_Ok);
}

TEST(ComandaNMEA, Coordenadas)
{
    double g = 0;
    // The last two digits before the point begin the minutes: 48 degrees plus 7.038 / 60 = 0.1173,
    // made negative by S.
    ASSERT_TRUE(TComandaNMEA::Lee_Coordenada("4807.038", "S", g));
    EXPECT_NEAR(g, -48.1173, 1e-9);
    EXPECT_FALSE(TComandaNMEA::Lee_Coordenada("4807", "N", g));
}

// Minutes are rounded to three decimals and a full 60 must carry into the degrees: 10.99999999 is
// 10 degrees 59.9999994 minutes, written 1100.000 and not 1060.000. The sign goes into the
// hemisphere letter.
TEST(ComandaNMEA, EscribeCoordenada)
{
    // Positions off the globe keep the field's width and never overflow.
    const struct {
        double grados;
        bool latitud;
        const char *numero, *hemisferio;
    } casos[] = {
        {10.99999999, true, "1100.000", "N"},
        {-3.5, false, "00330.000", "W"},
        {47.5, true, "4730.000", "N"},
        {200, false, "20000.000", "E"},
        {99.9999999, true, "9959.999", "N"},
        {-1e12, true, "9959.999", "S"},
        {3e9, false, "99959.999", "E"},
        {-1e300, false, "99959.999", "W"},
        {HUGE_VAL, true, "9959.999", "N"},
        {std::nan(""), false, "00000.000", "E"},
    };
    // Latitude has two digits for degrees and longitude three, so the limits are 9959.999 and
    // 99959.999. A latitude of 99.9999999 would round up to 100 degrees and is held at the limit,
    // while 200 still fits in a longitude.
    for (const auto& c : casos) {
        DString n, h;
        TComandaNMEA::Escribe_Coordenada(c.grados, n, h, c.latitud);
        EXPECT_EQ(n, c.numero) << c.grados;
        EXPECT_EQ(h, c.hemisferio) << c.grados;
    }
}

TEST(ComandaNMEA, BalizaMagellanIdaYVuelta)
{
    TBaliza b(nullptr);
    b.nombre = "Cumbre, alta";
    b.descripcion = "Pico*alto";
    b.coord = TPuntoCoord(2.25f, 41.5f);
    // The altitude is cut, not rounded: 1234.7 goes out as 1234, the value read back below.
    b.altitud = 1234.7;
    b.simbolo = "Lodgind";
    TComandaNMEA s;
    s.Escribe_WPL_Magellan(b);
    DString t;
    s.Compone(t);
    // The name is upper-cased; separators inside texts would cut the sentence.
    EXPECT_EQ(Sub_Texto_N(t, 0, t.Busca_Caracter('*')),
              "$PMGNWPL,4130.000,N,00215.000,E,1234,M,CUMBRE  ALTA,Pico alto,r");
    TComandaNMEA_Rx r;
    DString e;
    ASSERT_TRUE(r.Lee(t.c_str(), e));
    EXPECT_TRUE(r.Checksum_Ok);
    TBaliza c(nullptr);
    c.simbolo = "kept";
    ASSERT_TRUE(r.Lee_WPL_Magellan(c, e));
    EXPECT_EQ(c.nombre, "CUMBRE  ALTA");
    EXPECT_EQ(c.descripcion, "Pico alto");
    EXPECT_EQ(c.simbolo, "Lodgind");
    EXPECT_DOUBLE_EQ(c.altitud, 1234);
    EXPECT_FLOAT_EQ(c.coord.latitud, 41.5f);

    // Feet, no icon word (the symbol stays), no altitude below -200 written.
    ASSERT_TRUE(r.Lee("$PMGNWPL,4130.000,N,00215.000,E,1000,F,N,D", e));
    // The unit word F makes the reader convert: 1000 * 0.3048 = 304.8 metres.
    ASSERT_TRUE(r.Lee_WPL_Magellan(c, e));
    EXPECT_NEAR(c.altitud, 304.8, 1e-9);
    EXPECT_EQ(c.simbolo, "Lodgind");
    ASSERT_TRUE(r.Lee("$PMGNWPL,4130.000,N,00215.000,E,1000,F", e));
    EXPECT_FALSE(r.Lee_WPL_Magellan(c, e));
    EXPECT_EQ(e, "NMEA-Mag: Error en el mensaje WPL");
    ASSERT_TRUE(r.Lee("$PMGNWPL,4130,N,00215.000,E,1000,F,N,D", e));
    EXPECT_FALSE(r.Lee_WPL_Magellan(c, e));
    EXPECT_EQ(e, "NMEA-Mag: Position syntax Error");
    c.altitud = Sin_Altitud;
    // The words of the first waypoint are still in s. Finding 0 at index 5, the altitude, shows
    // that writing again replaces them; appended words would leave 1234 there.
    s.Escribe_WPL_Magellan(c);
    EXPECT_EQ(s.Campos.Elem(5), "0");
}

// Dates are day, month and two-digit year, so 010307 is 1 March 2007. Time and date are judged
// apart: 996099 gives midnight while its 290200 is still taken, 2000 being a leap year; 290201 is
// refused because 2001 is not.
TEST(ComandaNMEA, HoraYFechaDeLasPalabras)
{
    struct Caso {
        const char* hora;
        const char* fecha;
        int h, m;
        double s;
        int dia, mes, anyo; // the date after reading; 5 6 2010 = kept
    };
    const Caso casos[] = {
        {"235959.5", "010307", 23, 59, 59.5, 1, 3, 2007},
        // Two-digit years from 50 on are of the last century.
        {"032908.379", "070898", 3, 29, 8.379, 7, 8, 1998},
        {"000000", "010150", 0, 0, 0, 1, 1, 1950},
        {"000000", "311249", 0, 0, 0, 31, 12, 2049},
        {"222514.0009", nullptr, 22, 25, 14.0009, 5, 6, 2010},
        {"222509.", "", 22, 25, 9, 5, 6, 2010},
        // Blanks around the word do not shift the fields.
        {" 222519", nullptr, 22, 25, 19, 5, 6, 2010},
        {"222517 ", nullptr, 22, 25, 17, 5, 6, 2010},
        // Malformed numbers read as far as they are numbers, or as 0.
        {"222515.x", nullptr, 22, 25, 15, 5, 6, 2010},
        {".1", nullptr, 0, 0, 0, 5, 6, 2010},
        {"2225", nullptr, 22, 25, 0, 5, 6, 2010},
        {"ab", nullptr, 0, 0, 0, 5, 6, 2010},
        // Fields outside a day give midnight; dates outside the calendar are no date.
        {"996099", "290200", 0, 0, 0, 29, 2, 2000},
        {"236199", "290201", 0, 0, 0, 5, 6, 2010},
        {"1200nan", "320199", 0, 0, 0, 5, 6, 2010},
        {"120000", "0113", 12, 0, 0, 5, 6, 2010},
        {"120000", "01011e30", 12, 0, 0, 5, 6, 2010},
    };
    for (const Caso& c : casos) {
        // The constructor takes year, month, day: this is 5 June 2010. That date survives when the
        // date word is null, empty or unusable.
        TTempsUTC t(2010, 6, 5, 1, 2, 3);
        TComandaNMEA::Lee_Hora_Fecha(t, c.hora, c.fecha);
        const std::string caso = std::string(c.hora) + " " + (c.fecha ? c.fecha : "-");
        EXPECT_EQ(t.Hora, c.h) << caso;
        EXPECT_EQ(t.Minuto, c.m) << caso;
        EXPECT_NEAR(t.Segundos, c.s, 1e-5) << caso;
        EXPECT_EQ(t.Dia, c.dia) << caso;
        EXPECT_EQ(t.Mes, c.mes) << caso;
        EXPECT_EQ(t.Anyo, c.anyo) << caso;
    }
    // No time word: the current time, date included.
    TTempsUTC t(2010, 6, 5, 1, 2, 3), antes;
    antes.Ahora();
    TComandaNMEA::Lee_Hora_Fecha(t, "  ", "010307");
    EXPECT_LE(std::fabs(TTemps::Diferencia(t, antes).Segundos), 5);

    DString texto;
    TComandaNMEA::Texto_Hora(TTempsUTC(2020, 1, 1, 9, 5, 7), texto);
    EXPECT_EQ(texto, "090507");
    t = TTempsUTC(2020, 1, 1, 23, 59, 0);
    // Seconds are cut, not rounded: rounding 59.99 would give 60 and the text 235960.
    t.Segundos = 59.99f;
    TComandaNMEA::Texto_Hora(t, texto);
    EXPECT_EQ(texto, "235959");
}

TEST(ComandaNMEA, SentenciasParaEnviar)
{
    // The constructors put the identifier in as word 0, with GP before the name in one class and
    // PBR in the other. Nombre keeps the bare name.
    TComandaNMEA_Tx tx("WPL");
    TComandaNMEA_Tx_Galileo galileo("WPR");
    EXPECT_EQ(tx.Nombre, "WPL");
    ASSERT_EQ(tx.Campos.Num(), 1);
    EXPECT_EQ(tx.Campos.Elem(0), "GPWPL");
    ASSERT_EQ(galileo.Campos.Num(), 1);
    EXPECT_EQ(galileo.Campos.Elem(0), "PBRWPR");
    tx.Campos.Anyadir(DString("1"));
    DString t;
    tx.Compone(t);
    // The checksum is the exclusive or of the bytes between "$" and "*". For GPWPL,1 it runs 47,
    // 17, 40, 10, 5C, 70, 41 in hexadecimal.
    EXPECT_EQ(t, "$GPWPL,1*41\r\n");
}

namespace {

// The sentence's text between "$" and "*".
std::string Cuerpo_De(TComandaNMEA& s)
{
    DString t;
    s.Compone(t);
    // The third argument is a length: in $GPWPL,1*41 the "*" is at index 8, so 7 characters from
    // index 1 give GPWPL,1.
    return Sub_Texto_N(t, 1, t.Busca_Caracter('*') - 1).c_str();
}

std::unique_ptr<TBaliza> Baliza(const char* nombre, const char* descripcion, double altitud = 1234)
{
    auto b = std::make_unique<TBaliza>(nullptr);
    b->nombre = nombre;
    b->descripcion = descripcion;
    b->coord = TPuntoCoord(2.25f, 41.5f);
    b->altitud = altitud;
    return b;
}

} // namespace

TEST(ComandaNMEA, HemisferiosYChecksumsRaros)
{
    double g = 0;
    for (const char* h : {"S", "s"}) {
        ASSERT_TRUE(TComandaNMEA::Lee_Coordenada("4807.038", h, g));
        EXPECT_NEAR(g, -48.1173, 1e-9) << h;
    }
    ASSERT_TRUE(TComandaNMEA::Lee_Coordenada("01131.000", "w", g));
    EXPECT_NEAR(g, -11.516667, 1e-6);
    // A fraction longer than any double holds still reads.
    ASSERT_TRUE(TComandaNMEA::Lee_Coordenada(("4807." + std::string(400, '9')).c_str(), "N", g));
    EXPECT_NEAR(g, 48.133333, 1e-6);
    // Checksum words that strtol would take are no checksum.
    TComandaNMEA_Rx s;
    DString e;
    for (const char* suma : {" F", "+F", "-1", "G0"}) {
        const DString t = DString("$GPXYZ,1*") + suma;
        ASSERT_TRUE(s.Lee(t.c_str(), e)) << suma;
        EXPECT_FALSE(s.Checksum_Ok) << suma;
    }
}

TEST(ComandaNMEA, WaypointsDeLosDialectos)
{
    struct Caso {
        const char* nombre;
        const char* descripcion;
        std::function<void(TComandaNMEA&, const TBaliza&)> escribe;
        const char* cuerpo;
    };
    // In the MLR row the accented name becomes plain capitals padded to six characters, and code
    // and description follow with no separator. The Galileo text is padded to 17 characters: name,
    // blank and description make 16, the description alone 9.
    const Caso casos[] = {
        {"Cumbre$1", "x", [](TComandaNMEA& s, const TBaliza& b) { s.Escribe_WPL(b); },
         "GPWPL,4130.000,N,00215.000,E,CUMBRE 1"},
        // Six characters of device name, the symbol code (unknown: 5), the description.
        {"\xc3\x91" "and\xc3\xba", "Ave", [](TComandaNMEA& s, const TBaliza& b) { s.Escribe_WPL_MLR(b); },
         "GPWPL,4130.000,N,00215.000,E,NANDU 5Ave"},
        {"CUMBRE", "Pico alto", [](TComandaNMEA& s, const TBaliza& b) { s.Escribe_Baliza_Galileo(b, 0); },
         "PBRWPR,4130.000,N,00215.000,E,,CUMBRE Pico alto ,1234"},
        {"CUMBRE", "Pico alto", [](TComandaNMEA& s, const TBaliza& b) { s.Escribe_Baliza_Galileo(b, 2); },
         "PBRWPR,4130.000,N,00215.000,E,,Pico alto        ,1234"},
    };
    for (const Caso& c : casos) {
        TComandaNMEA_Tx s("WPL");
        if (std::strstr(c.cuerpo, "PBR")) {
            TComandaNMEA_Tx_Galileo g("WPR");
            c.escribe(g, *Baliza(c.nombre, c.descripcion));
            EXPECT_EQ(Cuerpo_De(g), c.cuerpo);
            continue;
        }
        c.escribe(s, *Baliza(c.nombre, c.descripcion));
        EXPECT_EQ(Cuerpo_De(s), c.cuerpo);
    }
    // Below ground and without altitude the Galileo word is 0.
    TComandaNMEA_Tx_Galileo g("WPR");
    g.Escribe_Baliza_Galileo(*Baliza("A", "", -50), 1);
    EXPECT_EQ(g.Campos.Elem(g.Campos.Num() - 1), "0000");
}

TEST(ComandaNMEA, LecturasMLRyGalileo)
{
    TComandaNMEA_Rx s;
    DString e;
    TBaliza b(nullptr);
    ASSERT_TRUE(s.Lee("$GPWPL,4130.000,N,00215.000,E", e));
    EXPECT_FALSE(s.Lee_WPL_MLR(b, e));
    EXPECT_EQ(e, "NMEA-MLR: Error en el mensaje WPL");
    // Six characters of name, one of code and the description share this word. CUMBRE5AB, with
    // nine characters, is too short; the twelve of the next one are enough.
    ASSERT_TRUE(s.Lee("$GPWPL,4130.000,N,00215.000,E,CUMBRE5AB,x", e));
    EXPECT_FALSE(s.Lee_WPL_MLR(b, e));
    EXPECT_EQ(e, "NMEA-MLR: Error en el mensaje WPL: ultima palabra corta");
    ASSERT_TRUE(s.Lee("$GPWPL,4130.000,N,00215.000,E, PICO 5Ave--,x", e));
    ASSERT_TRUE(s.Lee_WPL_MLR(b, e));
    EXPECT_EQ(b.nombre, "PICO");
    EXPECT_EQ(b.descripcion, "Ave");
    EXPECT_FLOAT_EQ(b.coord.latitud, 41.5f);
    ASSERT_TRUE(s.Lee("$PBRWPR,4130.000,N,00215.000,E,CUMBRE,desc,0100", e));
    ASSERT_TRUE(s.Lee_WPR_Galileo(b, e));
    EXPECT_EQ(b.nombre, "CUMBRE");
    EXPECT_EQ(b.descripcion, "desc");
    ASSERT_TRUE(s.Lee("$PBRWPR,4130.000,N", e));
    EXPECT_FALSE(s.Lee_WPR_Galileo(b, e));
    EXPECT_EQ(e, "NMEA-Compeo: Error in message WPR");
}

TEST(ComandaNMEA, RutasMLR)
{
    TRuta ruta(nullptr);
    ruta.num_ruta = 7;
    TBalizas conjunto(nullptr);
    // The route and the set get separate waypoints with equal names, because a route sentence
    // carries names and reading looks them up in the set.
    for (int i = 0; i < 12; i++) {
        auto* b = new TBaliza(&ruta);
        b->nombre = DString("P") << i;
        ruta.Anyadir_Baliza(b, -1, false);
        auto* c = new TBaliza(&conjunto);
        c->nombre = DString("P") << i;
        conjunto.Anyadir_Baliza(c, -1, false);
    }
    // Five names a sentence: 5, 5 and 2.
    std::vector<std::string> cuerpos;
    for (int i = 0; i < 3; i++) {
        TComandaNMEA_Tx s("RTE");
        // The index counts from 0 but the sentence number is written from 1. Index 2 starts at
        // name 2 * 5 = 10, so it carries P10 and P11 as sentence 3 of 3.
        s.Escribe_RTE_MLR(ruta, 3, i);
        cuerpos.push_back(Cuerpo_De(s));
    }
    EXPECT_EQ(cuerpos[0], "GPRTE,3,1,C,07,P0,P1,P2,P3,P4");
    EXPECT_EQ(cuerpos[2], "GPRTE,3,3,C,07,P10,P11");
    // Read back into a route of the set's waypoints; a name the set lacks fails.
    TRuta leida(nullptr);
    int total = 0, numero = 0;
    TComandaNMEA_Rx r;
    DString e;
    for (const std::string& c : cuerpos) {
        // The body goes in without a checksum, which Lee allows. Names add up in leida over the
        // sentences, while total and numero hold the values of the last one.
        ASSERT_TRUE(r.Lee(("$" + c).c_str(), e));
        ASSERT_TRUE(r.Lee_RTE_MLR(leida, conjunto, total, numero, e)) << e.c_str();
    }
    EXPECT_EQ(total, 3);
    EXPECT_EQ(numero, 3);
    EXPECT_EQ(leida.fichero, "RTE7");
    EXPECT_EQ(leida.Num_Balizas(), 12);
    ASSERT_TRUE(r.Lee("$GPRTE,1,1,C", e));
    EXPECT_FALSE(r.Lee_RTE_MLR(leida, conjunto, total, numero, e));
    EXPECT_EQ(e, "NMEA-MLR: Error en el mensaje GPRTE");
    ASSERT_TRUE(r.Lee("$GPRTE,1,1,C,07,P1,NADA,,,", e));
    EXPECT_FALSE(r.Lee_RTE_MLR(leida, conjunto, total, numero, e));
    EXPECT_EQ(e, "NMEA-MLR: Baliza de ruta no encontrada");
}
