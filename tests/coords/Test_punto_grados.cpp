/*
 * Checks a double-precision point, with longitude in x and latitude in y, and the free functions
 * that split or parse a single angle. Angles are written in the numbered formats and read back
 * from several notations; the validity limits, the binary record, distances and azimuths follow.
 * Tests that install a settings object withdraw it at their end, and the distance and azimuth
 * tests load the catalogue before they measure.
 */
#include "coords/Punto_grados.h"

#include "Catalogo_prueba.h"
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "coords/Ajustes_coord.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

std::string Latitud(double lat, int formato)
{
    DString t;
    TPuntoGrados(0, lat).Texto_Latitud(t, formato);
    return t.Std();
}

std::string Longitud(double lon, int formato)
{
    DString t;
    TPuntoGrados(lon, 0).Texto_Longitud(t, formato);
    return t.Std();
}

} // namespace

TEST(PuntoGrados, AngleTextsInEveryFormat)
{
    // Rounding must carry upwards: 41.99999999 is 41 degrees and 59.9999994 minutes, which prints
    // as 42º00.000' and not as 60 minutes. Format 3 multiplies latitudes by 10/9, so 41.1222567
    // gives 45.6913963; an eastern longitude is first reduced by about 2.3372292, so 2.5 gives
    // 0.1627708 / 0.9 = 0.1808565. Format 5 gives an empty text.
    struct {
        bool latitud;
        double valor;
        int formato;
        const char* texto;
    } casos[] = {
        {true, 41.1234567, 0, "41.1234567ºN"},
        {true, 41.12345, 1, "41º07.407'N"},
        {false, 2.16872, 1, "002º10.123'E"},
        {true, 41.99999999, 1, "42º00.000'N"},
        {false, -0.5, 1, "000º30.000'W"},
        {true, 41.1234444, 2, "41º07'24.4\"N"},
        {true, 41 + 59 / 60.0 + 59.99 / 3600.0, 2, "42º00'00.0\"N"},
        {true, 41.1222567, 3, "45.6913963gr N"},
        {false, 2.5, 3, "0.1808565gr E"},
        {false, -1.0, 3, "-1.4858102gr W"},
        {false, -0.5, 4, "-0.5000000"},
        {true, -3.7038, 4, "-3.7038000"},
        {true, 10.0, 5, ""},
    };
    for (const auto& c : casos) {
        std::string t = c.latitud ? Latitud(c.valor, c.formato) : Longitud(c.valor, c.formato);
        EXPECT_EQ(t, c.texto) << c.valor << " format " << c.formato;
    }
}

TEST(PuntoGrados, NegativeFormatReadsTheSetting)
{
    TAjustesCoordMemoria ajustes;
    ajustes.modo_grados = 4;
    Instala_Ajustes_Coord(&ajustes);
    EXPECT_EQ(Latitud(-3.7038, -1), "-3.7038000");
    DString t;
    TPuntoGrados(2.5, 41.5).Texto(t, true, -1);
    EXPECT_EQ(t.Std(), "41.5000000\t2.5000000");
    // The installed object is used by address and not copied, as AngleFromEditFields shows by
    // changing it after installation, so it must be withdrawn before ajustes goes out of scope.
    Instala_Ajustes_Coord(nullptr);
}

TEST(PuntoGrados, AngleParts)
{
    DString g, m, s;
    Partes_Angulo(true, 41.99999999, g, m, s, 1);
    EXPECT_EQ(g.Std() + "|" + m.Std() + "|" + s.Std(), "42|00.000|");
    Partes_Angulo(true, 41 + 59 / 60.0 + 59.99 / 3600.0, g, m, s, 2);
    EXPECT_EQ(g.Std() + "|" + m.Std() + "|" + s.Std(), "42|00|00.0");
    Partes_Angulo(false, -1.0, g, m, s, 3);
    // Grads keep the sign, so that the entry reads the same angle back.
    EXPECT_EQ(g.Std() + "|" + m.Std() + "|" + s.Std(), "-3.7080324||");
    Partes_Angulo(false, -1.0, g, m, s, 4);
    EXPECT_EQ(g.Std(), "-1.0000000");
    Partes_Angulo(false, -1.0, g, m, s, 9);
    // The first part held -1.0000000 from the call before, so an unknown format has to clear the
    // texts rather than leave them.
    EXPECT_TRUE(g.Es_Vacia() && m.Es_Vacia() && s.Es_Vacia());
}

