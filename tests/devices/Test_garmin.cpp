/*
 * Checks the Garmin link from the bottom up: serial framing, reception and acknowledgement over a
 * pseudo-terminal, the USB path, record conversion, capability tables and course upload. Paquete
 * builds a packet and Serie turns it into line bytes; the serial tests write those on the device
 * side and let TProtocoloGarmin read them from the port. The USB tests fill the queues of
 * TUsbFalso before the call, and the protocol object then finds its answers there in order. What
 * the program sends is read back with Enviado on the serial side and from the escritos list on the
 * USB side.
 */
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"
#include "Linea_pty.h"
#include "data/Baliza.h"
#include "devices/Header_garmin.h"
#include "devices/Objeto_garmin.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <cstdio>
#include <deque>
#include <fstream>
#include <string>

namespace {

// Builds a byte string from numbers, so zeros and values above 127 can be written plainly; a C
// string would end at the first zero.
std::string B(std::initializer_list<int> v)
{
    std::string s;
    for (int c : v) s += char(c);
    return s;
}

TPaqueteDatosGarmin Paquete(uint16_t id, const std::string& datos)
{
    return TPaqueteDatosGarmin(id, int(datos.size()), reinterpret_cast<const uint8_t*>(datos.data()));
}

// Trama_Serie gives the plain frame and Dobla_DLE then doubles its inner 0x10 bytes. Tests that go
// through the port need this form, while Lee_Trama_Serie takes the plain one.
std::string Serie(const TPaqueteDatosGarmin& p)
{
    return Dobla_DLE(p.Trama_Serie());
}

// --- Frames

TEST(TramaGarmin, StuffedBytesCountOnceInSizeAndChecksum)
{
    // Data 0x10 and a size of 16 are both doubled on the line and read back as they were.
    for (const std::string& datos : {B({0x10, 0x01}), std::string(16, 'a'), B({0xEF})}) {
        const std::string linea = Serie(Paquete(35, datos));
        int faltan = -1;
        ASSERT_TRUE(Trama_Completa(linea, faltan)) << datos.size();
        // Completeness is judged on the doubled bytes as they arrive, but the frame is parsed only
        // after the doubles are removed.
        const std::string plano = Quita_DLE_Dobles(linea);
        TPaqueteRx rx;
        rx.Lee_Trama_Serie(reinterpret_cast<const uint8_t*>(plano.data()), int(plano.size()));
        EXPECT_EQ(rx.Id, 35);
        EXPECT_EQ(rx.Datos.datos, datos);
    }
    const std::string linea = Serie(Paquete(35, B({0x10})));
    // The size byte stays 1 although the data byte takes two places on the line. The checksum is
    // the negated sum in eight bits: 35 + 1 + 16 = 52, which gives 204.
    EXPECT_EQ(linea, B({0x10, 35, 1, 0x10, 0x10, uint8_t(-(35 + 1 + 0x10)), 0x10, 0x03}));
}

TEST(TramaGarmin, IncompleteFrameSaysHowManyBytesAreMissing)
{
    // Three leading bytes, 13 of data and three closing ones make 19, none of them doubled; after
    // 8 bytes, 11 are missing.
    const std::string linea = Serie(Paquete(34, std::string(13, 'x')));
    int faltan = 0;
    EXPECT_FALSE(Trama_Completa(linea.substr(0, 8), faltan));
    EXPECT_EQ(faltan, int(linea.size()) - 8);
}

TEST(TramaGarmin, BrokenFramesAreRefusedWithTheirReason)
{
    // Eight plain bytes: DLE, id, size, two of data, checksum at 5, DLE at 6 and ETX at 7. The
    // edits below rely on these positions.
    std::string buena = Paquete(6, B({254, 0})).Trama_Serie();
    struct TCaso {
        std::string trama;
        const char* mensaje;
    };
    std::string mala_suma = buena, sin_dle = buena, sin_etx = buena;
    mala_suma[5] ^= 1;
    sin_dle[6] = 0x11;
    sin_etx[7] = 0x04;
    const TCaso casos[] = {
        {buena.substr(0, 5), "Paquete erroneo, demasiado corto"},
        {"x" + buena.substr(1), "Paquete no empieza por DLE"},
        {buena + "a", "Paquete de longitud discordante 9 8"},
        {mala_suma, "Error de Checksum"},
        {sin_dle, "Paquete no acaba por DLE"},
        {sin_etx, "Paquete no acaba por EOF"},
    };
    // Each refusal must carry its own text and also ask for a retry, since a frame damaged on the
    // line may arrive whole the next time.
    for (const TCaso& c : casos) {
        TPaqueteRx rx;
        try {
            rx.Lee_Trama_Serie(reinterpret_cast<const uint8_t*>(c.trama.data()), int(c.trama.size()));
            ADD_FAILURE() << c.mensaje;
        } catch (const TErrorPr& e) {
            EXPECT_EQ(e.Mensaje.Std(), c.mensaje);
            EXPECT_EQ(e.Reintentar, 1);
        }
    }
    int faltan = 0;
    // Inside the data a 0x10 must be followed by a second one. Here 0x05 follows it, and in the
    // next case 0x03, an end mark before the two announced bytes are in; both throw instead of
    // waiting for more.
    EXPECT_THROW(Trama_Completa(B({0x10, 6, 2, 0x10, 0x05, 0, 0, 0x10, 3}), faltan), TErrorPr);
    EXPECT_THROW(Trama_Completa(B({0x10, 6, 2, 0x10, 0x03, 0, 0, 0x10, 3}), faltan), TErrorPr);
}

// --- Serial reception on a pseudo-terminal

class EnlaceSerie : public TLineaPty {
protected:
    TProtocoloGarmin garmin;
};

TEST_F(EnlaceSerie, NoiseBeforeAFrameAndTheEndOfAnEarlierOneAreSkipped)
{
    const std::string frame = Serie(Paquete(35, "abc"));
    // The second noise is the tail of an earlier frame: its 0x10 is followed by 0x03 and must not
    // be taken for the start of a new one.
    for (const std::string& ruido : {std::string("garbage!zz"), B({1, 2, 0x10, 0x03}), std::string(40, 'n')}) {
        Dispositivo(ruido + frame);
        TPaqueteRx rx;
        TErrorPr e;
        ASSERT_TRUE(garmin.Recibe(puerto, rx, e, 300)) << e.Mensaje.Std();
        EXPECT_EQ(rx.Id, 35);
        EXPECT_EQ(rx.Datos.datos, "abc");
    }
}

TEST_F(EnlaceSerie, ReceptionFailuresAreClear)
{
    // A null message means that the text is not compared for that case.
    struct TCaso {
        std::string linea;
        const char* mensaje;
        bool no_responde;
    };
    // In order: 168 bytes without a frame start, a complete NAK, a 26-byte frame cut after 12, and
    // silence. Only silence counts as a device that does not respond.
    const TCaso casos[] = {
        {std::string(21 * 8, 'n'), "Wrong data received from the GPS", false},
        {Serie(Paquete(Pid_Nak, B({35, 0}))), nullptr, false},
        {Serie(Paquete(35, std::string(20, 'a'))).substr(0, 12), "Mensaje RX corto, en bucle Transrec", false},
        {"", nullptr, true},
    };
    for (const TCaso& c : casos) {
        Dispositivo(c.linea);
        TPaqueteRx rx;
        TErrorPr e;
        EXPECT_FALSE(garmin.Recibe(puerto, rx, e, 200));
        if (c.mensaje) {
            EXPECT_EQ(e.Mensaje.Std(), c.mensaje);
        }
        EXPECT_EQ(e.No_Responde, c.no_responde ? 1 : 0);
        EXPECT_EQ(e.Reintentar, 1);
        // Takes whatever the port wrote during this case off the line before the next one starts.
        Enviado();
    }
}

TEST_F(EnlaceSerie, AnAcknowledgedSendWaitsForItsAckOnly)
{
    // The send purges the line: the device answers after it.
    auto responde = [this](uint16_t id) {
        // The send blocks until its answer comes, so the device has to speak from another thread,
        // and late enough for the purge to be over.
        return std::thread([this, id] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Dispositivo(Serie(TPaqueteAck(id)));
        });
    };
    std::thread t = responde(Pid_Records);
    garmin.Envia_Con_ACK(puerto, TPaqueteDatosGarmin(Pid_Records, uint16_t(3)), false, 1);
    // Joined before t is assigned again: assigning to a thread that is still joinable ends the
    // program.
    t.join();
    EXPECT_EQ(Enviado(), Serie(TPaqueteDatosGarmin(Pid_Records, uint16_t(3))));
    // An ACK of another packet fails the attempt.
    t = responde(Pid_Wpt);
    EXPECT_THROW(garmin.Envia_Con_ACK(puerto, TPaqueteDatosGarmin(Pid_Records, uint16_t(3)), false, 1), TErrorPr);
    t.join();
    // Discards the refused attempt, so that the last comparison sees the third send alone.
    Enviado();
    // A NAK asks for the packet again, even on a single attempt.
    const std::string registros = Serie(TPaqueteDatosGarmin(Pid_Records, uint16_t(3)));
    t = std::thread([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Dispositivo(Serie(Paquete(Pid_Nak, B({Pid_Records, 0}))));
        // The second pause leaves time for the packet to go out again; an ACK sent together with
        // the NAK could be lost in the purge of the resend.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Dispositivo(Serie(TPaqueteAck(Pid_Records)));
    });
    garmin.Envia_Con_ACK(puerto, TPaqueteDatosGarmin(Pid_Records, uint16_t(3)), false, 1);
    t.join();
    EXPECT_EQ(Enviado(), registros + registros);
}

