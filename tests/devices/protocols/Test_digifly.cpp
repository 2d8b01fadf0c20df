/*
 * Checks the decoding of Digifly data from bits up to whole flights and memory images, without a
 * port. TBits packs records bit by bit, Vuelo puts a flight header before them, and Fuente serves
 * the bytes in the pieces the reader asks for. Records hold either absolute values or small
 * differences from the record before, so the state e in the fixture must pass from one
 * Lee_Registro call to the next in order. The last tests cover the image checksum and block chain,
 * the flight table and the panel's parameters.
 */
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "devices/protocols/Panel_graviter.h"
#include "devices/protocols/Protocolo_graviter.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using P = TProtocoloGraviter;

// A record written least significant bit first, as the instrument packs it.
class TBits {
public:
    TBits& Pon(uint32_t v, int n)
    {
        for (int i = 0; i < n; i++) bits_.push_back((v >> i) & 1);
        return *this;
    }
    // Flags "a.b" set among the first n flag bits.
    TBits& Flags(int n, std::initializer_list<int> puestos)
    {
        std::vector<int> f(size_t(n), 0);
        // The number a.b is written as a * 10 + b and stands for bit b of byte a: 13 is bit 3 of
        // byte 1, index 11, and 21 is index 17.
        for (int p : puestos) f[size_t(p / 10 * 8 + p % 10)] = 1;
        for (int b : f) bits_.push_back(b);
        return *this;
    }
    TBits& Float(float v)
    {
        // Copies the float's 32 bits unchanged, so they enter the record as its bit pattern and
        // not as a converted number.
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return Pon(u, 32);
    }
    std::vector<uint8_t> Bytes() const
    {
        // The size is rounded up to whole bytes, then Ventana_Registro zero bytes are added so
        // that a reader looking ahead of the last field stays inside the buffer. Vuelo cuts them
        // off again when it joins records.
        std::vector<uint8_t> b((bits_.size() + 7) / 8 + P::Ventana_Registro, 0);
        for (size_t i = 0; i < bits_.size(); i++) b[i / 8] |= uint8_t(bits_[i] << (i % 8));
        return b;
    }

private:
    std::vector<int> bits_;
};

// A format 3 record with a position: the given flags (as a.b numbers), then every
// field; absolute widths when its flag is set, delta widths otherwise.
TBits Registro_Gps(std::initializer_list<int> flags, int alt, uint32_t t, float lat, float lon)
{
    TBits b;
    b.Flags(18, flags);
    auto tiene = [&flags](int f) { return std::find(flags.begin(), flags.end(), f) != flags.end(); };
    // A width must agree with its flag, or every later field is read from the wrong bit. In the
    // delta test flag 0 is clear, so the altitude takes 3 bits and holds the difference 5.
    b.Pon(uint32_t(alt), tiene(0) ? 16 : 3).Pon(0, tiene(1) ? 8 : 4).Pon(0, tiene(2) ? 8 : 3).Pon(0, tiene(3) ? 6 : 2);
    b.Pon(t, tiene(10) ? 17 : 3).Pon(0, tiene(13) ? 8 : 3);
    if (tiene(14)) b.Float(lat); else b.Pon(0, 7);
    if (tiene(15)) b.Float(lon); else b.Pon(0, 7);
    return b;
}

// Every field absolute, a position.
TBits Completo(int alt, uint32_t t, float lat, float lon, std::initializer_list<int> extra = {})
{
    std::vector<int> f = {0, 1, 2, 3, 10, 11, 13, 14, 15};
    f.insert(f.end(), extra.begin(), extra.end());
    TBits b;
    std::vector<int> bits(18, 0);
    for (int p : f) bits[size_t(p / 10 * 8 + p % 10)] = 1;
    for (int x : bits) b.Pon(uint32_t(x), 1);
    // The altitude is stored without sign; a negative one also needs flag 0.4, which the caller
    // passes in extra. The time is in seconds of the day, so 36000 is 10:00:00, and the angles are
    // floats in radians.
    b.Pon(uint32_t(std::abs(alt)), 16).Pon(0, 8).Pon(0, 8).Pon(0, 6).Pon(t, 17).Pon(0, 8).Float(lat).Float(lon);
    return b;
}

