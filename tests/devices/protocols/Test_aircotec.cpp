/*
 * Exercises the Aircotec protocols by playing the instrument on a serial line: helpers build
 * packets as text or bytes, Dispositivo puts them on the line, the protocol reads them through
 * puerto, and Enviado returns what it wrote back. The downloads get their bytes in advance,
 * whereas the route upload waits for acknowledgements and so needs the thread that Responde_OK
 * starts. The cases of one test share the port, so unread input in puerto.Pendiente and unread
 * output must be dropped before the next case. The fast dump and its relatives have their own
 * header builder, since field offsets there depend on the length of the version text.
 */
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/Linea_pty.h"
#include "devices/protocols/Protocolo_aircotec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Takes out as many characters as it puts in, so the packet keeps its length and later fields keep
// their offsets. This holds only while i + v.size() stays within s; a longer value would lengthen
// the packet.
void Pon(std::string& s, size_t i, const std::string& v)
{
    s.replace(i, v.size(), v);
}

// A TOP header: flight 7 of serial 1234, 12 May of the year, 10:30 to 11:00.
std::string Cabecera(const char* anyo = "24", const char* datum = "00")
{
    // The filler is the digit '0', not a zero byte, so a field left untouched still parses as the
    // number zero.
    std::string c(78, '0');
    Pon(c, 5, "04D2");
    Pon(c, 9, "V3");
    Pon(c, 13, "07");
    // Pairs of digits from offset 15: year, month 05, day 12, start 10:30, end 11:00. The datum
    // follows at offset 29 and is hexadecimal: "3F" is datum 63 in the fault test.
    Pon(c, 15, std::string(anyo) + "0512103011" + "00" + datum);
    Pon(c, 31, "LAGO.0NORTE ");
    Pon(c, 54, "FFFF");
    Pon(c, 66, "2332");
    return c;
}

// 45.5 N 6.25 E, 1000 m; vertical speed, airspeed 40 km/h, ground speed code, 180 deg.
std::string Posicion(const char* vario, const char* suelo, char estado)
{
    // Angles are in hundredths of a minute: 0x042A68 is 273000, and 273000 / 6000 = 45.5; 0x00927C
    // is 37500, which gives 6.25. Altitude 0x03E8 is 1000. Airspeed counts half km/h, so 0x50 = 80
    // gives 40, and the course counts two degrees, so 0x05A = 90 gives 180.
    return std::string("042A6800927C03E8") + vario + "50" + suelo + "00" + "05A" + "00" + estado;
}

// Packets are framed as LF, text, CR. The first packet of a dump is sent without the LF, hence the
// flag.
std::string L(const std::string& s, bool lf = true)
{
    return (lf ? "\n" : "") + s + "\r";
}

class Aircotec : public TLineaPty {
protected:
    void SetUp() override
    {
        TLineaPty::SetUp();
        DString error;
        // The datum list is global and outlives a test, so it is read only while still empty.
        if (Lista_Datums().Num_Datums() == 0) {
            ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
        }
    }
    // Runs a track download that must fail and hands back a copy of the error, so that the caller
    // can check several of its fields. ADD_FAILURE lets the function go on, which is why an empty
    // error is returned when nothing was thrown.
    TErrorPr Falla(TProtocolo& p, const std::string& bytes)
    {
        Dispositivo(bytes);
        VectorP<TVolGPS> tracks(4, 4, true);
        try {
            p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, 0);
        } catch (const TErrorPr& e) {
            return e;
        }
        ADD_FAILURE() << "no error";
        return {};
    }
    // The device side acknowledging every @@ message until stopped.
    void Responde_OK()
    {
        // Runs beside the upload because Envia_Ruta blocks the test's own thread while it waits
        // for answers. From here until the join, this thread alone may call Enviado or touch
        // recibido.
        contestador = std::thread([this] {
            std::string visto;
            while (!parar) {
                const std::string nuevo = Enviado();
                recibido += nuevo;
                visto += nuevo;
                // Each "@@" gets one answer and is then cut away, so it can't be answered twice.
                // The rest stays in visto, so a marker split between two reads is still found once
                // its second half arrives.
                for (size_t i; (i = visto.find("@@")) != std::string::npos;) {
                    visto.erase(0, i + 2);
                    Dispositivo("@@OK\x04\r\n");
                }
            }
        });
    }
    void TearDown() override
    {
        // The thread uses the line, so it must be stopped and joined before the base class takes
        // the line down. Destroying a std::thread that is still joinable would also end the whole
        // program. The joinable test covers tests that started no thread or joined it themselves.
        parar = true;
        if (contestador.joinable()) contestador.join();
        TLineaPty::TearDown();
    }
    std::atomic<bool> parar{false};
    std::string recibido; // read after the thread is joined
    std::thread contestador;
};