TEST(PuntoGrados, CompactFormRoundTrip)
{
    DString t;
    // Minutes take two digits and their thousandths three, without a point: 41.12345 is 41 degrees
    // and 7.407 minutes, hence 4107407N. Longitude has three digits of degrees, which makes 17
    // characters in all.
    TPuntoGrados(2.16872, 41.12345).Texto_Compacto(t);
    EXPECT_EQ(t.Std(), "4107407N00210123E");
    // Rounded to the nearest thousandth of a minute, with the carry into the degrees.
    t = "";
    TPuntoGrados(-5.8929999999, 45.3066659).Texto_Compacto(t);
    EXPECT_EQ(t.Std(), "4518400N00553580W");
    t = "";
    TPuntoGrados(7.99999999, 45.99999999).Texto_Compacto(t);
    EXPECT_EQ(t.Std(), "4600000N00800000E");
    TPuntoGrados p(0, 0);
    ASSERT_TRUE(p.Lee_Compacto("4107407S00210123W"));
    EXPECT_NEAR(p.y, -(41 + 7.407 / 60), 1e-12);
    EXPECT_NEAR(p.x, -(2 + 10.123 / 60), 1e-12);
    // Short or non-numeric texts are refused and leave the point as it was.
    for (const char* malo : {"", "4107407N0021012", "41O7407N00210123E"}) {
        // The last of these texts has the full 17 characters but a letter O among its digits, so a
        // length check alone would let it through.
        TPuntoGrados q(5, 6);
        EXPECT_FALSE(q.Lee_Compacto(malo)) << malo;
        EXPECT_EQ(q.x, 5);
        EXPECT_EQ(q.y, 6);
    }
}

TEST(PuntoGrados, ReadsDegreeMinuteSecondPairs)
{
    TPuntoGrados a(0, 0), b(0, 0);
    ASSERT_TRUE(a.Lee_GMS("2.10.30E,41.7.24N"));
    // The hemisphere letter, not the place in the text, decides which value goes to x and which to
    // y.
    ASSERT_TRUE(b.Lee_GMS("41.7.24N,2.10.30E"));
    EXPECT_DOUBLE_EQ(a.x, b.x);
    EXPECT_DOUBLE_EQ(a.y, b.y);
    EXPECT_NEAR(a.x, 2 + 10 / 60.0 + 30 / 3600.0, 1e-12);
    EXPECT_NEAR(a.y, 41 + 7 / 60.0 + 24 / 3600.0, 1e-12);
    ASSERT_TRUE(a.Lee_GMS("3.0.0W,33.30.0S"));
    EXPECT_DOUBLE_EQ(a.x, -3.0);
    EXPECT_DOUBLE_EQ(a.y, -33.5);
    for (const char* malo : {"2.10.30E", "2.10.30E,41.7.24N,1", "2.10E,41.7.24N", "2.10.30N,41.7.24N"})
        EXPECT_FALSE(a.Lee_GMS(malo)) << malo;
}

TEST(PuntoGrados, FreeTextReader)
{
    // A hemisphere may stand before or after its angle, and decimals take a point or a comma. The
    // literal is broken after \xBA because the hex escape would otherwise swallow the digits that
    // follow. Two grave accents mean seconds, so 2º10`` is 2 + 10/3600.
    struct {
        const char* texto;
        double lat, lon;
    } buenos[] = {
        {"N 41.5º E 2.25º", 41.5, 2.25},
        {"41º07.4'N 2º10.1'E", 41 + 7.4 / 60, 2 + 10.1 / 60},
        {"N 41º 07.4' E 2º 10.1'", 41 + 7.4 / 60, 2 + 10.1 / 60},
        {"S 33° 30' W 70° 40' 12\"", -33.5, -(70 + 40 / 60.0 + 12 / 3600.0)},
        {"41\xBA"
         "07`N 2\xBA"
         "10``E",
         41 + 7 / 60.0, 2 + 10 / 3600.0},
        {"w 3,5º n 40,25º", 40.25, -3.5},
    };
    for (const auto& c : buenos) {
        TPuntoGrados p(0, 0);
        ASSERT_TRUE(p.Lee_Texto(c.texto)) << c.texto;
        EXPECT_NEAR(p.y, c.lat, 1e-9) << c.texto;
        EXPECT_NEAR(p.x, c.lon, 1e-9) << c.texto;
    }
    // Numbers without unit characters, one hemisphere, or two of one kind: no position.
    for (const char* malo : {"41.5 N 2.25 E", "N 41º 30 E 2º", "N 41.5º", "N 41º S 2º", "", "41º 2º"}) {
        TPuntoGrados p(7, 8);
        EXPECT_FALSE(p.Lee_Texto(malo)) << malo;
        EXPECT_EQ(p.x, 7);
        EXPECT_EQ(p.y, 8);
    }
}