class Digifly : public ::testing::Test {
protected:
    void SetUp() override
    {
        DString error;
        if (Lista_Datums().Num_Datums() == 0) {
            ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
        }
        e.Formato = 3;
        e.Hora = TTempsUTC(2024, 5, 12, 10, 0, 0);
    }
    // Decodes one record against the state left by the previous one, appends its points to track
    // and returns the bytes it used, which is where the next record would start.
    int Registro(const TBits& b) { return P::Lee_Registro(e, b.Bytes().data(), track); }
    double Lat(int i) const
    {
        TPuntoGrados g;
        track.Punto(i).Posicion.Get_Grados(g);
        return g.y;
    }

    TEstadoVueloDigifly e;
    TVolGPS track{nullptr};
};

TEST_F(Digifly, IdentificationIsCheckedThenSplitIntoModelSerialAndPilot)
{
    DString m, s, p;
    const std::string bien = std::string("DIGIFLY RUNNER GPS       ") + " 12345 ROSSI     \r\n";
    P::Lee_Identificacion(bien, m, s, p);
    EXPECT_EQ(std::string(m.c_str()), "DIGIFLY RUNNER GPS       ");
    EXPECT_EQ(std::string(s.c_str()), "12345");
    EXPECT_EQ(std::string(p.c_str()), "ROSSI     ");
    struct {
        std::string respuesta;
        const char* error;
    } malos[] = {{std::string(41, 'A'), "Error Graviter 4"}, {std::string(42, 'A'), "Error Graviter 10"}};
    // Forty-one characters fail on the length alone; forty-two get past that check and fail on
    // their contents, hence the two error numbers.
    for (const auto& c : malos) {
        try {
            P::Lee_Identificacion(c.respuesta, m, s, p);
            ADD_FAILURE() << c.error;
        } catch (const TErrorPr& x) {
            EXPECT_EQ(std::string(x.Mensaje.c_str()), c.error);
            EXPECT_TRUE(x.Reintentar);
        }
    }
}

TEST_F(Digifly, ModelKindComesFromThePrefix)
{
    EXPECT_EQ(P::Tipo_De_Modelo("DIGIFLY FLYER PLUS"), P::Modelo_Flyer);
    EXPECT_EQ(P::Tipo_De_Modelo("DIGIFLY RUNNER"), P::Modelo_Runner);
    EXPECT_EQ(P::Tipo_De_Modelo("DIGIFLY LEONARDO"), P::Modelo_Otro);
    EXPECT_EQ(P::Tipo_De_Modelo(" DIGIFLY FLYER"), P::Modelo_Otro);
}

TEST_F(Digifly, BitsAreReadLeastSignificantFirst)
{
    const uint8_t b[] = {0xB4, 0x01};
    // From its low end 0xB4 reads 0,0,1,0,1,1,0,1. Three bits from position 2 are 1,0,1, which is
    // 5. The next check crosses into the second byte: 0,1 and then 1,0 give 2 + 4 = 6.
    EXPECT_EQ(P::Lee_Bits(b, 2, 3), 5u);
    EXPECT_EQ(P::Lee_Bits(b, 6, 4), 0x6u);
}

