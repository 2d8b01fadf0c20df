#pragma once
// TZarvoScriptBase: the interpreter core of the script language. It parses a script,
// runs its tree statement by statement and evaluates expressions by reduction; names,
// assignments and built-in calls go through three virtual operations that the
// application-bound interpreter replaces.

#include "base/Dstring.h"
#include "base/Monitor_proc.h"
#include "script/Zarvoscript_grammar.h"
#include "script/Zarvoscript_valores.h"

#include <chrono>
#include <cstdint>
#include <memory>

class TZarvoScriptBase;

// The debugger's way into a run: called with every node about to be evaluated, on the
// thread that runs the script. It may block, and it may raise TXErrorScript to stop
// the run.
class TGanchoScript {
public:
    virtual ~TGanchoScript() = default;
    virtual void OnToken(TZarvoScriptBase& script, TTokenCS& nodo) = 0;
};

// Ends a run normally.
class TXExitScript {};

// The value of a script `return`, carried to the user-function call.
class TXReturnToken {
public:
    explicit TXReturnToken(std::unique_ptr<TTokenCS> valor) : valor(std::move(valor)) {}
    std::shared_ptr<TTokenCS> valor;
};

class TZarvoScriptBase {
public:
    TZarvoScriptBase() = default;
    TZarvoScriptBase(const TZarvoScriptBase&) = delete;
    TZarvoScriptBase& operator=(const TZarvoScriptBase&) = delete;
    virtual ~TZarvoScriptBase() = default;

    // Parses and runs one script: true on a normal end, false with the error text.
    bool Ejecuta(const char* script, DString& error);

    // The debugger hook, or null; not owned.
    TGanchoScript* OnToken = nullptr;
    // A cancel stops the run before its next statement with "Script stopped".
    TMonitorProc monitor;
    TStackVars pila_variables;
    // What the script produced; the bindings append to it.
    DString salida;

    // For hosts that run scripts they cannot trust to end: evaluations and seconds
    // allowed in one run (0: no limit); reaching one cancels the monitor.
    void Pon_Limites(uint64_t pasos, double segundos);

protected:
    // Rewrites the node in place into the value it denotes.
    virtual void Resuelve_Operando(TTokenCS& nodo, bool valor);
    // Stores the value under the target (a name or a dotted name).
    virtual void Asigna(TTokenCS& destino, TTokenCS& valor, TTokenCS& resultado);
    // Runs a built-in; the argument group's children are the evaluated arguments.
    virtual void Llama_Funcion(TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado);

    void Ejecuta_Nodo(TTokenCS& nodo);
    // Runs the statement; an error without a place takes the statement's.
    void Ejecuta_Sentencia(TTokenCS& sentencia);
    void Ejecuta_Sentencia_En(TTokenCS& sentencia);
    bool Evalua_Condicion(const TTokenCS& nodo);
    TTokenCS* Busca_Funcion(const TTokenCS& llamado) const;
    void Llama_Funcion_Usuario(TTokenCS& declaracion, TTokenCS& argumentos, TTokenCS& resultado);

    // Expression evaluation (Zarvoscript_expresion.cpp).
    void Evalua_Expresion(TTokenCS& nodo, bool reemplaza);
    void Aplica_Binario(TTokenCS& operador, TTokenCS& izquierdo, TTokenCS& derecho, TTokenCS& resultado);
    double Opera_Numeros(int32_t operador, double a, double b);
    void Opera_Textos(int32_t operador, const DString& a, const DString& b, TTokenCS& resultado);
    void Incrementa(TTokenCS& operando, int32_t operador, TTokenCS& resultado);
    void Llama(TTokenCS& llamado, TTokenCS& argumentos, TTokenCS& resultado);

private:
    // Counts one more level of nesting of the running evaluation; the guard gives it back.
    class TNivel {
    public:
        explicit TNivel(TZarvoScriptBase& script);
        ~TNivel() { script_.nivel_--; }
        TNivel(const TNivel&) = delete;
        TNivel& operator=(const TNivel&) = delete;

    private:
        TZarvoScriptBase& script_;
    };

    void Pasa_Miembros(TTokenCS& nodo);
    void Pasa_Grupos(TTokenCS& nodo);
    void Pasa_Incrementos(TTokenCS& nodo, int32_t operador);
    void Pasa_Unarios(TTokenCS& nodo);
    void Pasa_Binario(TTokenCS& nodo, int32_t operador);

    void Cuenta_Paso();

    TTokenCS* funciones_ = nullptr;
    int nivel_ = 0;
    int llamadas_ = 0;
    uint64_t pasos_ = 0;
    uint64_t limite_pasos_ = 0;
    std::chrono::steady_clock::duration limite_tiempo_{};
    std::chrono::steady_clock::time_point fin_tiempo_;
};
