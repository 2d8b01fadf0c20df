#include "base/Internet_ulx.h"

#include "Proceso_prueba.h"
#include "base/Config_base.h"
#include "base/Monitor_proc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string Fixture(const char* nombre)
{
    return std::string(ZARVO_SOURCE_DIR) + "/tests/base/" + nombre;
}

std::string Lee(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Escribe(const fs::path& p, const std::string& datos)
{
    std::ofstream(p, std::ios::binary) << datos;
}

std::string Carga_Esperada(int n)
{
    std::string s;
    for (int i = 0; i < n; i++) s += char((i * 7 + 1) & 0xFF);
    return s;
}

// Cancels itself once more than a given number of steps is done.
class Monitor_Que_Cancela : public TMonitorProc {
public:
    explicit Monitor_Que_Cancela(int limite) : limite_(limite) {}
    void Avanza(int n) override
    {
        TMonitorProc::Avanza(n);
        if (Hechos() > limite_) Cancela();
    }

private:
    int limite_;
};

class Internet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char* v : {"http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "HTTP_PROXY",
                              "HTTPS_PROXY", "FTP_PROXY", "ALL_PROXY"})
            unsetenv(v);
        setenv("no_proxy", "*", 1);
        http_ = new Proceso_Prueba({"/usr/bin/python3", Fixture("Servidor_http_prueba.py")});
    }
    static void TearDownTestSuite()
    {
        delete http_;
        http_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(http_->primera_linea.empty()) << "test HTTP server did not start";
        dir_ = fs::temp_directory_path() / ("zarvo_net_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Url(const std::string& ruta)
    {
        return "http://127.0.0.1:" + http_->primera_linea + ruta;
    }
    size_t Ficheros() const
    {
        return size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    static Proceso_Prueba* http_;
    fs::path dir_;
};

Proceso_Prueba* Internet::http_ = nullptr;

} // namespace

TEST_F(Internet, DownloadsTextAndFileWithProgress)
{
    TInternetULX net;
    DString texto, error;
    ASSERT_TRUE(net.Descarga_Texto(Url("/data?n=1000").c_str(), texto, error)) << error.c_str();
    EXPECT_EQ(texto.Std(), Carga_Esperada(1000).substr(0, texto.Std().size()));

    TMonitorProc monitor;
    DString nombre("old"), tipo;
    const fs::path f = dir_ / "data.bin";
    ASSERT_TRUE(
        net.Descarga_Fichero(Url("/data?n=250000").c_str(), f.c_str(), error, &monitor, &nombre, &tipo))
        << error.c_str();
    EXPECT_EQ(Lee(f), Carga_Esperada(250000));
    EXPECT_EQ(monitor.Hechos(), 250000);
    EXPECT_EQ(monitor.Total(), 250000);
    EXPECT_EQ(monitor.Texto.Valor(), "250 Kb / 250 Kb transferred");
    EXPECT_EQ(nombre, "");
    EXPECT_EQ(tipo, "application/octet-stream");
    EXPECT_EQ(Ficheros(), 1u);
}

TEST_F(Internet, DownloadedFileFollowsTheUmask)
{
    TInternetULX net;
    DString error;
    const fs::path f = dir_ / "private.bin";
    const mode_t antes = ::umask(077);
    const bool ok = net.Descarga_Fichero(Url("/data?n=100").c_str(), f.c_str(), error);
    ::umask(antes);
    ASSERT_TRUE(ok) << error.c_str();
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Ficheros(), 1u);
}

TEST_F(Internet, ErrorStatusIsFailureAndKeepsEarlierFile)
{
    TInternetULX net;
    DString texto("x"), error;
    EXPECT_FALSE(net.Descarga_Texto(Url("/missing").c_str(), texto, error));
    EXPECT_EQ(error, "Error HTTP 404");
    EXPECT_EQ(texto, "");

    const fs::path f = dir_ / "tile.png";
    Escribe(f, "earlier tile");
    EXPECT_FALSE(net.Descarga_Fichero(Url("/missing").c_str(), f.c_str(), error));
    EXPECT_EQ(Lee(f), "earlier tile");
    EXPECT_FALSE(net.Descarga_Fichero(Url("/missing").c_str(), (dir_ / "new.png").c_str(), error));
    EXPECT_EQ(Ficheros(), 1u);

    EXPECT_FALSE(net.Descarga_Fichero(Url("/data").c_str(), (dir_ / "no/such/folder.bin").c_str(), error));
    EXPECT_EQ(error.Std(), "Error opening the local file for HTTP download: \"" +
                               (dir_ / "no/such/folder.bin").string() + "\"");
}