TEST(PuntoGrados, SingleAngleReader)
{
    struct {
        const char* texto;
        bool latitud;
        double valor;
    } casos[] = {
        {"41º07'24\"N", true, 41 + 7 / 60.0 + 24 / 3600.0},
        {" 2.5 w ", false, -2.5},
        {"33º30' S", true, -33.5},
        {"3.25ºE", false, 3.25},
    };
    for (const auto& c : casos) {
        // Starts as the opposite of the expected answer, so the check below passes only if
        // Lee_Angulo really set it.
        bool latitud = !c.latitud;
        double v = 0;
        DString error;
        ASSERT_TRUE(Lee_Angulo(c.texto, latitud, v, error)) << c.texto;
        EXPECT_EQ(latitud, c.latitud) << c.texto;
        EXPECT_NEAR(v, c.valor, 1e-12) << c.texto;
    }
    bool latitud;
    double v = 99;
    DString error;
    EXPECT_FALSE(Lee_Angulo("41.5", latitud, v, error));
    EXPECT_EQ(error.Std(), "Error in format lat/lon NO quadrant leter found: (N,S,E,W)");
    EXPECT_FALSE(Lee_Angulo("abc N", latitud, v, error));
    EXPECT_EQ(v, 99);
}

TEST(PuntoGrados, AngleFromEditFields)
{
    TAjustesCoordMemoria ajustes;
    Instala_Ajustes_Coord(&ajustes);
    double v = 0;
    DString error;
    ajustes.modo_grados = 1;
    ASSERT_TRUE(Lee_Angulo_Partes(true, v, "41", "07,5", "", -1, error, true));
    EXPECT_NEAR(v, -(41 + 7.5 / 60), 1e-12);
    EXPECT_FALSE(Lee_Angulo_Partes(true, v, "41", "61", "", 1, error, false));
    EXPECT_EQ(error.Std(), "Minutes and seconds must be between 0 and 60");
    ajustes.modo_grados = 2;
    // The setting picks the fields that count: the sixth argument is 1 as in the call before, yet
    // with modo_grados 2 the seconds now enter the sum.
    ASSERT_TRUE(Lee_Angulo_Partes(true, v, "41", "7", "24.5", 1, error, false));
    EXPECT_NEAR(v, 41 + 7 / 60.0 + 24.5 / 3600.0, 1e-12);
    EXPECT_FALSE(Lee_Angulo_Partes(true, v, "41", "7", "-1", 1, error, false));
    ajustes.modo_grados = 3;
    // -1.4858102 * 0.9 + 2.3372292 is 1.0, and with -1 as the sixth argument it comes back as
    // -1.0.
    ASSERT_TRUE(Lee_Angulo_Partes(false, v, "-1.4858102", "", "", -1, error, false));
    EXPECT_NEAR(v, -1.0, 1e-7);
    ajustes.modo_grados = 0;
    v = 5;
    EXPECT_FALSE(Lee_Angulo_Partes(true, v, "4x", "", "", 1, error, false));
    EXPECT_EQ(v, 5);
    Instala_Ajustes_Coord(nullptr);
}

TEST(PuntoGrados, Validity)
{
    // Exactly 0, 0 is refused, unlike in the float point's Es_Valido; a thousandth of a degree is
    // enough to pass.
    EXPECT_FALSE(TPuntoGrados(0, 0).Es_Valido());
    EXPECT_FALSE(TPuntoGrados(183, 0).Es_Valido());
    EXPECT_FALSE(TPuntoGrados(0, 92.5).Es_Valido());
    EXPECT_TRUE(TPuntoGrados(0.001, 0).Es_Valido());
}

