/*
 * Exercises the program's local request interface. Atiende_Peticion_API takes a letter, a bar and
 * an argument, and either posts a message to the main window or answers by itself. Recibe takes
 * the window's place and records each message in the shared list relevos, which the tests compare.
 * The server tests send the same requests through a real socket, and the rest cover the fleet and
 * script hooks and the command-line switches. Hooks are global, so a test that installs one
 * removes it before it ends.
 */
#include "app/settings/Linea_comandos.h"
#include "app/settings/Peticion_zarvo_api.h"
#include "app/settings/Thread_zarvo_api.h"
#include "platform/ipc/Carpeta_ejecucion.h"
#include "platform/ipc/Socket_local.h"
#include "base/Config_test_home.h"
#include "base/Window_ulx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <vector>

namespace {

// What the main window was sent: code and text (or number).
struct Relevo {
    intptr_t codigo;
    std::string texto;
};
// Shared by Recibe and the tests; SetUp empties it, and the request table empties it again before
// each case.
std::vector<Relevo> relevos;

bool Recibe(void*, unsigned mensaje, intptr_t codigo, intptr_t parametro)
{
    if (mensaje != Mensaje_API) return false;
    if (Codigo_API_Lleva_Texto(int(codigo))) {
        // For these codes the parameter is a pointer to a DString that the receiver owns. Taking
        // it into a unique_ptr frees it; for other codes the parameter is the number itself.
        std::unique_ptr<DString> texto(reinterpret_cast<DString*>(parametro));
        relevos.push_back({codigo, texto->Std()});
    } else {
        relevos.push_back({codigo, std::to_string(parametro)});
    }
    return true;
}

class ZarvoAPI : public Config_Test_Home {
protected:
    void SetUp() override
    {
        // The base class goes first, as it prepares the home that the rest uses. XDG_RUNTIME_DIR
        // is then removed, and the server test expects its socket in the "run" folder of that
        // home.
        Config_Test_Home::SetUp();
        ::unsetenv("XDG_RUNTIME_DIR");
        relevos.clear();
        Instala_Posta_Mensajes(Recibe);
    }
    void TearDown() override
    {
        // Undone in reverse order, so no message reaches Recibe once the fixture is gone.
        Instala_Posta_Mensajes(nullptr);
        Config_Test_Home::TearDown();
    }
    // The reply to a request ("-" when none) and the relays it made.
    std::string Pide(const std::string& mensaje, bool truncado = false)
    {
        DString respuesta;
        // A false return means that the client gets no reply, and then respuesta must stay empty.
        // It differs from a refusal, which returns true with a "B|" code.
        if (!Atiende_Peticion_API(mensaje.data(), mensaje.size(), truncado, &marca_, nullptr, respuesta)) {
            EXPECT_TRUE(respuesta.Es_Vacia());
            return "-";
        }
        return respuesta.Std();
    }
    // Only its address matters: it is the handle under which ventana_ is known. Another address
    // with no window behind it gets "B|11", as a later test shows.
    int marca_ = 0;
    TWindowULX ventana_{&marca_};
};

TEST_F(ZarvoAPI, RequestsAnsweredAndRelayed)
{
    // Each case gives the request, the reply and the messages relayed. "K|10,20" packs the pair
    // into one number, 10 + 20 * 65536 = 1310730. Each half must lie from 1 to 32767: 0, 32768 and
    // "x" give "B|12", while a wrong count of fields is answered "A|" but relays nothing. The
    // argument ends at the first line feed or zero byte, so "D|a;\nD|b;\n" relays just "a;", and a
    // carriage return before the line feed is kept.
    struct Case {
        std::string mensaje, respuesta;
        std::vector<Relevo> relevos;
    } cases[] = {
        {"D|a.igc;b.trk;\n", "A|\n", {{6, "a.igc;b.trk;"}}},
        {"D|\n", "-", {}},
        {"Da.igc\n", "-", {}},
        {"DX|a\n", "-", {}},
        {"|a\n", "-", {}},
        {"E|$GPGGA,1*00\r\n", "A|\n", {{3, "$GPGGA,1*00\r"}}},
        {"H|glider\n", "A|\n", {{7, "glider"}}},
        {"I|401\n", "A|\n", {{8, "401"}}},
        {"I|abc\n", "A|\n", {{8, "0"}}},
        {"J|/tmp/v.png", "A|\n", {{9, "/tmp/v.png"}}},
        {"K|10,20\n", "A|\n", {{10, std::to_string(10 + 20 * 65536)}}},
        {"K|32767,32767\n", "A|\n", {{10, std::to_string(32767 + 32767L * 65536)}}},
        {"K|10\n", "A|\n", {}},
        {"K|10,20,\n", "A|\n", {}},
        {"K|0,20\n", "B|12", {}},
        {"K|10,32768\n", "B|12", {}},
        {"K|x,20\n", "B|12", {}},
        {"L|wp,0.5\n", "A|\n", {{11, "wp,0.5"}}},
        {"M|n,t,1,2,3,x\n", "A|\n", {{12, "n,t,1,2,3,x"}}},
        {"N|wp\n", "A|\n", {{13, "wp"}}},
        {"O|1,2,3\n", "A|\n", {{14, "1,2,3"}}},
        {"P|wp,1,2,3\n", "A|\n", {{16, "wp,1,2,3"}}},
        {"S|1,2,,,x|y\n", "A|\n", {{17, "1,2,,,x|y"}}},
        {"T|18\n", "A|\n", {{18, "0"}}},
        {"T|19\n", "A|\n", {{19, "0"}}},
        {"T|2\n", "A|\n", {{2, "0"}}},
        {"T|6\n", "B|12", {}},
        {"F|0\n", "G|hello world!", {}},
        {"F|7\n", "G|", {}},
        {"F|,0\n", "G|", {}},
        {"F|2\n", "G|0", {}},
        {"F|3,0\n", "G|Error:No existe el movil", {}},
        {"V|Main street\n", "-", {}},
        {"W|x\n", "-", {}},
        {"Q|$GP\n", "-", {}},
        {"R|0\n", "-", {}},
        {"Z|0\n", "-", {}},
        {std::string("D|a\0b;\n", 7), "A|\n", {{6, "a"}}},
        {"D|a;\nD|b;\n", "A|\n", {{6, "a;"}}},
    };
    for (const Case& c : cases) {
        relevos.clear();
        EXPECT_EQ(Pide(c.mensaje), c.respuesta) << c.mensaje;
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(relevos.size(), c.relevos.size()) << c.mensaje;
        for (size_t i = 0; i < relevos.size(); i++) {
            EXPECT_EQ(relevos[i].codigo, c.relevos[i].codigo) << c.mensaje;
            EXPECT_EQ(relevos[i].texto, c.relevos[i].texto) << c.mensaje;
        }
    }
}

TEST_F(ZarvoAPI, CutMessagesAndMissingWindowsAreRefused)
{
    // A message longer than the limit is never acted on, whatever its start.
    EXPECT_EQ(Pide("D|a;\n", true), "B|12");
    EXPECT_EQ(Pide("F|0\n", true), "B|12");
    EXPECT_TRUE(relevos.empty());
    // Nothing to post to: the text is freed (the leak checker sees it) and the
    // client hears it is not available.
    Instala_Posta_Mensajes(nullptr);
    EXPECT_EQ(Pide("D|a;\n"), "B|11");
    EXPECT_EQ(Pide("I|5\n"), "B|11");
    // This query is answered without posting anything, so it works with no receiver installed.
    EXPECT_EQ(Pide("F|0\n"), "G|hello world!");
    DString respuesta;
    Instala_Posta_Mensajes(Recibe);
    int otra = 0;
    // The length is passed apart from the text and the line end is optional. The call still
    // returns true, because the refusal is itself a reply.
    ASSERT_TRUE(Atiende_Peticion_API("D|a;", 4, false, &otra, nullptr, respuesta));
    EXPECT_EQ(respuesta, "B|11");
    EXPECT_TRUE(relevos.empty());
}

TEST_F(ZarvoAPI, FleetQueries)
{
    // Two entries, so index 2 is the first one out of range.
    std::vector<TMovilAPI> moviles(2);
    // In the replies below the first two fields get eight decimals and the third gets one, so
    // 650.75 is written as 650.8.
    moviles[0] = {-3.5, 40.25, 650.75, "pilot", "red wing"};
    moviles[1] = {2, -1, 0, "car", ""};
    struct Case {
        const char* peticion;
        const char* respuesta;
    } cases[] = {
        {"2", "2"},
        {"3,0", "-3.50000000,40.25000000,650.8,pilot,red wing"},
        {"3,1", "2.00000000,-1.00000000,0.0,car,"},
        {"3,2", "Error:No existe el movil"},
        {"3,-1", "Error:No existe el movil"},
        {"3,x", "Error:No existe el movil"},
        {"4", "Error: command unknown:4"},
    };
    for (const Case& c : cases) {
        DString r;
        Responde_Consulta_Flota(c.peticion, moviles, r);
        EXPECT_EQ(r, c.respuesta) << c.peticion;
    }
    // The hook installed by the real-time side answers F 2 and 3 with the document.
    Instala_Consulta_Flota_API([](void* documento, const char* peticion, DString& respuesta) {
        Responde_Consulta_Flota(peticion, *static_cast<std::vector<TMovilAPI>*>(documento), respuesta);
    });
    DString respuesta;
    // The address of moviles travels as the document and comes back in the hook, which casts it to
    // this exact vector type. No window is given, as the reply needs none.
    ASSERT_TRUE(Atiende_Peticion_API("F|3,1\n", 6, false, nullptr, &moviles, respuesta));
    EXPECT_EQ(respuesta, "G|2.00000000,-1.00000000,0.0,car,");
    Instala_Consulta_Flota_API(nullptr);
}

// Sends one request to the server and returns its reply ("-" when it closed
// without one).
std::string Intercambia(const std::string& socket_servidor, const std::string& mensaje)
{
    std::string error;
    const int fd = platform::Conecta_Local(socket_servidor, error);
    EXPECT_GE(fd, 0) << error;
    // The macros that stop a test can't be used in a function returning a value, so the failure is
    // recorded above and the function leaves by hand.
    if (fd < 0) return "no connection";
    ::send(fd, mensaje.data(), mensaje.size(), MSG_NOSIGNAL);
    char r[1000];
    // One read is enough for the short replies used here. Zero bytes means that the server closed
    // the connection, and it is reported as "-", like an error.
    const ssize_t n = ::recv(fd, r, sizeof r, 0);
    ::close(fd);
    return n > 0 ? std::string(r, size_t(n)) : "-";
}

TEST_F(ZarvoAPI, ServerLifecycle)
{
    // Follows one server from start to stop while a second one competes for the same lock. The
    // steps depend on each other: segundo is refused while servidor runs and can start only after
    // Para has released the lock and the socket's path.
    auto servidor = std::make_unique<TThreadZarvoAPI>();
    DString error;
    ASSERT_TRUE(servidor->Arranca(&marca_, nullptr, error)) << error.c_str();
    const std::string ruta = servidor->Ruta_Socket();
    EXPECT_EQ(ruta, Path("run") + "/api2");
    EXPECT_EQ(Intercambia(ruta, "F|0\n"), "G|hello world!");
    EXPECT_EQ(Intercambia(ruta, "D|x;\n"), "A|\n");
    EXPECT_EQ(Intercambia(ruta, "V|x\n"), "-");
    // Each exchange waits for its reply or the close, so the relay of "D" is already recorded
    // here; "F" and "V" left nothing.
    ASSERT_EQ(relevos.size(), 1u);
    EXPECT_EQ(relevos[0].texto, "x;");
    std::string exe, fallo;
    ASSERT_TRUE(platform::Lee_Fichero_Ejecucion(Path("run"), "exe", exe, fallo)) << fallo;
    // Just the last part of the path is compared, since the folder depends on where the tests were
    // built.
    EXPECT_EQ(exe.substr(exe.rfind('/') + 1), "test_app_settings");

    // One server per user: a second one cannot take the lock.
    TThreadZarvoAPI segundo;
    EXPECT_FALSE(segundo.Arranca(nullptr, nullptr, error));
    EXPECT_NE(std::strstr(error.c_str(), "another instance holds"), nullptr) << error.c_str();

    // A silent client does not keep the stop waiting; its connection is closed.
    std::string e;
    const int silencioso = platform::Conecta_Local(ruta, e);
    ASSERT_GE(silencioso, 0);
    servidor->Para();
    EXPECT_TRUE(servidor->Terminado());
    char b[8];
    // Zero or less: the end of the connection or an error, but not data.
    EXPECT_LE(::recv(silencioso, b, sizeof b, 0), 0);
    ::close(silencioso);
    // The socket's file must go too, as segundo starts on the same path next.
    EXPECT_FALSE(std::filesystem::exists(ruta));
    EXPECT_TRUE(segundo.Arranca(nullptr, nullptr, error)) << error.c_str();
}

TEST_F(ZarvoAPI, ManyClientsAtOnceAreAllAnswered)
{
    TThreadZarvoAPI servidor;
    DString error;
    ASSERT_TRUE(servidor.Arranca(&marca_, nullptr, error)) << error.c_str();
    const std::string ruta = servidor.Ruta_Socket();
    // Silent connections fill the server's places, then more clients than it keeps
    // send their requests at once: none of those is dropped for a silent one.
    std::string e;
    std::vector<int> silenciosos, clientes;
    // These connect and send nothing, which occupies as many places as the server keeps.
    for (int i = 0; i < TThreadZarvoAPI::Max_Conexiones; i++) silenciosos.push_back(platform::Conecta_Local(ruta, e));
    for (int i = 0; i < 4 * TThreadZarvoAPI::Max_Conexiones; i++) {
        const int fd = platform::Conecta_Local(ruta, e);
        ASSERT_GE(fd, 0) << e;
        // Every request is sent before any reply is read, so the clients really do pile up at the
        // server.
        ASSERT_EQ(::send(fd, "F|0\n", 4, MSG_NOSIGNAL), 4);
        clientes.push_back(fd);
    }
    int respondidos = 0;
    for (int fd : clientes) {
        // Five seconds at most for each reply: a client that was dropped is counted as unanswered
        // instead of blocking the test.
        timeval espera{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
        char b[64];
        const ssize_t n = ::recv(fd, b, sizeof b, 0);
        // rfind with position 0 tests whether the reply starts with this text.
        if (n > 0 && std::string(b, size_t(n)).rfind("G|hello world!", 0) == 0) respondidos++;
        ::close(fd);
    }
    EXPECT_EQ(respondidos, int(clientes.size()));
    for (int fd : silenciosos) ::close(fd);
    servidor.Para();
}

TEST(LineaComandos, Switches)
{
    // Two dashes make a switch of any word, known or not. After a slash the word must be
    // recognised, because "/tmp" may just as well be a file path.
    struct Case {
        const char* argumento;
        bool es_switch;
    } cases[] = {
        {"--reloadmenu", true}, {"--x", true},          {"/reloadmenu", true}, {"/tmp", false},
        {"/other", false},      {"x.igc", false},       {"-x", false},         {"/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Es_Switch_Linea_Comandos(c.argumento), c.es_switch) << c.argumento;
}

} // namespace

TEST(ZarvoAPIScript, TheScriptRequestAnswersTheRunnersTextOrIsNotAvailable)
{
    DString respuesta;
    // With no runner installed the call still returns true: the client is told "B|11" rather than
    // left without a reply.
    ASSERT_TRUE(Atiende_Peticion_API("X|x = 1;\n", 9, false, nullptr, nullptr, respuesta));
    EXPECT_EQ(respuesta, "B|11");
    // The text reaches the runner without the line end; its answer follows "G|".
    Instala_Script_API([](void*, const char* script, DString& r) { (r = "ran ") += script; });
    // What follows the first line end, "more" here, doesn't reach the runner.
    ASSERT_TRUE(Atiende_Peticion_API("X|x = 1;\nmore", 14, false, nullptr, nullptr, respuesta));
    EXPECT_EQ(respuesta, "G|ran x = 1;");
    Instala_Script_API(nullptr);
}
