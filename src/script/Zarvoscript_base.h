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
#include <functional>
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
    // allowed in one run (0: no limit); reaching one stops the run with an error that
    // names the limit. Time spent waiting for the user does not count (TEsperaUsuario).
    void Pon_Limites(uint64_t pasos, double segundos);

    // Called on the running thread about every tenth of a second while a run goes on
    // (also inside Sleep), so that a host running a script on the user-interface
    // thread can keep a Stop reachable; null: none.
    std::function<void()> Al_Latido;

    // While it lives the script waits for the user (a message box, a question, a
    // command's dialog): that time is taken off the run's time limit.
    class TEsperaUsuario {
    public:
        explicit TEsperaUsuario(TZarvoScriptBase& script);
        ~TEsperaUsuario();
        TEsperaUsuario(const TEsperaUsuario&) = delete;
        TEsperaUsuario& operator=(const TEsperaUsuario&) = delete;

    private:
        TZarvoScriptBase& script_;
        std::chrono::steady_clock::time_point inicio_;
    };

protected:
    // Rewrites the node in place into the value it denotes.
    virtual void Resuelve_Operando(TTokenCS& nodo, bool valor);
    // Stores the value under the target (a name or a dotted name).
    virtual void Asigna(TTokenCS& destino, TTokenCS& valor, TTokenCS& resultado);
    // Runs a built-in; the argument group's children are the evaluated arguments.
    virtual void Llama_Funcion(TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado);
    // For the quick evaluation: the number a variable holds as its own value (as
    // Resuelve_Operando reads it), false for any other name; and the assignment of a
    // number to a name, as Asigna stores it.
    virtual bool Numero_Variable(const DString& nombre, double& v);
    virtual void Asigna_Numero(const DString& nombre, double v);

    void Ejecuta_Nodo(TTokenCS& nodo);
    // Runs the statement; an error without a place takes the statement's.
    void Ejecuta_Sentencia(TTokenCS& sentencia);
    void Ejecuta_Sentencia_En(TTokenCS& sentencia);
    bool Evalua_Condicion(const TTokenCS& nodo);
    // A flat expression of numbers, numeric variables and the arithmetic, comparison
    // and logical operators, led by at most one assignment, or a lone increment, is
    // evaluated on doubles as the passes reduce it (every result rounded to 8
    // decimals as its text would be), without copying the tree. False, with nothing
    // changed, for any other node or an expression the passes would refuse; they
    // then evaluate it. A condition takes no assignment and gives its truth.
    bool Evalua_Plana(const TTokenCS& nodo, bool condicion, bool& cierta);
    TTokenCS* Busca_Funcion(const TTokenCS& llamado) const;
    void Llama_Funcion_Usuario(TTokenCS& declaracion, TTokenCS& argumentos, TTokenCS& resultado);

    // Expression evaluation (Zarvoscript_expresion.cpp).
    void Evalua_Expresion(TTokenCS& nodo, bool reemplaza);
    void Aplica_Binario(TTokenCS& operador, TTokenCS& izquierdo, TTokenCS& derecho, TTokenCS& resultado);
    double Opera_Numeros(int32_t operador, double a, double b);
    void Opera_Textos(int32_t operador, const DString& a, const DString& b, TTokenCS& resultado);
    void Incrementa(TTokenCS& operando, int32_t operador, TTokenCS& resultado);
    void Llama(TTokenCS& llamado, TTokenCS& argumentos, TTokenCS& resultado);

    // Reads the clock for the heartbeat and the time limit: every so many
    // evaluations, and in the slices of a wait.
    void Mira_Reloj();
    // Fails with the stop error when the run was cancelled or reached a limit.
    void Comprueba_Parada() const;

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
    std::chrono::steady_clock::time_point proximo_latido_;
    int esperas_usuario_ = 0;
    // The limit that stopped the run, for its error text: none, steps or time.
    enum class TLimite { Ninguno, Pasos, Tiempo } limite_alcanzado_ = TLimite::Ninguno;
};