TEST_F(Internet, Redirects)
{
    TInternetULX net;
    DString texto, error;
    ASSERT_TRUE(net.Descarga_Texto(Url("/redirect?to=/data%3Fn%3D100").c_str(), texto, error))
        << error.c_str();
    EXPECT_EQ(texto.Std(), Carga_Esperada(100).substr(0, texto.Std().size()));
    EXPECT_FALSE(net.Descarga_Texto(Url("/loop").c_str(), texto, error));
    EXPECT_EQ(error, "Error opening URL: too many redirects");
    EXPECT_FALSE(net.Descarga_Texto(Url("/redirect?to=file:///etc/passwd").c_str(), texto, error));
    EXPECT_EQ(error.Std().rfind("Error opening URL: redirect to file:", 0), 0u) << error.c_str();
}

TEST_F(Internet, ServerCredentialsComeOnlyFromTheirUrl)
{
    const std::string puerto = http_->primera_linea;
    DString texto, error;
    TInternetULX net;
    ASSERT_TRUE(net.Descarga_Texto(("http://pilot:secret@127.0.0.1:" + puerto + "/auth").c_str(), texto, error))
        << error.c_str();
    EXPECT_EQ(texto, "welcome");
    EXPECT_FALSE(net.Descarga_Texto(("http://pilot:wrong@127.0.0.1:" + puerto + "/auth").c_str(), texto, error));
    EXPECT_EQ(error, "Error HTTP 401");
    EXPECT_FALSE(net.Descarga_Texto(Url("/auth").c_str(), texto, error));
    EXPECT_EQ(error, "Error HTTP 401");

    // A redirect to another host leaves the URL's credentials behind.
    EXPECT_FALSE(net.Descarga_Texto(("http://pilot:secret@127.0.0.1:" + puerto +
                                     "/auth-redirect?to=http://localhost:" + puerto + "/echo-auth")
                                        .c_str(),
                                    texto, error));
    EXPECT_EQ(error, "Error HTTP 401");
    ASSERT_TRUE(net.Descarga_Texto(Url("/auth-seen?host=localhost").c_str(), texto, error));
    EXPECT_EQ(texto, "no");
}

TEST_F(Internet, ProxyCredentialsNeverReachTheOrigin)
{
    // A server that asks for a login does not get the proxy's.
    DString texto, error;
    TInternetULX net("pilot", "secret");
    EXPECT_FALSE(net.Descarga_Texto(Url("/echo-auth").c_str(), texto, error));
    EXPECT_EQ(error, "Error HTTP 401");
    ASSERT_TRUE(net.Descarga_Texto(Url("/auth-seen?host=127.0.0.1").c_str(), texto, error));
    EXPECT_EQ(texto, "no");

    // Through a proxy that asks for its login: the proxy gets it, the origin not.
    setenv("http_proxy", ("http://127.0.0.1:" + http_->primera_linea).c_str(), 1);
    unsetenv("no_proxy");
    const bool a_traves = net.Descarga_Texto("http://origin.zarvo.test/page", texto, error);
    const DString texto_proxy = texto, error_proxy = error;
    const bool origen = net.Descarga_Texto("http://origin.zarvo.test/origin-auth", texto, error);
    const DString error_origen = error;
    TInternetULX mala("pilot", "wrong");
    const bool mal = mala.Descarga_Texto("http://origin.zarvo.test/page", texto, error);
    unsetenv("http_proxy");
    setenv("no_proxy", "*", 1);
    ASSERT_TRUE(a_traves) << error_proxy.c_str();
    EXPECT_EQ(texto_proxy, "via proxy, origin auth:no");
    EXPECT_FALSE(origen);
    EXPECT_EQ(error_origen, "Error HTTP 401");
    EXPECT_FALSE(mal);
    EXPECT_EQ(error, "Error autentification 407");
}

TEST_F(Internet, CancelledDownloadLeavesNoFile)
{
    TInternetULX net;
    Monitor_Que_Cancela monitor(20000);
    DString error;
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_FALSE(net.Descarga_Fichero(Url("/slow").c_str(), (dir_ / "slow.bin").c_str(), error, &monitor));
    EXPECT_EQ(error, "Operation Canceled");
    EXPECT_EQ(Ficheros(), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(20));
}

