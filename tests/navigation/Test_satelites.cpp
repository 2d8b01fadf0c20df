#include "navigation/Mapa_satelites.h"

#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include "drawing/Superficie_prueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

const char* const Combinado =
    "$GPGSV,2,1,05,03,03,111,00,16,57,208,39,18,67,296,40,22,42,067,60*70\r\n"
    "$GPGSV,2,2,05,24,14,311,,*4D\r\n"
    "$GLGSV,1,1,02,65,30,045,41,72,12,300,38*6A\r\n"
    "$GNGSA,A,3,16,18,,,,,,,,,,,2.6,1.4,2.2*2B\r\n"
    "$GNGSA,A,3,72,,,,,,,,,,,,2.6,1.4,2.2*2B\r\n";

const TInfoSatelite* Busca(const TMapaSatelites& m, int prn)
{
    for (const TInfoSatelite& s : m.Satelites)
        if (s.PRN == prn) return &s;
    return nullptr;
}

TEST(Satelites, ReadsTheSentencesOfEveryTalker)
{
    TMapaSatelites m;
    m.Lee_Sentencias(Combinado, false, true);
    ASSERT_EQ(m.Satelites.size(), 7u);
    const struct {
        int prn;
        double elevacion, azimut, senyal;
        bool usado;
    } casos[] = {
        {3, 3, 111, 0, false},  {16, 57, 208, 78, true}, {18, 67, 296, 80, true},
        {22, 42, 67, 100, false}, // SNR 60: a full bar
        {24, 14, 311, 0, false},  // empty SNR
        {65, 30, 45, 82, false},  {72, 12, 300, 76, true}, // GLONASS, used by the second GSA
    };
    for (const auto& c : casos) {
        const TInfoSatelite* s = Busca(m, c.prn);
        ASSERT_NE(s, nullptr) << c.prn;
        EXPECT_DOUBLE_EQ(s->Elevacion, c.elevacion) << c.prn;
        EXPECT_DOUBLE_EQ(s->Azimut, c.azimut) << c.prn;
        EXPECT_DOUBLE_EQ(s->Senyal, c.senyal) << c.prn;
        EXPECT_EQ(s->Usado, c.usado) << c.prn;
    }
    EXPECT_TRUE(m.Fijo);
    EXPECT_TRUE(m.Fijo_3D);
    EXPECT_DOUBLE_EQ(m.PDOP, 2.6);
    EXPECT_DOUBLE_EQ(m.HDOP, 1.4);
}

TEST(Satelites, OwnSentenceFlagsAndBadInput)
{
    const struct {
        const char* texto;
        bool fijo_dado;
        size_t satelites;
        bool fijo;
        double pdop;
    } casos[] = {
        // The own sentence wins and its text's GSA is not read; PRN 0 is skipped.
        {"$GPGSV,1,1,01,05,90,000,30\r\n$ULXSIRFGSV,x,3,5,45,90,40,1,0,10,270,0,0,7,10,20,0,0\r\n"
         "$GPGSA,A,1,05,,,,,,,,,,,,9.9,9.9,9.9",
         true, 2, true, 0},
        {"$ULXSIRFGSV,x,4,5,45,90,40,1", true, 0, true, 0}, // fewer fields than it announces
        {"$GPGSA,A,1,,,,,,,,,,,,,4.0,3.0,2.0*00", true, 0, false, 4.0}, // fix type 1 clears the fix
        {"$GPGSA,A,3,01,02*00", false, 0, false, 0},                   // too short: ignored
        {"$GPGSV,1,1,01,05,90", false, 0, false, 0},                    // a group cut short
        {"$GPGSV,1,1,01,05,90,000,30$GPGSV,1,1,01,06,45,090,20", false, 2, false, 0}, // no line break
        {"$PGRME,1,2,3\r\n$GPRMC,,V,,,,,,,,,,N*53", false, 0, false, 0},
    };
    for (const auto& c : casos) {
        TMapaSatelites m;
        m.Lee_Sentencias(c.texto, c.fijo_dado, true);
        EXPECT_EQ(m.Satelites.size(), c.satelites) << c.texto;
        EXPECT_EQ(m.Fijo, c.fijo) << c.texto;
        EXPECT_DOUBLE_EQ(m.PDOP, c.pdop) << c.texto;
    }
    TMapaSatelites m;
    m.Lee_Sentencias(casos[0].texto, false, true);
    ASSERT_EQ(m.Satelites.size(), 2u);
    EXPECT_EQ(m.Satelites[0].PRN, 5);
    EXPECT_DOUBLE_EQ(m.Satelites[0].Senyal, 40); // taken as it is
    EXPECT_TRUE(m.Satelites[0].Usado);
    EXPECT_EQ(m.Satelites[1].PRN, 7);
    EXPECT_FALSE(m.Satelites[1].Usado);
}