TEST(AircotecCampos, HexFieldsAndYears)
{
    // The sign belongs to the width of the field: "FFFE" has its top bit set and gives 0xFFFE -
    // 0x10000 = -2, while "0FFE" stays 4094. With sin_signo the same two digits "FF" give 255
    // instead of -1.
    struct {
        const char* texto;
        bool sin_signo;
        int valor;
    } hex[] = {{"FFFE", false, -2}, {"0FFE", false, 4094}, {"FF", true, 255}, {"FF", false, -1}, {"80", true, 128}};
    for (const auto& h : hex)
        EXPECT_EQ(TProtocoloTOP::Valor_Hex(h.texto, 0, std::strlen(h.texto), h.sin_signo), h.valor) << h.texto;
    // A field past the text's end reads as zeros, never past the buffer.
    EXPECT_EQ(TProtocoloTOP::Valor_Hex("1", 0, 4), 0x1000);
    // The century turns at 80: 79 becomes 2079 and 80 becomes 1980.
    const int anyos[][2] = {{0, 2000}, {79, 2079}, {80, 1980}, {90, 1990}, {91, 1991}, {99, 1999}};
    for (const auto& a : anyos) EXPECT_EQ(TProtocoloTOP::Anyo_Dos_Cifras(a[0]), a[1]);
}

TEST_F(Aircotec, SlowDumpGivesTimedPointsWithWindAndLayout)
{
    TProtocoloTOP p;
    std::string b = L(Cabecera(), false);
    // Two points, the second climbing; then time 10:30:00 with wind, pulling back
    // the points stamped after it; then end.
    b += L(Posicion("FF", "7F", '0')) + L(Posicion("0A", "80", '2'));
    // The packet reads 10:30:00, then wind speed 0x14 = 20 half km/h, or 10 km/h, then direction
    // 0x2D = 45 steps of two degrees, or 90. It is the point received before it, Punto(1), that
    // carries this wind.
    b += L("10300014" "2D" "0000") + L(Posicion("00", "00", '0')) + L("END!");
    Dispositivo(b);
    VectorP<TVolGPS> tracks(4, 4, true);
    p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, 0);
    ASSERT_EQ(tracks.Num(), 1);
    const TVolGPS& t = tracks.Elem(0);
    ASSERT_EQ(t.Num(), 3);
    const TPuntVol& a = t.Punto(0);
    EXPECT_NEAR(a.Posicion.latitud, 45.5, 1e-5);
    EXPECT_NEAR(a.Posicion.longitud, 6.25, 1e-5);
    EXPECT_EQ(a.Altitud_Baro, 1000);
    // Vertical speed is sent as a magnitude in tenths, and the state character at the packet's end
    // gives its direction: "FF" with '0' is -25.5, "0A" with '2' is +1.0.
    EXPECT_NEAR(a.Vario, -25.5, 1e-4);
    EXPECT_NEAR(a.Velocidad * 3.6, 63.5, 1e-3);
    EXPECT_NEAR(a.Velocidad_Aire * 3.6, 40, 1e-3);
    EXPECT_NEAR(a.Rumbo, 180, 1e-4);
    EXPECT_NEAR(t.Punto(1).Vario, 1.0, 1e-4);
    // Ground speed codes change scale after 0x7F. Code 0x7F = 127 is still half km/h, or 63.5, but
    // 0x80 is expected as 65, where half units would give 64.
    EXPECT_NEAR(t.Punto(1).Velocidad * 3.6, 65, 1e-3);
    EXPECT_NEAR(t.Punto(1).Velocidad_Viento * 3.6, 10, 1e-3);
    EXPECT_EQ(t.Punto(1).Direccion_Viento, 90);
    // Both earlier points were stamped 10:30:00 and :01; the packet says 10:30:00.
    EXPECT_EQ(t.Punto(0).Hora, TTempsUTC(2024, 5, 12, 10, 30, 0));
    EXPECT_EQ(t.Punto(1).Hora, TTempsUTC(2024, 5, 12, 10, 30, 0));
    EXPECT_EQ(t.Punto(2).Hora, TTempsUTC(2024, 5, 12, 10, 30, 0));
    EXPECT_STREQ(t.Despegue.c_str(), "LAGO");
    EXPECT_EQ(t.Numero_Vuelo_Aparato, 7);
    EXPECT_EQ(t.Altitud_Maxima_Fija, -1);
    EXPECT_STREQ(t.Texto_A.c_str(), "1234");
    EXPECT_STREQ(t.Serie_Logger.c_str(), "Aircotec TOP Navigator TNCOM  Ver:V3");
    EXPECT_STREQ(t.Registro_I.c_str(), TProtocoloTOP::Registro_I_TOP);
}

