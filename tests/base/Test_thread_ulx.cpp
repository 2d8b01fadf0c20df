#include "base/Thread_ulx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// A thread whose body is given by the test.
class Hilo_Prueba : public TThreadULX {
public:
    explicit Hilo_Prueba(std::function<void(Hilo_Prueba&)> cuerpo)
        : TThreadULX("prueba"), cuerpo_(std::move(cuerpo))
    {
    }
    ~Hilo_Prueba() override { Espera_Fin(); }
    void Run() override
    {
        ejecutado = true;
        cuerpo_(*this);
    }
    bool Pedido() const { return Terminar_Pedido(); }

    std::atomic<bool> ejecutado{false};

private:
    std::function<void(Hilo_Prueba&)> cuerpo_;
};

// A looping thread with its own stop routine, as worker threads have.
class Hilo_Bucle : public TThreadULX {
public:
    Hilo_Bucle() : TThreadULX("bucle") {}
    ~Hilo_Bucle() override { Espera_Fin(); }
    void Run() override
    {
        while (!parar_) {
            evento_.Espera(TEventULX::Infinito);
            vueltas++;
        }
    }
    void Solicita_Parada() override { parar_ = true; }
    bool Parate()
    {
        Solicita_Parada();
        evento_.Activa();
        return Espera_Terminado(100, 10);
    }
    void Despierta() { evento_.Activa(); }

    std::atomic<int> vueltas{0};

private:
    std::atomic<bool> parar_{false};
    TEventULX evento_;
};

// Reports through its destructor that it was deleted.
class Hilo_Autolibre : public TThreadULX {
public:
    explicit Hilo_Autolibre(std::promise<void>& borrado) : TThreadULX("libre"), borrado_(borrado) {}
    ~Hilo_Autolibre() override { borrado_.set_value(); }
    void Run() override {}

private:
    std::promise<void>& borrado_;
};

} // namespace

TEST(ThreadULX, BodyRunsOnlyOnceStartedAndLeavesFinishedFlag)
{
    Hilo_Prueba h([](Hilo_Prueba&) {});
    EXPECT_STREQ(h.Nombre().c_str(), "prueba");
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(h.ejecutado);
    EXPECT_TRUE(h.Sigue_Activo());
    h.Espera_Fin(); // never started: returns at once
    EXPECT_TRUE(h.Arranca_Thread());
    EXPECT_TRUE(h.Arranca_Thread()); // a second start does not run the body again
    h.Espera_Fin();
    EXPECT_TRUE(h.ejecutado);
    EXPECT_TRUE(h.Terminado());
    EXPECT_FALSE(h.Sigue_Activo());
}

TEST(ThreadULX, ThrowingBodyStillEnds)
{
    const std::function<void(Hilo_Prueba&)> cuerpos[] = {
        [](Hilo_Prueba&) { throw std::runtime_error("fallo"); },
        [](Hilo_Prueba&) { throw 42; },
        [](Hilo_Prueba&) { throw DString("texto"); },
    };
    for (const auto& cuerpo : cuerpos) {
        Hilo_Prueba h(cuerpo);
        h.Arranca_Thread();
        h.Espera_Fin();
        EXPECT_TRUE(h.ejecutado);
        EXPECT_TRUE(h.Terminado());
        EXPECT_FALSE(h.Sigue_Activo());
    }
}

TEST(ThreadULX, TerminateFlagEndsPollingBody)
{
    Hilo_Prueba h([](Hilo_Prueba& yo) {
        while (!yo.Pedido()) std::this_thread::sleep_for(1ms);
    });
    h.Arranca_Thread();
    std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(h.Sigue_Activo());
    h.Termina();
    EXPECT_FALSE(h.Sigue_Activo());
    h.Espera_Fin();
    EXPECT_TRUE(h.Terminado());
}

TEST(ThreadULX, StopRoutineWakesLoopAndSeesItEnd)
{
    Hilo_Bucle h;
    h.Arranca_Thread();
    h.Despierta();
    while (h.vueltas == 0) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(h.Parate());
    EXPECT_TRUE(h.Terminado());
}

TEST(ThreadULX, FreeOnTerminateDeletesTheObject)
{
    std::promise<void> borrado;
    auto* h = new Hilo_Autolibre(borrado);
    h->Pon_Libera_Al_Terminar(true);
    h->Arranca_Thread();
    EXPECT_EQ(borrado.get_future().wait_for(5s), std::future_status::ready);
}

TEST(CriticalSectionULX, ReentrantAndExclusive)
{
    TCriticalSectionULX s;
    {
        TCriticalSectionULXEntra a(&s);
        TCriticalSectionULXEntra b(&s); // the same thread enters again
    }
    long cuenta = 0;
    auto suma = [&] {
        for (int i = 0; i < 20000; i++) {
            TCriticalSectionULXEntra g(&s);
            cuenta++;
        }
    };
    std::thread otro(suma);
    suma();
    otro.join();
    EXPECT_EQ(cuenta, 40000);
}

// Each scenario runs while the test thread already holds the section once; after it,
// the section must still be held exactly once: another thread cannot enter until the
// test thread leaves, and can then.
TEST(CriticalSectionULX, GuardLeavesOnlyWhatItEntered)
{
    const std::function<void(TCriticalSectionULX&)> escenarios[] = {
        [](TCriticalSectionULX&) {
            TCriticalSectionULXEntra g(nullptr);
            g.Entra();
            g.Sale();
            g.Sale();
        },
        [](TCriticalSectionULX& s) { TCriticalSectionULXEntra g(&s); },
        [](TCriticalSectionULX& s) {
            TCriticalSectionULXEntra g(&s);
            g.Sale();
        }, // and the destructor
        [](TCriticalSectionULX& s) {
            TCriticalSectionULXEntra g(&s);
            g.Sale();
            g.Entra();
            g.Sale();
        },
        [](TCriticalSectionULX& s) { TCriticalSectionULXEntra g(&s, false); }, // never entered
        [](TCriticalSectionULX& s) {
            TCriticalSectionULXEntra g(&s, false);
            g.Entra();
            g.Entra();
        },
    };
    for (const auto& escenario : escenarios) {
        TCriticalSectionULX s;
        s.Entra();
        escenario(s);
        auto otro = std::async(std::launch::async, [&s] { TCriticalSectionULXEntra g(&s); });
        EXPECT_EQ(otro.wait_for(50ms), std::future_status::timeout);
        s.Sale();
        EXPECT_EQ(otro.wait_for(5s), std::future_status::ready);
    }
}

TEST(EventULX, AutoResetAndTimedWait)
{
    TEventULX e;
    EXPECT_EQ(e.Espera(0), TEventULX::Tiempo_Agotado);
    e.Activa();
    e.Activa(); // signals do not accumulate
    EXPECT_EQ(e.Espera(0), TEventULX::Activado);
    EXPECT_EQ(e.Espera(0), TEventULX::Tiempo_Agotado);

    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(e.Espera(30), TEventULX::Tiempo_Agotado);
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, 30ms);

    auto espera = std::async(std::launch::async, [&e] { return e.Espera(TEventULX::Infinito); });
    std::this_thread::sleep_for(10ms);
    e.Activa();
    ASSERT_EQ(espera.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(espera.get(), TEventULX::Activado);
    EXPECT_EQ(e.Espera(0), TEventULX::Tiempo_Agotado);
}