// Satellite records and dilutions beyond what they can be are refused and counted;
// a text of no satellite sentence says so.
TEST(Satelites, ValuesOutOfRangeAreRefused)
{
    const struct {
        const char* texto;
        size_t satelites;
        int rechazados;
        bool con_sentencias;
    } casos[] = {
        {"$GPGSV,2,1,05,03,95,111,00,16,57,400,39,18,67,296,nan,22,42,067,60\r\n"
         "$GPGSV,2,2,05,4294967295,14,311,,",
         1, 4, true},
        {"$ULXSIRFGSV,x,2,5,45,90,1e308,1,7,-91,0,0,0", 0, 2, true},
        {"$GPGSA,A,3,16,18,,,,,,,,,,,inf,1.4,2.2", 0, 1, true},
        {"$GPRMC,,V,,,,,,,,,,N*53\r\n$GPGGA,,,,,,0,00,99.9,,,,,,*48", 0, 0, false},
    };
    for (const auto& c : casos) {
        TMapaSatelites m;
        m.Lee_Sentencias(c.texto, false, true);
        EXPECT_EQ(m.Satelites.size(), c.satelites) << c.texto;
        EXPECT_EQ(m.Rechazados, c.rechazados) << c.texto;
        EXPECT_EQ(m.Con_Sentencias, c.con_sentencias) << c.texto;
        EXPECT_EQ(m.PDOP, 0) << c.texto;
    }
    // A text that ends at a "$", in a buffer of its own size as a device's bytes come:
    // nothing past its end is read.
    const std::string cola = "$GPGSV,1,1,01,03,45,111,40\r\n$";
    auto bytes = std::make_unique<char[]>(cola.size() + 1);
    std::memcpy(bytes.get(), cola.c_str(), cola.size() + 1);
    TMapaSatelites m;
    m.Lee_Sentencias(bytes.get(), false, true);
    EXPECT_EQ(m.Satelites.size(), 1u);
}

// The view drawn into a picture of its own.
class PintaSatelites : public ::testing::Test {
protected:
    void Pinta(int ancho, int alto)
    {
        gdi::Pon_Familia_Fija("DejaVu Sans");
        ASSERT_TRUE(imagen.Crea(ancho, alto, -1));
        IDCdir dc;
        dc.ancho = ancho;
        dc.alto = alto;
        dc.SetHDC(imagen.Retorna_HDC());
        dc.Borra(ColorIG_White());
        m.Pinta(dc, TRect(0, 0, ancho, alto));
        dc.SetHDC(nullptr);
    }
    void TearDown() override
    {
        if (HasFailure()) imagen.bitmap.Imagen()->Qimage().save("/tmp/zarvo_satelites.png");
    }
    int Cuenta(const TRect& r, const std::function<bool(TColorIG)>& que)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++) n += que(Superficie::Pixel_De(imagen, x, y));
        return n;
    }
    int Cuenta(const TRect& r, TColorIG color)
    {
        return Cuenta(r, [color](TColorIG c) { return c == color; });
    }
    TMapaSatelites m;
    TImagenIG imagen;
};

