/*
 * Tests the sending of MLP positions and the reading of DUD tracking answers. The plain tests
 * build records by hand and compare the frames or texts made from them byte for byte. The
 * Seguimiento tests share a fixture whose Lee passes an answer text through the parser and
 * flattens the records to strings, and they also cover the helpers, the thinning of broadcast
 * records and logbook addresses. The last two drive a real sending thread, first without an
 * identifier and then against a loopback socket. ConfigGPS outlives a test, so its fields are set
 * before the code that reads them runs.
 */
#include "app/settings/Config.h"
#include "net/Parser_mlp2.h"
#include "net/Protocolo_dud.h"
#include "net/Thread_envio_puntos_mlp.h"
#include "net/Trazium.h"
#include "tracks/Datos_gps_actual.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Gives the text form of the records, or "refused" when the generator returns false, so one string
// comparison covers both outcomes.
std::string Texto_MLP(std::vector<TRegistroMLP> r, int tipo, uint32_t id = 7)
{
    DString t;
    return genera_texto_MLP(r.data(), int(r.size()), id, t, tipo) ? t.Std() : "refused";
}

TEST(MensajesMLP, FrameLayoutChecksumAndLimits)
{
    TRegistroMLP r;
    r.Hora = 0x01020304;
    r.Latitud = Grados_a_MLP(-41.5);
    r.Longitud = Grados_a_MLP(2.000019);
    r.Altitud = -12;
    std::vector<uint8_t> b;
    int n = 0;
    DString e;
    ASSERT_TRUE(genera_trama_MLP(&r, 1, 0xA0B0C0D0, b, n, 2, e));
    // The 24 bytes are a start byte, 2 length bytes, the 19 bytes that length counts, a checksum
    // and an end byte. The 19 are the type, 4 bytes of identifier and 14 of record: time 4,
    // latitude 4, longitude 4, altitude 2.
    ASSERT_EQ(n, 24);
    EXPECT_EQ(b[0], 0x01);
    EXPECT_EQ(b[1] << 8 | b[2], 19);
    EXPECT_EQ(b[3], 2);
    EXPECT_EQ(b[4], 0xA0);
    EXPECT_EQ(b[8], 0x01) << "time first";
    EXPECT_EQ(int32_t(b[12] << 24 | b[13] << 16 | b[14] << 8 | b[15]), -4150000) << "latitude before longitude";
    EXPECT_EQ(int32_t(b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19]), 200001) << "truncated toward zero";
    uint8_t x = 0;
    // The XOR covers bytes 1 to 21: the length is included, the start byte is not.
    for (int i = 1; i < 22; i++) x ^= b[size_t(i)];
    EXPECT_EQ(b[22], x);
    EXPECT_EQ(b[23], 0x0F);

    // Three records of type 9 take 820 bytes, 10 for the frame and 270 each; a fourth would bring
    // it to 1090, which is refused.
    std::vector<TRegistroMLP> textos(4);
    EXPECT_FALSE(genera_trama_MLP(textos.data(), 4, 1, b, n, 9, e));
    EXPECT_EQ(e.Std(), "Maximum paquet size overflow.");
    EXPECT_TRUE(genera_trama_MLP(textos.data(), 3, 1, b, n, 9, e));
    EXPECT_EQ(n, 820);
    std::vector<TRegistroMLP> mixtos(2);
    mixtos[0].Tipo = 3;
    mixtos[1].Tipo = 6;
    // Cleared so that the check below shows the refusal of a record type sets no text, whatever
    // the overflow left here.
    e = "";
    EXPECT_FALSE(genera_trama_MLP(mixtos.data(), 2, 1, b, n, 12, e));
    EXPECT_TRUE(e.Es_Vacia());
    mixtos[1].Tipo = 8;
    ASSERT_TRUE(genera_trama_MLP(mixtos.data(), 2, 1, b, n, 12, e));
    // In type 12 each record has its own type byte before the 14 common bytes; type 3 adds 1 byte
    // and type 8 adds 3, so the frame is 10 + 16 + 18 = 44.
    EXPECT_EQ(n, 5 + 5 + (1 + 14 + 1) + (1 + 14 + 3));
    EXPECT_FALSE(genera_trama_MLP(&r, 1, 1, b, n, 4, e)) << "type 4 alone is no frame type";
}

