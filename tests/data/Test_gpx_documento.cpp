/*
 * Checks the writing of a GPX root and its metadata, the text of numbers with fixed decimals, and
 * times turned into text and read back. The document tests collect the whole output in a string
 * and compare it, or search it for single elements. Times that are read get written out again, so
 * one expected string covers all their parts. Two tests use a reference in place of fixed answers,
 * printf for numbers and the general time reader for times, over generated input with fixed seeds
 * that repeats on each run.
 */
#include "data/Gpx_documento.h"

#include "base/Config_test_home.h"
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Rect_double.h"
#include "base/Temps.h"
#include "base/Xml_ulx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The document that escribe writes after the declaration, the root closed after it.
std::string Graba_Texto(const std::function<void(TEscritorXML&)>& escribe)
{
    TFicheroULXdatos file(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    TEscritorXML xml(file);
    xml.Declaracion();
    escribe(xml);
    // Closes the root that escribe leaves open; a callback that closed it too would upset the
    // nesting.
    xml.Cierra();
    EXPECT_TRUE(xml.Termina());
    // Copies by length out of the file object, which is destroyed on return.
    return std::string(file.Datos(), static_cast<size_t>(file.Longitud64()));
}

// Compared as exact text, so the order of the attributes and the CR LF line ends matter as much as
// the values.
const std::string Cabecera =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
    "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" creator=\"ZarvoGPS\" version=\"1.1\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\r\n";

using DocumentoGPX = Config_Base_Test_Home;

TEST_F(DocumentoGPX, RootAttributesAndMetadataInTheirOrder)
{
    const std::string solo = Graba_Texto([](TEscritorXML& xml) {
        Abre_Raiz_GPX(xml);
        xml.Elemento("trk", "");
    });
    EXPECT_EQ(solo, Cabecera + "  <trk></trk>\r\n</gpx>\r\n");

    // The ampersand is there to show that the address is escaped inside the attribute.
    config_->Maker_Web_Address = "https://example.org/a?b&c";
    const std::string texto = Graba_Texto([](TEscritorXML& xml) {
        // The rectangle takes its sides as least longitude, greatest longitude, greatest latitude,
        // least latitude: -3.5, 2.25, 41.125, 40. The bounds element writes them in another order.
        Abre_Raiz_Metadatos_GPX(xml, TTempsUTC(2006, 5, 4, 7, 8, 9), TRectDouble(-3.5, 2.25, 41.125, 40));
    });
    EXPECT_EQ(texto, Cabecera + "  <metadata>\r\n"
                                "    <link href=\"https://example.org/a?b&amp;c\">\r\n"
                                "      <text>ZarvoGPS</text>\r\n"
                                "    </link>\r\n"
                                "    <time>2006-05-04T07:08:09Z</time>\r\n"
                                "    <bounds maxlat=\"41.125000\" maxlon=\"2.250000\" minlat=\"40.000000\" "
                                "minlon=\"-3.500000\"/>\r\n"
                                "  </metadata>\r\n"
                                "</gpx>\r\n");
}

TEST_F(DocumentoGPX, UnsetTimeWritesNoTimeElement)
{
    // Only the time is left out when it is unset; the link is still written, and a default
    // rectangle gives bounds of zero.
    const std::string texto =
        Graba_Texto([](TEscritorXML& xml) { Abre_Raiz_Metadatos_GPX(xml, TTempsUTC(), TRectDouble()); });
    EXPECT_EQ(texto.find("<time>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<link href=\"https://zarvogps.example/\">"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<bounds maxlat=\"0.000000\""), std::string::npos) << texto;
}

TEST(TiempoGPX, TextHasWholeSecondsAndAnUnpaddedYear)
{
    struct Caso {
        TTempsUTC tiempo;
        float segundos;
        const char* texto;
    } casos[] = {
        {TTempsUTC(2006, 5, 4, 7, 8, 0), 9.75f, "2006-05-04T07:08:09Z"},
        {TTempsUTC(2020, 12, 31, 23, 59, 0), 59.9f, "2020-12-31T23:59:59Z"},
        {TTempsUTC(1999, 1, 1, 0, 0, 0), 0, "1999-01-01T00:00:00Z"},
        {TTempsUTC(812, 3, 2, 1, 0, 0), 5, "812-03-02T01:00:05Z"},
    };
    DString texto;
    for (Caso& c : casos) {
        // The fraction is cut, not rounded: 59.9 stays at 59, so a time just before midnight does
        // not spill into the next year.
        c.tiempo.Segundos = c.segundos;
        Texto_Tiempo_GPX(c.tiempo, texto);
        EXPECT_STREQ(texto.c_str(), c.texto);
    }
}

TEST(NumeroGPX, FixedTextIsPrintfs)
{
    using limites = std::numeric_limits<double>;
    // Several of these lie at or beside a rounding tie for one or six decimals, such as 812.45 and
    // 0.0000005. Negative zero is included because printf keeps its sign.
    const double redondeos[] = {0.0, -0.0, 41.5, -70.25, 0.0000005, -0.0000005, 2.0000015, 812.45, -12.05};
    const double extremos[] = {-1e300, 1e-300, limites::infinity(), limites::quiet_NaN(), limites::max()};
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> grados(-180, 180);
    std::vector<double> todos(std::begin(redondeos), std::end(redondeos));
    todos.insert(todos.end(), std::begin(extremos), std::end(extremos));
    for (int i = 0; i < 2000; i++) todos.push_back(grados(rng));
    // One object serves all values, so remains of a longer number would show up in a shorter one
    // after it.
    TNumeroGPX n;
    // The largest double has 309 digits before the point; a sign, the point and six decimals make
    // 317 characters at most, which fits.
    char esperado[400];
    for (double v : todos)
        for (int decimales : {1, 6}) {
            std::snprintf(esperado, sizeof esperado, "%.*f", decimales, v);
            EXPECT_EQ(n.Fijo(v, decimales), esperado) << v;
        }
}

TEST(TiempoGPX, ReadsSixNumbersAndMovesZoneOffsetsToUtc)
{
    // An offset is subtracted to reach UTC: 07:08 at +0545 becomes 01:23, and 01:00 on 1 January
    // at +02:00 becomes 23:00 on 31 December. It counts only when it is complete and ends the
    // text, so "+2" and "+02:00Z" leave the time as written.
    struct Caso {
        const char* texto;
        const char* utc; // as written back; null: refused
    } casos[] = {
        {"2006-05-04T07:08:09Z", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09.750Z", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09+02:00", "2006-05-04T05:08:09Z"},
        {"2006-05-04T07:08:09.5-03:30", "2006-05-04T10:38:09Z"},
        {"2006-05-04T07:08:09+0545", "2006-05-04T01:23:09Z"},
        {"2006-05-04T07:08:09-05", "2006-05-04T12:08:09Z"},
        {"2006-05-04T07:08:09+00:00", "2006-05-04T07:08:09Z"},
        {"2007-01-01T01:00:00+02:00", "2006-12-31T23:00:00Z"},
        {"2008-02-28T23:30:00-01:00", "2008-02-29T00:30:00Z"},
        // Two-digit years: up to 50 are 20xx.
        {"06-05-04T07:08:09Z", "2006-05-04T07:08:09Z"},
        {"50-05-04T07:08:09Z", "2050-05-04T07:08:09Z"},
        {"51-05-04T07:08:09Z", "1951-05-04T07:08:09Z"},
        {"99-05-04T07:08:09Z", "1999-05-04T07:08:09Z"},
        // Separators are any of T, Z, ":" and "-"; a run of them is one break.
        {"2006:5:4:7:8:9", "2006-05-04T07:08:09Z"},
        {"--2006--05-04TT07:08:09", "2006-05-04T07:08:09Z"},
        // What follows the seconds and is no zone offset is not looked at.
        {"2006-05-04T07:08:09 junk", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09+2", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09+02:0", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09+24:00", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09+02:00junk", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09+02:00Z", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09.5-01:30Z", "2006-05-04T07:08:09Z"},
        {"2006-05-04T07:08:09Z+02:00", "2006-05-04T07:08:09Z"},
        // Refused: fewer than six numbers, a month or day out of range.
        {"2006-05-04T07:08", nullptr},
        {"2006-05-04", nullptr},
        {"", nullptr},
        {"junk", nullptr},
        {"2006-13-04T07:08:09Z", nullptr},
        {"2006-00-04T07:08:09Z", nullptr},
        {"2006-05-32T07:08:09Z", nullptr},
        {"2006-05-00T07:08:09Z", nullptr},
    };
    DString texto;
    for (const Caso& c : casos) {
        TTemps tiempo;
        const bool ok = Lee_Tiempo_GPX(c.texto, tiempo);
        EXPECT_EQ(ok, c.utc != nullptr) << c.texto;
        // A disagreement has already been reported, and a null utc has no text to compare with.
        if (!ok || !c.utc) continue;
        Texto_Tiempo_GPX(tiempo, texto);
        EXPECT_STREQ(texto.c_str(), c.utc) << c.texto;
    }
    TTemps tiempo;
    EXPECT_FALSE(Lee_Tiempo_GPX(nullptr, tiempo));
}

TEST(TiempoGPX, FormaComunComoLaLecturaGeneral)
{
    // Texts of the common form with any figures (years below 100, months and days
    // out of range) read as the general reading of the parts reads them.
    uint64_t semilla = 99;
    const auto cifra = [&semilla] {
        // A linear congruential step that relies on unsigned 64-bit wraparound. The digit comes
        // from the high bits, because the low bits of such a generator repeat after short cycles.
        semilla = semilla * 6364136223846793005u + 1442695040888963407u;
        return char('0' + (semilla >> 33) % 10);
    };
    for (int k = 0; k < 20000; k++) {
        std::string t = "0000-00-00T00:00:00Z";
        // Replaces only the zeros of the pattern, so the separators stay in their places.
        for (char& c : t)
            if (c == '0') c = cifra();
        // Random digits alone seldom give a month from 01 to 12. These lines force years below
        // 100, months 00 to 09, and days that start with 0 or 3, so that valid dates and those
        // just out of range both come up often.
        if (k % 4 == 0) t.replace(0, 2, "00");
        if (k % 3 == 0) t[5] = '0';
        if (k % 5 == 0) t[8] = k % 2 ? '3' : '0';
        TTemps rapido, general;
        const bool ok = Lee_Tiempo_GPX(t.c_str(), rapido);
        // The general reader splits at the same separators and serves as the reference. Both must
        // also agree on what they refuse, and then there are no parts to compare.
        ASSERT_EQ(ok, general.Lee_Texto(t.c_str(), "TZ:-")) << t;
        if (!ok) continue;
        EXPECT_EQ(rapido.Anyo, general.Anyo) << t;
        EXPECT_EQ(rapido.Mes, general.Mes) << t;
        EXPECT_EQ(rapido.Dia, general.Dia) << t;
        EXPECT_EQ(rapido.Hora, general.Hora) << t;
        EXPECT_EQ(rapido.Minuto, general.Minuto) << t;
        // Exact equality is fair here, since the generated texts hold whole seconds only.
        EXPECT_EQ(rapido.Segundos, general.Segundos) << t;
    }
}

} // namespace
