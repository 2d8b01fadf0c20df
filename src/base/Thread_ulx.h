#pragma once
// Worker threads, re-entrant locks with a scoped guard, and auto-reset events.

#include "base/Dstring.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Base of every worker thread: created idle, started by its owner; the body (Run)
// runs with every exception caught, and the finished flag shows when it has ended.
class TThreadULX {
public:
    explicit TThreadULX(const char* nombre);
    // Asks the thread to terminate and waits for it. A subclass whose Run uses its
    // own members must stop and wait for the thread in its own destructor.
    virtual ~TThreadULX();
    TThreadULX(const TThreadULX&) = delete;
    TThreadULX& operator=(const TThreadULX&) = delete;

    // Starts the body on its own thread; true.
    bool Arranca_Thread();
    // True while the body has not finished and the thread was not told to terminate.
    bool Sigue_Activo() const { return !terminado_ && !terminar_; }
    // Waits until the thread has ended (at once when it never started).
    void Espera_Fin();
    // With the flag set, the object deletes itself when its body ends.
    void Pon_Libera_Al_Terminar(bool flag) { liberar_ = flag; }
    // Raises the terminate flag that Sigue_Activo and Terminar_Pedido see.
    void Termina() { terminar_ = true; }

    // The body.
    virtual void Run() = 0;
    // A stop request: subclasses that loop raise their own stop flag here.
    virtual void Solicita_Parada() {}

    const DString& Nombre() const { return nombre_; }
    bool Terminado() const { return terminado_; }

protected:
    bool Terminar_Pedido() const { return terminar_; }
    // Polls the finished flag up to veces times at intervals of ms milliseconds;
    // true when the body ended in that time (for the stop routines of subclasses).
    bool Espera_Terminado(int veces, int ms) const;

private:
    void Execute();
    void Cuerpo_Del_Hilo();

    std::atomic<bool> terminado_{false};
    DString nombre_;
    std::atomic<bool> terminar_{false};
    std::atomic<bool> liberar_{false};
    std::mutex arranque_; // held while the thread object is being set up
    std::mutex espera_;   // one joiner at a time
    std::thread hilo_;
};

// A re-entrant lock: the thread that holds it may enter it again.
class TCriticalSectionULX {
public:
    TCriticalSectionULX() = default;
    TCriticalSectionULX(const TCriticalSectionULX&) = delete;
    TCriticalSectionULX& operator=(const TCriticalSectionULX&) = delete;
    void Entra() { mutex_.lock(); }
    void Sale() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

// Holds a TCriticalSectionULX (or nothing, when given null) for the rest of a scope,
// or until Sale; it leaves at most once and only what it entered.
class TCriticalSectionULXEntra {
public:
    explicit TCriticalSectionULXEntra(TCriticalSectionULX* seccion, bool entra = true);
    ~TCriticalSectionULXEntra() { Sale(); }
    TCriticalSectionULXEntra(const TCriticalSectionULXEntra&) = delete;
    TCriticalSectionULXEntra& operator=(const TCriticalSectionULXEntra&) = delete;
    void Entra();
    // Leaves the section when it is held, and lets it go: Entra does nothing later.
    void Sale();

private:
    TCriticalSectionULX* seccion_;
    bool dentro_ = false;
};

// An auto-reset event, initially not signalled: Activa releases one waiting thread
// (or the next one to wait) and the event resets itself.
class TEventULX {
public:
    enum TResultado { Activado, Tiempo_Agotado };
    static constexpr int Infinito = -1;

    TEventULX() = default;
    TEventULX(const TEventULX&) = delete;
    TEventULX& operator=(const TEventULX&) = delete;
    void Activa();
    // Waits at most ms milliseconds (Infinito: without limit).
    TResultado Espera(int ms);

private:
    std::mutex mutex_;
    std::condition_variable cond_;
    bool activado_ = false;
};