// --- USB through a simulated transport

class TUsbFalso : public TTransporteUSB {
public:
    // Each string is one transfer from the device; escritos keeps each written frame as raw bytes,
    // in order.
    std::deque<std::string> interrupcion, bulk;
    std::vector<std::string> escritos;
    int Lee_Interrupcion(uint8_t* b, int maximo, int) override { return Saca(interrupcion, b, maximo); }
    int Lee_Bulk(uint8_t* b, int maximo, int) override { return Saca(bulk, b, maximo); }
    bool Escribe_Bulk(const uint8_t* b, int n, int) override
    {
        escritos.emplace_back(reinterpret_cast<const char*>(b), size_t(n));
        return true;
    }
    // Builds a complete USB frame; capa marks it as a packet of the USB layer instead of an
    // application one.
    static std::string Usb(uint16_t id, const std::string& datos, bool capa = false)
    {
        TPaqueteDatosGarmin p = Paquete(id, datos);
        p.Capa_USB = capa;
        return p.Trama_USB();
    }

private:
    // Hands out the front transfer, at most maximo bytes at a time, and keeps the rest for the
    // next read: 300 bytes read by 64 come as four pieces of 64 and one of 44. An empty transfer
    // and an empty queue both return 0, but the empty transfer also uses up its entry.
    static int Saca(std::deque<std::string>& q, uint8_t* b, int maximo)
    {
        if (q.empty()) return 0;
        std::string& s = q.front();
        const int n = std::min(int(s.size()), maximo);
        std::copy(s.begin(), s.begin() + n, b);
        s.erase(0, size_t(n));
        if (s.empty() || n < maximo) q.pop_front();
        return n;
    }
};

