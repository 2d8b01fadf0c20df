#include "base/Monitor_proc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

TEST(MonitorProc, PercentageOfTopMonitor)
{
    TMonitorProc m;
    EXPECT_TRUE(m.Es_Valido());
    EXPECT_EQ(m.Hechos(), -1);
    EXPECT_EQ(m.Total(), 10);
    EXPECT_DOUBLE_EQ(m.Porcentaje(), 0); // -1 of 10 counts as 0
    m.Pon_Total(4);
    m.Avanza(1);
    EXPECT_DOUBLE_EQ(m.Porcentaje(), 25);
    m.Avanza(5); // no bound
    EXPECT_DOUBLE_EQ(m.Porcentaje(), 150);
    m.Pon_Total(0);
    EXPECT_DOUBLE_EQ(m.Porcentaje(), 0);
    m.Pon_Total(-3);
    EXPECT_DOUBLE_EQ(m.Porcentaje(), 0);
}

TEST(MonitorProc, ChildMovesParentInsideItsWeight)
{
    struct Caso {
        int hechos_padre, total_padre, peso, hechos_hijo, total_hijo;
        double porcentaje;
    } casos[] = {
        {1, 4, 2, 1, 2, 50},   // (1 + 2 * 50 %) / 4
        {1, 4, 2, -1, 10, 25}, // a child not begun counts as 0
        {0, 4, 2, 3, 0, 0},    // a child without total counts as 0
        {2, 4, 1, 2, 2, 75},
    };
    for (const Caso& c : casos) {
        TMonitorProc padre;
        padre.Pon_Total(c.total_padre);
        padre.Avanza(c.hechos_padre);
        {
            TMonitorProcHijo hijo(&padre, c.peso);
            EXPECT_EQ(hijo.Padre(), &padre);
            if (c.total_hijo != 10 || c.hechos_hijo != -1) hijo.Pon_Total(c.total_hijo);
            hijo.Avanza(c.hechos_hijo - hijo.Hechos());
            EXPECT_DOUBLE_EQ(padre.Porcentaje(), c.porcentaje);
        }
        EXPECT_EQ(padre.Hechos(), c.hechos_padre + c.peso);
    }
}

TEST(MonitorProc, NestedCopyOfThreeFiles)
{
    TMonitorProc m;
    m.Pon_Total(3);
    m.Avanza(1);
    {
        TMonitorProcHijo hijo(&m, 1);
        hijo.Pon_Total(4);
        hijo.Avanza(1);
        {
            TMonitorProcHijo nieto(&hijo, 2);
            nieto.Pon_Total(2);
            nieto.Avanza(1);
            // child: (1 + 2 * 50 %) / 4 = 50 %; parent: (1 + 0.5) / 3
            EXPECT_DOUBLE_EQ(m.Porcentaje(), 50);
        }
        EXPECT_EQ(hijo.Hechos(), 3);
        // A child reset by its operation stays attached to its parent.
        hijo.Inicializa();
        EXPECT_EQ(hijo.Padre(), &m);
    }
    EXPECT_EQ(m.Hechos(), 2);
    m.Avanza(1);
    EXPECT_DOUBLE_EQ(m.Porcentaje(), 100);
    // A free-standing child.
    TMonitorProcHijo solo(nullptr, 5);
    EXPECT_EQ(solo.Padre(), nullptr);
    solo.Cancela();
    EXPECT_TRUE(solo.Cancelado());
}

TEST(MonitorProc, CancelTravelsDownAtOnceAndUpWhenChildEnds)
{
    TMonitorProc padre;
    {
        TMonitorProcHijo hijo(&padre, 1);
        TMonitorProcHijo nieto(&hijo, 1);
        padre.Cancela();
        EXPECT_TRUE(padre.Cancelado());
        EXPECT_TRUE(hijo.Cancelado());
        EXPECT_TRUE(nieto.Cancelado());
    }
    padre.Pon_Total(2);
    EXPECT_FALSE(padre.Cancelado());
    {
        TMonitorProcHijo hijo(&padre, 1);
        hijo.Cancela();
        EXPECT_TRUE(hijo.Cancelado());
        EXPECT_FALSE(padre.Cancelado());
    }
    EXPECT_TRUE(padre.Cancelado());
    // A new child of a cancelled parent starts cancelled; one that was not cancelled
    // does not clear its parent's cancel when it ends.
    {
        TMonitorProcHijo hijo(&padre, 1);
        EXPECT_TRUE(hijo.Cancelado());
        hijo.Pon_Total(3);
        EXPECT_TRUE(hijo.Cancelado()); // through the parent
    }
    EXPECT_TRUE(padre.Cancelado());
}