TEST_F(Internet, TimeOutAndRefusedConnection)
{
    TInternetULX net;
    net.Pon_Tiempos_Espera(1000, 1000);
    DString texto, error;
    EXPECT_FALSE(net.Descarga_Texto(Url("/hang?s=8").c_str(), texto, error));
    EXPECT_EQ(error.Std().rfind("Error opening URL 12002 TimeOUT Error  tout=", 0), 0u) << error.c_str();
    EXPECT_LT(std::atol(error.c_str() + error.Std().find("tout=") + 5), 6000);

    // A port that was free a moment ago and has no listener.
    std::string puerto;
    {
        Proceso_Prueba p(
            {"/usr/bin/python3", "-c",
             "import socket; s=socket.socket(); s.bind(('127.0.0.1',0)); print(s.getsockname()[1])"});
        puerto = p.primera_linea;
    }
    EXPECT_FALSE(net.Descarga_Texto(("http://127.0.0.1:" + puerto + "/").c_str(), texto, error));
    EXPECT_EQ(error, "Error opening URL 12029 Verify your PC Internet connection.");
}

TEST_F(Internet, LoopbackAddressesBypassTheEnvironmentsProxy)
{
    std::string puerto;
    {
        Proceso_Prueba p(
            {"/usr/bin/python3", "-c",
             "import socket; s=socket.socket(); s.bind(('127.0.0.1',0)); print(s.getsockname()[1])"});
        puerto = p.primera_linea;
    }
    // A proxy that is not there: the local server answers all the same.
    setenv("http_proxy", ("http://127.0.0.1:" + puerto).c_str(), 1);
    unsetenv("no_proxy");
    TInternetULX net;
    DString texto, error;
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        EXPECT_TRUE(net.Descarga_Texto(("http://" + host + ":" + http_->primera_linea + "/data?n=10").c_str(), texto,
                                       error))
            << host << ": " << error.c_str();
    }
    unsetenv("http_proxy");
    setenv("no_proxy", "*", 1);
}

TEST_F(Internet, ServerFileNameIsReducedToBareName)
{
    const struct {
        const char* propuesto;
        const char* esperado;
    } casos[] = {{"track.igc", "track.igc"},
                 {"../../evil/x.bin", "x.bin"},
                 {"..%5C..%5Cwin%5Cy.txt", "y.txt"},
                 {"..", ""},
                 {"/etc/", ""}};
    TInternetULX net;
    for (const auto& c : casos) {
        DString nombre, tipo, error;
        const fs::path f = dir_ / "named.bin";
        ASSERT_TRUE(net.Descarga_Fichero(Url(std::string("/named?name=") + c.propuesto).c_str(), f.c_str(),
                                         error, nullptr, &nombre, &tipo))
            << error.c_str();
        EXPECT_EQ(nombre.Std(), c.esperado) << c.propuesto;
        EXPECT_EQ(tipo, "application/x-test");
        EXPECT_EQ(Lee(f), "named body");
    }
}

TEST_F(Internet, SocketPath)
{
    TInternetULX net;
    net.modo_socket = true;
    DString texto, error;
    const fs::path f = dir_ / "s.bin";
    ASSERT_TRUE(net.Descarga_Fichero(Url("/data?n=150000").c_str(), f.c_str(), error)) << error.c_str();
    EXPECT_EQ(Lee(f), Carga_Esperada(150000));
    ASSERT_TRUE(net.Descarga_Fichero(Url("/noclen?n=3000").c_str(), f.c_str(), error)) << error.c_str();
    EXPECT_EQ(Lee(f), Carga_Esperada(3000));
    EXPECT_FALSE(net.Descarga_Fichero(Url("/missing").c_str(), f.c_str(), error));
    EXPECT_EQ(error, "Error HTTP 404");
    EXPECT_EQ(Lee(f), Carga_Esperada(3000));
    EXPECT_FALSE(net.Descarga_Texto(Url("/auth").c_str(), texto, error));
    EXPECT_EQ(error, "Error HTTP 401");
}

TEST_F(Internet, ConnectionClosedBeforeTheAnnouncedLengthFails)
{
    for (bool socket : {false, true}) {
        TInternetULX net;
        net.modo_socket = socket;
        DString error;
        const fs::path f = dir_ / "short.bin";
        ASSERT_TRUE(net.Descarga_Fichero(Url("/data?n=500").c_str(), f.c_str(), error)) << error.c_str();
        EXPECT_FALSE(net.Descarga_Fichero(Url("/short?n=200000").c_str(), f.c_str(), error)) << socket;
        EXPECT_FALSE(error.Es_Vacia());
        EXPECT_EQ(Lee(f), Carga_Esperada(500)) << socket;
    }
}

