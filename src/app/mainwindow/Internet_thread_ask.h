#pragma once
// TInternetThreadAsk: the program's internet service until the internet library
// brings its own: one question at a time on a worker thread over the program's
// HTTP client (certificates verified, https never redirected to http), its answer
// run on the user-interface thread. It has no web frame.

#include "app/view/Servicio_internet.h"

#include <atomic>
#include <memory>
#include <thread>

class TInternetThreadAsk : public TServicioInternet {
public:
    TInternetThreadAsk();
    // Waits for a question still running; its answer is dropped.
    ~TInternetThreadAsk() override;

    bool Ocupado() const override { return ocupado_->load(); }
    bool Pregunta(const char* url, TRespuesta respuesta) override;

private:
    // Shared with the worker, which may outlive nothing but reads it last.
    std::shared_ptr<std::atomic<bool>> ocupado_;
    std::shared_ptr<std::atomic<bool>> vivo_;
    std::thread hilo_;
};
