/*
 * Exercises the fleet controller TControlFlota from both its sides: records handed in directly
 * through Anyade_Datos, and records read from ports by its own threads. The direct tests check
 * text commands, global fields, how mobiles are told apart, and the list of past destinations. The
 * threaded tests open pseudo-terminals that play a GPS, point the port settings at them, start
 * real-time reading and then act as the interface does, calling Atiende in a loop until the ports
 * are stopped. The tests write to the global ConfigGPS, so each sets the ports and options it
 * depends on before using the controller.
 */
#include "devices/Instala_dispositivos.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Registro_prueba.h"
#include "navigation/Thread_tiempo_real.h"

#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"

#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// A GPS on a pseudo-terminal that sends a fix 50 times a second, moving north.
class TGpsPty {
public:
    TGpsPty()
    {
        char n[128];
        openpty(&maestro_, &esclavo_, n, nullptr, nullptr);
        // Raw mode keeps the terminal layer from echoing the sentences back to the master side or
        // translating their line ends.
        termios t{};
        tcgetattr(esclavo_, &t);
        cfmakeraw(&t);
        tcsetattr(esclavo_, TCSANOW, &t);
        nombre = n;
        // Started last, when the descriptors and the name are set, because the thread uses
        // maestro_ at once.
        hilo_ = std::thread([this] {
            for (int i = 0; !parar_; i++) {
                char cuerpo[160];
                // The counter i gives both time and place: i = 125 is 2 s and 50 hundredths, so
                // 12:00:02.50 at latitude 42 degrees 0.0125 minutes. A step of 0.0001 minute is
                // about 0.19 m, so 50 a second make roughly 9 m/s.
                const int s = i / 50, cs = (i % 50) * 2;
                std::snprintf(cuerpo, sizeof cuerpo, "GPRMC,12%02d%02d.%02d,A,4200.%04d,N,00130.0000,E,10.0,0.0,300624,,", s / 60,
                              s % 60, cs, i % 10000);
                const std::string l = Sentencia(cuerpo);
                if (::write(maestro_, l.data(), l.size()) < 0) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~TGpsPty()
    {
        // The thread must have ended before the descriptors are closed, since it writes to
        // maestro_ until it sees the flag.
        parar_ = true;
        hilo_.join();
        ::close(maestro_);
        ::close(esclavo_);
    }
    std::string nombre;

private:
    int maestro_ = -1, esclavo_ = -1;
    std::atomic<bool> parar_{false};
    std::thread hilo_;
};

class Flota : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Dispositivos(); }
    void SetUp() override
    {
        ConfigGPS->GravarTrack_MovingMap = false;
        // The state sounds go to a file, not to the desktop's sound client.
        ConfigGPS->Sound_Output_File = wav.c_str();
    }
    void TearDown() override { std::filesystem::remove(wav); }
    // The process number keeps test processes running at the same time from sharing, and deleting,
    // one file.
    const std::string wav = std::filesystem::temp_directory_path() / ("flota_" + std::to_string(::getpid()) + ".wav");
};

TEST_F(Flota, TextCommandsAndFieldsBeforeAnyRecord)
{
    TControlFlota flota(nullptr);
    DString r;
    // Command 3 takes the index of a mobile. The fleet is still empty, so 5 finds none, and x,
    // which is no number, gets the same answer.
    const std::pair<const char*, const char*> casos[] = {
        {"2", "1"},
        {"3,5", "Error:No existe el movil"},
        {"3,x", "Error:No existe el movil"},
        {"5", "Error: command unknown:5"},
    };
    for (const auto& [pregunta, respuesta] : casos) {
        flota.Comando_Texto(pregunta, r);
        EXPECT_EQ(std::string(r.c_str()), respuesta) << pregunta;
    }
    TValCampo v;
    // Fields are answered even without a mobile: the call succeeds and gives dashes or 0 instead
    // of failing.
    ASSERT_TRUE(flota.Retorna_Val_Campo_Global(601, v, true, false));
    EXPECT_EQ(std::string(v.texto.c_str()), "--:--:--");
    ASSERT_TRUE(flota.Retorna_Val_Campo_Global(330, v, true, false));
    EXPECT_EQ(v.valor, 0);
    EXPECT_FALSE(flota.Tiempo_Real_Activo());
}

TEST_F(Flota, MobilesByPortAndByIdentifier)
{
    TControlFlota flota(nullptr);
    TDatosGPSActual d;
    d.Coord = TPuntoCoord(1.5f, 42.0f);
    d.Posicion_Valida = true;
    d.Hora.Ahora();
    EXPECT_TRUE(flota.Anyade_Datos(0, d));
    d.Hora.Suma_Segundos(TDifTemps(1.0));
    EXPECT_TRUE(flota.Anyade_Datos(1, d)); // the own GPS of another port
    // Same port as the record before, but the identifier now decides, so this makes a third mobile
    // and leaves the port's own GPS alone.
    d.Id = "Bus12";
    EXPECT_TRUE(flota.Anyade_Datos(1, d));
    ASSERT_EQ(flota.Num_Moviles(), 3);
    // A mobile that lost its track is replaced by a new one of that name.
    auto bus = flota.Busca_Movil_Nombre("Bus12");
    ASSERT_TRUE(bus);
    bus->Olvida_Track();
    d.Hora.Suma_Segundos(TDifTemps(1.0));
    EXPECT_TRUE(flota.Anyade_Datos(1, d));
    // The variable still refers to the old mobile, so the inequality shows that a new object took
    // the name while the count stayed at 3.
    EXPECT_NE(flota.Busca_Movil_Nombre("Bus12"), bus);
    EXPECT_EQ(flota.Num_Moviles(), 3);
    flota.Atiende();
    DString r;
    flota.Comando_Texto("3,2", r);
    // Longitude comes before latitude. Both 1.5 and 42 are exact as floats, so the eight decimals
    // can be compared as text.
    EXPECT_EQ(std::string(r.c_str()), "1.50000000,42.00000000,0.0,Bus12,");
}

TEST_F(Flota, DestinationHistoryAndHome)
{
    TControlFlota flota(nullptr);
    // The steps of 0.01 degree are about 1.1 km, well beyond the 50 m within which two
    // destinations are merged.
    for (int i = 0; i < 11; i++) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "D%d", i);
        flota.Anyade_Historico(TPuntoCoord(1.5f, 42.0f + 0.01f * float(i)), nombre);
    }
    TBalizas& h = flota.Historicos_Wpt();
    ASSERT_EQ(h.Num_Balizas(), 10); // the oldest, D0, is dropped
    EXPECT_EQ(std::string(h.Retorna_Baliza(0).nombre.c_str()), "D10");
    EXPECT_EQ(std::string(h.Retorna_Baliza(9).nombre.c_str()), "D1");
    // Within 50 m of D3: D3 takes the new name and moves to the front, keeping its position.
    flota.Anyade_Historico(TPuntoCoord(1.5f, 42.0302f), "near");
    ASSERT_EQ(h.Num_Balizas(), 10);
    EXPECT_EQ(std::string(flota.Ultimo_Historico()->nombre.c_str()), "near");
    // The new place lay 0.0002 degree, about 22 m, north of D3; the comparison is fine enough to
    // tell 42.03 from 42.0302.
    EXPECT_FLOAT_EQ(flota.Ultimo_Historico()->coord.latitud, 42.03f);
    flota.Pon_Home(TPuntoCoord(2.0f, 41.0f), "Home");
    // A second controller finds the home and the history while the first still exists, so neither
    // may live only inside one instance.
    TControlFlota otra(nullptr);
    ASSERT_TRUE(otra.Home_Wpt());
    EXPECT_EQ(std::string(otra.Home_Wpt()->nombre.c_str()), "Home");
    EXPECT_EQ(otra.Historicos_Wpt().Num_Balizas(), 10);
}