TEST(MensajesMLP, TextForm)
{
    TRegistroMLP a, c;
    a.Hora = 100;
    a.Latitud = -4150000;
    a.Longitud = -150000;
    a.Altitud = -12;
    c.Altitud = 5;
    c.Es[0] = 0xAB, c.Es[1] = 1, c.Es[2] = 0xFF;
    // Identifier and time take 10 decimal digits each. A minus sign uses up one of the altitude's
    // four places, hence -012 here but +0005 below.
    EXPECT_EQ(Texto_MLP({a}, 2), "dtp=00000000070000000100S4150000W00150000-012");
    // Two records each end in a bar, the last included, while a lone record has none.
    EXPECT_EQ(Texto_MLP({a, c}, 2),
              "dtp=00000000070000000100S4150000W00150000-012|00000000070000000000N0000000E00000000+0005|");
    EXPECT_EQ(Texto_MLP({c}, 8), "dio=00000000070000000000N0000000E00000000+0005AB01FF");
    EXPECT_EQ(Texto_MLP({c}, 3), "refused");
}

class Seguimiento : public ::testing::Test {
protected:
    // The answer parser over one answer text; the records as "ID|LON|LAT|EVENT|MLP|MSG".
    std::vector<std::string> Lee(const std::string& respuesta, bool contactos, bool esperado = true)
    {
        TVecDatosGPSActual datos;
        DString e;
        // A failed expectation does not leave the helper, and a refused answer still returns the
        // records read so far.
        EXPECT_EQ(p.Lee_Respuesta(Corta_Lineas_DUD(respuesta), datos, e, contactos), esperado) << e.c_str();
        error = e.Std();
        std::vector<std::string> salida;
        for (int i = 0; i < datos.Num(); i++) {
            const TDatosGPSActual& r = datos.Elem(i);
            char pos[64];
            // Longitude goes first, unlike in the B line. A record that got no position shows as
            // 200.00000|0.00000.
            std::snprintf(pos, sizeof pos, "%.5f|%.5f", double(r.Coord.longitud), double(r.Coord.latitud));
            salida.push_back(r.Id.Std() + "|" + pos + "|" + r.Textos[Texto_Evento_DUD].Std() + "|" +
                             r.Textos[Texto_MLP_DUD].Std() + "|" + r.Textos[Texto_Mensaje_DUD].Std());
        }
        return salida;
    }
    // New for each test, but shared by the Lee calls within one, so the interval and counts read
    // afterwards come from the latest answers.
    TProtocolo_DUD p;
    std::string error;
};

TEST_F(Seguimiento, AnswerLines)
{
    const std::string b = "B00000000010000001000N4150000W00212345+0100";
    // The B line carries identifier 1, yet its record belongs to 7, the mobile of the A line
    // before it. The M, C and X lines each give a further record without position, and C becomes
    // property 907 with its leading space kept.
    EXPECT_EQ(Lee("B0000000001\nA7\n" + b + "\nD0100\nD01000123\nE0000000\nMhola\nC juan\nX907=a\nG5\nU9\nF77", false),
              (std::vector<std::string>{"7|-2.12345|41.50000|VevIriDUD::Motor=0||",
                                        "7|200.00000|0.00000|||hola", "7|200.00000|0.00000||PRMLP:X907= juan|",
                                        "7|200.00000|0.00000||PRMLP:X907=a|"}))
        << "the first line is not read; a 5-character D line changes nothing; Motor replaces Puerta";
    EXPECT_EQ(p.Hora_Servidor(), 77u);
    EXPECT_EQ(p.Cuenta_Servidor(), 9);
    EXPECT_EQ(p.Intervalo(), 30u) << "G below the minimum interval";
    Lee("S\nG45\nF1", false);
    EXPECT_EQ(p.Intervalo(), 45u);
    EXPECT_EQ(Lee("S\nA1\n" + b, false, false).size(), 1u) << "the records stay";
    EXPECT_EQ(error, "The answer is incomplete: its F line is missing");
    // With contactos true, A lines give records without any position line; the bare A gives none.
    EXPECT_EQ(Lee("S\nA1\nA\nA2\nF1", true), (std::vector<std::string>{"1|200.00000|0.00000|||", "2|200.00000|0.00000|||"}));
}

