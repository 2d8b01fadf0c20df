/*
 * Runs the NMEA protocol and the automatic detection over a pseudo-terminal, with the test writing
 * the device's bytes and reading back what the program sends. The first tests follow a sentence
 * from the line through the port's Pendiente buffer to a position, including noise, split input,
 * wrong checksums and a closed line. The detection tests replace the real candidates with
 * recording ones and compare the exact order of tries. Those candidates share their script and log
 * through variables of the namespace, and the registrations are global too, so the fixture resets
 * the first and restores the second around each test.
 */
#include "Linea_pty.h"
#include "common/Entorno_config.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "devices/Header_garmin.h"
#include "devices/Protocolo_global.h"
#include "devices/Protocolo_nmea.h"
#include "devices/Thread_comm.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Datos_gps_actual.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Turns a bare sentence body into what a device sends, with the leading $, the checksum and the
// line end.
std::string S(const std::string& cuerpo)
{
    return Sentencia_NMEA(cuerpo);
}

const std::string GGA = "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";

// A line protocol's port on a pseudo-terminal; the test plays the device.
class Terminal : public TLineaPty {
protected:
    // The base class prepares the line first. ConfigGPS is global and some tests change these
    // settings, so they are set again for each test.
    void SetUp() override
    {
        TLineaPty::SetUp();
        ConfigGPS->Comm_NNEA_Timeout = 600;
        ConfigGPS->Use_Checksum_NMEA = true;
        ConfigGPS->Comanda_NMEA_MovingMap = "";
    }
    bool Conecta(int codigo, bool persistente)
    {
        DString modelo, t2, t3, x;
        int32_t producto = 0;
        return nmea.ConectaP(nullptr, puerto, modelo, nullptr, producto, codigo, t2, t3, x, persistente, error);
    }

    TProtocoloNMEA nmea;
    TErrorPr error;
};

} // namespace

TEST_F(Terminal, ConexionDejaLaSentenciaPendiente)
{
    Dispositivo("\x01\x02" + S(GGA));
    ASSERT_TRUE(Conecta(Op_Espera_Satelites, true)) << error.Mensaje.c_str();
    // The connection has to drop the two noise bytes and keep the sentence from its $ on. The
    // device writes only once, so the position read below can come from nowhere but this buffer.
    // Calling rfind with position 0 tests for a prefix.
    EXPECT_EQ(puerto.Pendiente.rfind("$GPGGA", 0), 0u);
    TVecDatosGPSActual datos;
    ASSERT_TRUE(nmea.Pregunta_Datos_Actual(datos, puerto, nullptr, true, error, nullptr));
    EXPECT_TRUE(datos.Ultimo().Posicion_Valida);
    // The field 4807.038 means 48 degrees and 7.038 minutes, and 7.038 / 60 is 0.1173.
    EXPECT_NEAR(datos.Ultimo().Coord.latitud, 48.1173, 1e-5);
    EXPECT_EQ(datos.Ultimo().Textos[TDatosGPSActual::Texto_Fuente], "NMEA");
}

TEST_F(Terminal, ConexionSinNmeaOSinNada)
{
    // Sending operations connect at once.
    EXPECT_TRUE(Conecta(Op_Envia_Waypoints, false));
    // Another protocol's bytes, and silence, are no NMEA device.
    Dispositivo(std::string(120, 'x'));
    // Bytes that are not NMEA end even a persistent connection, and the error carries all 120 of
    // them as its detail. They are consumed by then, so the next attempt meets silence and gets
    // the other message.
    EXPECT_FALSE(Conecta(Op_Espera_Satelites, true));
    EXPECT_EQ(error.Mensaje, "Error: Receiving no-nmea bytes. Perhaps the GPS is using an other protocol.");
    EXPECT_EQ(error.Detalle.Longitud(), 120);
    EXPECT_FALSE(Conecta(Op_Espera_Satelites, false));
    EXPECT_EQ(error.Mensaje, " Error receiving NMEA, no message received! ");
}