// Two reading threads feed their mobiles while this thread, as the user interface
// does, paints from snapshots, reads their records and removes mobiles.
TEST_F(Flota, ReadingThreadsWhileUiPaintsAndRemoves)
{
    // Declared before the controller and therefore destroyed after it, so the terminals outlast
    // whatever reads from them.
    TGpsPty a, b;
    for (int i = 0; i < 2; i++) {
        // The port list is global and may hold entries from an earlier test; only missing ones are
        // inserted.
        if (!ConfigGPS->Puertos.Existe(i)) ConfigGPS->Puertos.Inserta(new TConfigPuerto, i);
        TConfigPuerto& c = ConfigGPS->Puertos.Puerto(i);
        c.Puerto = 0;
        c.Ruta_Dispositivo = (i ? b : a).nombre.c_str();
        c.Nombre_Protocolo = "NMEA";
    }
    ConfigGPS->Puertos.total_puertos = 2;
    TImagenIG imagen;
    imagen.Crea(400, 400, -1);
    IDC_ZarvoGPS dc;
    dc.SetHDC(imagen.Retorna_HDC());
    Prepara_Vista_UTM(dc, 31);
    TControlFlota flota(nullptr);
    std::atomic<int> fijos{0};
    // The observer runs while the reading threads deliver, hence the atomic counter; adding the
    // flag counts only the records that were taken.
    flota.Pon_Observador([&](int, const TDatosGPSActual&, bool tomado) { fijos += tomado; });
    ASSERT_TRUE(flota.Inicia_Tiempo_Real(0, nullptr));
    ASSERT_TRUE(flota.Inicia_Tiempo_Real(1, nullptr));
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int vueltas = 0;
    while (std::chrono::steady_clock::now() < fin) {
        for (auto& m : flota.Instantanea()) {
            std::vector<TPuntoCoord> puntos;
            m->Copia_Track_Corto(puntos);
            (void)m->Posicion();
            (void)m->Datos_Copia();
            TRectCoord rect;
            m->Calcula_Extension(rect);
        }
        flota.Pinta(dc);
        // The interface side writes settings while the threads read.
        ConfigGPS->Cursor_Size = 1.0 + vueltas % 2;
        // With at least 5 ms a turn, this removes a mobile no more often than every 100 ms. The
        // count is tested first because index 0 is not valid in an empty fleet.
        if (++vueltas % 20 == 0 && flota.Num_Moviles() > 0) flota.Quita_Movil(flota.Movil(0));
        flota.Atiende();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(flota.Lee_Puerto(0));
    EXPECT_TRUE(flota.Lee_Puerto(1));
    flota.Para_Tiempo_Real_Puertos(-1);
    flota.Atiende();
    EXPECT_FALSE(flota.Tiempo_Real_En_Puerto(0));
    // Two sources at 50 fixes a second for 3 s send about 300; the low bound leaves room for slow
    // machines and removals.
    EXPECT_GT(fijos.load(), 100);
    dc.SetHDC(nullptr);
}

// The interface asks for the resets while the reading thread moves the own GPS on:
// the odometer's setting is 0 at once and the thread counts on from 0, without the
// interface waiting for it.
TEST_F(Flota, ResetsReachTheMobileWhileItsThreadReads)
{
    TGpsPty gps;
    if (!ConfigGPS->Puertos.Existe(0)) ConfigGPS->Puertos.Inserta(new TConfigPuerto, 0);
    TConfigPuerto& c = ConfigGPS->Puertos.Puerto(0);
    c.Puerto = 0;
    c.Ruta_Dispositivo = gps.nombre.c_str();
    c.Nombre_Protocolo = "NMEA";
    ConfigGPS->Puertos.total_puertos = 1;
    TControlFlota flota(nullptr);
    ASSERT_TRUE(flota.Inicia_Tiempo_Real(0, nullptr));
    flota.Pon_Movil_Seguido(0);
    // A field that gives no value becomes -1, which cannot satisfy the waits for 15 or for more
    // than 0.
    auto valor = [&](int id) {
        TValCampo v;
        return flota.Retorna_Val_Campo_Global(id, v, true, false) ? v.valor : -1.0;
    };
    // Polls the condition for up to 10 s, calling Atiende between tries as the interface would,
    // and tests it once more after the deadline.
    auto espera = [&](auto condicion) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condicion() && std::chrono::steady_clock::now() < fin) {
            flota.Atiende();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condicion();
    };
    // At about 9 m/s the 15 m take under two seconds, and leave a distance clearly different from
    // a fresh count.
    ASSERT_TRUE(espera([&] { return valor(65) >= 15; }));
    flota.Reinicia_Distancia();
    flota.Reinicia_Odometro();
    // The thread may have counted a few fixes from 0 already.
    EXPECT_LT(valor(65), 5);
    EXPECT_LT(valor(64), 5);
    // Exactly 0, unlike the two fields above, which may already include metres counted since the
    // reset.
    EXPECT_EQ(ConfigGPS->Total_Odometer.Valor(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // In 300 ms the GPS covers about 3 m, so a value of 15 or more would mean that the old count
    // had come back.
    EXPECT_LT(valor(65), 15);
    EXPECT_LT(valor(64), 15);
    EXPECT_TRUE(espera([&] { return valor(65) > 0 && valor(64) > 0; }));
    flota.Para_Tiempo_Real_Puertos(-1);
    flota.Atiende();
    EXPECT_LT(ConfigGPS->Total_Odometer.Valor(), 1000);
}

} // namespace
