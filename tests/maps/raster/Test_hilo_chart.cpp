// The chart's loading and rotation thread: its status, the order in which it takes
// loads and turns, a load and a failed load handed to it through the chart set, the
// turned copy it makes and the view draws, a turn it refuses, and closing a chart
// while the thread works on it.

#include "Pinta_bloques.h"

#include "app/settings/Config.h"
#include "app/view/Datos_ruvarovevov.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "drawing/Dib_ig.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Thread_girar_chart.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Polls the condition for up to ten seconds.
bool Espera(const std::function<bool()>& condicion)
{
    for (int i = 0; i < 1000; i++) {
        if (condicion()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return condicion();
}

// The events a chart sends, in order, from whichever thread.
class Eventos : public TInterfazEventosChart {
public:
    void Notifica(int codigo, const void* argumento) override
    {
        std::lock_guard<std::mutex> l(m_);
        codigos_.push_back(codigo);
        if (codigo == 2) texto_ = static_cast<const char*>(argumento);
    }
    std::vector<int> Codigos()
    {
        std::lock_guard<std::mutex> l(m_);
        return codigos_;
    }
    std::string Texto()
    {
        std::lock_guard<std::mutex> l(m_);
        return texto_;
    }
    // Waits for the n-th end event (2 or 3).
    bool Espera_Fin(int n = 1)
    {
        return Espera([&] {
            int fines = 0;
            for (int c : Codigos()) fines += c == 2 || c == 3;
            return fines >= n;
        });
    }

private:
    std::mutex m_;
    std::vector<int> codigos_;
    std::string texto_;
};

// A chart whose load holds until released, or until its monitor is cancelled, which
// it records in the flag given.
class MapaLento : public TMapa {
public:
    explicit MapaLento(std::atomic<bool>& cancelada) : TMapa(nullptr), cancelada_(cancelada) {}
    ~MapaLento() override { Destruye_Thread(); }
    bool Carga(int, DString&, bool&, int, TMonitorProc* monitor) override
    {
        empezada = true;
        const bool hecho = Espera([&] { return soltar || (monitor && monitor->Cancelado()); });
        cancelada_ = hecho && !soltar;
        return soltar.load();
    }
    std::atomic<bool> empezada{false}, soltar{false};

private:
    std::atomic<bool>& cancelada_;
};

std::string Lee(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct HiloChart : PintaBloques {
    void SetUp() override
    {
        PintaBloques::SetUp();
        mapa.Pon_Eventos(&eventos);
        ConfigGPS->Maximum_MegaRAM_for_Maps = 0;
    }
    void TearDown() override
    {
        mapa.Destruye_Thread();
        ConfigGPS->Maximum_MegaRAM_for_Maps = 0;
    }
    // The thread has taken every request and is waiting.
    bool Inactivo() { return Espera([&] { return !mapa.hilo || !mapa.hilo->Ocupado(); }); }

    Eventos eventos;
};

TEST_F(HiloChart, IdleStatusAndATurnOfAngleZeroStartsNoTurn)
{
    Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, true));
    mapa.Crea_Thread();
    DString estado;
    mapa.hilo->Estado(estado);
    EXPECT_STREQ(estado.c_str(), "waiting ");
    // Started and woken, the thread finds nothing to do.
    mapa.hilo->Pide_Girar(0, "label");
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(eventos.Codigos().empty());
    EXPECT_EQ(mapa.imagen_dibujada, mapa.imagen.get());
    mapa.hilo->Estado(estado);
    EXPECT_STREQ(estado.c_str(), "waiting ");
    mapa.hilo->Parate();
    mapa.hilo->Estado(estado);
    EXPECT_STREQ(estado.c_str(), "finish ");
}

TEST_F(HiloChart, ASecondTurnCancelsTheFirstAndItsAngleIsUsed)
{
    // Under the large-image limit, and slow enough to turn that the second request
    // meets the first turn running.
    Pon_Imagen(mapa, Imagen(1600, 1600, true, 0x336699));
    ASSERT_FALSE(mapa.Prepara_Giro(0.5, true, true, nullptr));
    EXPECT_EQ(mapa.imagen_dibujada, nullptr) << "the unturned image is not drawn on a turned view";
    ASSERT_TRUE(Espera([&] { return mapa.hilo->Girando(); }));
    DString estado;
    mapa.hilo->Estado(estado);
    DString etiqueta;
    etiqueta.Formatea(IdiomaMapas.Texto(53), mapa.fichero.Nombre().c_str());
    EXPECT_EQ(estado.Std().rfind(etiqueta.Std() + " ", 0), 0u) << estado.c_str();
    EXPECT_EQ(estado.Std().back(), '%') << estado.c_str();
    ASSERT_FALSE(mapa.Prepara_Giro(1.0, true, true, nullptr));
    // Paints while the thread turns to that angle ask nothing more.
    ASSERT_FALSE(mapa.Prepara_Giro(1.0, true, true, nullptr));
    ASSERT_TRUE(eventos.Espera_Fin());
    ASSERT_TRUE(Inactivo());
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(eventos.Codigos(), (std::vector<int>{1, 1, 3}));
    EXPECT_DOUBLE_EQ(mapa.angulo_giro, 1.0);
    const TDibIG::TCajaGiro caja = TDibIG::Caja_Giro(1600, 1600, std::cos(1.0), std::sin(1.0));
    ASSERT_NE(mapa.imagen_dibujada, nullptr);
    EXPECT_EQ(mapa.imagen_dibujada->Retorna_Ancho(), caja.ancho);
    // Within a thousandth of the angle the copy is ready.
    EXPECT_TRUE(mapa.Prepara_Giro(1.0004, true, true, nullptr));
}

TEST_F(HiloChart, ATurnAskedDuringALoadWaitsForTheNextRequest)
{
    std::atomic<bool> cancelada{false};
    MapaLento lento(cancelada);
    lento.Pon_Eventos(&eventos);
    Pon_Imagen(lento, Imagen(Ancho_Imagen, Alto_Imagen, true));
    lento.Crea_Thread();
    lento.hilo->Pide_Carga();
    ASSERT_TRUE(Espera([&] { return lento.empezada.load(); }));
    lento.hilo->Pide_Girar(0.5, "turn");
    lento.soltar = true;
    ASSERT_TRUE(eventos.Espera_Fin());
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(eventos.Codigos(), (std::vector<int>{3}));
    EXPECT_EQ(lento.angulo_giro, 0);
    // The next request runs the turn.
    lento.hilo->Pide_Girar(0.5, "turn");
    ASSERT_TRUE(eventos.Espera_Fin(2));
    EXPECT_DOUBLE_EQ(lento.angulo_giro, 0.5);
}

TEST_F(HiloChart, ATurnTheThreadRefusesIsNotAskedAgainAtThatAngle)
{
    // 1 MiB of map memory: the turned copy does not fit.
    ConfigGPS->Maximum_MegaRAM_for_Maps = 1;
    Pon_Imagen(mapa, Imagen(1000, 800, true, 0x336699));
    ASSERT_FALSE(mapa.Prepara_Giro(0.5, true, true, nullptr));
    ASSERT_TRUE(Inactivo());
    std::this_thread::sleep_for(100ms);
    // Each hand-off makes the view paint again: a refusal that asked again would loop.
    EXPECT_FALSE(mapa.Prepara_Giro(0.5, true, true, nullptr));
    EXPECT_EQ(eventos.Codigos(), (std::vector<int>{1}));
    EXPECT_EQ(mapa.imagen_dibujada, nullptr);
    // Back to an unturned view the image is drawn itself; another angle is asked.
    EXPECT_TRUE(mapa.Prepara_Giro(0, true, true, nullptr));
    EXPECT_EQ(mapa.imagen_dibujada, mapa.imagen.get());
    EXPECT_FALSE(mapa.Prepara_Giro(0.7, true, true, nullptr));
    EXPECT_EQ(eventos.Codigos(), (std::vector<int>{1, 1}));
}

TEST_F(HiloChart, PaintsWhileTheThreadTurnsDrawNothingThenTheTurnedBlocks)
{
    Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, true));
    const double metros_pixel = 6;
    int pintados = 0;
    while (eventos.Codigos().size() < 2 && pintados < 1000) {
        Vista v(proyeccion, centro, metros_pixel, 32, 30);
        DString error;
        EXPECT_TRUE(mapa.Pinta_Mapa(v.dc, error, true, false, nullptr, nullptr, 0));
        // Before the copy comes in nothing is drawn; after, the copy: the view's
        // centre is white or the colour of the image's centre, never the grey.
        const uint32_t c = v.Pixel(Vista::W / 2, Vista::H / 2);
        EXPECT_TRUE(c == Blanco || c == Color_Bloque(Ancho_Imagen / 2, Alto_Imagen / 2)) << std::hex << c;
        pintados++;
    }
    EXPECT_EQ(eventos.Codigos(), (std::vector<int>{1, 3}));
    Vista v(proyeccion, centro, metros_pixel, 32, 30);
    DString error;
    ASSERT_TRUE(mapa.Pinta_Mapa(v.dc, error, true, false, nullptr, nullptr, 0));
    EXPECT_NEAR(mapa.angulo_giro, mapa.Angulo_en_Vista(v.dc), 0.001);
    // The thread's grey outside the turned image stays off the view.
    EXPECT_GT(Comprueba_Bloques(v, metros_pixel), 300);
    EXPECT_EQ(eventos.Codigos(), (std::vector<int>{1, 3}));
}