TEST_F(Aircotec, SlowDumpFaults)
{
    // An empty detalle or mensaje means that field isn't checked in that case. Detalle is compared
    // only as a prefix, so further text may follow it; Mensaje must match whole.
    struct {
        std::string bytes;
        std::string detalle;
        std::string mensaje;
    } casos[] = {
        {L(Posicion("00", "00", '0'), false) + L("END!"), "Paquete de posición recibido el primero", ""},
        {L("10300014" "2D" "0000", false), "Paquete de hora & viento recibido el primero", ""},
        {L(Cabecera(), false) + L(Cabecera()), " Header recibido no en primer lugar", ""},
        {"\r", "", IdiomaComm.Texto(24)},
        {L(std::string(20, 'A'), false), "", std::string(IdiomaComm.Texto(59)) + "\r\n Data: 20"},
        {L(Cabecera("24", "3F"), false), "63", "Datum No reconocido por Zarvo-GPS"},
    };
    for (const auto& c : casos) {
        TProtocoloTOP p;
        // Input that the previous failed download left unread would otherwise be taken as the
        // start of this case.
        puerto.Pendiente.clear();
        const TErrorPr e = Falla(p, c.bytes);
        EXPECT_TRUE(e.Reintentar);
        if (!c.detalle.empty()) {
            EXPECT_EQ(std::string(e.Detalle.c_str()).find(c.detalle), 0u) << e.Detalle.c_str();
        }
        if (!c.mensaje.empty()) {
            EXPECT_STREQ(e.Mensaje.c_str(), c.mensaje.c_str());
        }
        Enviado();
    }
    // An end packet first is an empty flight with the layout set.
    TProtocoloTOP p;
    Dispositivo(L("END!", false));
    VectorP<TVolGPS> tracks(4, 4, true);
    p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, 0);
    EXPECT_EQ(tracks.Elem(0).Num(), 0);
    EXPECT_STREQ(tracks.Elem(0).Registro_I.c_str(), TProtocoloTOP::Registro_I_TOP);
    // A site name padded with blanks loses them.
    std::string c = Cabecera();
    Pon(c, 31, "ALPE        ");
    Dispositivo(L(c, false) + L("END!"));
    // The vector still holds the empty flight from the call before, and the new flight is expected
    // at index 0, not after it.
    p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, 0);
    EXPECT_STREQ(tracks.Elem(0).Despegue.c_str(), "ALPE");
}

