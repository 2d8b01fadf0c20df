/*
 * Checks SIRF decoding at three levels: the packet reader over a string, the decoding functions on
 * bare payloads, and the whole protocol object over a pseudo-terminal. Small builders fill the
 * payloads of messages 2 and 4 field by field, and Empaqueta_Sirf frames them where a packet is
 * needed. The navigation decoder takes the current time as an argument, so the expected dates do
 * not depend on the day of the run. Tests that check a decoded position load the datum list first.
 */
#include "app/settings/Config.h"
#include "coords/Datums.h"
#include "devices/Linea_pty.h"
#include "devices/protocols/Protocolo_sirf.h"
#include "tracks/Datos_gps_actual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

namespace {

// Stores the low n bytes of v from position i, most significant first, filling from the last byte
// backwards: 400 in two bytes at 22 gives 0x01, then 0x90 at 23.
void Pon(std::string& d, size_t i, uint32_t v, int n)
{
    for (int k = n - 1; k >= 0; k--, v >>= 8) d[i + size_t(k)] = char(v & 0xFF);
}

// Message 2 at the earth-centred point, with week and time of week in hundredths.
std::string Navegacion(int32_t x, int32_t y, int32_t z, int semana, uint32_t tow100, int modo = 4)
{
    std::string d(41, '\0');
    d[0] = 2;
    Pon(d, 1, uint32_t(x), 4);
    Pon(d, 5, uint32_t(y), 4);
    Pon(d, 9, uint32_t(z), 4);
    d[19] = char(modo);
    d[20] = 6; // HDOP 1.2
    Pon(d, 22, uint32_t(semana), 2);
    Pon(d, 24, tow100, 4);
    return d;
}

// Twelve channels, satellites 1 to 12, share one state word. The size is 8 + 12 * 15 = 188 bytes,
// and the rest of each 15-byte block stays zero.
std::string Seguimiento(uint16_t estado)
{
    std::string d(188, '\0');
    d[0] = 4;
    d[7] = 12;
    for (int i = 0; i < 12; i++) {
        const size_t c = size_t(8 + 15 * i);
        d[c] = char(i + 1);
        d[c + 1] = 20; // 30 degrees of azimuth
        d[c + 2] = 90; // 45 degrees of elevation
        Pon(d, c + 3, estado, 2);
    }
    return d;
}

// The packet reader over a buffer, each call taking the bytes asked for.
bool Lee(const std::string& bytes, TPaqueteSirf& p, TErrorPr& error)
{
    std::string resto = bytes;
    return p.Lee(
        [&resto](int n) {
            // Past the end the reader gets fewer bytes than it asked for, or none, as from a line
            // gone silent; cutting a packet short thus tests each timeout.
            std::string r = resto.substr(0, size_t(n));
            resto.erase(0, r.size());
            return r;
        },
        error);
}

// The list is shared by the tests, so it is loaded only while empty. A failed ASSERT_TRUE leaves
// this function only; the calling test goes on.
void Carga_Datums()
{
    DString error;
    if (Lista_Datums().Num_Datums() == 0) {
        ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
    }
}

double Segundos_1970(int anyo, int mes, int dia)
{
    return TTemps(anyo, mes, dia, 0, 0, 0).A_Segundos_1970();
}

} // namespace

