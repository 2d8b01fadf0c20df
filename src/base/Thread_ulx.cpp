/*
 * Runs a body on its own std::thread and supplies the scoped lock guard and auto-reset event that
 * threads share. Arranca_Thread creates the thread, Cuerpo_Del_Hilo calls Execute on it, and
 * Execute runs Run and keeps terminado_. Stopping is cooperative: Termina only raises a flag, so
 * Espera_Fin returns once the body has come back.
 */
#include "base/Thread_ulx.h"

#include "platform/system/Registros_avx.h"

#include <chrono>

TThreadULX::TThreadULX(const char* nombre) : nombre_(nombre) {}

TThreadULX::~TThreadULX()
{
    Termina();
    Espera_Fin();
}

bool TThreadULX::Arranca_Thread()
{
    std::lock_guard<std::mutex> l(arranque_);
    if (!hilo_.joinable()) hilo_ = std::thread(&TThreadULX::Cuerpo_Del_Hilo, this);
    return true;
}

void TThreadULX::Cuerpo_Del_Hilo()
{
    // The starting thread holds the lock until hilo_ is assigned.
    {
        std::lock_guard<std::mutex> l(arranque_);
    }
    // A thread starts with its creator's registers, upper AVX halves in use included.
    platform::Limpia_Mitades_AVX();
    Execute();
    if (liberar_) {
        // Detached first: the destructor's Espera_Fin then finds nothing to join, and destroying a
        // joinable std::thread would end the program.
        hilo_.detach();
        delete this;
    }
}

void TThreadULX::Execute()
{
    terminado_ = false;
    try {
        Run();
    } catch (...) {
        // A body that wants its errors reported catches them itself.
    }
    terminado_ = true;
}

void TThreadULX::Espera_Fin()
{
    std::lock_guard<std::mutex> l(espera_);
    // A thread cannot join itself, so a call from the body returns at once.
    if (hilo_.joinable() && hilo_.get_id() != std::this_thread::get_id()) hilo_.join();
}

bool TThreadULX::Espera_Terminado(int veces, int ms) const
{
    for (int i = 0; i < veces && !terminado_; i++) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return terminado_;
}

TCriticalSectionULXEntra::TCriticalSectionULXEntra(TCriticalSectionULX* seccion, bool entra)
    : seccion_(seccion)
{
    if (entra) Entra();
}

void TCriticalSectionULXEntra::Entra()
{
    // A second Entra does nothing, so a single Sale balances it.
    if (!seccion_ || dentro_) return;
    seccion_->Entra();
    dentro_ = true;
}

void TCriticalSectionULXEntra::Sale()
{
    if (seccion_ && dentro_) seccion_->Sale();
    dentro_ = false;
    seccion_ = nullptr;
}

void TEventULX::Activa()
{
    {
        std::lock_guard<std::mutex> l(mutex_);
        activado_ = true;
    }
    cond_.notify_one();
}

TEventULX::TResultado TEventULX::Espera(int ms)
{
    std::unique_lock<std::mutex> l(mutex_);
    // The predicate catches a signal given before the wait and ignores spurious wake-ups.
    auto activado = [this] { return activado_; };
    if (ms < 0)
        cond_.wait(l, activado);
    else if (!cond_.wait_for(l, std::chrono::milliseconds(ms), activado))
        return Tiempo_Agotado;
    activado_ = false;
    return Activado;
}