class EnlaceUSB : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto u = std::make_unique<TUsbFalso>();
        // Taken before the move: the port owns the transport from then on, and this pointer only
        // looks into it.
        usb = u.get();
        puerto.Usb = std::move(u);
    }
    TUsbFalso* usb = nullptr;
    TPuertoCom puerto;
    TProtocoloGarmin garmin;
};

TEST_F(EnlaceUSB, DataAvailableIsNeverHandedOnTheBulkPacketsBehindItAre)
{
    // The notice arrives on the interrupt pipe and sends the reader to the bulk one. The first
    // bulk packet must land in rx and the one behind it in mas, with the notice itself in neither.
    usb->interrupcion.push_back(TUsbFalso::Usb(Pid_Usb_Datos_Disponibles, "", true));
    usb->bulk.push_back(TUsbFalso::Usb(Pid_Product_Data, std::string(300, 'p')));
    usb->bulk.push_back(TUsbFalso::Usb(Pid_Protocol_Array, "A\x64\x00"));
    usb->bulk.push_back("");
    std::vector<TPaqueteRx> mas;
    TPaqueteRx rx;
    garmin.Recibe_Paquete(puerto, rx, 0, &mas);
    EXPECT_EQ(rx.Id, Pid_Product_Data);
    EXPECT_EQ(rx.Datos.Len(), 300);
    ASSERT_EQ(mas.size(), 1u);
    EXPECT_EQ(mas[0].Id, Pid_Protocol_Array);
}