// The fast header: "@tn" or "@xc", version, serial 1234, date 12 May 2024 10:30:00,
// datum 0 and the packet count.
std::string Cabecera_Rapida(const char* marca, const char* version, int paquetes, size_t largo)
{
    char n[8];
    std::snprintf(n, sizeof n, "%04X", paquetes);
    // With the four-character "1.23" the serial starts at offset 7, with "123" at offset 6, and
    // the later fields shift along with it. The packet count is four hex digits, so 100 goes out
    // as "0064".
    std::string c = std::string(marca) + version + "04D2" + "00" + "240512103000" + "00" + n;
    // Pads with '0' to the header length under test; a largo shorter than the fields would cut off
    // the packet count instead.
    c.resize(largo, '0');
    return c;
}

std::string Corto(int i)
{
    // Index, latitude, longitude, altitude and three more digits make 23 characters, which fit
    // with the terminator. A short packet carries no time, so its time must come from its index:
    // index 2 gives 20 s.
    char b[32];
    std::snprintf(b, sizeof b, "%04X042A6800927C03E8000", i);
    return b;
}

TEST_F(Aircotec, FastDumpShortAndLongPacketsAndTheirTimes)
{
    // Short packets 10 s apart; long ones at their offsets, the first at -32768 s
    // (in 0.0025 minute units).
    const std::string corto = L(Corto(0)) + L(Corto(1)) + L(Corto(2));
    // Here the second field is a signed offset in seconds from the header's time: "8000" is -32768
    // and "000A" is 10. A unit of 0.0025 minute is 1/24000 degree, so 0x10A9A0 = 1092000 gives
    // 45.5 and 0x0249F0 = 150000 gives 6.25.
    const std::string largo = L("0000" "8000" "00" "10A9A0" "0249F0" "03E8") + L("0001" "0000" "00" "10A9A0" "0249F0" "03E8") +
                              L("0002" "000A" "00" "10A9A0" "0249F0" "03E8");
    const TTempsUTC inicio(2024, 5, 12, 10, 30, 0);
    for (const auto& [paquetes, esperados] : {std::pair{corto, std::vector<double>{0, 10, 20}},
                                              std::pair{largo, std::vector<double>{-32768, 0, 10}}}) {
        TProtocoloTOP_Rapido p;
        puerto.Pendiente.clear();
        Dispositivo(L(Cabecera_Rapida("@xc", "1.23", 3, 39), false) + paquetes);
        VectorP<TVolGPS> tracks(4, 4, true);
        p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, 0);
        const TVolGPS& t = tracks.Elem(0);
        ASSERT_EQ(t.Num(), 3);
        std::vector<double> segundos;
        for (int i = 0; i < 3; i++) segundos.push_back(TTemps::Diferencia(t.Punto(i).Hora, inicio).Segundos);
        EXPECT_EQ(segundos, esperados);
        EXPECT_NEAR(t.Punto(0).Posicion.latitud, 45.5, 1e-5);
        EXPECT_NEAR(t.Punto(0).Posicion.longitud, 6.25, 1e-5);
        // The "@xc" mark read with the TOP's 3-character version: serial at offset 7.
        EXPECT_STREQ(t.Texto_A.c_str(), "1234");
        EXPECT_STREQ(t.Serie_Logger.c_str(), "Aircotec Top Navigator PWC  Ver:1.2");
    }
}

TEST_F(Aircotec, FastDumpToleratesTenMissingPacketsAndRefusesBadHeaders)
{
    // The header announces 100 packets. With 95 received, 5 are missing and the flight is kept
    // with its 95 points; with 80, 20 are missing and the download is refused.
    for (int recibidos : {95, 80}) {
        TProtocoloTOP_Rapido p;
        std::string b = L(Cabecera_Rapida("@tn", "123", 100, 33), false);
        for (int i = 0; i < recibidos; i++) b += L(Corto(i));
        puerto.Pendiente.clear();
        Dispositivo(b);
        VectorP<TVolGPS> tracks(4, 4, true);
        if (recibidos == 95) {
            p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, 0);
            EXPECT_EQ(tracks.Elem(0).Num(), 95);
        } else {
            try {
                p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, 0);
                ADD_FAILURE();
            } catch (const TErrorPr& e) {
                EXPECT_STREQ(e.Detalle.c_str(), " Se han dejado de recibir paquetes");
            }
        }
    }
    TProtocoloAircotec_XC_MXP xc;
    // Length and mark are tested apart: first a good mark with 34 characters, whose error quotes
    // both length and data, then a bad mark at the 39 characters that the "@xc" header has above.
    const std::string h = Cabecera_Rapida("@xc", "1.23", 1, 34);
    const TErrorPr e = Falla(xc, L(h, false));
    EXPECT_EQ(std::string(e.Mensaje.c_str()), std::string(IdiomaComm.Texto(59)) + "\r\n Len: 34\r\n Data: " + h);
    puerto.Pendiente.clear();
    EXPECT_STREQ(Falla(xc, L(Cabecera_Rapida("@zz", "1.23", 1, 39), false)).Mensaje.c_str(),
                 "Error en el inicio del header");
}

