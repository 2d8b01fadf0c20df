#pragma once
// TThreadRepintadoLupa: the worker thread that runs the viewer's background repaint
// (the picture behind the magnifier and the main view) off the user-interface
// thread. A request during a pass cancels the pass and has it run once more; a
// request is never lost while a pass ends. The viewer reaches the thread through
// TVisorRepintable, which the map view implements.

#include "base/Monitor_proc.h"
#include "base/Thread_ulx.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class TVisorRepintable {
public:
    virtual ~TVisorRepintable() = default;
    // One pass of the repaint routine of the mode, ending early once the monitor is
    // cancelled.
    virtual void Repinta_En_Segundo_Plano(uint8_t modo, TMonitorProc& monitor) = 0;
    // The last pass ended (on the repaint thread: the viewer posts to its window).
    virtual void Repintado_Acabado() = 0;
};

class TThreadRepintadoLupa : public TThreadULX {
public:
    TThreadRepintadoLupa();
    ~TThreadRepintadoLupa() override;

    // Keeps the first viewer given; starts the thread on the first request.
    void Pide_Repintado(TVisorRepintable* visor, uint8_t modo);
    // Waits until no pass runs or waits to run.
    void Espera();
    // False while a pass runs or waits to run.
    bool Libre();
    // The last repaint finished.
    bool Terminado() const { return hecho_; }
    // Cancels the running pass (and a request not yet taken up) without running it
    // again, and waits until it ends; the thread stays.
    void Cancela_Y_Espera();
    // Cancels the running pass and ends the thread (at once when it never started).
    void Para();

    // Passes run so far, for tests.
    int Pasadas() const { return pasadas_; }

private:
    void Run() override;

    std::mutex estado_;
    std::condition_variable cambio_;
    TVisorRepintable* visor_ = nullptr;
    uint8_t modo_ = 0;
    bool ocupado_ = false;
    bool otra_vez_ = false;
    bool pedido_ = false;
    bool parar_ = false;
    bool arrancado_ = false;
    std::atomic<bool> hecho_{false};
    std::atomic<int> pasadas_{0};
    TMonitorProc monitor_;
};
