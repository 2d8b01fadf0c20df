/*
 * Runs terrain orders on a background thread that sleeps on a semaphore between them. Empieza()
 * and Empieza_Texts() store the order's data, raise orden_nueva_ and release the semaphore;
 * Execute() wakes, takes the order and calls the layer or the chain's head. The layer, document
 * and chain are borrowed pointers, so they must outlive the running order. Acabate() ends the loop
 * and waits for it, and the destructor calls it too.
 */
#include "view3d/Thread_modelo3d.h"

#include "base/Warnings.h"
#include "view3d/Quads_capa_total.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void Aviso_Registro_(int codigo, const char* texto)
{
    CallbackWarnings().Aviso(codigo, texto, Aviso_Registro);
}

} // namespace

TThreadModelo3D::TThreadModelo3D()
{
    // Started in the body, when the flags, semaphore and monitor that Execute() uses have been
    // constructed.
    hilo_ = std::jthread([this](std::stop_token parada) { Execute(parada); });
}

TThreadModelo3D::~TThreadModelo3D()
{
    Acabate();
}

void TThreadModelo3D::Empieza(TQuadsCapa* capa, const vector2D& centro, TDatos_ZarvoGPS* documento)
{
    if (orden_nueva_.load(std::memory_order_acquire))
        Aviso_Registro_(5005, "Error TThreadModelo3D::Empieza con 'orden_nueva'=true");
    capa_ = capa;
    centro_ = centro;
    documento_ = documento;
    orden_texturas_.store(false, std::memory_order_relaxed);
    ordenes_++;
    // This release store publishes the plain fields written above to the thread that reads the
    // flag with acquire, so it must come after them.
    orden_nueva_.store(true, std::memory_order_release);
    evento_.release();
}

void TThreadModelo3D::Empieza_Texts(TQuadsCapaTotal* cabeza, TDatos_ZarvoGPS* documento)
{
    if (orden_nueva_.load(std::memory_order_acquire))
        Aviso_Registro_(5006, "Error TThreadModelo3D::Empieza_Texts con 'orden_nueva'=true");
    cabeza_ = cabeza;
    // Gives Capa() a layer to return even when no rebuild has been ordered yet.
    if (!capa_) capa_ = cabeza;
    documento_ = documento;
    orden_texturas_.store(true, std::memory_order_relaxed);
    ordenes_++;
    orden_nueva_.store(true, std::memory_order_release);
    evento_.release();
}

bool TThreadModelo3D::Ocupado() const
{
    return trabajando_.load(std::memory_order_acquire) || orden_nueva_.load(std::memory_order_acquire);
}

void TThreadModelo3D::Acabate()
{
    if (!hilo_.joinable()) return;
    hilo_.request_stop();
    monitor_.Cancela();
    // An idle thread sleeps in acquire(); without this wake-up it would not see the stop request
    // and the join would hang.
    evento_.release();
    hilo_.join();
}

void TThreadModelo3D::Execute(std::stop_token parada)
{
    // Below normal priority: the nice value of this thread only.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 5);
    try {
        while (!parada.stop_requested()) {
            evento_.acquire();
            if (parada.stop_requested()) break;
            if (!orden_nueva_.load(std::memory_order_acquire)) continue;
            trabajando_.store(true, std::memory_order_release);
            orden_nueva_.store(false, std::memory_order_release);
            monitor_.Inicializa();
            const bool texturas = orden_texturas_.load(std::memory_order_relaxed);
            if (!texturas) {
                // Caught inside the loop, so one failed order is logged and the thread lives on to
                // take the next.
                try {
                    capa_->Orden_Regeneracion_Thread(centro_, *documento_, &monitor_, nullptr, true);
                } catch (...) {
                    Aviso_Registro_(5002, "Error en TThreadModelo3D::Execute, catch #1");
                }
            } else {
                try {
                    cabeza_->Crea_Texturas(*documento_, nullptr, false, false, &monitor_);
                    // Sent while trabajando_ is still set: a receiver that asks Ocupado() during
                    // the callback gets true. If the drawing throws, no notice goes out.
                    if (cabeza_->callbacks && cabeza_->callbacks->notifica) cabeza_->callbacks->notifica(4);
                } catch (...) {
                    Aviso_Registro_(5003, "Error en TThreadModelo3D::Execute, catch #2");
                }
                orden_texturas_.store(false, std::memory_order_release);
            }
            trabajando_.store(false, std::memory_order_release);
        }
    } catch (...) {
        Aviso_Registro_(5004, "Error en TThreadModelo3D::Execute, catch #3");
    }
    terminado_.store(true, std::memory_order_release);
}