TEST_F(Seguimiento, ErrorTextsAndHelpers)
{
    EXPECT_EQ(TProtocolo_DUD::Texto_Error("999").Std(), "Unknown error: 999");
    // Text that is not a number counts as 0.
    EXPECT_EQ(TProtocolo_DUD::Texto_Error("abc").Std(), "Unknown error: 0");
    EXPECT_EQ(TProtocolo_DUD::Texto_Error("420").Std(), "420 The session ended for lack of requests");
    EXPECT_EQ(Hex_DUD("abc"), "616263");
    // The identifier counts down from 4294967280: 4294967280 - 123 = 4294967157, and text without
    // a number gives the start value itself.
    EXPECT_EQ(Id_MLP_Movil("123"), 4294967157u);
    EXPECT_EQ(Id_MLP_Movil("x"), 4294967280u);
    // Six bytes are 48 bits, so 10 characters of 5 bits; the usual = padding is left off.
    EXPECT_EQ(Base32_DUD("foobar"), "MZXW6YTBOI");
    EXPECT_EQ(Corta_Lineas_DUD("STATUS=OK\r\nSESSION_ID=77", true).size(), 1u) << "the login cuts at & only";
    std::string k, v;
    EXPECT_FALSE(Separa_Clave_DUD("=x", k, v));
    // The cut is at the first =, so later ones stay in the value; outer spaces are dropped.
    EXPECT_TRUE(Separa_Clave_DUD("  a=b=c ", k, v));
    EXPECT_EQ(k + "|" + v, "a|b=c");
}

TEST_F(Seguimiento, BroadcastThinning)
{
    TTempsUTC ahora;
    ahora.Ahora();
    // Ages and limit are built from ahora in the same way, so 7200 lies beyond the limit of 3600
    // and 10 within it.
    auto registro = [&](const char* id, double edad, const char* mlp) {
        auto* r = new TDatosGPSActual;
        r->Id = id;
        r->Hora = TTempsUTC(TTemps(ahora, TDifTemps(edad)));
        r->Textos[Texto_MLP_DUD] = mlp;
        return r;
    };
    const TTempsUTC limite(TTemps(ahora, TDifTemps(3600)));
    TVecDatosGPSActual d;
    d.Vacia();
    d.Inserta(registro("a", 7200, "PRMLP:X1=old"));
    d.Inserta(registro("b", 7200, "PRMLP:X1=gone"));
    d.Inserta(registro("a", 10, ""));
    d.Inserta(registro("c", 7200, ""));
    // The old record of a stays for its message, since a also has a recent record. b has a message
    // but no recent record and c has neither, so both go.
    Aclara_Registros_Broadcast(d, limite);
    ASSERT_EQ(d.Num(), 2);
    EXPECT_EQ(d.Elem(0).Id.Std() + d.Elem(1).Id.Std(), "aa");
    EXPECT_EQ(d.Elem(1).Textos[Texto_MLP_DUD].Std(), "PRMLP:X1=old") << "the old message moves to the end";

    TVecDatosGPSActual viejos;
    viejos.Vacia();
    for (const char* id : {"x", "y", "z"}) viejos.Inserta(registro(id, 7200, ""));
    Aclara_Registros_Broadcast(viejos, limite);
    // When every record is too old the list is not emptied: the first one stays.
    ASSERT_EQ(viejos.Num(), 1);
    EXPECT_EQ(viejos.Elem(0).Id.Std(), "x");

    TProtocolo_DUD_Broadcast b;
    b.Pon_Canal("cup");
    EXPECT_EQ(b.Canal().Std(), "X611=cup");
    // An empty channel gives an empty text, not "X611=" with nothing after it.
    b.Pon_Canal("");
    EXPECT_TRUE(b.Canal().Es_Vacia());
    EXPECT_TRUE(b.Visible_en_Opciones());
    EXPECT_FALSE(p.Visible_en_Opciones());
}

// A logbook's archive and member: the name is cut before a ".zip" that is not its
// start; the archive then has ".zip" added and the member ".MDB".
TEST_F(Seguimiento, PublishedLogbookAddresses)
{
    ConfigGPS->Trazium_Host = "127.0.0.1:8081";
    const struct {
        const char *nombre, *base, *ruta;
    } casos[] = {
        {"club.zip", "club", "/trazium/club.zip?"},
        {"club", "club", "/trazium/club.zip?"},
        {".zip", ".zip", "/trazium/.zip.zip?"},
        {"a b.zip.old", "a b", "/trazium/a%20b.zip?"},
    };
    for (const auto& c : casos) {
        DString base;
        const std::string url = Url_Libro_Trazium(c.nombre, 1, base).Std();
        EXPECT_EQ(base.Std(), c.base) << c.nombre;
        // rfind from position 0 is a prefix test. The space is encoded in the address, while base
        // keeps it as typed.
        EXPECT_EQ(url.rfind(std::string("http://127.0.0.1:8081") + c.ruta, 0), 0u) << url;
        EXPECT_NE(url.find("lang=1"), std::string::npos) << url;
    }
    ConfigGPS->Trazium_Host = "";
}