TEST_F(EnlaceUSB, InterruptAnswersOf64BytesChainAndAreBoundedByTheBuffer)
{
    const std::string largo = TUsbFalso::Usb(Pid_Pvt, std::string(116, 'v')); // 128 bytes: two full pieces
    usb->interrupcion.push_back(largo.substr(0, 64));
    usb->interrupcion.push_back(largo.substr(64));
    // The last piece is a full 64 bytes, so its length does not show the end; the empty transfer
    // does.
    usb->interrupcion.push_back("");
    TPaqueteRx rx;
    garmin.Recibe_Paquete(puerto, rx);
    EXPECT_EQ(rx.Id, Pid_Pvt);
    EXPECT_EQ(rx.Datos.Len(), 116);
    // 4480 bytes without a short piece: reception has to stop with an error instead of collecting
    // without end.
    for (int i = 0; i < 70; i++) usb->interrupcion.push_back(std::string(64, 'z'));
    TErrorPr e;
    EXPECT_FALSE(garmin.Recibe(puerto, rx, e, 0));
    EXPECT_EQ(e.Mensaje.Std(), "Error Recibe_USB");
}

TEST_F(EnlaceUSB, SessionStartGivesTheUnitNumber)
{
    // Conecta_USB gets its transport from this factory, so the answer must already be queued
    // inside the object it returns.
    Instala_Fabrica_USB([](std::string&) {
        auto u = std::make_unique<TUsbFalso>();
        // The unit number travels low byte first: 78 56 34 12 is 0x12345678, or 305419896 in
        // decimal.
        u->interrupcion.push_back(TUsbFalso::Usb(Pid_Usb_Session_Started, B({0x78, 0x56, 0x34, 0x12}), true));
        return std::unique_ptr<TTransporteUSB>(std::move(u));
    });
    TPuertoCom p;
    p.Num_Puerto = Puerto_USB;
    DString unidad;
    garmin.Conecta_USB(p, unidad);
    // The factory outlives the test, so it is removed before any later connection can pick it up.
    Instala_Fabrica_USB(nullptr);
    EXPECT_EQ(unidad.Std(), "305419896");
    auto* u = static_cast<TUsbFalso*>(p.Usb.get());
    ASSERT_EQ(u->escritos.size(), 1u);
    EXPECT_EQ(u->escritos[0], TUsbFalso::Usb(Pid_Usb_Start_Session, "", true));
    EXPECT_EQ(u->escritos[0][0], 0);
}

// --- Records

TEST(RegistrosGarmin, FixedTextFieldsKeepWhatTheyCanHold)
{
    struct TCaso {
        int tipo;
        const char* nombre;
        const char* descripcion;
        const char* ident;
    };
    // Six places for the name: letters become capitals, accents are dropped, and the dot and the
    // space count as characters, so "Tk.Off 1" is cut after "TK.OFF".
    const TCaso casos[] = {{100, "Tk.Off 1", "Launch 1.5 km", "TK.OFF"}, {103, "Montaña", "", "MONTAN"},
                           {100, "aé", "", "AE"}};
    for (const TCaso& c : casos) {
        TBaliza b(nullptr);
        b.nombre = c.nombre;
        b.descripcion = c.descripcion;
        b.coord = TPuntoCoord(1.5f, 42.5f);
        TObjetoGarmin r(c.tipo);
        r.Desde_Baliza(b);
        // Adding six spaces and cutting at six pads short names: "AE" is compared with four spaces
        // behind it.
        EXPECT_EQ(r.Datos.datos.substr(0, 6), (std::string(c.ident) + "      ").substr(0, 6));
    }
    TBaliza b(nullptr);
    b.nombre = "Tk.Off 1";
    b.descripcion = "Launch 1.5 km";
    TObjetoGarmin r(100);
    r.Desde_Baliza(b);
    // The description fills 40 places from byte 18: 13 characters and 27 spaces.
    EXPECT_EQ(r.Datos.datos.substr(18, 40), "LAUNCH 1.5 KM" + std::string(27, ' '));
}