TEST_F(Digifly, AbsoluteNegativeAltitudeThenADelta)
{
    // Flags 0.0 and 0.4: altitude 120 negative; the next record adds 5.
    EXPECT_EQ(Registro(Completo(120, 36000, 0.8f, 0.1f, {4})), 19) << "145 bits take 19 bytes";
    ASSERT_EQ(track.Num(), 1);
    EXPECT_FLOAT_EQ(track.Punto(0).Altitud_Baro, -120.0f);
    Registro(Registro_Gps({11, 10}, 5, 36010, 0, 0));
    ASSERT_EQ(track.Num(), 2);
    EXPECT_FLOAT_EQ(track.Punto(1).Altitud_Baro, -115.0f);
    EXPECT_NEAR(Lat(1), 0.8 * 57.295779, 1e-5) << "a zero delta keeps the latitude";
    EXPECT_TRUE(track.Punto(1).Valido());
}

TEST_F(Digifly, TimePastMidnightWrapsToTheNextDay)
{
    e.Hora = TTempsUTC(2024, 5, 12, 23, 59, 0);
    // 90000 s is 25 hours, so the point falls at 01:00 on the day after the one held in e.Hora.
    Registro(Completo(0, 90000, 0.8f, 0.1f));
    ASSERT_EQ(track.Num(), 1);
    const TTempsUTC& h = track.Punto(0).Hora;
    EXPECT_EQ(h.Dia, 13);
    EXPECT_EQ(h.Hora, 1);
    EXPECT_EQ(h.Minuto, 0);
}

TEST_F(Digifly, DoubleRecordGivesTheMidpointThenTheCurrentPoint)
{
    Registro(Completo(100, 36000, 0.8f, 0.1f));
    // Flag 2.1 marks the double record. The extra point lies halfway between the previous record
    // and this one, at 36005 s and 0.8001 rad, and comes first so that the track stays in time
    // order.
    Registro(Completo(200, 36010, 0.8002f, 0.1f, {21}));
    ASSERT_EQ(track.Num(), 3);
    EXPECT_EQ(track.Punto(1).Hora.Segundos, 5.0f);
    EXPECT_NEAR(Lat(1), 0.8001 * 57.295779, 1e-5);
    EXPECT_EQ(track.Punto(2).Hora.Segundos, 10.0f);
    EXPECT_NEAR(Lat(2), 0.8002 * 57.295779, 1e-5);
}

TEST_F(Digifly, RecordsOfFormatTwoMakeNoPoint)
{
    e.Formato = 2;
    TBits b;
    b.Flags(9, {0}).Pon(100, 16).Pon(0, 4).Pon(0, 3).Pon(0, 2).Pon(0, 3);
    // 9 flag bits and 16 + 4 + 3 + 2 + 3 field bits make 37, rounded up to 5 bytes.
    EXPECT_EQ(Registro(b), 5) << "37 bits";
    EXPECT_EQ(track.Num(), 0);
    // The state is updated even though no point is made, since a later difference builds on it.
    EXPECT_EQ(e.Altitud, 100);
}

// A flight header and its records as bytes.
std::string Vuelo(int registros, const std::vector<TBits>& r)
{
    // Ten bytes: day, month, year, hour, minute, second, then 0 and 3, then the record count with
    // its high byte first.
    std::string v = {12, 5, 24, 10, 0, 0, 0, 3, char(registros >> 8), char(registros & 0xFF)};
    for (const TBits& b : r) {
        const std::vector<uint8_t> x = b.Bytes();
        // Each record starts on a whole byte, so only the look-ahead bytes are dropped and the
        // zero bits that fill its last byte remain.
        v.append(x.begin(), x.end() - P::Ventana_Registro);
    }
    return v;
}

P::TFuenteBytes Fuente(const std::string& datos, size_t& leido)
{
    // Both captures are references, so the data and the counter must outlive the returned
    // function. At the end of the data it returns fewer bytes than asked, then an empty string,
    // which is how the reader learns that nothing more is coming.
    return [&datos, &leido](int n) {
        const std::string r = datos.substr(std::min(leido, datos.size()), size_t(n));
        leido += r.size();
        return r;
    };
}

