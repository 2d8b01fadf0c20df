#pragma once
// TInternetThreadAsk: asks one web address at a time on a worker thread
// (TThreadInternetAsk) without blocking the user-interface thread; the caller's
// answer runs later on the user-interface thread with the text of the reply.

#include "base/Dstring.h"
#include "base/Monitor_proc.h"
#include "base/Thread_ulx.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class TThreadInternetAsk;

class TInternetThreadAsk {
public:
    // recibido false: the text is the error of the transfer.
    using TRespuesta = std::function<void(bool recibido, const DString& texto)>;

    TInternetThreadAsk();
    // Stops the worker (a running transfer is cancelled); an answer not yet run is
    // dropped.
    ~TInternetThreadAsk();
    TInternetThreadAsk(const TInternetThreadAsk&) = delete;
    TInternetThreadAsk& operator=(const TInternetThreadAsk&) = delete;

    // Starts a request of the address with the answer and tag set below; the worker
    // is made on the first one. A request made while one runs replaces the waiting
    // address and answer: the worker makes one more transfer after the current one.
    void Pregunta_URL(const char* url);
    // True from a request until its answer has run.
    bool Ocupado() const;

    TRespuesta Respuesta;
    // The caller's mark of the request (never read here).
    uint8_t Tag = 0;

private:
    std::unique_ptr<TThreadInternetAsk> thread_;
};

// The worker of TInternetThreadAsk.
class TThreadInternetAsk : public TThreadULX {
public:
    TThreadInternetAsk();
    ~TThreadInternetAsk() override;

    void Run() override;
    // Ends the loop: cancels the transfer, waits up to about a second and reports
    // warning 14001 when the body is still running.
    void Parate();
    void Pon_Pregunta(const DString& url, TInternetThreadAsk::TRespuesta respuesta);
    bool Ocupado() const { return ocupado_; }

private:
    struct TEstadoRespuesta;
    bool Toma_Pregunta(DString& url, TInternetThreadAsk::TRespuesta& respuesta);
    void Entrega(bool resultado, const DString& texto, TInternetThreadAsk::TRespuesta respuesta);

    std::atomic<bool> ocupado_{false};
    std::atomic<bool> parar_{false};
    TEventULX despertar_;
    TEventULX respondido_;
    std::mutex bloqueo_;
    DString url_;
    TInternetThreadAsk::TRespuesta respuesta_;
    bool pendiente_ = false;
    TMonitorProc progreso_;
    // Shared with the answers posted to the user-interface thread, which may run
    // after this object is gone.
    std::shared_ptr<TEstadoRespuesta> estado_;
};
