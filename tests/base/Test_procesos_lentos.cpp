/*
 * Runs slow operations through Ejecuta_Proceso_Lento in its different ways: directly on the
 * calling thread, on a worker that the caller waits for, or in the background with the end
 * collected later. The fixture installs a fake wait window that records its own instances, so a
 * test can count windows and play a user who cancels or a window that gives up waiting. The
 * operations share one signature and receive their state through an untyped pointer, which has to
 * outlive the thread that uses it. After each test TearDown checks that no task is pending and no
 * window is left alive.
 */
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "base/Registra.h"

#include "Config_test_home.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A wait window that does what a test asks of it and records how it was shown.
class TVentanaPrueba : public TVentanaEsperaProceso {
public:
    enum TModo { Espera, Cancela, No_Responde };
    // Static because the runner makes the window through a plain factory function, so a test has
    // no instance to set up beforehand. SetUp puts it back to Espera.
    static inline TModo modo = Espera;
    // Living windows, not owned: Crea adds them and the destructor removes them, so an empty list
    // means that they have all been deleted.
    static inline std::vector<TVentanaPrueba*> creadas;
    // Owns the windows handed back through Libera, so that a test can still look at them and call
    // them afterwards.
    static inline std::vector<std::unique_ptr<TVentanaPrueba>> liberadas;
    // Counts creations and is not lowered on deletion, which shows that a modal window existed
    // even after the runner has deleted it.
    static inline int hechas = 0;

    static TVentanaEsperaProceso* Crea()
    {
        hechas++;
        creadas.push_back(new TVentanaPrueba);
        return creadas.back();
    }
    ~TVentanaPrueba() override { std::erase(creadas, this); }

    // A non-modal window returns at once and stays until the test calls Fin. A modal one blocks
    // the caller until the monitor reports the end, except in No_Responde, which returns with the
    // operation still running.
    void Muestra(TMonitorProcLento& m, const char* d, const char* t, bool& no_responde,
                 bool es_modal) override
    {
        monitor = &m;
        descripcion = d;
        titulo = t;
        modal = es_modal;
        if (!modal) return;
        if (modo == No_Responde) {
            no_responde = true;
            return;
        }
        // Cancelling does not end the wait: the loop goes on until the task has really finished.
        if (modo == Cancela) m.Cancela();
        while (!m.Terminado()) std::this_thread::sleep_for(10ms);
    }
    // Keeps the object instead of deleting it, so a later Fin on the same pointer still has a
    // living window to act on.
    void Libera() override { liberadas.emplace_back(this); }
    // What the window's timer does when it sees the task finished.
    void Fin() const { Avisa_Fin(); }

    TMonitorProcLento* monitor = nullptr;
    std::string descripcion, titulo;
    bool modal = false;
};

// An operation that waits until the test lets it go, then reports done.
struct TBloqueo {
    // Written by the test and read by the worker without a lock, hence atomic.
    std::atomic<bool> suelta{false};
    // The operation's last access to this struct: once the test sees it true, the struct may go
    // out of scope.
    std::atomic<bool> hecho{false};
    std::atomic<int> avances{0};
};

bool Op_Bloqueada(void* datos, DString&, TMonitorProc* monitor)
{
    auto* b = static_cast<TBloqueo*>(datos);
    // Ten steps are announced but only one is made, after the release, so a finished monitor has
    // to show exactly 1 done.
    monitor->Pon_Total(10);
    while (!b->suelta) std::this_thread::sleep_for(5ms);
    monitor->Avanza(1);
    b->hecho = true;
    return true;
}

// Fills the error text although it succeeds, which shows that the text reaches the caller on
// success too.
bool Op_Dormida(void* datos, DString& error, TMonitorProc*)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(*static_cast<int*>(datos)));
    error = "slept";
    return true;
}

// Leaves the error text alone, so whatever the caller reads after a cancel was put there by the
// runner.
bool Op_Hasta_Cancelar(void*, DString&, TMonitorProc* monitor)
{
    while (!monitor->Cancelado()) std::this_thread::sleep_for(5ms);
    return false;
}

// Returning false without a monitor makes the direct calls prove that they get one as well.
bool Op_Hilo(void* datos, DString&, TMonitorProc* monitor)
{
    *static_cast<std::thread::id*>(datos) = std::this_thread::get_id();
    return monitor != nullptr;
}