TEST(RegistrosGarmin, WaypointsRoundTripWithSymbolAltitudeAndStrings)
{
    TBaliza b(nullptr);
    b.nombre = "Montaña";
    b.descripcion = "cumbre";
    b.coord = TPuntoCoord(1.25f, 42.75f);
    b.simbolo = "Summit";
    b.altitud = 2100;
    for (int tipo : {108, 109, 110}) {
        TObjetoGarmin r(tipo);
        r.Desde_Baliza(b);
        // The texts start where the fixed part of each kind ends. Of the two sixes in the sum
        // below, one is the length of "cumbre" and the other the closing zeros of six texts.
        const int inicio = tipo == 108 ? 48 : tipo == 109 ? 52 : 62;
        // Name, comment and the four empty texts of facility, city, address and crossing.
        EXPECT_EQ(r.Datos.Len(), inicio + int(b.nombre.Longitud()) + 6 + 6) << tipo;
        TBaliza l(nullptr);
        r.A_Baliza(l);
        // These kinds keep case and accents, unlike the fixed fields of 100 and 103.
        EXPECT_EQ(l.nombre.Std(), "Montaña");
        EXPECT_EQ(l.simbolo.Std(), "Summit");
        EXPECT_NEAR(l.altitud, 2100, 1e-3);
        EXPECT_NEAR(l.coord.latitud, 42.75, 1e-6);
    }
    b.altitud = Sin_Altitud;
    b.simbolo = "no such symbol";
    TObjetoGarmin r(108);
    r.Desde_Baliza(b);
    // A missing altitude is written as 1.0e25, and a symbol name that is not known falls back to
    // number 18.
    EXPECT_EQ(r.Datos.F32(32), 1.0e25f);
    EXPECT_EQ(r.Datos.U16(4), 18);
    TObjetoGarmin d104(104);
    d104.Datos.Reserva(65);
    d104.Datos.Pon_U16(62, 9999);
    TBaliza l(nullptr);
    d104.A_Baliza(l);
    // A number without a known symbol is kept inside the name instead of being dropped.
    EXPECT_EQ(l.simbolo.Std(), "_garminID9999");
}

TEST(RegistrosGarmin, ShortRecordsAreRefused)
{
    TBaliza b(nullptr);
    TPuntVol p;
    TDatosGPSActual d;
    TTemps t;
    for (int tipo : {100, 108, 110, 150}) {
        // Three bytes are fewer than any of these kinds needs, so the reader must throw before it
        // reaches past the end.
        TObjetoGarmin r(tipo, TDatosLen("abc", 3));
        EXPECT_THROW(r.A_Baliza(b), TErrorPr) << tipo;
    }
    for (int tipo : {300, 301, 304}) EXPECT_THROW(TObjetoGarmin(tipo, TDatosLen("abc", 3)).A_Punto_Track(p), TErrorPr);
    EXPECT_THROW(TObjetoGarmin(800, TDatosLen("abc", 3)).A_Datos_GPS_Actual(d), TErrorPr);
    EXPECT_THROW(TObjetoGarmin(600, TDatosLen("abc", 3)).A_Fecha(t), TErrorPr);
    EXPECT_THROW(TObjetoGarmin(101).Desde_Baliza(b), TErrorPr);
}

TEST(RegistrosGarmin, TrackPointAltitudeDepthCadenceAndTime)
{
    struct TCaso {
        int tipo;
        float alt, dpth;
        float esperada;
    };
    // A usable altitude wins, as 850 does. At 1e12 or above the depth is used with its sign
    // turned, 12.5 giving -12.5; with no depth either, the result is -9999.
    const TCaso casos[] = {{301, 1e12f, 12.5f, -12.5f}, {301, 1e12f, 0, -9999}, {302, 850, 0, 850}, {303, 1e25f, 0, -9999}};
    for (const TCaso& c : casos) {
        TObjetoGarmin r(c.tipo);
        int fijo = 0, v = 0;
        // The record is first grown to the fixed size of its kind, so that the offsets written
        // below exist.
        Tamanyo_Estructura_Garmin(c.tipo, fijo, v);
        r.Datos.Reserva(fijo);
        r.Datos.Pon_F32(12, c.alt);
        if (c.tipo != 303) r.Datos.Pon_F32(16, c.dpth);
        TPuntVol p;
        r.A_Punto_Track(p);
        EXPECT_FLOAT_EQ(p.Altitud_GPS, c.esperada) << c.tipo;
        // The time was never filled in, and zero seconds is the Garmin epoch, 31 December 1989.
        EXPECT_EQ(p.Hora.Anyo, 1989);
        EXPECT_EQ(p.Hora.Dia, 31);
    }
    TPuntVol p;
    p.Hora = TTempsUTC(2024, 5, 1, 10, 0, 0);
    p.Altitud_GPS = 1200;
    p.Pon_RPM(-1);
    for (int tipo : {301, 302, 303, 304}) {
        TObjetoGarmin r(tipo);
        r.Desde_Punto_Track(p);
        // Every kind carries the point's time on upload.
        TPuntVol l;
        r.A_Punto_Track(l);
        EXPECT_EQ(l.Hora, p.Hora) << tipo;
        EXPECT_FLOAT_EQ(l.Altitud_GPS, 1200) << tipo;
        if (tipo == 304) {
            // A cadence of -1 is stored as 255 in its single byte and must come back as -1.
            EXPECT_EQ(r.Datos.U8(21), 255);
            EXPECT_FLOAT_EQ(l.RPM(), -1);
        }
    }
}