TEST_F(Terminal, SentenciasQueNoDanPosicionAcabanEnElLimite)
{
    struct Caso {
        const char* ajuste;
        std::string linea;
    };
    // Three ways for a sentence to be refused: its type is not the one configured, its checksum is
    // absent, or its checksum is wrong, since 00 does not match this body.
    const Caso casos[] = {{"RMC", S(GGA)}, {"", "$" + GGA + "\r\n"}, {"", "$" + GGA + "*00\r\n"}};
    for (const Caso& c : casos) {
        ConfigGPS->Comanda_NMEA_MovingMap = c.ajuste;
        std::string flujo;
        for (int i = 0; i < 50; i++) flujo += c.linea;
        // A good sentence follows the 50 refused ones. In the two checksum rows it would give a
        // position if it were reached, so the failure shows that the reader gives up within those
        // 50 lines.
        Dispositivo(flujo + S(GGA));
        TVecDatosGPSActual datos;
        EXPECT_FALSE(nmea.Pregunta_Datos_Actual(datos, puerto, nullptr, true, error, nullptr)) << c.linea;
        EXPECT_EQ(error.Mensaje, "No se reciben mensajes NMEA de posicion");
        EXPECT_EQ(datos.Ultimo().Estado, TDatosGPSActual::Estado_Error);
        // Both the buffered text and the bytes still waiting on the line have to go, or the next
        // row would start with sentences of this one.
        puerto.Pendiente.clear();
        puerto.Purga(true);
    }
}

TEST_F(Terminal, SentenciaPartidaYPuertoCerrado)
{
    const std::string s = S(GGA);
    Dispositivo(s.substr(0, 20));
    std::thread resto([&] {
        // The pause of 300 is shorter than the configured timeout of 600, so the reader must wait
        // for the rest and join both parts.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Dispositivo(s.substr(20) + "$GPGS");
    });
    DString linea;
    int32_t ms = 0;
    const int fin = nmea.Lee_Sentencia(puerto, linea, true, ms, error);
    resto.join();
    // The returned length leaves out both line end characters, while linea still keeps the \r. The
    // \n and the start of the next sentence stay in Pendiente for the next read.
    EXPECT_EQ(fin, int(s.size()) - 2);
    EXPECT_EQ(linea.c_str(), s.substr(0, s.size() - 1));
    EXPECT_EQ(puerto.Pendiente, "\n$GPGS");
    // Without waiting an incomplete sentence is no sentence yet.
    puerto.Pendiente = "$GPGS";
    EXPECT_EQ(nmea.Lee_Sentencia(puerto, linea, false, ms, error), -1);
    // The device side hung up.
    ::close(maestro);
    maestro = -1;
    EXPECT_EQ(nmea.Lee_Sentencia(puerto, linea, true, ms, error), -1);
    EXPECT_EQ(error.Mensaje, "The GPS port stopped answering (the device closed it)");
}

// A command/response line is handed over when its end arrives: the reader does not
// wait on for what the device sends later, and a line cut in two is still joined.
TEST_F(Terminal, RespuestaAcabaEnSuFinDeLinea)
{
    Dispositivo("$PA,1\r\n");
    std::thread despues([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Dispositivo("$PB,2\r\n");
    });
    DString linea;
    // The line ends at its \r, so the result is 5 for "$PA,1" and only the \n remains pending. A
    // reader that waited on would have collected "$PB,2" as well.
    EXPECT_EQ(nmea.Lee_Linea(puerto, linea, false, true, 0), 5);
    EXPECT_EQ(std::string(linea.c_str()), "$PA,1");
    EXPECT_EQ(puerto.Pendiente, "\n");
    despues.join();
    // The \n left by the first line now opens the second, which makes the length 6 instead of 5.
    EXPECT_EQ(nmea.Lee_Linea(puerto, linea, false, true, 0), 6);
    EXPECT_EQ(std::string(linea.c_str()), "\n$PB,2");

    // Drops the \n left by the previous read; otherwise it would be joined to the front of "$PC,3"
    // and the length would be 6.
    puerto.Pendiente.clear();
    Dispositivo("$PC,");
    std::thread resto([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Dispositivo("3\r\n");
    });
    EXPECT_EQ(nmea.Lee_Linea(puerto, linea, false, true, 0), 5);
    resto.join();
    EXPECT_EQ(std::string(linea.c_str()), "$PC,3");
}

TEST_F(Terminal, ReconocimientoNmea)
{
    DString modelo, t2, t3, x;
    int32_t producto = 0;
    // Five sentences that give no position are no NMEA device.
    std::string otras;
    for (int i = 0; i < 6; i++) otras += S(i % 2 ? "GPVTG,054.7,T,034.4,M,005.5,N,010.2,K" : "GPGSA,A,1,,,,,,,,,,,,,,,");
    // The sentences arrive from a second thread after a delay, when Identifica is already waiting
    // for input.
    std::thread t([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Dispositivo(otras);
    });
    try {
        nmea.Identifica(nullptr, modelo, puerto, producto, nullptr, false, t2, t3, x, Op_Identifica);
        ADD_FAILURE() << "recognised";
    } catch (const TErrorPr& e) {
        EXPECT_EQ(e.Mensaje, "Error in NMEA sentence received");
        // The error is retriable, so a persistent connection may ask again.
        EXPECT_EQ(e.Reintentar, 1);
    }
    t.join();
    // One satellite sentence is enough to be recognised, although it holds no position. It is
    // taken from the pending text, with nothing new on the line.
    puerto.Pendiente = S("GPGSV,1,1,01,03,40,083,46");
    nmea.Identifica(nullptr, modelo, puerto, producto, nullptr, false, t2, t3, x, Op_Identifica);
    EXPECT_EQ(modelo, "NMEA");
}