bool Op_Lanza(void* datos, DString&, TMonitorProc*)
{
    // The selector picks what is thrown: a C string, a DString, a standard exception, or an int
    // that carries no text.
    switch (*static_cast<int*>(datos)) {
    case 0:
        throw "disk on fire";
    case 1:
        throw DString("bad header");
    case 2:
        throw std::runtime_error("out of range");
    default:
        throw 42;
    }
}

} // namespace

class ProcesosLentos : public Config_Test_Home {
protected:
    void SetUp() override
    {
        Config_Test_Home::SetUp();
        TVentanaPrueba::modo = TVentanaPrueba::Espera;
        Instala_Ventana_Espera(TVentanaPrueba::Crea);
    }
    void TearDown() override
    {
        Instala_Ventana_Espera(nullptr);
        EXPECT_FALSE(Hay_Proceso_Lento());
        // Has to come before the next check, because the destructors of these windows are what
        // takes them out of creadas.
        TVentanaPrueba::liberadas.clear();
        EXPECT_TRUE(TVentanaPrueba::creadas.empty());
        Config_Test_Home::TearDown();
    }
    bool Ejecuta(TFuncionProcesoLento f, void* d, bool en_thread, bool esperar, bool rapida)
    {
        // Cleared first, so any text found afterwards belongs to this run.
        error_ = "";
        return Ejecuta_Proceso_Lento(f, d, error_, "Creating Vector Map", "ZarvoGPS", en_thread, esperar,
                                     rapida);
    }
    DString error_;
};

TEST_F(ProcesosLentos, OutsideTheWorkerRunsDirectly)
{
    std::thread::id hilo;
    EXPECT_TRUE(Ejecuta(Op_Hilo, &hilo, false, true, true));
    EXPECT_EQ(hilo, std::this_thread::get_id());

    // From a worker thread the in-thread flag is not taken: the call runs there, at once.
    std::thread::id trabajador, visto;
    bool resultado = false;
    std::thread t([&] {
        trabajador = std::this_thread::get_id();
        resultado = Ejecuta(Op_Hilo, &visto, true, false, false);
    });
    // Joining first makes the values written by the thread readable here without a race.
    t.join();
    EXPECT_TRUE(resultado);
    EXPECT_EQ(visto, trabajador);
    EXPECT_TRUE(TVentanaPrueba::liberadas.empty());

    EXPECT_TRUE(Ejecuta(Op_Hilo, &hilo, true, true, true));
    EXPECT_NE(hilo, std::this_thread::get_id());
}

TEST_F(ProcesosLentos, WaitWindowOnlyForTasksThatTakeLonger)
{
    struct Case {
        int ms;
        bool rapida;
        int ventanas;
    };
    // An instant task gets no window, one of 600 ms outlasts the delay and gets one, and the quick
    // flag shows the window even for an instant task.
    for (const Case c : {Case{0, false, 0}, Case{600, false, 1}, Case{0, true, 1}}) {
        int ms = c.ms;
        TVentanaPrueba::hechas = 0;
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_TRUE(Ejecuta(Op_Dormida, &ms, true, true, c.rapida));
        const auto duracion = std::chrono::steady_clock::now() - inicio;
        // A modal window is deleted by the runner once it has closed.
        EXPECT_EQ(TVentanaPrueba::hechas, c.ventanas) << c.ms << " " << c.rapida;
        EXPECT_TRUE(TVentanaPrueba::creadas.empty());
        EXPECT_EQ(error_, "slept");
        // A finished task costs no wait of its own (far below a second).
        if (c.ms == 0) {
            EXPECT_LT(duracion, 900ms);
        }
    }
}

TEST_F(ProcesosLentos, WithoutWindowAWaitedTaskIsWaitedFor)
{
    Instala_Ventana_Espera(nullptr);
    int ms = 450;
    EXPECT_TRUE(Ejecuta(Op_Dormida, &ms, true, true, false));
    EXPECT_EQ(error_, "slept");
}

TEST_F(ProcesosLentos, CancelledTaskReportsTheLanguageText)
{
    fs::copy_file(fs::path(ZARVO_SOURCE_DIR) / "data" / "Idioma.DEF", home_ / "Idioma.DEF");
    TIdiomaDefGPS idioma(Path("Idioma.DEF").c_str());
    DString e;
    ASSERT_TRUE(idioma.Inicializa(0, e, 0)) << e.c_str();

    TVentanaPrueba::modo = TVentanaPrueba::Cancela;
    EXPECT_FALSE(Ejecuta(Op_Hasta_Cancelar, nullptr, true, true, true));
    EXPECT_EQ(error_, "Cancelled by the user");
}