TEST(RegistrosGarmin, LapOfOnePointAndLiveRecord)
{
    TVolGPS t(nullptr);
    t.Puntos.Nuevo().Posicion = TPuntoCoord(1, 42);
    TObjetoGarmin lap(906);
    lap.Desde_Cabecera_Track(t, 3);
    // With one point, the four words at 12, 16, 20 and 24 must all hold 0x7FFFFFFF, although the
    // point has coordinates.
    for (int i = 12; i < 28; i += 4) EXPECT_EQ(lap.Datos.U32(i), 0x7FFFFFFFu);

    TObjetoGarmin pvt(800);
    pvt.Datos.Reserva(64);
    pvt.Datos.Pon_F32(0, 400);
    pvt.Datos.Pon_U16(16, 3);
    // Seconds into the week with a fraction. The 14 leap seconds written at byte 58 are taken off,
    // so 3600.25 becomes 3586.25.
    const double tow = 3600.25;
    pvt.Datos.Pon_Bytes(18, &tow, 8);
    // The record holds its position in radians; the result is checked in degrees.
    const double lat = 42.0 * M_PI / 180, lon = 1.0 * M_PI / 180;
    pvt.Datos.Pon_Bytes(26, &lat, 8);
    pvt.Datos.Pon_Bytes(34, &lon, 8);
    // East 1 and north 2 give a speed of the square root of 5 and a heading of atan2(1, 2), about
    // 0.46 radians clockwise from north.
    pvt.Datos.Pon_F32(42, 1);
    pvt.Datos.Pon_F32(46, 2);
    pvt.Datos.Pon_F32(54, 50);
    pvt.Datos.Pon_U16(58, 14);
    pvt.Datos.Pon_U32(60, 7000);
    TDatosGPSActual d;
    pvt.A_Datos_GPS_Actual(d);
    TTemps esperado;
    Garmin_a_Temps(7000 * 86400 + 3586, esperado);
    esperado.Segundos += 0.25f;
    EXPECT_EQ(d.Hora, esperado);
    EXPECT_NEAR(d.Velocidad, std::sqrt(5.0), 1e-6);
    EXPECT_NEAR(d.Rumbo, std::atan2(1.0, 2.0), 1e-6);
    // The altitude is the sum of the values at bytes 0 and 54: 400 + 50.
    EXPECT_NEAR(d.Altitud_GPS, 450, 1e-3);
    EXPECT_TRUE(d.Posicion_Valida);
    EXPECT_NEAR(d.Coord.latitud, 42, 1e-5);
}

// --- Capabilities

TEST(CapacidadesGarmin, ProtocolArrayEntries)
{
    TProtocoloGarmin g;
    TPaqueteRx p;
    p.Id = Pid_Protocol_Array;
    // Order matters: a D entry describes the A entry before it. The second 108 therefore belongs
    // to A200, and 801 follows 800 without replacing it.
    const std::pair<char, int> array[] = {{'L', 1},   {'A', 10},  {'A', 100}, {'D', 108}, {'A', 200}, {'D', 202},
                                          {'D', 108}, {'A', 300}, {'D', 300}, {'A', 800}, {'D', 800}, {'D', 801},
                                          {'D', 550}, {'A', 1006}, {'A', 906}};
    for (const auto& [tag, n] : array) {
        // Writing at the current length appends: each entry takes three bytes, a tag and a 16-bit
        // number.
        p.Datos.Pon_U8(p.Datos.Len(), uint8_t(tag));
        p.Datos.Pon_U16(p.Datos.Len(), uint16_t(n));
    }
    const DString texto = g.Lee_Array_Protocolos(p);
    EXPECT_EQ(g.Caps.Texto().Std(), "caps D1XX=108 D20X=202 A2XX=200 D30X=300 D31X=-1 A3XX=300 A8XX=800 D80X=800");
    // D550 is announced without its own A entry in front and must leave this at -1.
    EXPECT_EQ(g.Caps.D50X, -1);
    EXPECT_EQ(g.Caps.L0XX, 1);
    EXPECT_TRUE(g.Caps.Tiene_Cursos());
    EXPECT_TRUE(g.Caps.Tiene_Vueltas());
    EXPECT_EQ(texto.Std().substr(0, 15), "L001 A010 A100 ");
}

