/*
 * The tests check TThreadBlockElem, a scoped hold that counts readers and writers on an element
 * and makes its constructor wait while another thread's hold conflicts. The fixture registers
 * itself as the receiver of the warnings that long waits produce, so a test can tell from the
 * collected list whether a thread waited. Worker threads raise atomic flags once they hold the
 * element, which fixes the order of events before the main thread acts. The last tests cover large
 * counts and exclusion under load.
 */
#include "base/Warnings.h"
#include "data/Elemento_gps.h"
#include "data/Thread_block_elem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Reloj = std::chrono::steady_clock;

// Collects the hold's warnings and shortens the report interval for the test.
class Bloqueo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The interval is shared by all holds rather than kept per object, so TearDown has to set
        // it again for whatever runs next.
        TThreadBlockElem::Pon_Intervalo_Aviso(40ms);
        CallbackWarnings().Pon_Callback(Guarda_Aviso, this);
    }
    void TearDown() override
    {
        // The registered pointer is this fixture, so it must be withdrawn before the fixture is
        // destroyed.
        CallbackWarnings().Pon_Callback(nullptr, nullptr);
        TThreadBlockElem::Pon_Intervalo_Aviso(10s);
    }
    static void Guarda_Aviso(void* self, int32_t code, const char* text, int32_t kind)
    {
        auto* t = static_cast<Bloqueo*>(self);
        // A warning can arrive while the test thread is polling Avisos(), so both sides take the
        // same mutex.
        std::lock_guard<std::mutex> g(t->m_);
        t->avisos_.push_back({code, text, kind});
    }
    struct Aviso {
        int32_t code;
        std::string text;
        int32_t kind;
    };
    std::vector<Aviso> Avisos()
    {
        // The list is copied under the lock, so the caller can read it while further warnings are
        // added.
        std::lock_guard<std::mutex> g(m_);
        return avisos_;
    }
    // Milliseconds the construction of a hold took.
    static double Espera(TElementoGPS* e, bool escritor, std::unique_ptr<TThreadBlockElem>& hold)
    {
        const auto t0 = Reloj::now();
        // The constructor returns only once the hold is granted, so the time around it is the
        // wait. The hold goes to the caller and outlives the measurement.
        hold = std::make_unique<TThreadBlockElem>(e, escritor);
        return std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
    }

    TElementoGPS e{Tipo_Track, nullptr};
    std::mutex m_;
    std::vector<Aviso> avisos_;
};