TEST_F(Internet, CertificatesAreVerified)
{
    const std::string cert = (dir_ / "c.pem").string(), key = (dir_ / "k.pem").string();
    {
        Proceso_Prueba gen({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                            key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1"});
    }
    ASSERT_TRUE(fs::exists(cert));
    Proceso_Prueba https({"/usr/bin/python3", Fixture("Servidor_http_prueba.py"), cert, key});
    ASSERT_FALSE(https.primera_linea.empty());
    TInternetULX net;
    DString texto, error;
    const fs::path f = dir_ / "secure.bin";
    EXPECT_FALSE(net.Descarga_Fichero(("https://127.0.0.1:" + https.primera_linea + "/data").c_str(),
                                      f.c_str(), error));
    EXPECT_EQ(error.Std().rfind("Error opening URL 60 ", 0), 0u) << error.c_str();
    EXPECT_FALSE(fs::exists(f));
}

TEST_F(Internet, ErrorPageCheck)
{
    const struct {
        std::string contenido;
        bool pagina;
    } casos[] = {{"<!DOCTYPE html>" + std::string(185, ' '), true},
                 {"<!DOCTYPE html>" + std::string(4985, ' '), false},
                 {"Error 404 not here", true},
                 {"PK\x03\x04 map data", false},
                 {"", false}};
    for (const auto& c : casos) {
        const fs::path f = dir_ / "page";
        Escribe(f, c.contenido);
        EXPECT_EQ(TInternetULX::Es_Pagina_Error(f.c_str()), c.pagina) << c.contenido.substr(0, 12);
    }
    EXPECT_TRUE(TInternetULX::Es_Pagina_Error((dir_ / "missing").c_str()));
}

TEST_F(Internet, FtpUpload)
{
    const fs::path raiz = dir_ / "server";
    fs::create_directories(raiz);
    Proceso_Prueba ftp({"/usr/bin/python3", Fixture("Servidor_ftp_prueba.py"), raiz.string()});
    ASSERT_FALSE(ftp.primera_linea.empty()) << "test FTP server did not start";
    const std::string servidor = "127.0.0.1:" + ftp.primera_linea;
    const fs::path local = dir_ / "flight.igc";
    const std::string datos = Carga_Esperada(25500);
    Escribe(local, datos);

    TInternetULX net;
    DString error;
    for (bool pasivo : {true, false}) {
        TULXSesionFTP sesion;
        ASSERT_TRUE(sesion.Conecta(net, servidor.c_str(), "pilot", "secret", error, pasivo)) << error.c_str();
        TMonitorProc monitor;
        const std::string remoto = pasivo ? "my flight.igc" : "active.igc";
        ASSERT_TRUE(sesion.Envia_Fichero(local.c_str(), remoto.c_str(), error, &monitor)) << error.c_str();
        EXPECT_EQ(Lee(raiz / remoto), datos);
        EXPECT_EQ(monitor.Hechos(), 25500);
        EXPECT_EQ(monitor.Texto.Valor(), "Closing...");
    }

    TULXSesionFTP sesion;
    EXPECT_FALSE(sesion.Conecta(net, servidor.c_str(), "pilot", "wrong", error, true));
    EXPECT_EQ(error, "Unable to conect to the FTP server");
    ASSERT_TRUE(sesion.Conecta(net, servidor.c_str(), "pilot", "secret", error, true));
    EXPECT_FALSE(sesion.Envia_Fichero((dir_ / "none.igc").c_str(), "x.igc", error));
    EXPECT_EQ(error, "Error opening local file in Send FTP function");
    EXPECT_FALSE(sesion.Envia_Fichero(local.c_str(), "bad\r\nDELE flight.igc", error));
    EXPECT_EQ(error, "Error opening remote file in Send FTP function");

    Monitor_Que_Cancela monitor(5000);
    EXPECT_FALSE(sesion.Envia_Fichero(local.c_str(), "cancelled.igc", error, &monitor));
    EXPECT_EQ(error, "Operation Canceled");

    TULXSesionFTP lector;
    ASSERT_TRUE(lector.Conecta(net, servidor.c_str(), "reader", "secret", error, true));
    EXPECT_FALSE(lector.Envia_Fichero(local.c_str(), "denied.igc", error));
    EXPECT_EQ(error, "Error opening remote file in Send FTP function");
    EXPECT_FALSE(fs::exists(raiz / "denied.igc"));
}

TEST_F(Internet, FtpLinkIsEncryptedWhenTheServerOffersTls)
{
    const fs::path raiz = dir_ / "server";
    fs::create_directories(raiz);
    TInternetULX net;
    DString error;
    {
        // A server without TLS: the upload is plain, and said to be, unless TLS is required.
        Proceso_Prueba ftp({"/usr/bin/python3", Fixture("Servidor_ftp_prueba.py"), raiz.string()});
        ASSERT_FALSE(ftp.primera_linea.empty());
        const std::string servidor = "127.0.0.1:" + ftp.primera_linea;
        TULXSesionFTP sesion;
        ASSERT_TRUE(sesion.Conecta(net, servidor.c_str(), "pilot", "secret", error, true)) << error.c_str();
        EXPECT_FALSE(sesion.Cifrada());
        EXPECT_FALSE(sesion.Conecta(net, servidor.c_str(), "pilot", "secret", error, true, true));
        EXPECT_EQ(error, "The FTP server offers no encrypted link (TLS)");
        EXPECT_FALSE(sesion.Cifrada());
    }
    // A server that offers TLS with a certificate nobody vouches for: TLS is
    // tried, and its failure is not turned into a plain login.
    const std::string cert = (dir_ / "c.pem").string(), key = (dir_ / "k.pem").string();
    {
        Proceso_Prueba gen({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                            key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1"});
    }
    ASSERT_TRUE(fs::exists(cert));
    Proceso_Prueba ftps({"/usr/bin/python3", Fixture("Servidor_ftp_prueba.py"), raiz.string(),
                         "tls=" + cert + "," + key});
    ASSERT_FALSE(ftps.primera_linea.empty());
    TULXSesionFTP sesion;
    EXPECT_FALSE(sesion.Conecta(net, ("127.0.0.1:" + ftps.primera_linea).c_str(), "pilot", "secret", error, true));
    EXPECT_EQ(error, "Unable to conect to the FTP server");
}

TEST(NombreDescarga, AddressesEndingAlikeKeepApartAndStayInTheirFolder)
{
    const std::string a = Nombre_Fichero_Descarga("http://one.example/maps/sheet.bmp").Std();
    const std::string b = Nombre_Fichero_Descarga("http://two.example/maps/sheet.bmp").Std();
    EXPECT_NE(a, b);
    EXPECT_EQ(a, Nombre_Fichero_Descarga("http://one.example/maps/sheet.bmp").Std());
    struct Caso {
        const char* url;
        const char* final;
    };
    for (const Caso c :
         {Caso{"http://h/maps/sheet.bmp", "_sheet.bmp"}, Caso{"http://h/t.png?x=1/2&y=..", "_t.png"},
          Caso{"http://h/a\\..\\..\\evil.bmp", "_evil.bmp"}, Caso{"http://h/x/..", "_."},
          Caso{"http://h/", "_"}, Caso{"http://h/c:..bmp", "_c_.bmp"}}) {
        const std::string n = Nombre_Fichero_Descarga(c.url).Std();
        EXPECT_EQ(n.size(), 16 + std::strlen(c.final)) << c.url << " -> " << n;
        EXPECT_EQ(n.substr(16), c.final) << c.url;
        EXPECT_EQ(n.find_first_of("/\\"), std::string::npos) << c.url;
        EXPECT_EQ(n.find(".."), std::string::npos) << c.url;
    }
}

namespace {

// The limit settings of the section "Internet", set for one test and put back.
class Limites_Red {
public:
    Limites_Red(int texto_kb, int fichero_mb, int lento_s, int total_s)
        : antes_{Config_Base().Answer_Max_KB, Config_Base().Download_Max_MB, Config_Base().Low_Speed_Time_s,
                 Config_Base().Answer_Timeout_s, Config_Base().Download_Timeout_s}
    {
        TConfigBase& c = Config_Base();
        c.Answer_Max_KB = texto_kb;
        c.Download_Max_MB = fichero_mb;
        c.Low_Speed_Time_s = lento_s;
        c.Answer_Timeout_s = total_s;
        c.Download_Timeout_s = total_s;
    }
    ~Limites_Red()
    {
        TConfigBase& c = Config_Base();
        c.Answer_Max_KB = antes_[0];
        c.Download_Max_MB = antes_[1];
        c.Low_Speed_Time_s = antes_[2];
        c.Answer_Timeout_s = antes_[3];
        c.Download_Timeout_s = antes_[4];
    }

private:
    int antes_[5];
};

} // namespace

// A body that never ends stops at the limit of its kind with a clear error, on both
// paths: an answer at its setting; a file at the size expected, else at the length
// the server declares, else at its setting. An earlier file stays as it was.
TEST_F(Internet, EndlessBodiesStopAtTheirLimit)
{
    Limites_Red limites(64, 1, 30, 60);
    struct Caso {
        const char* ruta;
        bool fichero;
        int64_t esperado;
        const char* error;
    } const casos[] = {
        {"/endless", false, -1, "The server's answer is longer than 64 KB (setting Internet/Answer_Max_KB)"},
        {"/endless?declared=1000000000", false, -1,
         "The server's answer is longer than 64 KB (setting Internet/Answer_Max_KB)"},
        {"/endless", true, -1, "The download is longer than 1 MB (setting Internet/Download_Max_MB)"},
        {"/endless", true, 100000, "The download is longer than the 100000 bytes expected"},
        {"/data?n=250000", true, 100000, "The download is longer than the 100000 bytes expected"},
    };
    for (bool socket : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.ruta) + (socket ? " socket" : " curl"));
            TInternetULX net;
            net.modo_socket = socket;
            net.Tamano_Esperado = c.esperado;
            DString texto, error;
            const fs::path f = dir_ / "earlier.bin";
            Escribe(f, "earlier");
            const auto inicio = std::chrono::steady_clock::now();
            const bool ok = c.fichero ? net.Descarga_Fichero(Url(c.ruta).c_str(), f.c_str(), error)
                                      : net.Descarga_Texto(Url(c.ruta).c_str(), texto, error);
            EXPECT_FALSE(ok);
            EXPECT_EQ(error.Std(), c.error);
            EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(20));
            EXPECT_EQ(Lee(f), "earlier");
            EXPECT_EQ(Ficheros(), 1u);
        }
        // A declared length beyond the setting is the file's own limit.
        TInternetULX net;
        net.modo_socket = socket;
        DString error;
        ASSERT_TRUE(net.Descarga_Fichero(Url("/data?n=1500000").c_str(), (dir_ / "big.bin").c_str(), error))
            << error.c_str();
        EXPECT_EQ(fs::file_size(dir_ / "big.bin"), 1500000u);
        fs::remove(dir_ / "big.bin");
    }
}