TEST_F(Digifly, FlightFillsPositionsBeforeTheFirstFixAndStopsAtItsEnd)
{
    // Two records without position (flag 1.1 clear: fields from bit 10), then a fix.
    TBits sin;
    sin.Flags(10, {0, 10}).Pon(50, 16).Pon(0, 4).Pon(0, 3).Pon(0, 2).Pon(36000, 17);
    TBits sin2;
    sin2.Flags(10, {0, 10}).Pon(60, 16).Pon(0, 4).Pon(0, 3).Pon(0, 2).Pon(36001, 17);
    // Five records announced, three present: the flight ends with the bytes.
    const std::string v = Vuelo(5, {sin, sin2, Completo(70, 36002, 0.8f, 0.1f)});
    size_t leido = 0;
    // The real size is passed, so running out of bytes just ends the flight with the three records
    // present. The port test below passes -1, and there the same shortage is an error.
    P::Lee_Vuelo(Fuente(v, leido), int(v.size()), track, nullptr, nullptr);
    ASSERT_EQ(track.Num(), 3);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(Lat(i), 0.8 * 57.295779, 1e-5) << i;
    // The earlier points borrow the position of the first fix but stay marked as not valid, so
    // they can still be told from real fixes.
    EXPECT_FALSE(track.Punto(0).Valido());
    EXPECT_TRUE(track.Punto(2).Valido());
    EXPECT_EQ(std::string(track.Registro_I.c_str()), P::Registro_I_Digifly);
}

TEST_F(Digifly, FlightErrorsFromThePort)
{
    struct {
        std::string bytes;
        const char* error;
    } casos[] = {{std::string(9, '\1'), "Error Graviter 1"}, {Vuelo(3, {Completo(1, 2, 0.8f, 0.1f)}), "Error Graviter 20"}};
    // Nine bytes are one short of the flight header; the second case announces three records and
    // holds only one.
    for (const auto& c : casos) {
        size_t leido = 0;
        TVolGPS t(nullptr);
        try {
            P::Lee_Vuelo(Fuente(c.bytes, leido), -1, t, nullptr, nullptr);
            ADD_FAILURE() << c.error;
        } catch (const TErrorPr& x) {
            EXPECT_EQ(std::string(x.Mensaje.c_str()), c.error);
        }
    }
}

// An image of one block at the end address whose next address is `siguiente`.
std::string Imagen(uint32_t fin, uint32_t siguiente, bool suma_buena = true)
{
    std::string m = {char(siguiente >> 16), char(siguiente >> 8), char(siguiente)};
    m += std::string(20, '\0');
    // The checksum runs over the three bytes of the end address as well as the bytes before the
    // '*', so an image paired with another address fails too. The next address is stored high byte
    // first.
    uint8_t s = uint8_t((fin >> 16) ^ (fin >> 8) ^ fin);
    for (char c : m) s ^= uint8_t(c);
    return m + '*' + char(suma_buena ? s : s + 1) + std::string(2, '\0');
}

TEST_F(Digifly, BadImagesFailClearly)
{
    struct {
        uint32_t fin;
        std::string imagen;
        const char* error;
    } casos[] = {
        {1700, "no trailer", "Error Graviter 17 "},
        {1700, Imagen(1700, P::Fin_Cadena, false), "Error Graviter 14 (checksum"},
        {1800, Imagen(1800, P::Fin_Cadena), "Error Graviter 18 1800"},
        // A next address past the image: the chain is bounded to it.
        {1700, Imagen(1700, 1750), "Error Graviter 16"},
        {1700, Imagen(1700, 1701), "Error Graviter 15"},
    };
    for (const auto& c : casos) {
        VectorP<TVolGPS> tracks(4, 4, true);
        try {
            P::Lee_Imagen(c.fin, c.imagen, tracks, false, nullptr, nullptr);
            ADD_FAILURE() << c.error;
        } catch (const TErrorPr& x) {
            // rfind with position 0 matches only at the start, so the message may go on after the
            // expected text.
            EXPECT_EQ(std::string(x.Mensaje.c_str()).rfind(c.error, 0), 0u) << x.Mensaje.c_str();
            EXPECT_TRUE(x.Reintentar);
        }
    }
    VectorP<TVolGPS> vacio(4, 4, true);
    P::Lee_Imagen(1700, Imagen(1700, P::Fin_Cadena), vacio, true, nullptr, nullptr);
    EXPECT_EQ(vacio.Num(), 0);
}

