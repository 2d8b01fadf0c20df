/*
 * Checks messages posted to a receiver object, from the interface thread and from workers:
 * delivery, order, refusal of duplicates and the release of payloads. Posting only queues a
 * message; the handler runs when the test lets Qt deliver posted events. Payloads count their live
 * instances in a shared counter, which must be back at zero once messages are handled, refused or
 * dropped with their receiver.
 */
#include "Aplicacion_prueba.h"

#include "platform/ui/Mensajes_ventana.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The counter is atomic because workers create payloads while the interface thread may destroy
// them.
std::atomic<int> cargas_vivas{0};

struct TCargaContada {
    int hilo, orden;
    TCargaContada(int h, int o) : hilo(h), orden(o) { cargas_vivas++; }
    // A moved-from object is destroyed too and counts down, so the move has to count up for the
    // balance to hold.
    TCargaContada(TCargaContada&& o) noexcept : hilo(o.hilo), orden(o.orden) { cargas_vivas++; }
    ~TCargaContada() { cargas_vivas--; }
};

TEST(MensajesVentana, FourThreadsArriveOnceEachInOrderPerThreadAndFreeTheirPayloads)
{
    App_Prueba();
    constexpr int hilos = 4, por_hilo = 2500;
    std::vector<int> siguiente(hilos, 0);
    int recibidos = 0, fuera_de_orden = 0, en_otro_hilo = 0;
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        const TCargaContada* c = m.Carga<TCargaContada>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(m.numero, 18210u);
        EXPECT_EQ(m.param1, c->hilo);
        // Each thread numbers its messages from 0, and the handler keeps the next number expected
        // from each. The order between threads is left open. The vector needs no lock as long as
        // the handler runs in one thread, which is checked below.
        if (c->orden != siguiente[c->hilo]) fuera_de_orden++;
        siguiente[c->hilo] = c->orden + 1;
        if (!ui::Es_Hilo_Interfaz()) en_otro_hilo++;
        recibidos++;
    });
    std::vector<std::thread> trabajadores;
    for (int h = 0; h < hilos; h++)
        trabajadores.emplace_back([&, h] {
            for (int i = 0; i < por_hilo; i++)
                ASSERT_TRUE(ui::Posta_Mensaje(&receptor, 18210, h, i, ui::Nueva_Carga(TCargaContada(h, i))));
        });
    // All 4 * 2500 = 10000 messages are posted before the first is handled, so posting must not
    // wait for the receiver.
    for (std::thread& t : trabajadores) t.join();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(&receptor);
    EXPECT_EQ(recibidos, hilos * por_hilo);
    EXPECT_EQ(fuera_de_orden, 0);
    EXPECT_EQ(en_otro_hilo, 0);
    for (int h = 0; h < hilos; h++) EXPECT_EQ(siguiente[h], por_hilo);
    EXPECT_EQ(cargas_vivas, 0);
}

TEST(MensajesVentana, PostUnlessPendingPostsAgainOnlyOnceTheFirstIsHandled)
{
    App_Prueba();
    std::vector<intptr_t> vistos;
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        vistos.push_back(m.param1);
        // Handling makes it no longer pending: the handler may post the next one.
        if (m.param1 == 1) {
            // The message stops being pending before its handler starts, not after it returns.
            EXPECT_FALSE(ui::Mensaje_Pendiente(&receptor, 17735));
        }
    });
    EXPECT_TRUE(ui::Posta_Si_No_Pendiente(&receptor, 17735, 1));
    EXPECT_TRUE(ui::Mensaje_Pendiente(&receptor, 17735));
    EXPECT_FALSE(ui::Posta_Si_No_Pendiente(&receptor, 17735, 2, 0, ui::Nueva_Carga(TCargaContada(0, 0))));
    EXPECT_EQ(cargas_vivas, 0); // the refused payload is freed at once
    EXPECT_TRUE(ui::Posta_Si_No_Pendiente(&receptor, 17736, 3)); // another number is not held back
    QCoreApplication::sendPostedEvents(&receptor);
    // The refused post had 2 as its first parameter, so 2 must not appear.
    EXPECT_EQ(vistos, (std::vector<intptr_t>{1, 3}));
    EXPECT_TRUE(ui::Posta_Si_No_Pendiente(&receptor, 17735, 4));
    // A plain post after it queues behind it.
    EXPECT_TRUE(ui::Posta_Mensaje(&receptor, 17735, 5));
    QCoreApplication::sendPostedEvents(&receptor);
    EXPECT_EQ(vistos, (std::vector<intptr_t>{1, 3, 4, 5}));
}

TEST(MensajesVentana, MessagesOfADeletedTargetFreeTheirPayloadsAndStopBeingPending)
{
    App_Prueba();
    // The handler fails the test if it is ever called, since the receiver is deleted before events
    // are delivered.
    auto* receptor = new ui::TReceptorMensajes([](ui::TMensajeVentana&) { ADD_FAILURE() << "handled"; });
    EXPECT_TRUE(ui::Posta_Mensaje(receptor, 21846, 0, 0, ui::Nueva_Carga(TCargaContada(0, 0))));
    EXPECT_TRUE(ui::Posta_Si_No_Pendiente(receptor, 21848, 0, 0, ui::Nueva_Carga(TCargaContada(0, 1))));
    EXPECT_EQ(cargas_vivas, 2);
    delete receptor;
    EXPECT_EQ(cargas_vivas, 0);
    EXPECT_FALSE(ui::Mensaje_Pendiente(receptor, 21848));
    QCoreApplication::processEvents();
}

TEST(MensajesVentana, NoTargetNoPost)
{
    App_Prueba();
    // The payload is handed over even when the post is refused, so the callee has to free it.
    EXPECT_FALSE(ui::Posta_Mensaje(nullptr, 1, 0, 0, ui::Nueva_Carga(TCargaContada(0, 0))));
    EXPECT_EQ(cargas_vivas, 0);
    EXPECT_FALSE(ui::Posta_Ventana(nullptr, 1, 0, 0));
}

TEST(MensajesVentana, TheBaseRegistryPosterReachesTheTargetWithBothParameters)
{
    App_Prueba();
    intptr_t a = 0, b = 0;
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        a = m.param1;
        b = m.param2;
        EXPECT_EQ(m.Carga<int>(), nullptr);
    });
    // A negative number and one wider than 16 bits show that neither sign nor upper bits are lost
    // on the way.
    EXPECT_TRUE(ui::Posta_Ventana(&receptor, 18214, -7, 1 << 20));
    QCoreApplication::sendPostedEvents(&receptor);
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, 1 << 20);
}

} // namespace