// A body at one byte a second ends at the low-speed limit, and one fast enough for
// that ends at the whole-transfer time.
TEST_F(Internet, SlowBodiesEndAtTheLowSpeedLimitOrTheWholeTime)
{
    Limites_Red limites(100000, 100, 1, 4);
    struct Caso {
        const char* ruta;
        bool socket;
        const char* error;
    } const casos[] = {
        {"/trickle", false, "Error reading HTTP 12002 Operation too slow"},
        // Two bytes a second: each read of the socket gets one before its own wait ends.
        {"/trickle?pause=0.5", true, "Error receiving http data: less than 100 bytes a second for 1 s"},
        {"/steady?bps=5000", false, "Error reading HTTP 12002 Operation timed out after"},
        {"/steady?bps=5000", true, "Error receiving http data: TimeOUT Error  tout="},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ruta) + (c.socket ? " socket" : " curl"));
        for (bool fichero : {false, true}) {
            TInternetULX net;
            net.modo_socket = c.socket;
            DString texto, error;
            const auto inicio = std::chrono::steady_clock::now();
            const bool ok = fichero ? net.Descarga_Fichero(Url(c.ruta).c_str(), (dir_ / "s.bin").c_str(), error)
                                    : net.Descarga_Texto(Url(c.ruta).c_str(), texto, error);
            EXPECT_FALSE(ok);
            EXPECT_EQ(error.Std().rfind(c.error, 0), 0u) << error.c_str();
            EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(8));
            EXPECT_EQ(Ficheros(), 0u);
        }
    }
}

// The length a reply header declares: the number after the colon, blanks or not;
// none, or a negative one, is no length (-1).
TEST(CabecerasHttp, TheDeclaredLengthIsTheNumberAfterTheColon)
{
    const std::pair<const char*, long long> casos[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n", 12},
        {"HTTP/1.1 200 OK\r\nContent-Length:12\r\n\r\n", 12},
        {"HTTP/1.1 200 OK\r\nContent-Length:2 -02\r\n\r\n", 2},
        {"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", -1},
        {"HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", -1},
        {"HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", -1},
    };
    for (const auto& [cabecera, longitud] : casos)
        EXPECT_EQ(Longitud_Contenido_Cabeceras(cabecera), longitud) << cabecera;
}