TEST_F(PintaSatelites, BarsForTwelveAndEverySatelliteInTheSky)
{
    // 14 satellites: PRN 1 at the zenith, PRN 2 on the horizon east, the others low
    // around the sky; PRN 1 used, PRN 14 without signal.
    std::string texto = "$ULXSIRFGSV,x,14";
    for (int prn = 1; prn <= 14; prn++) {
        const int elevacion = prn == 1 ? 90 : prn == 2 ? 0 : 20;
        const int azimut = prn == 2 ? 90 : 25 * prn + 5;
        texto += "," + std::to_string(prn) + "," + std::to_string(elevacion) + "," + std::to_string(azimut) + "," +
                 (prn == 14 ? "0" : "50") + (prn == 1 ? ",1" : ",0");
    }
    m.Lee_Sentencias(texto.c_str(), true, true);
    Pinta(395, 201);
    // Wide layout: bars from (0, 30) to (177, 201), cells 29 x 85; the sky from x 177.
    const TColorIG verde = Color_RGB(0, 200, 0), azul = Color_RGB(0, 0, 160);
    EXPECT_GT(Cuenta(TRect(0, 30, 29, 115), verde), 200);   // cell 0: PRN 1, used
    EXPECT_EQ(Cuenta(TRect(29, 30, 58, 115), verde), 0);    // cell 1: not used
    EXPECT_GT(Cuenta(TRect(29, 30, 58, 115), azul), 200);
    EXPECT_GT(Cuenta(TRect(145, 115, 174, 200), azul), 200); // cell 11: PRN 12
    // The sky pane (177, 0)-(395, 201) shrunk by 5: centre (286, 100), R = 88.
    EXPECT_GT(Cuenta(TRect(282, 98, 298, 112), azul), 10); // PRN 1 at the centre (+3, +3)
    EXPECT_GT(Cuenta(TRect(368, 98, 386, 112), azul), 10); // PRN 2 at the right edge
    // PRN 13 has a label in the sky though no cell; PRN 14 (no signal) has no background.
    int labels = Cuenta(TRect(177, 0, 395, 201), azul);
    EXPECT_GT(labels, 12 * 10);
}

TEST_F(PintaSatelites, TallLayoutAndTheStatusBox)
{
    m.Lee_Sentencias("$GPGSA,A,1,,,,,,,,,,,,,4.0,3.0,2.0*00", true, true);
    Pinta(200, 400);
    // Sky above, status box (0, 200)-(200, 230) with its text, bars below.
    EXPECT_GT(Cuenta(TRect(1, 201, 199, 229), [](TColorIG c) { return c.Rojo() < 128; }), 100);
    EXPECT_GT(Cuenta(TRect(0, 230, 200, 400), Color_RGB(199, 158, 243)), 5000);
    EXPECT_EQ(Cuenta(TRect(0, 230, 200, 400), Color_RGB(0, 0, 160)), 0);
}

} // namespace

namespace {

// Damaged sentences with values no receiver sends: the satellite is left out of the
// sky and the bars, and drawing what is left keeps every coordinate in range.
TEST_F(PintaSatelites, ValuesBeyondTheSkyLeaveTheSatelliteOut)
{
    const char* const casos[] = {
        "$GPGSV,4294967295,4294967295,4294967295,4294967295,4294967295,4294967295,4294967295*00\r\n",
        "$GPGSV,1,1,02,07,-4294967295,100,40,08,45,4294967295,40*00\r\n",
        "$GPGSV,1,1,02,4294967295,45,100,40,09,45,100,nan*00\r\n",
        "$ULXSIRFGSV,x,1,4294967295,4294967295,4294967295,4294967295,1\r\n",
    };
    for (const char* c : casos) {
        SCOPED_TRACE(c);
        m.Lee_Sentencias(c, true, true);
        EXPECT_TRUE(m.Satelites.empty());
        Pinta(395, 201);
        Pinta(200, 400);
    }
    m.Lee_Sentencias("$GPGSV,1,1,02,07,45,100,40,08,45,4294967295,40*00\r\n", true, true);
    ASSERT_EQ(m.Satelites.size(), 1u);
    EXPECT_EQ(m.Satelites[0].PRN, 7);
    // A text that ends two characters after a "$", read from the heap where reading
    // past its end shows.
    const std::string corto = "$GPGSV,4294967295$G";
    m.Lee_Sentencias(corto.c_str(), true, true);
    EXPECT_TRUE(m.Satelites.empty());
}

} // namespace