TEST(CapacidadesGarmin, ProtocolDatTheLastEntryOfAProductWins)
{
    const std::string ruta = ::testing::TempDir() + "protocol.dat";
    std::ofstream(ruta) << "<TListaProtsGarmin>\r\n<prots num=\"2\">\r\n"
                           "<TProtCaps id=\"77\" D1XX=\"103\" D31X=\"310\"/>\r\n"
                           "<TProtCaps id=\"77\" D1XX=\"104\" X=\"5\"/>\r\n"
                           "</prots>\r\n</TListaProtsGarmin>\r\n";
    TListaProtsGarmin lista;
    lista.Carga(ruta.c_str());
    TProtCaps c;
    lista.Busca(77, c);
    EXPECT_EQ(c.D1XX, 104);
    // The later entry replaces the earlier one whole: 310 from the first line is not carried over.
    EXPECT_EQ(c.D31X, -1);
    // The same object is searched into again, so an unlisted product must reset it to the default
    // 100 and not leave the 104 found before.
    lista.Busca(78, c);
    EXPECT_EQ(c.D1XX, 100);
    EXPECT_EQ(c.Producto, 78);
    TListaProtsGarmin falta;
    EXPECT_THROW(falta.Carga((ruta + ".none").c_str()), TErrorPr);
}

TEST(CapacidadesGarmin, TheShippedProtocolDatReads)
{
    TListaProtsGarmin lista;
    lista.Carga(ZARVO_SOURCE_DIR "/data/protocol.dat");
    EXPECT_GT(lista.Prots.Num(), 5);
    for (int i = 0; i < lista.Prots.Num(); i++) {
        int f = 0, v = 0;
        // Throws for a kind without a known size, so a new line in the data file with such a kind
        // fails here.
        EXPECT_NO_THROW(Tamanyo_Estructura_Garmin(lista.Prots.Elem(i).D1XX, f, v));
        EXPECT_NO_THROW(Tamanyo_Estructura_Garmin(lista.Prots.Elem(i).D20X, f, v));
    }
}

} // namespace