// Closing a chart while its thread loads or turns: the job is cancelled through its
// monitor, the thread ends, and no end is reported.
TEST_F(HiloChart, ClosingStopsTheLoadOrTurnRunningOnTheChart)
{
    const std::pair<const char*, std::function<void(TMapa&)>> cierres[] = {
        {"empty", [](TMapa& m) { m.Vacia(); }},
        {"close image", [](TMapa& m) { m.Cierra_Bitmap(); }},
        {"destroy", nullptr},
    };
    for (const auto& [nombre, cierra] : cierres) {
        SCOPED_TRACE(nombre);
        Eventos vistos;
        std::atomic<bool> cancelada{false};
        auto lento = std::make_unique<MapaLento>(cancelada);
        lento->Pon_Eventos(&vistos);
        lento->Crea_Thread();
        lento->hilo->Pide_Carga();
        ASSERT_TRUE(Espera([&] { return lento->empezada.load(); }));
        ASSERT_TRUE(lento->hilo->Ocupado());
        if (cierra) {
            cierra(*lento);
            EXPECT_EQ(lento->hilo, nullptr);
        } else {
            lento.reset();
        }
        EXPECT_TRUE(cancelada);
        EXPECT_TRUE(vistos.Codigos().empty()) << "a load failing while stopped is not reported";

        Eventos girados;
        auto m = std::make_unique<TMapa>(nullptr);
        m->Pon_Eventos(&girados);
        Pon_Imagen(*m, Imagen(1600, 1600, true, 0x336699));
        ASSERT_FALSE(m->Prepara_Giro(0.5, true, true, nullptr));
        ASSERT_TRUE(Espera([&] { return m->hilo->Girando(); }));
        if (cierra) {
            cierra(*m);
            EXPECT_EQ(m->hilo, nullptr);
        } else {
            m.reset();
        }
        EXPECT_EQ(girados.Codigos(), (std::vector<int>{1})) << "a cancelled turn is not reported";
    }
}