TEST_F(Terminal, EnviosNmea)
{
    // Without the pauses between items the test does not have to wait for a slow device.
    nmea.Pausa_Waypoint_ms = nmea.Pausa_Punto_ms = 0;
    TBalizas balizas(nullptr);
    for (const char* n : {"Cumbre", "Valle"}) {
        auto* b = new TBaliza(&balizas);
        b->nombre = n;
        b->coord = TPuntoCoord(1.5f, 42.25f);
        balizas.Anyadir_Baliza(b, -1, false);
    }
    nmea.Envia_Waypoints(nullptr, balizas, puerto, nullptr);
    // The coordinates are written as degrees and minutes: 42.25 becomes 42 and 15.000, and 1.5
    // becomes 001 and 30.000. Both values are exact in a float, so rounding cannot alter the text.
    // The names go out in capitals.
    EXPECT_EQ(Enviado(), S("GPWPL,4215.000,N,00130.000,E,CUMBRE") + S("GPWPL,4215.000,N,00130.000,E,VALLE"));
    TRuta ruta(nullptr);
    EXPECT_THROW(nmea.Envia_Ruta(nullptr, ruta, puerto, nullptr), TErrorPr);
    TDatosGPSActual d;
    d.Coord = TPuntoCoord(1.5f, 42.25f);
    d.Id = "EC1";
    ASSERT_TRUE(nmea.Envia_Punto(puerto, d, 0));
    EXPECT_EQ(Enviado().rfind("$GPGGAM,", 0), 0u);
}

namespace {

// Candidates that note their tries; `Responde` names the one that identifies,
// `Fallos` how many tries throw first.
std::vector<std::string> intentos;
std::string responde;
int fallos = 0;
TCancela* cancela_tras = nullptr;
size_t cancela_en = 0;

// The detection creates the candidates through the registered functions, so a test holds no
// pointer to them and controls them through the variables above. Each type differs only in its
// name and its preferred speed, where -1 means no preference.
template <const char* Largo, int Baudios> class TCandidato : public TProtocolo {
public:
    TCandidato() : TProtocolo(Largo, Largo) {}
    void Identifica(TEventoGPS*, DString& modelo, TPuertoCom& p, int32_t&, TCancela*, bool, DString&, DString&,
                    DString&, int) override
    {
        // Notes the speed the port really has, not the template argument, so the log also shows
        // whether the detection set the line before asking.
        intentos.push_back(std::string(Largo) + "@" + std::to_string(p.Baudios()));
        if (cancela_tras && intentos.size() == cancela_en) *cancela_tras = 1;
        // Each throw uses up one failure: with 2, the first two tries throw and the third goes on.
        // The error is retriable and carries the number of the try.
        if (fallos > 0 && fallos--) Lanza_Error(1, (DString("fail ") << int(intentos.size())).c_str(), Largo);
        // A candidate that is not the chosen one returns normally and leaves the model as it was,
        // which counts as no answer.
        if (responde == Largo) modelo = "model";
    }
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return Baudios; }
    bool Recibe_Waypoints_con_Track() override { return false; }
};

// Named arrays are needed because a string literal cannot be a template argument; an object with
// static storage can.
constexpr char Garmin[] = "Garmin", Nmea[] = "NMEA", Sirf[] = "Sirf", Mlr[] = "MLR";

class Deteccion : public Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        intentos.clear();
        responde = "";
        fallos = 0;
        cancela_tras = nullptr;
        Registra_Candidato("Garmin", [] () -> TProtocolo* { return new TCandidato<Garmin, 9600>; });
        Registra_Candidato("NMEA", [] () -> TProtocolo* { return new TCandidato<Nmea, -1>; });
        Registra_Candidato("Sirf", [] () -> TProtocolo* { return new TCandidato<Sirf, 9600>; });
        // Makes Sirf the remembered candidate, so the detection starts with it.
        ConfigGPS->Last_Autodetect_Protocol = 2;
    }
    // The registrations last beyond this fixture, so the real Garmin and NMEA protocols are put
    // back and Sirf is withdrawn.
    void TearDown() override
    {
        Registra_Candidato("Garmin", [] () -> TProtocolo* { return new TProtocoloGarmin; });
        Registra_Candidato("NMEA", [] () -> TProtocolo* { return new TProtocoloNMEA; });
        Registra_Candidato("Sirf", nullptr);
        Terminal::TearDown();
    }
    // Persistent, cancelled at the n-th try.
    bool Detecta_Cancelando(size_t n)
    {
        TCancela cancela{0};
        cancela_tras = &cancela;
        cancela_en = n;
        const bool r = Detecta(true, &cancela);
        cancela_tras = nullptr;
        return r;
    }
    bool Detecta(bool persistente, TCancela* cancela = nullptr)
    {
        DString modelo, t2, t3, x;
        int32_t producto = 0;
        return global.ConectaP(nullptr, puerto, modelo, cancela, producto, Op_Espera_Satelites, t2, t3, x,
                               persistente, error);
    }
    TProtocoloGlobal global;
};

} // namespace

