// The re-routing thread: requests refused while one is in hand, a failed search's
// text without a result, the result swapped into the followed route keeping its
// style, and destruction cancelling a running search.

#include "common/Entorno_prueba.h"

#include "base/Monitor_proc.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "routing/Thread_routing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

ZARVO_ENTORNO_PRUEBA("routing");

namespace {

// A search that waits until the test lets it finish, or until it is cancelled.
struct TBusquedaRetenida {
    // One mutex and one condition variable serve both directions: the search announces empezada,
    // the test announces suelta.
    std::mutex m;
    std::condition_variable cv;
    bool suelta = false, exito = true, empezada = false;

    // Holds the calling thread until Suelta or a cancel. On success it puts two points in the
    // route; otherwise it leaves the route untouched and gives the text in error.
    bool operator()(const TPuntoCoord& a, double, const TPuntoCoord& b, TRuta& ruta, TMonitorProc* monitor,
                    DString& error)
    {
        std::unique_lock<std::mutex> l(m);
        empezada = true;
        cv.notify_all();
        while (!suelta && !monitor->Cancelado()) cv.wait_for(l, std::chrono::milliseconds(5));
        // The cancel is read again here because exito is still true when nobody called Suelta:
        // without this a cancelled search would answer with a route.
        if (monitor->Cancelado() || !exito) {
            error = "Map not found in start position";
            return false;
        }
        ruta.Anyade_Punto(a, "Start");
        ruta.Anyade_Punto(b, "End");
        return true;
    }
    // The wait tests the flag and not just the notification, so a search that began before this
    // call is not missed.
    void Espera_Empezada()
    {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [this] { return empezada; });
    }
    // Both flags change under the lock, so the search never sees suelta with the old outcome. It
    // may be called before the search starts, which then runs straight through.
    void Suelta(bool con_exito)
    {
        std::lock_guard<std::mutex> l(m);
        exito = con_exito;
        suelta = true;
        cv.notify_all();
    }
};

// There is no time limit: a condition that never comes true hangs the test.
template <class F> void Espera(F condicion)
{
    while (!condicion()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Points lie 0.01 apart in longitude from 2, so three of them end at 2.02.
void Llena(TRuta& r, int puntos)
{
    for (int i = 0; i < puntos; i++) r.Anyade_Punto(TPuntoCoord(float(2 + i * 0.01), 41.0f), nullptr);
    r.ancho_linea = 7;
    r.Color_Ruta = 0x123456;
}

TEST(ThreadRouting, RechazaMientrasTieneUnaYAdoptaElResultado)
{
    TBusquedaRetenida busqueda;
    // The lambda refers to busqueda, whose mutex cannot be copied. busqueda is declared first so
    // that it outlives the thread using it.
    TThreadRouting hilo([&](auto&&... a) { return busqueda(a...); });
    TRuta sola(nullptr);
    Llena(sola, 1);
    // A route of a single point is refused, and Rechazado tells so.
    EXPECT_FALSE(hilo.Pide_Recalculo(&sola, TPuntoCoord(2, 41), -1));
    EXPECT_TRUE(hilo.Rechazado());
    TRuta seguida(nullptr);
    Llena(seguida, 3);
    ASSERT_TRUE(hilo.Pide_Recalculo(&seguida, TPuntoCoord(2.005f, 41.001f), 1.0));
    busqueda.Espera_Empezada();
    EXPECT_TRUE(hilo.Ocupado());
    EXPECT_FALSE(hilo.Pide_Recalculo(&seguida, TPuntoCoord(2, 41), -1));
    EXPECT_EQ(hilo.Recoge_Resultado(), nullptr);
    busqueda.Suelta(true);
    Espera([&] { return hilo.Sin_Busqueda(); });
    // A waiting result refuses requests too until it is collected.
    EXPECT_FALSE(hilo.Pide_Recalculo(&seguida, TPuntoCoord(2, 41), -1));
    ASSERT_EQ(hilo.Recoge_Resultado(), &seguida);
    ASSERT_EQ(seguida.Num_Balizas(), 2);
    // The new route starts at the position given in the request and ends at the old route's last
    // point, 2 + 2 * 0.01 = 2.02.
    EXPECT_FLOAT_EQ(seguida.Retorna_Baliza(0).coord.longitud, 2.005f);
    EXPECT_FLOAT_EQ(seguida.Retorna_Baliza(1).coord.longitud, 2.02f);
    // The search sets neither width nor colour, so these values can only come from the followed
    // route.
    EXPECT_EQ(seguida.ancho_linea, 7);
    EXPECT_EQ(seguida.Color_Ruta, 0x123456u);
    // A result is handed over once.
    EXPECT_EQ(hilo.Recoge_Resultado(), nullptr);
}

TEST(ThreadRouting, UnFalloDejaSuTextoYNingunResultado)
{
    TBusquedaRetenida busqueda;
    // Atomic, so that the count holds whichever thread calls the failure function.
    std::atomic<int> fallos{0};
    TThreadRouting hilo([&](auto&&... a) { return busqueda(a...); },
                        [&](const TPuntoCoord&, const TPuntoCoord&, const DString&) { fallos++; });
    TRuta seguida(nullptr);
    Llena(seguida, 2);
    ASSERT_TRUE(hilo.Pide_Recalculo(&seguida, TPuntoCoord(2, 41), -1));
    busqueda.Suelta(false);
    // A failure leaves nothing to collect, so the thread must become free without a call to
    // Recoge_Resultado.
    Espera([&] { return hilo.Sin_Busqueda() && !hilo.Ocupado(); });
    EXPECT_EQ(hilo.Recoge_Resultado(), nullptr);
    EXPECT_STREQ(hilo.Error().c_str(), "Map not found in start position");
    EXPECT_EQ(fallos, 1);
    EXPECT_EQ(seguida.Num_Balizas(), 2);
    // The next request is taken again.
    EXPECT_TRUE(hilo.Pide_Recalculo(&seguida, TPuntoCoord(2, 41), -1));
}

TEST(ThreadRouting, DestruirCancelaLaBusquedaEnCurso)
{
    TBusquedaRetenida busqueda;
    TRuta seguida(nullptr);
    Llena(seguida, 2);
    const auto inicio = std::chrono::steady_clock::now();
    {
        // The inner block destroys the thread object while the search is still in its loop, which
        // looks at the cancel at least every 5 ms or so.
        TThreadRouting hilo([&](auto&&... a) { return busqueda(a...); });
        ASSERT_TRUE(hilo.Pide_Recalculo(&seguida, TPuntoCoord(2, 41), -1));
        busqueda.Espera_Empezada();
    }
    // The search was never let go: only the cancel ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(30));
    EXPECT_EQ(seguida.Num_Balizas(), 2);
}

} // namespace