// Loads handed to the thread through the chart set, which gives the chart its
// receiver of events: a good image, and images that are missing or do not open.
class HiloCarga : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigGPS->Num_Max_Mapas = 5;
        ConfigGPS->Maximum_MegaRAM_for_Maps = 0;
        dir = fs::temp_directory_path() / ("zarvo_hilo_chart_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string texto = Lee(fs::path(ZARVO_SOURCE_DIR) / "tests/maps/raster/data/ozi/cuatro_utm31.map");
        const std::string viejo = "\ncuatro_utm31.png";
        texto.replace(texto.find(viejo), viejo.size(), "\nmapa.bmp");
        std::ofstream(dir / "carta.map", std::ios::binary) << texto;
        charts.Pon_Eventos(&eventos);
    }
    void TearDown() override
    {
        charts.Vacia();
        fs::remove_all(dir);
    }
    // A chart of carta.map, its image written by the function, handed to the set.
    TMapa* Anyade(const std::function<void(const fs::path&)>& imagen, bool& anyadido, DString& error,
                  bool& falta)
    {
        return Anyade(charts, imagen, anyadido, error, falta);
    }
    TMapa* Anyade(TInterfazCjtoCharts& set, const std::function<void(const fs::path&)>& imagen, bool& anyadido,
                  DString& error, bool& falta)
    {
        if (imagen) imagen(dir / "mapa.bmp");
        auto m = std::make_unique<TMapa>(&set);
        DString e;
        if (!m->Abre(TStringNomFitx((dir / "carta.map").c_str()), e, nullptr)) {
            ADD_FAILURE() << e.c_str();
            return nullptr;
        }
        anyadido = set.Anyade_Chart(m.get(), 2, error, falta, nullptr);
        return anyadido ? m.release() : nullptr;
    }

    fs::path dir;
    TCjtoCharts charts{nullptr};
    Eventos eventos;
};