TEST(EnvioPuntosMLP, QueueDueCheckAndRestart)
{
    ConfigGPS->GPRS_User_Name = "";
    TEnvioPuntosMLP hilo;
    EXPECT_TRUE(hilo.Listo()) << "before any batch";
    std::vector<TRegistroMLP> lote(600);
    hilo.Envia(lote.data(), 600);
    hilo.Envia(lote.data(), 600);
    EXPECT_EQ(hilo.Encolados(), 600) << "the queue restarts with the second batch";
    // Polls for at most 5 seconds, since the worker changes its state text in its own time.
    for (int i = 0; i < 500 && hilo.Texto_Detalle() != "Log.."; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(hilo.Texto_Detalle().Std(), "Log..") << "no identifier: nothing is sent";
    EXPECT_FALSE(hilo.Socket_Creado());
    // Parado is asked at once, so Parate(true) must not return before the worker has stopped.
    hilo.Parate(true);
    EXPECT_TRUE(hilo.Parado());
}

// The worker sends to a receiver on 127.0.0.1 while the interface thread queues
// positions, asks whether a send is due and reads the state: the thread test runs
// this under ThreadSanitizer.
TEST(EnvioPuntosMLP, SendsWhileTheInterfaceQueuesAndAsks)
{
    const int escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escucha, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed port makes bind pick a free one, and getsockname writes it back into dir for the
    // host setting below.
    socklen_t largo = sizeof dir;
    ASSERT_EQ(::bind(escucha, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    ASSERT_EQ(::listen(escucha, 8), 0);
    ASSERT_EQ(::getsockname(escucha, reinterpret_cast<sockaddr*>(&dir), &largo), 0);
    // Counted by the receiver thread and read by this one. From here on only EXPECT is used: an
    // ASSERT would return with receptor still joinable, which ends the program.
    std::atomic<int> tramas{0};
    // Each message gets an answer, then the connection closes, as the receiver does.
    std::thread receptor([&] {
        // The loop ends when accept fails, which the shutdown at the end of the test brings about.
        for (int c; (c = ::accept(escucha, nullptr, nullptr)) >= 0; ::close(c)) {
            char b[2048];
            // Only a message opening with the frame's start byte counts; b is not looked at when
            // nothing was received.
            if (::recv(c, b, sizeof b, 0) > 0 && b[0] == 0x01) tramas++;
            ::send(c, "OK", 2, MSG_NOSIGNAL);
        }
    });
    ConfigGPS->GPRS_User_Name = "4711";
    ConfigGPS->GPRS_Sending_Host = ("127.0.0.1:" + std::to_string(ntohs(dir.sin_port))).c_str();
    ConfigGPS->GPRS_Sending_Timing = 0;
    {
        TEnvioPuntosMLP hilo;
        hilo.Espera_ms = 5000;
        const std::vector<TPosicionEnvio> lote(3, TPosicionEnvio{1.5, 42.0, 100, 1000});
        // Stops at five frames or after about 15 seconds of pauses.
        for (int i = 0; i < 3000 && tramas < 5; i++) {
            if (hilo.Listo()) hilo.Envia_Posiciones(lote);
            EXPECT_FALSE(hilo.Texto_Estado().Es_Vacia());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(tramas.load(), 5);
        EXPECT_EQ(hilo.Errores(), 0);
        hilo.Parate(true);
        EXPECT_TRUE(hilo.Parado());
    }
    ::shutdown(escucha, SHUT_RDWR);
    ::close(escucha);
    // On Linux shutdown wakes a thread blocked in accept, which close alone does not; without it
    // this join could wait forever.
    receptor.join();
    // Written only after the block above has destroyed hilo, so its worker cannot be reading these
    // fields.
    ConfigGPS->GPRS_User_Name = "";
    ConfigGPS->GPRS_Sending_Host = "";
    ConfigGPS->GPRS_Sending_Timing = 30;
}

} // namespace