TEST_F(Deteccion, OrdenDeLosCandidatos)
{
    // Not persistent: the remembered candidate twice, then every other one once, round
    // to the remembered one again; the failure names what was tried.
    EXPECT_FALSE(Detecta(false));
    // NMEA states no preferred speed and is tried at 4800. Sirf was asked twice, yet the list of
    // tried names holds it once.
    EXPECT_EQ(intentos, (std::vector<std::string>{"Sirf@9600", "Sirf@9600", "Garmin@9600", "NMEA@4800"}));
    EXPECT_EQ(puerto.Probados, (std::vector<std::string>{"Sirf", "Garmin", "NMEA"}));
    EXPECT_TRUE(error.No_Responde);
    // Persistent until cancelled; a candidate without preference runs at 4800.
    intentos.clear();
    EXPECT_FALSE(Detecta_Cancelando(5));
    // The fifth try is back at Sirf, now asked once: the double try belongs to the start of the
    // search only.
    EXPECT_EQ(intentos, (std::vector<std::string>{"Sirf@9600", "Sirf@9600", "Garmin@9600", "NMEA@4800", "Sirf@9600"}));
    // The one that answers is remembered and handed the operations.
    intentos.clear();
    responde = "NMEA";
    EXPECT_TRUE(Detecta(true));
    // NMEA has index 1, so the next detection would begin with it.
    EXPECT_EQ(ConfigGPS->Last_Autodetect_Protocol.Valor(), 1);
    EXPECT_EQ(global.Nombre_Corto_Fijo(), "NMEA");
    EXPECT_EQ(global.Nombre_Largo(&puerto), "NMEA");
}

// Candidates whose protocol cannot run here (not installed in this test, or a missing
// library) are never tried nor named; a caller that waits for no device gets one pass
// even when every try throws, the real-time reader goes round until cancelled.
TEST_F(Deteccion, UnCandidatoQueNoPuedeCorrerNoSeIntentaNiSeNombra)
{
    Registra_Candidato("MLR", []() -> TProtocolo* { return new TCandidato<Mlr, -1>; });
    Registra_Candidato("Sirf", nullptr);
    ConfigGPS->Last_Autodetect_Protocol = 0;
    // More failures than both searches use up, 3 and then 5 tries, so every try in this test
    // throws.
    fallos = 100;
    DString modelo, t2, t3, x;
    int32_t producto = 0;
    EXPECT_FALSE(global.ConectaP(nullptr, puerto, modelo, nullptr, producto, Op_Recibe_Tracks, t2, t3, x,
                                 true, error));
    Registra_Candidato("MLR", nullptr);
    // NMEA is registered as well but is not among the tries for a track download, while the
    // real-time search below does ask it. The operation therefore also decides who is a candidate.
    EXPECT_EQ(intentos, (std::vector<std::string>{"Garmin@9600", "Garmin@9600", "MLR@4800"}));
    EXPECT_EQ(puerto.Probados, (std::vector<std::string>{"Garmin", "MLR"}));
    EXPECT_TRUE(error.No_Responde);
    intentos.clear();
    EXPECT_FALSE(Detecta_Cancelando(5));
    EXPECT_EQ(intentos, (std::vector<std::string>{"Garmin@9600", "Garmin@9600", "NMEA@4800", "Garmin@9600",
                                                  "NMEA@4800"}));
}

TEST_F(Deteccion, ErroresSeguidosSonOtroIntento)
{
    responde = "Garmin";
    // The search goes Sirf twice, then Garmin, NMEA, Sirf, Garmin, and these six tries throw. NMEA
    // and Sirf then stay without an answer and Garmin identifies on the ninth try. Five failures
    // in a row would end the connection of a single protocol, but they must not end the detection.
    fallos = 6;
    EXPECT_TRUE(Detecta(true));
    EXPECT_EQ(global.Largo_Detectado(), "Garmin");
    EXPECT_EQ(intentos.size(), 9u);
}
