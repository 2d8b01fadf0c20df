// The fleet reading the tracking server through port 2's reading thread, against the
// scripted server of the net tests: the mobiles it polls, the server count, and the
// edited description of a mobile handed to that thread and sent between its polls.

#include "app/settings/Config.h"
#include "base/Proceso_prueba.h"
#include "data/Campos.h"
#include "devices/Instala_dispositivos.h"
#include "devices/Lista_protocolos.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"
#include "net/Protocolo_dud.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A position line of the server: mobile, seconds since 2000, latitude and longitude
// in hundred-thousandths of a degree.
std::string Linea_B(int id, long t, long lat, long lon)
{
    char b[64];
    std::snprintf(b, sizeof b, "B%010d%010ldN%07ldE%08ld+0100", id, t, lat, lon);
    return b;
}

bool Espera(const std::function<bool()>& hecho, int segundos = 15)
{
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (!hecho()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The query texts the server logged for a page, percent-decoded.
std::vector<std::string> Peticiones(const fs::path& carpeta, const std::string& pagina)
{
    std::vector<std::string> salida;
    std::ifstream log(carpeta / "requests.log");
    std::string hora, ruta, consulta;
    for (std::string linea; std::getline(log, linea);) {
        std::istringstream l(linea);
        if (!(l >> hora >> ruta) || ruta != pagina) continue;
        std::getline(l >> std::ws, consulta);
        std::string claro;
        for (size_t i = 0; i < consulta.size(); i++)
            if (consulta[i] == '%' && i + 2 < consulta.size()) {
                claro += char(std::stoi(consulta.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                claro += consulta[i];
            }
        salida.push_back(claro);
    }
    return salida;
}

class SeguimientoFlota : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Instala_Protocolos_DUD();
        Instala_Dispositivos();
    }

    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("seguimiento_flota_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
        const long t = long(std::time(nullptr)) - 946684800 - 60;
        const std::string posiciones = "STATUS=OK\\nA12\\n" + Linea_B(12, t, 4150123, 212345) + "\\nA13\\n" +
                                       Linea_B(13, t, 4160000, 220000) + "\\nCJoan\\nU7\\nG60\\nF" + std::to_string(t);
        std::ofstream(carpeta_ / "answers.json")
            << "{\"/login.php\": [\"STATUS=OK&SESSION_ID=S{n}\"], \"/getstatee.php\": [\"STATUS=OK\\nF" << t
            << "\"], \"/gete.php\": [\"" << posiciones << "\"], \"/putstatee.php\": [\"STATUS=OK\"]}";
        servidor_ = std::make_unique<Proceso_Prueba>(std::vector<std::string>{
            "/usr/bin/python3", std::string(ZARVO_SOURCE_DIR) + "/tests/net/Servidor_net_prueba.py", carpeta_.string()});
        ASSERT_FALSE(servidor_->primera_linea.empty());
        ConfigGPS->GPRS_Web_Host = ("127.0.0.1:" + servidor_->primera_linea).c_str();
        ConfigGPS->GPRS_User_Name = "pilot";
        ConfigGPS->GravarTrack_MovingMap = false;
        // The poll's beep goes to a file, not to the desktop's sound client.
        ConfigGPS->Sound_Output_File = (carpeta_ / "sonido.wav").c_str();
        if (!ConfigGPS->Puertos.Existe(2)) ConfigGPS->Puertos.Inserta(new TConfigPuerto(ConfigGPS), 2);
        TConfigPuerto& c = ConfigGPS->Puertos.Puerto(2);
        c.Puerto = Puerto_Internet;
        c.Nombre_Protocolo = "Zarvo-Friends";
        ConfigGPS->Puertos.total_puertos = 3;
        dud_ = dynamic_cast<TProtocolo_DUD*>(Lista_Protocolos().Protocolo_Puerto(2));
        ASSERT_TRUE(dud_);
        dud_->Borra_Sesion();
        // Short pauses after the login and in the wait between polls.
        dud_->Pausa_ms = 20;
    }

    void TearDown() override
    {
        servidor_.reset();
        fs::remove_all(carpeta_);
    }

    fs::path carpeta_;
    std::unique_ptr<Proceso_Prueba> servidor_;
    TProtocolo_DUD* dud_ = nullptr;
};

// While the reading thread waits for its next poll, this thread (as the property
// grid does) edits mobiles; every edit reaches the server as the mobile's whole
// description, the newest one of each mobile, without waiting for the poll. The
// thread test runs this under ThreadSanitizer.
TEST_F(SeguimientoFlota, PolledMobilesCountAndEditedDescriptions)
{
    TControlFlota flota(nullptr);
    ASSERT_TRUE(flota.Inicia_Tiempo_Real(2, nullptr));
    ASSERT_TRUE(Espera([&] { return flota.Busca_Movil_Nombre("12") && flota.Busca_Movil_Nombre("13"); }))
        << "the polled mobiles";
    TValCampo cuenta;
    ASSERT_TRUE(flota.Retorna_Val_Campo_Global(610, cuenta, true, false));
    EXPECT_EQ(cuenta.valor, 7) << "the server count of the reading port";
    EXPECT_EQ(std::string(cuenta.texto.c_str()), "7");

    // A received property is applied on this thread, as each new-data message has it,
    // and is not sent back.
    ASSERT_TRUE(Espera([&] {
        flota.Atiende();
        TValCampo apodo;
        flota.Busca_Movil_Nombre("13")->Retorna_Val_Campo_Global(907, apodo, true, false);
        return apodo.texto == DString("Joan");
    })) << "the nickname line of mobile 13";
    EXPECT_TRUE(Peticiones(carpeta_, "/putstatee.php").empty());

    auto bus = flota.Busca_Movil_Nombre("12");
    for (int i = 0; i < 20; i++) {
        TValCampo v(0, ("Line " + std::to_string(i)).c_str(), nullptr);
        DString e;
        bus->Asigna_Val_Campo(904, v, e);
        flota.Busca_Movil_Nombre("13")->Pon_Valor_Campo(907, "blue", 0);
        (void)flota.Instantanea();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bus->Pon_Valor_Campo(905, "driver", 0);
    const std::string ultimo = "sid=S1&datos=A12*X904=Line 19*X905=driver*X906=255*";
    ASSERT_TRUE(Espera([&] {
        const auto p = Peticiones(carpeta_, "/putstatee.php");
        return !p.empty() && p.back() == ultimo;
    })) << "the newest description of mobile 12 is sent; requests: "
         << std::ifstream(carpeta_ / "requests.log").rdbuf();
    const auto enviadas = Peticiones(carpeta_, "/putstatee.php");
    EXPECT_NE(std::find(enviadas.begin(), enviadas.end(), "sid=S1&datos=A13*X906=255*X907=blue*"), enviadas.end());
    EXPECT_LE(enviadas.size(), 42u) << "one send per edit at most";
    EXPECT_EQ(Peticiones(carpeta_, "/gete.php").size(), 1u) << "sent while the thread waited for its next poll";
    EXPECT_TRUE(flota.Lee_Puerto(2));
    flota.Para_Tiempo_Real_Puertos(-1);
    flota.Atiende();
}

// A failed send keeps the description for the next poll; an edit made before any
// session waits for one.
TEST_F(SeguimientoFlota, DescriptionsWaitForTheSessionAndSurviveAFailedSend)
{
    TDatosMovilMovingMap movil(nullptr, nullptr, "21");
    movil.Pon_Valor_Campo(904, "Van", 0);
    EXPECT_TRUE(dud_->Envia_Estados_Pendientes()) << "no session yet: nothing to send, nothing lost";
    EXPECT_TRUE(Peticiones(carpeta_, "/putstatee.php").empty());
    DString e;
    ASSERT_TRUE(dud_->Conecta(e)) << e.c_str();
    const std::string host = ConfigGPS->GPRS_Web_Host.Valor().Std();
    ConfigGPS->GPRS_Web_Host = "127.0.0.1:1";
    EXPECT_FALSE(dud_->Envia_Estados_Pendientes()) << "the server cannot be reached";
    ConfigGPS->GPRS_Web_Host = host.c_str();
    ASSERT_TRUE(dud_->Envia_Estados_Pendientes());
    const auto p = Peticiones(carpeta_, "/putstatee.php");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].substr(p[0].find("&datos=")), "&datos=A21*X904=Van*");
    dud_->Borra_Sesion();
}

} // namespace
