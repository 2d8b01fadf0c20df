#pragma once
// Long operations started from the user interface: run in a worker thread while a
// wait window shows their progress and offers Cancel, either waited for or in the
// background (one background task at a time). The user interface installs its wait
// window; without one, a waited task is simply waited for and a background task
// runs unseen.

#include "base/Dstring.h"
#include "base/Monitor_proc.h"
#include "base/Thread_ulx.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// An operation: true on success, else false with the error text filled; it reports
// progress and polls cancellation through the monitor, and touches no window.
using TFuncionProcesoLento = bool (*)(void* datos, DString& error, TMonitorProc* monitor);

// The monitor of a slow task, which also tells when the operation has ended.
class TMonitorProcLento : public TMonitorProc {
public:
    bool Terminado() const { return terminado_; }
    void Pon_Terminado(bool terminado) { terminado_ = terminado; }

private:
    std::atomic<bool> terminado_{false};
};

// The wait window of a slow task, as the runner sees it.
class TVentanaEsperaProceso {
public:
    using TAlTerminar = void (*)(void* datos);

    virtual ~TVentanaEsperaProceso() = default;
    // Shows the task of the monitor with its description under the caption. Modal:
    // returns once the window has closed, with no_responde set when the task stopped
    // responding to a cancel. Non-modal: returns at once; later, from one of its own
    // events, the window calls the end callback when it sees the monitor finished.
    virtual void Muestra(TMonitorProcLento& monitor, const char* descripcion, const char* titulo,
                         bool& no_responde, bool modal) = 0;
    // The runner's end callback of a non-modal window (null: none).
    void Pon_Al_Terminar(TAlTerminar funcion, void* datos)
    {
        al_terminar_ = funcion;
        datos_ = datos;
    }
    // The runner gives up a non-modal window from its end callback or when it takes
    // the task's end itself. A window that calls the callback from its own event
    // deletes itself once that event is over; the default deletes it at once.
    virtual void Libera() { delete this; }

protected:
    // Calls the end callback, when one is set.
    void Avisa_Fin() const
    {
        if (al_terminar_) al_terminar_(datos_);
    }

private:
    TAlTerminar al_terminar_ = nullptr;
    void* datos_ = nullptr;
};

// Makes a new wait window; installed by the user interface.
using TCreaVentanaEspera = TVentanaEsperaProceso* (*)();
// Installs the maker of wait windows (null: the runner waits without a window).
void Instala_Ventana_Espera(TCreaVentanaEspera crea);

// The worker thread of one slow task.
class TTareaProcesosLentos : public TThreadULX {
public:
    TTareaProcesosLentos(TFuncionProcesoLento funcion, void* datos,
                         std::shared_ptr<TMonitorProcLento> monitor);
    // Waits for the body, which has ended once the task is finished.
    ~TTareaProcesosLentos() override;

    // Runs the operation; an exception becomes the result false with its text.
    void Run() override;

    bool Terminado_Proceso() const;
    // Waits at most ms milliseconds for the operation to end; true when it has.
    bool Espera_Proceso(int ms);
    bool Resultado() const { return resultado_; }
    const DString& Error() const { return error_; }
    // Leaves a thread that does not respond to end on its own: it deletes itself when
    // the operation returns, and the caller forgets it. False when the operation has
    // already ended; the caller then deletes the thread as usual.
    bool Abandona();

private:
    TFuncionProcesoLento funcion_;
    void* datos_;
    std::shared_ptr<TMonitorProcLento> monitor_;
    bool resultado_ = false;
    DString error_;
    mutable std::mutex bloqueo_;
    std::condition_variable fin_;
    bool terminado_ = false;
};

// Runs the operation, in the worker thread when en_thread is set and the caller is
// the user-interface thread (otherwise directly, in the calling thread). With
// esperar, returns the operation's result once it has ended, behind a modal wait
// window (at once with ventana_rapida, else after 300 ms without an end). Without
// esperar, the task runs in the background behind a non-modal window and the call
// returns true, or false when another background task still runs.
bool Ejecuta_Proceso_Lento(TFuncionProcesoLento funcion, void* datos, DString& error, const char* descripcion,
                           const char* titulo, bool en_thread, bool esperar, bool ventana_rapida);
// True while a waited task runs or the background task has not ended.
bool Hay_Proceso_Lento();
// Takes the end of a background task whose operation has returned, freeing the slot
// (called by every entry of the runner; a program without a wait window calls it
// to learn of the end).
void Comprueba_Proceso_Lento();