TEST(AircotecBalizas, WaypointMessageBytes)
{
    TBaliza b(nullptr);
    b.nombre = "Café del lago";
    b.coord = TPuntoCoord(-6.25f, 45.5f);
    // Names are stripped of accents and then cut or padded to 11 characters.
    const std::string m = TProtocoloTOP::Mensaje_Baliza(b);
    ASSERT_EQ(m.size(), 31u);
    EXPECT_EQ(m.substr(0, 4), "@@WP");
    EXPECT_EQ(m.substr(7, 11), "Cafe del la");
    // Coordinates are three bytes each, low byte first, in hundredths of a minute. 45.5 is 273000
    // = 0x042A68, sent as 68 2A 04; -6.25 is -37500, in 24-bit two's complement 0xFF6D84, sent as
    // 84 6D FF.
    EXPECT_EQ(m.substr(22, 6), std::string("\x68\x2A\x04\x84\x6D\xFF", 6));
    // The checksum covers bytes 2 to 27: it skips the "@@" and stops just before itself.
    EXPECT_EQ(uint8_t(m[28]), TProtocoloTOP::Checksum_XOR(m.data() + 2, 26));
    b.nombre = "LAGO";
    EXPECT_EQ(TProtocoloTOP::Mensaje_Baliza(b).substr(7, 11), "LAGO       ");

    // Names holding "X" are names; wrong checksums and coordinates are refused.
    b.nombre = "TEXAS";
    const TBalizaTOP r = TProtocoloTOP::Lee_Mensaje_Baliza(TProtocoloTOP::Mensaje_Baliza(b));
    EXPECT_STREQ(r.Nombre.c_str(), "TEXAS      ");
    EXPECT_NEAR(r.Latitud, 45.5, 1e-9);
    EXPECT_NEAR(r.Longitud, -6.25, 1e-9);
    std::string malo = TProtocoloTOP::Mensaje_Baliza(b);
    malo[28] ^= 1;
    EXPECT_THROW(TProtocoloTOP::Lee_Mensaje_Baliza(malo), TErrorPr);
    b.coord = TPuntoCoord(0, 95);
    try {
        TProtocoloTOP::Lee_Mensaje_Baliza(TProtocoloTOP::Mensaje_Baliza(b));
        ADD_FAILURE();
    } catch (const TErrorPr& e) {
        EXPECT_EQ(std::string(e.Detalle.c_str()).find("Wrong coordinates received. y>90º ! "), 0u);
    }
}

TEST_F(Aircotec, WaypointDownloadKeepsByteThirteenAndSkipsRepeatedNames)
{
    TProtocoloTOP p;
    TBaliza a(nullptr), c(nullptr);
    a.nombre = "XAVIER";
    // 13 in a latitude byte: 0x042A0D hundredths of a minute.
    a.coord = TPuntoCoord(1.0f, float(0x042A0D / 6000.0));
    c.nombre = "xavier";
    c.coord = TPuntoCoord(2, 3);
    Dispositivo(TProtocoloTOP::Mensaje_Baliza(a) + TProtocoloTOP::Mensaje_Baliza(a) + TProtocoloTOP::Mensaje_Baliza(c));
    TBalizas balizas(nullptr);
    p.Recibe_Waypoints(nullptr, balizas, puerto, nullptr);
    // The second XAVIER is dropped as a repeat, while "xavier" is kept, so names are compared with
    // regard to case.
    ASSERT_EQ(balizas.Num_Balizas(), 2);
    EXPECT_NEAR(balizas.Retorna_Baliza(0).coord.latitud, 0x042A0D / 6000.0, 1e-5);
    EXPECT_STREQ(balizas.Retorna_Baliza(1).nombre.c_str(), "xavier     ");
    const std::string enviado = Enviado();
    size_t acuses = 0;
    for (size_t i = 0; (i = enviado.find("@@OK\x04\r\n", i)) != std::string::npos; i++) acuses++;
    // The repeated waypoint is acknowledged too, hence three answers for two stored waypoints.
    EXPECT_EQ(acuses, 3u);
    // Silence with nothing received fails.
    TBalizas vacias(nullptr);
    EXPECT_THROW(p.Recibe_Waypoints(nullptr, vacias, puerto, nullptr), TErrorPr);
}

