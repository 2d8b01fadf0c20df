#pragma once
// The stepping debugger of scripts, without its window: the script document, the
// breakpoints over a syntax tree, and TDepuradorScript, which runs a script on a
// thread of its own (TThreadZarvoScriptDebug) and watches it through the core's hook.
// The window it serves answers TVentanaDepurador; every call of that interface the
// script thread makes runs on the user-interface thread through Sincroniza or Posta.

#include "data/Elemento_gps.h"
#include "script/Zarvoscript.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The script document: its only data is the text.
class TDatosScript : public TElementoGPS {
public:
    TDatosScript() : TElementoGPS(Tipo_Datos_Script, nullptr) {}
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;

    DString texto;
};

// The gutter entry of one character offset: the statement starting there (not owned).
struct TDatosLinea {
    const TTokenCS* sentencia = nullptr;
    std::atomic<bool> breakpoint{false};
    int x = -100, y = -100;
};

// The entries indexed by the offset at which a statement starts. The script thread
// runs the hit test while the window toggles and rebuilds: one lock guards them.
class TDatosLineasBreakpoints {
public:
    // Drops every entry (set breakpoints are lost) and makes one per statement of the
    // tree, parents before children; the first statement at an offset keeps it.
    void Actualiza_Breakpoints(const TTokenCS& arbol);
    // Some set breakpoint's statement holds the node's start.
    bool Acierta(const TTokenCS& nodo) const;
    bool Hay_Breakpoints() const { return activos_.load() > 0; }
    // Toggles the breakpoint of the statement starting at the offset: false when none does.
    bool Alterna(int32_t offset);
    bool Tiene_Breakpoint(int32_t offset) const;
    // Offsets at which statements start, ascending.
    std::vector<int32_t> Inicios() const;
    // For the gutter: each statement's offset, breakpoint flag and marker (the
    // function may move the marker).
    void Recorre(const std::function<void(int32_t offset, TDatosLinea& linea)>& f);

    // The entry whose marker the mouse pressed, or -1.
    int pulsado = -1;

private:
    mutable std::mutex m_;
    std::vector<std::unique_ptr<TDatosLinea>> lineas_;
    std::atomic<int> activos_{0};
};

// What the debugger needs of its window.
class TVentanaDepurador {
public:
    virtual ~TVentanaDepurador() = default;
    // Runs the function on the user-interface thread and waits for its end.
    virtual void Sincroniza(const std::function<void()>& f) = 0;
    // Runs the function on the user-interface thread later.
    virtual void Posta(std::function<void()> f) = 0;
    // On the user-interface thread, before the run: binds the application's callbacks.
    virtual void Vincula(TZarvoScript& script) = 0;
    // On the script thread: runs the text with the interpreter (the main window's runner).
    virtual void Ejecuta(TZarvoScript& script, const char* texto, DString& error) = 0;
    // On the user-interface thread: the run paused before the span.
    virtual void Muestra_Pausa(int32_t inicio, int32_t fin) = 0;
    // On the user-interface thread: controls state 0 idle, 1 running, 2 paused.
    virtual void Pon_Estado(int estado) = 0;
    // On the user-interface thread, the run over and its thread joined; empty when it
    // ended normally.
    virtual void Fin_Ejecucion(const DString& error) = 0;
};

class TDepuradorScript;

// The script thread of one run.
class TThreadZarvoScriptDebug {
public:
    TThreadZarvoScriptDebug(TDepuradorScript& depurador, DString texto);
    ~TThreadZarvoScriptDebug();
    TThreadZarvoScriptDebug(const TThreadZarvoScriptDebug&) = delete;
    TThreadZarvoScriptDebug& operator=(const TThreadZarvoScriptDebug&) = delete;
    void Espera_Fin();

private:
    std::thread hilo_;
};

class TDepuradorScript : public TGanchoScript {
public:
    static constexpr const char* Error_Parada = "Debug End";
    static constexpr int Ms_Play = 200;

    explicit TDepuradorScript(TVentanaDepurador& ventana) : ventana_(ventana) {}
    // A run still going is stopped and waited for.
    ~TDepuradorScript() override;
    TDepuradorScript(const TDepuradorScript&) = delete;
    TDepuradorScript& operator=(const TDepuradorScript&) = delete;

    // The buttons, on the user-interface thread; the text starts a run when idle.
    void Run(const char* texto);
    void Step(const char* texto);
    void Pause();
    void Stop();
    void Play(const char* texto);

    bool Ejecutando() const { return hilo_ != nullptr; }
    bool Esperando() const { return espera_.load(); }
    bool Play_Activo() const { return play_.load(); }
    // The span of the expression being evaluated, -1 when none.
    int32_t Inicio() const { return inicio_.load(); }
    int32_t Fin() const { return fin_.load(); }
    // The running interpreter, null when idle; its variables are read while paused.
    TZarvoScript* Script() const { return script_.get(); }

    TDatosLineasBreakpoints breakpoints;

    void OnToken(TZarvoScriptBase& script, TTokenCS& nodo) override;

private:
    friend class TThreadZarvoScriptDebug;

    void Arranca(const char* texto);
    void Reanuda();
    void Espera_Senal();
    void Cuerpo(const DString& texto);
    void Termina();

    TVentanaDepurador& ventana_;
    std::atomic<bool> pausa_{false}, parada_{false}, espera_{false}, play_{false};
    std::atomic<int32_t> inicio_{-1}, fin_{-1};
    // The auto-reset event of a paused run.
    std::mutex m_;
    std::condition_variable cv_;
    bool senal_ = false;
    std::unique_ptr<TZarvoScript> script_;
    std::unique_ptr<TThreadZarvoScriptDebug> hilo_;
    DString error_;
    // Ends the posted end of a run that the destructor already waited for.
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};