TEST_F(ProcesosLentos, ExceptionsBecomeErrorTexts)
{
    const char* esperado[] = {
        "Exception TTareaProcesosLentos::Execute disk on fire",
        "Exception TTareaProcesosLentos::Execute bad header",
        "Exception TTareaProcesosLentos::Execute out of range",
        "Undefined error in TTareaProcesosLentos::Execute",
    };
    // The index is both the selector for Op_Lanza and the position of the expected text; 3 falls
    // into its default branch.
    for (int i = 0; i < 4; i++) {
        EXPECT_FALSE(Ejecuta(Op_Lanza, &i, true, true, false));
        EXPECT_EQ(error_, esperado[i]);
    }
}

TEST_F(ProcesosLentos, ThreadThatDoesNotRespondIsLeftToEndAlone)
{
    TVentanaPrueba::modo = TVentanaPrueba::No_Responde;
    TBloqueo b;
    // Comes back while the operation still loops on suelta, so b must stay alive until hecho is
    // seen below.
    EXPECT_FALSE(Ejecuta(Op_Bloqueada, &b, true, true, true));
    EXPECT_EQ(error_, "The thread does not respond");
    EXPECT_FALSE(Hay_Proceso_Lento());
    // The trace log is opened once a run: here when this test is the first to write it.
    if (fs::exists(Path("zarvogps.log"))) {
        EXPECT_NE(Get("zarvogps.log").find("The thread does not respond"), std::string::npos);
    }
    // The abandoned thread still runs with its monitor, then frees itself.
    b.suelta = true;
    while (!b.hecho) std::this_thread::sleep_for(5ms);
    // The operation sets hecho before it returns, so the thread needs a little longer for its own
    // clean-up.
    std::this_thread::sleep_for(50ms);
}

TEST_F(ProcesosLentos, OneBackgroundTaskAtATime)
{
    TBloqueo b;
    EXPECT_TRUE(Ejecuta(Op_Bloqueada, &b, true, false, false));
    ASSERT_EQ(TVentanaPrueba::creadas.size(), 1u);
    TVentanaPrueba* ventana = TVentanaPrueba::creadas[0];
    EXPECT_FALSE(ventana->modal);
    EXPECT_EQ(ventana->descripcion, "Creating Vector Map");
    EXPECT_EQ(ventana->titulo, "ZarvoGPS");
    EXPECT_TRUE(Hay_Proceso_Lento());

    // Needs no release, since the refused call never starts the operation.
    TBloqueo otro;
    EXPECT_FALSE(Ejecuta(Op_Bloqueada, &otro, true, false, false));
    EXPECT_EQ(error_, "Cannot start a new process because there is an other one on.");
    int ms = 0;
    // Only a second background task is refused: a waited one runs while the first is still
    // blocked.
    EXPECT_TRUE(Ejecuta(Op_Dormida, &ms, true, true, false));

    b.suelta = true;
    while (!ventana->monitor->Terminado()) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(ventana->monitor->Hechos(), 1);
    ventana->Fin();
    ASSERT_EQ(TVentanaPrueba::liberadas.size(), 1u);
    EXPECT_EQ(TVentanaPrueba::liberadas[0].get(), ventana);
    EXPECT_FALSE(Hay_Proceso_Lento());
    // A late second end from the same window changes nothing.
    ventana->Fin();

    TBloqueo tercero;
    tercero.suelta = true;
    EXPECT_TRUE(Ejecuta(Op_Bloqueada, &tercero, true, false, false));
    while (!tercero.hecho) std::this_thread::sleep_for(5ms);
    // The first window is still listed because liberadas keeps it alive, so the newest one is at
    // the back.
    TVentanaPrueba::creadas.back()->Fin();
}

TEST_F(ProcesosLentos, WithoutWindowTheBackgroundEndIsTakenOnTheNextCall)
{
    Instala_Ventana_Espera(nullptr);
    TBloqueo b;
    EXPECT_TRUE(Ejecuta(Op_Bloqueada, &b, true, false, false));
    EXPECT_TRUE(Hay_Proceso_Lento());
    b.suelta = true;
    while (!b.hecho) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(20ms);
    Comprueba_Proceso_Lento();
    TBloqueo siguiente;
    siguiente.suelta = true;
    EXPECT_TRUE(Ejecuta(Op_Bloqueada, &siguiente, true, false, false));
    while (!siguiente.hecho) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(20ms);
    // Comprueba_Proceso_Lento is not called this time: asking is enough to take the finished task
    // off.
    EXPECT_FALSE(Hay_Proceso_Lento());
}