TEST_F(Aircotec, RouteUploadAndDownload)
{
    TProtocoloTOP p;
    TRuta ruta(nullptr);
    for (const char* n : {"UNO", "DOS"}) {
        auto b = std::make_unique<TBaliza>(&ruta);
        b->nombre = n;
        b->coord = TPuntoCoord(6, 45);
        // release() gives up the pointer, so the unique_ptr won't delete a waypoint that the route
        // now holds.
        ruta.Anyadir_Baliza(b.release(), -1, false);
    }
    Responde_OK();
    p.Envia_Ruta(nullptr, ruta, puerto, nullptr);
    // The thread must end before recibido is read, and also before the download below: it would
    // answer any "@@" the protocol sends and mix those answers into the incoming route.
    parar = true;
    contestador.join();
    ASSERT_EQ(recibido.size(), 8u + 2 * TProtocoloTOP::Largo_Baliza);
    // The count is 2 and the checksum 'R' ^ 'T' ^ 2 = 0x52 ^ 0x54 ^ 0x02 = 0x04.
    EXPECT_EQ(recibido.substr(0, 8), std::string("@@RT\x02\x04\r\n", 8));
    EXPECT_EQ(recibido.substr(8, 4), "@@WP");

    // The route the instrument sends back: header with its checksum, two waypoints.
    std::string rt = "@@RT\x02";
    rt += char(TProtocoloTOP::Checksum_XOR(rt.data() + 2, 3));
    rt += "\r\n";
    Dispositivo(rt + TProtocoloTOP::Mensaje_Baliza(ruta.Retorna_Baliza(0)) +
                TProtocoloTOP::Mensaje_Baliza(ruta.Retorna_Baliza(1)));
    TVecRutas rutas;
    p.Recibe_Rutas(nullptr, rutas, puerto, nullptr);
    ASSERT_EQ(rutas.Num(), 1);
    ASSERT_EQ(rutas.Ruta(0).Num_Balizas(), 2);
    EXPECT_STREQ(rutas.Ruta(0).Retorna_Baliza(1).nombre.c_str(), "DOS        ");
    // Byte 5 is the checksum, so the header now carries 0x05 instead of 0x04 and the route must be
    // refused.
    rt[5] ^= 1;
    Enviado();
    Dispositivo(rt);
    TVecRutas otra;
    EXPECT_THROW(p.Recibe_Rutas(nullptr, otra, puerto, nullptr), TErrorPr);
}

TEST_F(Aircotec, AnUnansweredUploadEndsWithAnError)
{
    TProtocoloTOP p;
    TBalizas balizas(nullptr);
    auto b = std::make_unique<TBaliza>(&balizas);
    b->nombre = "LAGO";
    balizas.Anyadir_Baliza(b.release(), -1, false);
    try {
        p.Envia_Waypoints(nullptr, balizas, puerto, nullptr);
        ADD_FAILURE();
    } catch (const TErrorPr& e) {
        EXPECT_STREQ(e.Mensaje.c_str(), IdiomaComm.Texto(39));
    }
    const std::string enviado = Enviado();
    // The only waypoint goes out five times without an answer before the upload gives up.
    EXPECT_EQ(enviado.size(), 5u * TProtocoloTOP::Largo_Baliza);
}

} // namespace