// With a report interval of 1 ms, any wait at all shows as a warning.
TEST_F(Bloqueo, FreeElementsAndReadersBesideReadersDoNotWait)
{
    TThreadBlockElem::Pon_Intervalo_Aviso(1ms);
    auto w = std::make_unique<TThreadBlockElem>(&e, true);
    EXPECT_EQ(e.Num_Escritores(), 1u);
    // The writer has to go before the other thread starts: its reader would wait for it, and join
    // below would never return.
    w.reset();
    EXPECT_EQ(e.Num_Escritores(), 0u);
    TThreadBlockElem r1(&e, false);
    std::thread otro([&] {
        TThreadBlockElem r2(&e, false);
        EXPECT_EQ(e.Num_Lectores(), 2u);
    });
    otro.join();
    EXPECT_EQ(e.Num_Lectores(), 1u);
    TThreadBlockElem nada(nullptr, true);
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(Bloqueo, ReaderWaitsForTheWriterOfAnotherThread)
{
    std::atomic<bool> tomado{false};
    std::thread escritor([&] {
        TThreadBlockElem w(&e, true);
        tomado = true;
        std::this_thread::sleep_for(25ms);
    });
    while (!tomado) std::this_thread::yield();
    std::unique_ptr<TThreadBlockElem> r;
    const double ms = Espera(&e, false, r);
    // The writer sleeps 25 ms after raising the flag. Asking for only 10 leaves 15 ms for this
    // thread to notice the flag late.
    EXPECT_GE(ms, 10);
    EXPECT_EQ(e.Num_Escritores(), 0u);
    escritor.join();
}

TEST_F(Bloqueo, HoldsAreReentrantWithinAThread)
{
    TThreadBlockElem::Pon_Intervalo_Aviso(1ms);
    // Declared outside the block so that this writer outlives the readers and the nested writer
    // made inside it.
    std::unique_ptr<TThreadBlockElem> w;
    {
        TThreadBlockElem r(&e, false);
        w = std::make_unique<TThreadBlockElem>(&e, true); // an upgrading reader waits only for others
        EXPECT_EQ(e.Num_Escritores(), 1u);
        EXPECT_EQ(e.Num_Lectores(), 1u);
        TThreadBlockElem r2(&e, false);
        TThreadBlockElem w2(&e, true);
        EXPECT_EQ(e.Num_Lectores(), 2u);
    }
    EXPECT_EQ(e.Num_Lectores(), 0u);
    EXPECT_EQ(e.Num_Escritores(), 1u);
    EXPECT_TRUE(Avisos().empty());
    // Another thread's reader still waits for this thread's writer.
    TThreadBlockElem::Pon_Intervalo_Aviso(10s);
    std::atomic<bool> leido{false};
    std::thread lector([&] {
        TThreadBlockElem r(&e, false);
        leido = true;
    });
    // Gives the other thread time to reach its wait, so that a false flag below means blocked and
    // not merely unstarted.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(leido);
    w.reset();
    lector.join();
    EXPECT_TRUE(leido);
}

TEST_F(Bloqueo, ALongWaitIsReportedAgainAndNeverBreaksIn)
{
    std::atomic<bool> tomado{false}, suelta{false};
    std::thread lector([&] {
        TThreadBlockElem r(&e, false);
        tomado = true;
        while (!suelta) std::this_thread::sleep_for(1ms);
    });
    while (!tomado) std::this_thread::yield();
    std::atomic<bool> escrito{false};
    std::thread escritor([&] {
        TThreadBlockElem w(&e, true);
        escrito = true;
    });
    while (Avisos().size() < 2) std::this_thread::sleep_for(5ms);
    // Two reports mean the interval has run out twice, and still the writer was not let in.
    EXPECT_FALSE(escrito);
    EXPECT_EQ(e.Num_Lectores(), 1u); // the counts are never cleared
    suelta = true;
    lector.join();
    escritor.join();
    EXPECT_TRUE(escrito);
    const std::vector<Aviso> avisos = Avisos();
    EXPECT_EQ(avisos[0].code, 13001);
    EXPECT_EQ(avisos[0].kind, 1);
    EXPECT_EQ(avisos[0].text, "Block error W in TThreadBlockElem nblw=0 nblr=1");
    EXPECT_EQ(e.Num_Escritores() + e.Num_Lectores(), 0u);

    // A reader that waits for a writer reports 13002.
    avisos_.clear();
    // The flags must be lowered before the new threads start, or the loops below would pass at
    // once on the values of the first half.
    tomado = suelta = false;
    std::thread w([&] {
        TThreadBlockElem hold(&e, true);
        tomado = true;
        while (!suelta) std::this_thread::sleep_for(1ms);
    });
    while (!tomado) std::this_thread::yield();
    std::thread r([&] { TThreadBlockElem hold(&e, false); });
    while (Avisos().empty()) std::this_thread::sleep_for(5ms);
    suelta = true;
    w.join();
    r.join();
    EXPECT_EQ(Avisos()[0].code, 13002);
    EXPECT_EQ(Avisos()[0].text, "Block R error in TThreadBlockElem nblw=1 nblr=0");
}

TEST_F(Bloqueo, CountsGoPastTheByteWithoutWrapping)
{
    std::vector<std::unique_ptr<TThreadBlockElem>> holds;
    // 300 is past 255, the largest value of a byte; a count that wrapped would show 300 - 256 =
    // 44.
    for (int i = 0; i < 300; i++) holds.push_back(std::make_unique<TThreadBlockElem>(&e, false));
    EXPECT_EQ(e.Num_Lectores(), 300u);
    holds.clear();
    EXPECT_EQ(e.Num_Lectores(), 0u);
}

TEST_F(Bloqueo, WritersNeverOverlapUnderStress)
{
    // Exclusion is what is checked here: a loaded machine may keep a thread waiting
    // longer than the fixture's short warning interval.
    TThreadBlockElem::Pon_Intervalo_Aviso(10s);
    std::atomic<int> dentro{0}, lectores{0};
    std::atomic<long> violaciones{0};
    std::atomic<bool> parar{false};
    // A plain long on purpose: the writer holds are all that keeps its increments apart.
    long dato = 0;
    std::vector<std::thread> hilos;
    for (int i = 0; i < 3; i++)
        hilos.emplace_back([&] {
            while (!parar) {
                TThreadBlockElem w(&e, true);
                // fetch_add returns the value before the addition, so anything but 0 means another
                // writer is already inside.
                if (dentro.fetch_add(1) || lectores.load()) violaciones++;
                dato++;
                dentro--;
            }
        });
    hilos.emplace_back([&] {
        while (!parar) {
            TThreadBlockElem r(&e, false);
            // The reader announces itself before looking for writers, and the writer does the
            // reverse, so if both were inside at once at least one of them would notice.
            lectores++;
            if (dentro.load()) violaciones++;
            lectores--;
        }
    });
    std::this_thread::sleep_for(200ms);
    parar = true;
    for (std::thread& h : hilos) h.join();
    EXPECT_EQ(violaciones, 0);
    // Without any write, zero violations would prove nothing.
    EXPECT_GT(dato, 0);
    EXPECT_TRUE(Avisos().empty());
}

} // namespace