TEST_F(Digifly, FlightTableSlotsGiveTwoPointTracks)
{
    // The bytes 0E 10 are 3600 s, which puts the second point one hour after the first. In 0x41
    // and 0x81 the low bits belong to the altitude, here 256; bit 0x40 makes the altitude negative
    // and bit 0x80 the vertical speed, which is in tenths.
    uint8_t r[18] = {15, 30, 0x41, 0x00, 0x81, 0x00, 0, 0, 0x0E, 0x10, 12, 5, 24, 10, 30, 0, 0, 0};
    ASSERT_TRUE(P::Lee_Ranura(r, track));
    EXPECT_EQ(track.Altitud_Minima_Fija, -256);
    EXPECT_EQ(track.Altitud_Maxima_Fija, 256);
    EXPECT_FLOAT_EQ(track.Vario_Minimo_Fijo, 1.5f);
    EXPECT_FLOAT_EQ(track.Vario_Maximo_Fijo, -3.0f);
    ASSERT_EQ(track.Num(), 2);
    EXPECT_EQ(track.Punto(0).Hora, TTempsUTC(2024, 5, 12, 10, 30, 0));
    EXPECT_EQ(track.Punto(1).Hora, TTempsUTC(2024, 5, 12, 11, 30, 0));
    EXPECT_EQ(track.Tiene_Extension, 0);
    // With 0x81 instead of 0x41 the signs swap: altitude +256 and vertical speed -1.5.
    r[2] = 0x81;
    TVolGPS otro(nullptr);
    ASSERT_TRUE(P::Lee_Ranura(r, otro));
    EXPECT_EQ(otro.Altitud_Minima_Fija, 256);
    EXPECT_FLOAT_EQ(otro.Vario_Minimo_Fijo, -1.5f);
    // A year byte of 0 or 255 marks an empty slot, which gives no track.
    for (uint8_t anyo : {uint8_t(0), uint8_t(255)}) {
        r[12] = anyo;
        TVolGPS vacio(nullptr);
        EXPECT_FALSE(P::Lee_Ranura(r, vacio));
    }
}

TEST(PanelDigifly, RowsByModelWordsAndWritableValues)
{
    TDatosPanelGraviter d;
    // One object is filled three times and the counts must not add up, so Llena has to start
    // afresh. The 56-row table comes last because the rows read below are taken from it.
    for (auto [tipo, filas] : {std::pair{2, 20}, std::pair{1, 44}, std::pair{0, 56}}) {
        d.Llena(tipo);
        EXPECT_EQ(d.Num(), filas) << tipo;
    }
    // Words above 32768 have 65536 taken off, so 32769 becomes -32767; 32768 itself is left as it
    // is.
    for (auto [palabra, valor] : {std::pair{65535, -1}, std::pair{32768, 32768}, std::pair{32769, -32767}})
        EXPECT_EQ(Palabra_Panel(palabra), valor);
    TParamDigifly anem = d.Elem(7);
    EXPECT_EQ(std::string(anem.Nombre.c_str()), "Calib. Anem.");
    anem.Valor = anem.Defecto;
    EXPECT_EQ(anem.Valor_Escribible(), 200) << "the factory 1000 goes in as its maximum";
    TParamDigifly polar = d.Elem(30);
    polar.Valor = 1234;
    EXPECT_EQ(polar.Valor_Escribible(), 1234) << "a row without range keeps its value";
}

} // namespace