TEST(MonitorProc, CancelCallback)
{
    struct Llamadas {
        int padre = 0, hijo = 0;
    } llamadas;
    TMonitorProc padre;
    padre.Pon_Al_Cancelar([](void* d) { static_cast<Llamadas*>(d)->padre++; }, &llamadas);
    TMonitorProcHijo hijo(&padre, 1);
    hijo.Pon_Al_Cancelar([](void* d) { static_cast<Llamadas*>(d)->hijo++; }, &llamadas);
    padre.Cancela();
    EXPECT_EQ(llamadas.padre, 1);
    EXPECT_EQ(llamadas.hijo, 1);
    padre.Pon_Al_Cancelar(nullptr, nullptr);
    hijo.Pon_Al_Cancelar(nullptr, nullptr);
    padre.Cancela();
    EXPECT_EQ(llamadas.padre, 1);
    EXPECT_EQ(llamadas.hijo, 1);
}

TEST(MonitorProc, StatusText)
{
    TMonitorProc m;
    m.Texto = "Reading";
    EXPECT_STREQ(m.Texto_Estado().c_str(), "Reading");
    m.Detalle = DString("3 of 5");
    EXPECT_STREQ(m.Texto_Estado().c_str(), "Reading  3 of 5");
    {
        TMonitorProcHijo hijo(&m, 1);
        EXPECT_STREQ(m.Texto_Estado().c_str(), "Reading  3 of 5"); // the child says nothing yet
        hijo.Texto = "Tile 12";
        EXPECT_STREQ(m.Texto_Estado().c_str(), "Tile 12");
    }
    EXPECT_STREQ(m.Texto_Estado().c_str(), "Reading  3 of 5");
    m.Inicializa();
    EXPECT_STREQ(m.Texto_Estado().c_str(), "  3 of 5"); // the text is reset, the detail stays
}

// An operation on a worker thread advances, writes its texts and runs sub-operations
// while another thread polls and finally cancels it.
TEST(MonitorProc, PolledAndCancelledFromAnotherThread)
{
    TMonitorProc m;
    std::atomic<bool> fin{false};
    m.Pon_Total(1000000); // before the worker runs: a later one would clear the cancel
    std::thread trabajo([&] {
        for (int i = 0; !m.Cancelado(); i++) {
            TMonitorProcHijo hijo(&m, 1);
            hijo.Pon_Total(2);
            hijo.Texto = (i % 2) ? "odd step with a longer text to grow the buffer" : "even";
            hijo.Avanza(1);
            m.Detalle = DString("detail");
        }
        fin = true;
    });
    for (int i = 0; i < 2000; i++) {
        EXPECT_GE(m.Porcentaje(), 0);
        (void)m.Texto_Estado();
    }
    m.Cancela();
    trabajo.join();
    EXPECT_TRUE(fin);
    EXPECT_TRUE(m.Cancelado());
}

// A child polled on its operation's thread while its parent ends on another: the
// poll sees the parent or no parent, never a destroyed one.
TEST(MonitorProc, ChildPolledWhileParentEnds)
{
    for (int vuelta = 0; vuelta < 20; vuelta++) {
        auto padre = std::make_unique<TMonitorProc>();
        TMonitorProcHijo hijo(padre.get(), 1);
        std::atomic<bool> empezado{false}, parar{false};
        std::atomic<int> cancelados{0};
        std::thread sondeo([&] {
            while (!parar) {
                if (hijo.Cancelado()) cancelados++;
                empezado = true;
            }
        });
        while (!empezado) std::this_thread::yield();
        padre.reset();
        parar = true;
        sondeo.join();
        EXPECT_EQ(cancelados, 0);
        EXPECT_EQ(hijo.Padre(), nullptr);
    }
}