TEST(Sirf, PacketsAreReadAfterNoiseAndRefusedWhenDamaged)
{
    const std::string bueno = Empaqueta_Sirf(Navegacion(1, 2, 3, 400, 0));
    TPaqueteSirf p;
    TErrorPr error;
    // The noise holds a 0xA0 without its 0xA2, a false start the reader must drop before it finds
    // the real one.
    ASSERT_TRUE(Lee("\x01\xA0\x05" + bueno, p, error)) << error.Mensaje.c_str();
    EXPECT_EQ(p.Id(), 2);
    EXPECT_EQ(p.Datos.size(), 41u);

    std::string largo = bueno;
    largo[2] = 0x01, largo[3] = char(0xF5); // 501
    std::string fin = bueno;
    fin.back() = char(0xB4);
    std::string suma = bueno;
    // Byte 10 lies in the payload, after two start bytes and two length bytes, so the stored
    // checksum no longer matches.
    suma[10] ^= 1;
    // The cut packets stop at successive stages: 3 bytes hold half the length field, and 30 bytes
    // hold 26 of the 41 payload bytes. The header with length zero needs its explicit size of 4,
    // since its zero bytes would end a plain C string.
    struct Caso {
        std::string bytes;
        const char* error;
        bool reintentar;
    } casos[] = {
        {std::string(500, 'G'), "Error, received data is not SIRF protocol!", false},
        {"", "Timeout error in start byte", true},
        {bueno.substr(0, 3), "Error tout in 2 len bytes", true},
        {largo, "Error in packet size.", true},
        {std::string("\xA0\xA2\x00\x00", 4), "Error in packet size.", true},
        {bueno.substr(0, 30), "Error in lendata.", true},
        {bueno.substr(0, bueno.size() - 1), "Error last bytes 1", true},
        {fin, "Error last bytes 2", true},
        {suma, "Error in checksum.", true},
    };
    for (const Caso& c : casos) {
        TErrorPr e;
        EXPECT_FALSE(Lee(c.bytes, p, e)) << c.error;
        EXPECT_STREQ(e.Mensaje.c_str(), c.error);
        EXPECT_EQ(bool(e.Reintentar), c.reintentar) << c.error;
    }
}

TEST(Sirf, NavigationGivesPositionFixAndUtcInTheNearestEra)
{
    Carga_Datums();
    // 46.5 N, 7.5 E on the ellipsoid: the earth-centred point in metres.
    const double a = 6378137.0, e2 = 6.69437999014e-3, fi = 46.5 * M_PI / 180, la = 7.5 * M_PI / 180;
    // Radius of curvature in the prime vertical, for a point at height zero. Rounding to whole
    // metres shifts the point by less than a metre, about 1e-5 degrees, which the 2e-5 tolerance
    // covers.
    const double n = a / std::sqrt(1 - e2 * std::sin(fi) * std::sin(fi));
    const auto x = int32_t(std::lround(n * std::cos(fi) * std::cos(la)));
    const auto y = int32_t(std::lround(n * std::cos(fi) * std::sin(la)));
    const auto z = int32_t(std::lround(n * (1 - e2) * std::sin(fi)));
    // The week is sent modulo 1024, so 400 may be 1424 or 2448, and ahora decides. Week 1424
    // starts on 2007-04-22; 100 hours later it is 04:00:00 GPS time on the 26th, or 03:59:46 UTC.
    struct Caso {
        int semana;
        double ahora;
        int anyo, mes, dia, hora, minuto, segundo;
    } casos[] = {
        // Week 400 + 100 h: 2007 near 2007 (14 leap seconds), 2026 near today (18).
        {400, Segundos_1970(2007, 6, 1), 2007, 4, 26, 3, 59, 46},
        {400, Segundos_1970(2026, 12, 30), 2026, 12, 10, 3, 59, 42},
        // A receiver that sends the whole week number gets the same era.
        {1424, Segundos_1970(2007, 6, 1), 2007, 4, 26, 3, 59, 46},
    };
    for (const Caso& c : casos) {
        TDatosGPSActual r;
        ASSERT_TRUE(Decodifica_Navegacion_Sirf(Navegacion(x, y, z, c.semana, 36000000), r, c.ahora));
        EXPECT_NEAR(r.Coord.latitud, 46.5, 2e-5);
        EXPECT_NEAR(r.Coord.longitud, 7.5, 2e-5);
        EXPECT_TRUE(r.Posicion_Valida);
        EXPECT_DOUBLE_EQ(r.HDOP, 1.2);
        EXPECT_EQ(r.Hora.Anyo, c.anyo);
        EXPECT_EQ(r.Hora.Mes, c.mes);
        EXPECT_EQ(r.Hora.Dia, c.dia);
        EXPECT_EQ(r.Hora.Hora, c.hora);
        EXPECT_EQ(r.Hora.Minuto, c.minuto);
        EXPECT_EQ(int(r.Hora.Segundos), c.segundo);
    }
    // No fix mode, and a message too short to decode.
    TDatosGPSActual r;
    // With mode 0 the message still decodes and only the validity flag is off; one byte less than
    // 41 makes the call itself fail.
    ASSERT_TRUE(Decodifica_Navegacion_Sirf(Navegacion(x, y, z, 400, 0, 0), r, 0));
    EXPECT_FALSE(r.Posicion_Valida);
    TDatosGPSActual sin;
    EXPECT_FALSE(Decodifica_Navegacion_Sirf(Navegacion(x, y, z, 400, 0).substr(0, 40), sin, 0));
    EXPECT_FALSE(sin.Posicion_Valida);
}