TEST_F(HiloCarga, TheThreadLoadsTheImageAndReportsHandOffThenEnd)
{
    bool anyadido = false, falta = false;
    DString error;
    TMapa* m = Anyade(
        [](const fs::path& p) {
            TDibIGformat dib;
            DString e;
            ASSERT_TRUE(dib.Crea(400, 300, 24, 0, nullptr));
            ASSERT_TRUE(dib.Guarda(p.c_str(), e)) << e.c_str();
        },
        anyadido, error, falta);
    ASSERT_TRUE(anyadido) << error.c_str();
    ASSERT_TRUE(eventos.Espera_Fin());
    EXPECT_EQ(eventos.Codigos(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(m->Tiene_Bitmap());
    EXPECT_EQ(m->imagen_dibujada, m->imagen.get());
    EXPECT_EQ(m->ancho, 400);
    EXPECT_EQ(m->alto, 300);
    EXPECT_EQ(m->bits_pixel, 24);
    EXPECT_EQ(m->cargado, 0) << "only a load at once marks the chart loaded";
    DString estado;
    m->hilo->Estado(estado);
    EXPECT_STREQ(estado.c_str(), "waiting ");
    // Taking the receiver away stops the charts' threads.
    charts.Pon_Eventos(nullptr);
    EXPECT_EQ(m->hilo, nullptr);
    EXPECT_EQ(m->eventos, nullptr);
}

TEST_F(HiloCarga, MissingAndUnreadableImages)
{
    {
        SCOPED_TRACE("missing: told at once, nothing handed to the thread");
        bool anyadido = true, falta = false;
        DString error;
        EXPECT_EQ(Anyade(nullptr, anyadido, error, falta), nullptr);
        EXPECT_FALSE(anyadido);
        EXPECT_TRUE(falta);
        DString esperado;
        esperado.Formatea(IdiomaGPS.Texto(50), (dir / "mapa.bmp").c_str());
        EXPECT_STREQ(error.c_str(), esperado.c_str());
        EXPECT_TRUE(eventos.Codigos().empty());
    }
    {
        SCOPED_TRACE("unreadable: the thread's failure reaches the sink with its text");
        bool anyadido = false, falta = false;
        DString error;
        TMapa* m = Anyade([](const fs::path& p) { std::ofstream(p, std::ios::binary) << "not a picture"; },
                          anyadido, error, falta);
        ASSERT_TRUE(anyadido) << error.c_str();
        ASSERT_TRUE(eventos.Espera_Fin());
        EXPECT_EQ(eventos.Codigos(), (std::vector<int>{1, 2}));
        DString inicio;
        inicio.Formatea(IdiomaMapas.Texto(26), (dir / "mapa.bmp").c_str());
        EXPECT_EQ(eventos.Texto().rfind(inicio.Std() + " ", 0), 0u) << eventos.Texto();
        EXPECT_EQ(eventos.Texto(), m->texto_evento.Std());
        EXPECT_FALSE(m->Tiene_Bitmap());
        DString estado;
        m->hilo->Estado(estado);
        EXPECT_EQ(estado.Std(), "waiting " + eventos.Texto());
    }
}

// The frame of the view's window binding: only its chart-loading hook matters here.
class MarcoFalso : public TMarco_2D {
public:
    void Pide_Repintado(TModoRepintado*) override {}
    void Cursor_Herramienta(bool) override {}
    void Modo_Seleccion() override {}
    void Fin_Seleccion_Rectangulo(const TRect&, const TPointIG&) override {}
    void Tamano_Pintado(int32_t& ancho, int32_t& alto) const override { ancho = alto = 10; }
    int Maximo_Barra(bool) const override { return 100; }
    void Pon_Barra(bool, const TEstadoBarra&) override {}
    bool Tiene_Status() const override { return false; }
    void Texto_Status(int, const char*) override {}
    void Arranca_Timer_Play() override {}
    void Desenlaza() override {}
    void Muestra_Buffer() override {}
    TPointIG Pantalla_a_Cliente(const TPointIG& punto) const override { return punto; }
    void Pon_Cursor(int) override {}
};

TEST_F(HiloCarga, TheViewHandsItsChartsEventsWithTheErrorsTextToItsFramesLoadingHook)
{
    Instala_Mapas_Raster();
    MarcoFalso marco;
    std::mutex m;
    std::vector<std::pair<int, std::string>> vistos;
    marco.Callbacks.Carga_Charts = [&](int tipo, intptr_t valor) {
        std::lock_guard<std::mutex> l(m);
        vistos.emplace_back(tipo, tipo == 2 ? reinterpret_cast<const char*>(valor) : "");
    };
    auto visor = std::make_unique<TDatos_Ruvarovevov>(nullptr);
    visor->Enlaza_Marco(&marco);
    bool anyadido = false, falta = false;
    DString error;
    Anyade(*visor->Cjto_Charts, [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "not a picture"; },
           anyadido, error, falta);
    ASSERT_TRUE(anyadido) << error.c_str();
    ASSERT_TRUE(Espera([&] {
        std::lock_guard<std::mutex> l(m);
        return vistos.size() >= 2;
    }));
    DString inicio;
    inicio.Formatea(IdiomaMapas.Texto(26), (dir / "mapa.bmp").c_str());
    std::lock_guard<std::mutex> l(m);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0], (std::pair<int, std::string>{1, ""}));
    EXPECT_EQ(vistos[1].first, 2);
    EXPECT_EQ(vistos[1].second.rfind(inicio.Std(), 0), 0u) << vistos[1].second;
}

} // namespace