TEST(PuntoGrados, BinaryRecordOfThreeDoubles)
{
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    TPuntoGrados p(-3.7038, 40.4168);
    p.altitud = 657.5;
    p.Graba(f);
    int32_t n = 0;
    std::unique_ptr<char[]> datos(f.Extrae_Datos(n));
    ASSERT_EQ(n, 24);
    double lon;
    std::memcpy(&lon, datos.get(), 8);
    EXPECT_EQ(lon, -3.7038);

    TFicheroULXdatos entrada(FITX_ULX_LECTURA | FITX_ULX_BINARIO, datos.get(), n);
    TPuntoGrados q(1, 2);
    ASSERT_TRUE(q.Lee(entrada));
    EXPECT_EQ(q.x, p.x);
    EXPECT_EQ(q.y, p.y);
    EXPECT_EQ(q.altitud, 657.5);
    // A record cut short leaves the point as it was.
    TFicheroULXdatos corta(FITX_ULX_LECTURA | FITX_ULX_BINARIO, datos.get(), 20);
    // Twenty bytes hold two whole doubles and half of the third, so the record runs out in the
    // altitude, after longitude and latitude.
    EXPECT_FALSE(q.Lee(corta));
    EXPECT_EQ(q.altitud, 657.5);
}

TEST(PuntoGrados, DistanceMethods)
{
    Carga_Catalogo();
    TPuntoGrados a(2.17, 41.38), b(2.35, 48.85);
    // Spherical methods against their closed forms.
    double s = std::acos(std::sin(41.38 * Pi / 180) * std::sin(48.85 * Pi / 180) +
                         std::cos(41.38 * Pi / 180) * std::cos(48.85 * Pi / 180) * std::cos(0.18 * Pi / 180));
    EXPECT_NEAR(a.Distancia(b, 2), s * 6371000, 1e-6);
    EXPECT_EQ(a.Distancia(b, 1), a.Distancia(b, 2));
    // Method 5 matches a sum without trigonometry: the longitude difference weighted by a fixed
    // 0.7 plus the latitude difference, 0.126 + 7.47 = 7.596 degrees, or about 844637 m.
    EXPECT_NEAR(a.Distancia(b, 5), (0.18 * 0.7 + 7.47) * Pi / 180 * 6371000, 1e-6);
    EXPECT_EQ(a.Distancia(b, 9), 0.0);
    // Identical and very close points: the great circle gives 0; the ellipsoid the short distance.
    TPuntoGrados c(2.17, 41.38 + 0.2 / 111000);
    EXPECT_EQ(a.Distancia(a, 2), 0.0);
    // At 0.2 m the angle is about 3.1e-8 radians and its cosine falls short of 1 by only 5e-16, a
    // few steps of a double, too little for an arccosine to measure.
    EXPECT_EQ(a.Distancia(c, 2), 0.0);
    EXPECT_NEAR(a.Distancia(c, 3), 0.2, 0.001);
    // One degree of meridian at the equator on WGS 84 is 110574.389 m.
    EXPECT_NEAR(TPuntoGrados(0, 0).Distancia(TPuntoGrados(0, 1), 3), 110574.389, 0.002);
}

TEST(PuntoGrados, AzimuthOfCardinalDirections)
{
    Carga_Catalogo();
    TPuntoGrados o(0, 0);
    // Due north comes back as 2 * Pi and not 0, so code comparing azimuths must expect the top of
    // the range; 0 is what Rumbo_Distancia gives for coincident points.
    EXPECT_DOUBLE_EQ(o.Rumbo(TPuntoGrados(0, 1)), 2 * Pi);
    EXPECT_NEAR(o.Rumbo(TPuntoGrados(1, 0)), Pi / 2, 1e-9);
    EXPECT_NEAR(o.Rumbo(TPuntoGrados(-1, 0)), 3 * Pi / 2, 1e-9);
    EXPECT_DOUBLE_EQ(o.Rumbo(TPuntoGrados(0, -1)), Pi);
    double d, az;
    ASSERT_TRUE(o.Rumbo_Distancia(o, d, az));
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(az, 0.0);
}