TEST(Sirf, TrackerDataBecomeTheSatelliteSentence)
{
    const DString s = Sentencia_Satelites_Sirf(Seguimiento(0x00BF));
    EXPECT_EQ(std::string(s.c_str()).rfind("$ULXSIRFGSV,12,12,1,45.0,30.0,0.8,1,2,45.0,30.0,0.8,1,", 0), 0u)
        << s.c_str();
    // Clearing bit 0x80 of the state word is the only change, and it removes 0.8 from the whole
    // sentence.
    const std::string baja = Sentencia_Satelites_Sirf(Seguimiento(0x003F)).c_str();
    EXPECT_EQ(baja.find("0.8"), std::string::npos);
    EXPECT_NE(baja.find("12,45.0,30.0,0.2,1,"), std::string::npos);
    EXPECT_TRUE(Sentencia_Satelites_Sirf(Seguimiento(0x00BF).substr(0, 184)).Es_Vacia());
}

class SirfPty : public TLineaPty {
protected:
    // Each poll fills a new vector; its last record goes to r for the checks.
    bool Poll()
    {
        TVecDatosGPSActual datos;
        const bool ok = sirf.Pregunta_Datos_Actual(datos, puerto, nullptr, true, error, nullptr);
        r = datos.Ultimo();
        return ok;
    }
    TProtocolo_Sirf sirf;
    TErrorPr error;
    TDatosGPSActual r;
};

TEST_F(SirfPty, PollReadsUntilTheNavigationMessage)
{
    Carga_Datums();
    // A payload cut in two arrives whole.
    const std::string nav = Empaqueta_Sirf(Navegacion(4198945, 174747, 4781887, 400, 0));
    // The first part carries the 4-byte header and 16 payload bytes, so the poll has to wait
    // inside the payload until the thread sends the rest.
    Dispositivo(Empaqueta_Sirf(Seguimiento(0x00BF)) + nav.substr(0, 20));
    std::thread resto([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Dispositivo(nav.substr(20));
    });
    // This must not be an ASSERT: returning here would destroy a thread not yet joined, which
    // terminates the program.
    EXPECT_TRUE(Poll()) << error.Mensaje.c_str();
    resto.join();
    EXPECT_TRUE(r.Posicion_Valida);
    // The sentence comes from message 4, read before the navigation message in the same poll: one
    // record joins both.
    EXPECT_EQ(std::string(r.Textos[TDatosGPSActual::Texto_Satelites].c_str()).rfind("$ULXSIRFGSV,12,12,", 0), 0u);

    std::string cincuenta;
    for (int i = 0; i < 50; i++) cincuenta += Empaqueta_Sirf(Seguimiento(0x00BF));
    Dispositivo(cincuenta);
    EXPECT_FALSE(Poll());
    EXPECT_STREQ(error.Mensaje.c_str(), "Sirf error: No position messages received!");

    // NMEA text ends the connection at once; a hung-up line fails the poll and a
    // connection that waits for the device.
    Dispositivo(std::string(500, '$'));
    DString modelo, t2, t3, x;
    int32_t producto = 0;
    EXPECT_FALSE(sirf.ConectaP(nullptr, puerto, modelo, nullptr, producto, 0, t2, t3, x, true, error));
    EXPECT_STREQ(error.Mensaje.c_str(), "Error, received data is not SIRF protocol!");
    ::close(maestro);
    // The system may reuse the number of a closed descriptor, so the member must not keep it.
    maestro = -1;
    EXPECT_FALSE(Poll());
    EXPECT_STREQ(error.Mensaje.c_str(), "The device closed the line");
    EXPECT_FALSE(sirf.ConectaP(nullptr, puerto, modelo, nullptr, producto, 0, t2, t3, x, true, error));
    EXPECT_STREQ(error.Mensaje.c_str(), "The device closed the line");
}