namespace {

// --- Courses over USB

class CursosUSB : public EnlaceUSB {
protected:
    void SetUp() override
    {
        // Comes first because it creates the port and the fake transport that the tests fill.
        EnlaceUSB::SetUp();
        garmin.Caps.Cursos = 1;
        garmin.Caps.D30X = 304;
        garmin.Caps.D31X = 311;
    }
    void Recibe(uint16_t id, const std::string& datos) { usb->interrupcion.push_back(TUsbFalso::Usb(id, datos)); }
    // Sends a 16-bit value low byte first, as counts and commands travel.
    void Recibe(uint16_t id, uint16_t valor) { Recibe(id, B({valor & 0xFF, valor >> 8})); }
    // The device's course list, laps, tracks and points: one course "OLD" of n points.
    void Cursos_Del_Dispositivo(int n)
    {
        // Four lists in a fixed order, each opened by its record count and closed by the command
        // it answers. The fake does not look at requests, so this order must match the one in
        // which the upload asks.
        Recibe(Pid_Records, uint16_t(n ? 1 : 0));
        // The name is filled with zeros to 16 bytes and starts at byte 4, where Escritos reads it.
        if (n) Recibe(Pid_Course, B({0, 0, 0, 0}) + "OLD" + std::string(13, '\0') + B({0, 0}));
        Recibe(Pid_Xfer_Cmplt, uint16_t(Cmnd_Cursos));
        Recibe(Pid_Records, uint16_t(0));
        Recibe(Pid_Xfer_Cmplt, uint16_t(Cmnd_Vueltas_Curso));
        // The track header counts as a record too, hence one more than the points.
        Recibe(Pid_Records, uint16_t(n ? n + 1 : 0));
        if (n) {
            Recibe(Pid_Course_Trk_Hdr, uint16_t(0));
            for (int i = 0; i < n; i++) {
                TPuntVol p;
                p.Posicion = TPuntoCoord(1.0f, 42.0f + 0.001f * float(i));
                p.Hora = TTempsUTC(2024, 5, 1, 10, 0, i);
                TObjetoGarmin r(304);
                r.Desde_Punto_Track(p);
                Recibe(Pid_Course_Trk_Data, r.Datos.datos);
            }
        }
        Recibe(Pid_Xfer_Cmplt, uint16_t(Cmnd_Tracks_Curso));
        Recibe(Pid_Records, uint16_t(0));
        Recibe(Pid_Xfer_Cmplt, uint16_t(Cmnd_Puntos_Curso));
    }
    static TVolGPS* Track(const char* nombre, int n)
    {
        auto* t = new TVolGPS(nullptr);
        t->fichero = nombre;
        for (int i = 0; i < n; i++) {
            TPuntVol& p = t->Puntos.Nuevo();
            p.Pon_Padre(t);
            p.Posicion = TPuntoCoord(2.0f, 43.0f + 0.001f * float(i));
            p.Hora = TTempsUTC(2024, 6, 1, 9, 0, 2 * i);
        }
        return t;
    }
    // The ids of the packets written, with the names of the course records.
    std::vector<std::string> Escritos() const
    {
        std::vector<std::string> r;
        for (const std::string& e : usb->escritos) {
            TPaqueteRx p;
            // The written frames are parsed with the program's own reader, so a malformed one
            // would also show up here.
            p.Lee_Trama_USB(reinterpret_cast<const uint8_t*>(e.data()), int(e.size()));
            DString t;
            t << unsigned(p.Id);
            if (p.Id == Pid_Course) t << ":" << p.Datos.Texto(4);
            if (p.Id == Pid_Course_Point) t << ":" << p.Datos.Texto(0) << ":" << unsigned(p.Datos.U32(20));
            r.push_back(t.Std());
        }
        return r;
    }
};

TEST_F(CursosUSB, KeptCoursesGoAgainWhateverTheirSizeAndMarksTravel)
{
    Cursos_Del_Dispositivo(5);
    // Limits of 20 and 10000, queued last because the fake hands out answers strictly in order.
    TPaqueteDatosGarmin limites(Pid_Course_Limits, 0, nullptr);
    limites.Datos.Pon_U32(0, 20);
    limites.Datos.Pon_U32(12, 10000);
    usb->interrupcion.push_back(limites.Trama_USB());
    VectorP<TVolGPS> tracks(2, 2, true);
    tracks.Inserta(Track("Ride 10", 4));
    tracks.Elem(0).Puntos.Elem(2).Pon_Icono("garmintrack3.bmp", "Summit");
    garmin.Envia_Tracks(nullptr, tracks, puerto, nullptr);
    const std::vector<std::string> e = Escritos();
    auto cuenta = [&](const std::string& id) { return std::count(e.begin(), e.end(), id); };
    EXPECT_EQ(cuenta("1061:OLD"), 1);
    EXPECT_EQ(cuenta("1061:Ride 10"), 1);
    // One track header for each course, then 5 points of "OLD" and 4 of the new track make the 9
    // below.
    EXPECT_EQ(cuenta("1064"), 2);
    EXPECT_EQ(cuenta("1065"), 9);
    // The mark set on the third point goes out as a course point with its text.
    EXPECT_EQ(cuenta("1063:Summit:3"), 1);
    EXPECT_EQ(e.back(), "12");
    EXPECT_EQ(tracks.Elem(0).Numero_Vuelo_Aparato, 0);
}

TEST_F(CursosUSB, NamesAlikeInFifteenCharactersRefuseTheUploadBeforeAnyCourse)
{
    Cursos_Del_Dispositivo(0);
    VectorP<TVolGPS> tracks(2, 2, true);
    // The names differ only in case and after the fifteenth character, so both shorten to "Morning
    // Ride Lo" and clash.
    tracks.Inserta(Track("Morning Ride Loop A", 3));
    tracks.Inserta(Track("MORNING RIDE LOOP B", 3));
    try {
        garmin.Envia_Tracks(nullptr, tracks, puerto, nullptr);
        ADD_FAILURE();
    } catch (const TErrorPr& e) {
        EXPECT_EQ(e.Mensaje.Std(), "Error: Track cannot be sent, the track name is repeated: Morning Ride Lo");
    }
    // The check has to come before the first course is written, or the device would be left with
    // part of the upload.
    for (const std::string& id : Escritos()) EXPECT_NE(id.substr(0, 4), "1061");
    VectorP<TVolGPS> sin_tiempo(1, 1, true);
    // A single point gives a track without duration; only the throw is checked, not its text.
    sin_tiempo.Inserta(Track("Still", 1));
    EXPECT_THROW(garmin.Envia_Tracks(nullptr, sin_tiempo, puerto, nullptr), TErrorPr);
}

} // namespace
