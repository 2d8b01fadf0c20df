/*
 * Drives the background repaint thread with a fake viewer whose passes block on a condition
 * variable until the test lets them go. A test asks for a pass, waits until it is inside the
 * viewer, adds requests or a stop while it is held there, then checks passes, modes and
 * cancellations. The finished notice is polled for after Espera, as a separate event.
 */
#include "drawing/Repintado_lupa.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A viewer whose passes wait until the test lets them go.
class VisorFalso : public TVisorRepintable {
public:
    void Repinta_En_Segundo_Plano(uint8_t modo, TMonitorProc& monitor) override
    {
        std::unique_lock<std::mutex> l(m_);
        modos.push_back(modo);
        generaciones.push_back(generacion);
        // Neither this flag nor soltar_ is reset, so Espera_Pasada detects the first pass and one
        // Suelta lets all later passes through.
        en_pasada_ = true;
        cv_.notify_all();
        cv_.wait(l, [&] { return soltar_ || (hasta_cancelar && monitor.Cancelado()); });
        // Read after the wait, so a cancel that came while the pass was held counts even when
        // Suelta ended the wait.
        cancelados += monitor.Cancelado();
        // Cleared before throwing, so one pass fails and the next one runs through.
        if (lanza) {
            lanza = false;
            throw std::runtime_error("repaint failed");
        }
    }
    void Repintado_Acabado() override { acabados++; }

    void Espera_Pasada()
    {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [&] { return en_pasada_; });
    }
    void Suelta()
    {
        std::lock_guard<std::mutex> l(m_);
        soltar_ = true;
        cv_.notify_all();
    }
    // Polls a cancel that arrives without a notification.
    void Despierta()
    {
        std::lock_guard<std::mutex> l(m_);
        cv_.notify_all();
    }
    void Espera_Acabados(int n)
    {
        // Gives up after 500 naps of 2 ms, about a second, so a missing notice cannot hang the
        // test.
        for (int i = 0; i < 500 && acabados < n; i++) std::this_thread::sleep_for(2ms);
    }
    std::vector<int> Modos()
    {
        std::lock_guard<std::mutex> l(m_);
        return modos;
    }

    std::atomic<int> acabados{0}, cancelados{0}, generacion{0};
    bool hasta_cancelar = false, lanza = false;
    std::vector<int> modos, generaciones;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool en_pasada_ = false, soltar_ = false;
};

TEST(RepintadoLupa, TwoRequestsInOnePassGiveOneRepetition)
{
    VisorFalso v;
    TThreadRepintadoLupa t;
    EXPECT_TRUE(t.Libre());
    t.Pide_Repintado(&v, 1);
    v.Espera_Pasada();
    EXPECT_FALSE(t.Libre());
    EXPECT_FALSE(t.Terminado());
    t.Pide_Repintado(&v, 2);
    t.Pide_Repintado(&v, 2);
    v.Suelta();
    t.Espera();
    v.Espera_Acabados(1);
    EXPECT_EQ(t.Pasadas(), 2);
    EXPECT_EQ(v.Modos(), (std::vector<int>{1, 1})) << "a request during a pass keeps the mode";
    EXPECT_EQ(v.cancelados, 1);
    EXPECT_EQ(v.acabados, 1);
    EXPECT_TRUE(t.Terminado());
    EXPECT_TRUE(t.Libre());
    // The next request runs the mode it asks for.
    t.Pide_Repintado(&v, 2);
    t.Espera();
    v.Espera_Acabados(2);
    EXPECT_EQ(v.Modos().back(), 2);
}

TEST(RepintadoLupa, NoRequestIsLostWhilePassesEnd)
{
    VisorFalso v;
    v.Suelta();
    TThreadRepintadoLupa t;
    for (int i = 1; i <= 2000; i++) {
        // Set before the request, so a pass that begins after request i records at least i; the
        // last entry must then be 2000.
        v.generacion = i;
        t.Pide_Repintado(&v, uint8_t(i & 1));
        if (i % 97 == 0) std::this_thread::sleep_for(100us);
    }
    t.Espera();
    v.Espera_Acabados(1);
    t.Para();
    // Some pass started after the last request.
    ASSERT_FALSE(v.generaciones.empty());
    EXPECT_EQ(v.generaciones.back(), 2000);
}

TEST(RepintadoLupa, StopCancelsTheRunningPassAndAFailedPassEndsQuietly)
{
    TThreadRepintadoLupa nunca;
    nunca.Para();
    EXPECT_TRUE(nunca.Libre());

    VisorFalso v;
    v.hasta_cancelar = true;
    TThreadRepintadoLupa t;
    t.Pide_Repintado(&v, 0);
    v.Espera_Pasada();
    // Para is called on the test's own thread while the pass is still held, so a second thread has
    // to keep waking the wait, for 200 rounds of 5 ms at most.
    std::thread despertador([&] {
        for (int i = 0; i < 200 && v.cancelados == 0; i++) {
            v.Despierta();
            std::this_thread::sleep_for(5ms);
        }
    });
    t.Para();
    despertador.join();
    EXPECT_EQ(v.cancelados, 1);

    VisorFalso f;
    f.lanza = true;
    f.Suelta();
    TThreadRepintadoLupa u;
    u.Pide_Repintado(&f, 0);
    u.Espera();
    f.Espera_Acabados(1);
    u.Pide_Repintado(&f, 0);
    u.Espera();
    f.Espera_Acabados(2);
    // The pass that threw is counted as well.
    EXPECT_EQ(u.Pasadas(), 2);
}

} // namespace
