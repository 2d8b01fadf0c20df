#pragma once
// The Stop of a script that runs on the user-interface thread: after a second of
// running, a wait window with Cancel shows, modal to the program so that nothing
// else is started while the script holds the thread; the script's heartbeat keeps
// the window's events turning, and Cancel stops the run before its next step.

#include "base/Procesos_lentos.h"

#include <chrono>
#include <memory>

class TZarvoScriptBase;
class TForm_Esperar_Proceso;

class TParoScript {
public:
    // Seconds of running before the window shows.
    static constexpr double Segundos_Sin_Ventana = 1;

    // Off the user-interface thread (the script editor's own thread, which has its
    // Stop) or without an application it does nothing.
    explicit TParoScript(TZarvoScriptBase& script);
    ~TParoScript();
    TParoScript(const TParoScript&) = delete;
    TParoScript& operator=(const TParoScript&) = delete;

private:
    void Latido();

    TZarvoScriptBase& script_;
    bool activo_ = false;
    std::chrono::steady_clock::time_point inicio_;
    TMonitorProcLento monitor_;
    TForm_Esperar_Proceso* ventana_ = nullptr;
};
