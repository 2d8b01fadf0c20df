// The interpreter core: runs, statements, conditions and user functions.
#include "script/Zarvoscript_base.h"

namespace {

// User-function calls nested at once; deeper gives the nesting error.
constexpr int Max_Llamadas = 200;
// Nested evaluations allowed at once (blocks, statements, groups, calls), so that
// bracket nesting inside nested calls cannot exhaust the running thread's stack
// either: each level takes a few frames. 5,000 levels fit in 4 MiB with the address
// sanitizer, and every nesting the parser and the call limit allow alone fits in them.
constexpr int Max_Nivel = 5000;

// A single argument stands bare in its group, while several are each wrapped in an item.
TTokenCS& Primero_De_Item(TTokenCS& nodo) { return nodo.tipo == TK_Item ? nodo.Hijo(0) : nodo; }

const char* const Error_Parado = "Script stopped";

// Time between two heartbeats of a run.
constexpr auto Intervalo_Latido = std::chrono::milliseconds(100);

} // namespace

TZarvoScriptBase::TNivel::TNivel(TZarvoScriptBase& script) : script_(script)
{
    // Checked before the count rises: a constructor that throws runs no destructor, so the count
    // stays balanced.
    Comprueba(script_.nivel_ < Max_Nivel, Error_Anidamiento);
    script_.nivel_++;
}

void TZarvoScriptBase::Resuelve_Operando(TTokenCS&, bool) {}
void TZarvoScriptBase::Asigna(TTokenCS&, TTokenCS&, TTokenCS&) {}
void TZarvoScriptBase::Llama_Funcion(TTokenCS&, TTokenCS&, TTokenCS&) {}
bool TZarvoScriptBase::Numero_Variable(const DString&, double&) { return false; }
void TZarvoScriptBase::Asigna_Numero(const DString&, double) {}

void TZarvoScriptBase::Pon_Limites(uint64_t pasos, double segundos)
{
    // 0 steps or 0 seconds mean no limit, and negative seconds count as 0. Ejecuta works out the
    // deadline when it starts, so the limits have to be set before the run.
    limite_pasos_ = pasos;
    limite_tiempo_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(segundos > 0 ? segundos : 0));
}

void TZarvoScriptBase::Cuenta_Paso()
{
    pasos_++;
    // With a limit of 1000, evaluation 1001 cancels. This just raises the flag; Comprueba_Parada
    // throws at the next statement or condition. An earlier cancel is left alone, so its reason is
    // the one reported.
    if (limite_pasos_ && pasos_ > limite_pasos_ && !monitor.Cancelado()) {
        limite_alcanzado_ = TLimite::Pasos;
        monitor.Cancela();
    }
    // The clock is read every 256 evaluations only: it is the costlier check.
    if ((limite_tiempo_.count() || Al_Latido) && pasos_ % 256 == 0) Mira_Reloj();
}

void TZarvoScriptBase::Mira_Reloj()
{
    const auto ahora = std::chrono::steady_clock::now();
    // The deadline is moved when a user wait ends, so it is not tested while one is open.
    if (limite_tiempo_.count() && !esperas_usuario_ && ahora > fin_tiempo_ && !monitor.Cancelado()) {
        limite_alcanzado_ = TLimite::Tiempo;
        monitor.Cancela();
    }
    if (Al_Latido && ahora >= proximo_latido_) {
        // The next beat counts from now and not from the missed time, so a late one is not
        // followed by a burst.
        proximo_latido_ = ahora + Intervalo_Latido;
        Al_Latido();
    }
}

void TZarvoScriptBase::Comprueba_Parada() const
{
    if (!monitor.Cancelado()) return;
    DString texto;
    switch (limite_alcanzado_) {
    case TLimite::Pasos:
        texto.Formatea("Script stopped: it ran more than its limit of %llu steps",
                       static_cast<unsigned long long>(limite_pasos_));
        break;
    case TLimite::Tiempo:
        texto.Formatea("Script stopped: it ran more than its limit of %g seconds",
                       std::chrono::duration<double>(limite_tiempo_).count());
        break;
    case TLimite::Ninguno: texto = Error_Parado; break;
    }
    // Sin_Lugar keeps Ejecuta_Sentencia from giving this error a place, as it replaces just
    // Sin_Posicion.
    throw TXErrorScript(texto, TXErrorScript::Sin_Lugar);
}

TZarvoScriptBase::TEsperaUsuario::TEsperaUsuario(TZarvoScriptBase& script)
    : script_(script), inicio_(std::chrono::steady_clock::now())
{
    script_.esperas_usuario_++;
}

TZarvoScriptBase::TEsperaUsuario::~TEsperaUsuario()
{
    // The wait is added to the deadline: 30 seconds spent in a dialog move it 30 seconds later.
    script_.fin_tiempo_ += std::chrono::steady_clock::now() - inicio_;
    script_.esperas_usuario_--;
}

bool TZarvoScriptBase::Ejecuta(const char* script, DString& error)
{
    bool ok = false;
    TTokenCS raiz;
    // Counters and the cancel flag start afresh, while the limits stay as Pon_Limites left them.
    funciones_ = nullptr;
    nivel_ = 0;
    llamadas_ = 0;
    pasos_ = 0;
    esperas_usuario_ = 0;
    limite_alcanzado_ = TLimite::Ninguno;
    monitor.Inicializa();
    const auto inicio = std::chrono::steady_clock::now();
    fin_tiempo_ = inicio + limite_tiempo_;
    proximo_latido_ = inicio + Intervalo_Latido;
    try {
        Analiza_Script(script, raiz);
        // The table is found before anything runs, so a script can call a function declared
        // further down.
        for (int i = 0; i < raiz.Num_Hijos(); i++)
            if (raiz.Hijo(i).tipo == TK_Funciones) funciones_ = &raiz.Hijo(i);
        Ejecuta_Nodo(raiz);
        ok = true;
    } catch (const TXExitScript&) {
        ok = true;
    } catch (const TXErrorScript& e) {
        error = Texto_Error_Script(e, script);
    } catch (...) {
        error = "Undef Error in TZarvoScriptBase::Ejecuta";
    }
    // The table is part of raiz, which ends with this call.
    funciones_ = nullptr;
    return ok;
}

void TZarvoScriptBase::Ejecuta_Nodo(TTokenCS& nodo)
{
    TNivel nivel(*this);
    switch (nodo.tipo) {
    case TK_Bloque:
        for (int i = 0; i < nodo.Num_Hijos(); i++) Ejecuta_Nodo(nodo.Hijo(i));
        break;
    case TK_Sentencia: Ejecuta_Sentencia(nodo); break;
    case TK_Funciones: break;
    default: throw TXErrorScript("Unknown token to execute");
    }
}

void TZarvoScriptBase::Ejecuta_Sentencia(TTokenCS& sentencia)
{
    try {
        Ejecuta_Sentencia_En(sentencia);
    } catch (TXErrorScript& e) {
        // An error of no place of its own lies at the innermost statement that runs.
        if (e.posicion == TXErrorScript::Sin_Posicion) e.posicion = sentencia.inicio;
        // Rethrows the same object, so outer statements find the place already set.
        throw;
    }
}

void TZarvoScriptBase::Ejecuta_Sentencia_En(TTokenCS& sentencia)
{
    Comprueba_Parada();
    if (sentencia.Num_Hijos() == 0) return;
    TTokenCS& c = sentencia.Hijo(0);
    switch (c.tipo) {
    case TK_Bloque:
        for (int i = 0; i < sentencia.Num_Hijos(); i++) Ejecuta_Nodo(sentencia.Hijo(i));
        break;
    case TK_For: {
        TTokenCS& partes = c.Hijo(0);
        TTokenCS& cuerpo = c.Hijo(1);
        Ejecuta_Nodo(partes.Hijo(0));
        while (Evalua_Condicion(partes.Hijo(1))) {
            Ejecuta_Nodo(cuerpo);
            Ejecuta_Nodo(partes.Hijo(2));
        }
        break;
    }
    case TK_While:
        while (Evalua_Condicion(c.Hijo(0))) Ejecuta_Nodo(c.Hijo(1));
        break;
    case TK_If:
        // The children are condition, body, else and the else body, so there is an else branch
        // when they are more than three.
        if (Evalua_Condicion(c.Hijo(0)))
            Ejecuta_Nodo(c.Hijo(1));
        else if (c.Num_Hijos() > 3)
            Ejecuta_Nodo(c.Hijo(3));
        break;
    case TK_Do:
        // The children are body, while and condition, which puts the condition at 2.
        do Ejecuta_Nodo(c.Hijo(0));
        while (Evalua_Condicion(c.Hijo(2)));
        break;
    case TK_Return: {
        std::unique_ptr<TTokenCS> valor = c.Copia();
        Evalua_Expresion(*valor, true);
        // Thrown so that it leaves the loops and blocks around it at once; Llama_Funcion_Usuario
        // catches it and copies the value.
        throw TXReturnToken(std::move(valor));
    }
    default: {
        bool cierta;
        // True means the statement was dealt with without a copy. Otherwise a copy is evaluated,
        // because evaluation rewrites nodes and a loop or function needs the original again.
        if (Evalua_Plana(sentencia, false, cierta)) break;
        std::unique_ptr<TTokenCS> copia = sentencia.Copia();
        Evalua_Expresion(*copia, true);
    }
    }
}

bool TZarvoScriptBase::Evalua_Condicion(const TTokenCS& nodo)
{
    // A loop whose body holds no statement stops here.
    Comprueba_Parada();
    bool cierta;
    if (Evalua_Plana(nodo, true, cierta)) return cierta;
    std::unique_ptr<TTokenCS> v = nodo.Copia();
    Evalua_Expresion(*v, true);
    // Evaluation can leave a lone word, whose value is needed for the test.
    if (v->tipo == TK_Palabra) Resuelve_Operando(*v, true);
    switch (v->tipo) {
    case TK_Numero: return v->texto.A_Entero() != 0;
    case TK_Texto: return !v->texto.Es_Vacia();
    case TK_Objeto: return true;
    default: throw TXErrorScript("Syntax Error");
    }
}

TTokenCS* TZarvoScriptBase::Busca_Funcion(const TTokenCS& llamado) const
{
    if (!funciones_ || llamado.texto.Es_Vacia()) return nullptr;
    for (int i = 0; i < funciones_->Num_Hijos(); i++) {
        TTokenCS& d = funciones_->Hijo(i);
        // The first declaration of a name wins. The three children are name, parameters and body.
        if (d.Num_Hijos() == 3 && d.Hijo(0).texto == llamado.texto) return &d;
    }
    return nullptr;
}

void TZarvoScriptBase::Llama_Funcion_Usuario(TTokenCS& declaracion, TTokenCS& argumentos, TTokenCS& resultado)
{
    Comprueba(declaracion.Num_Hijos() == 3, "Syntax Error");
    TTokenCS& parametros = declaracion.Hijo(1);
    Comprueba(parametros.Num_Hijos() == argumentos.Num_Hijos(), "Wrong number of variables in call to declfunction");
    // The count is still that of the outer calls: with 199 open this one passes, with 200 it is
    // refused.
    Comprueba(llamadas_ < Max_Llamadas, Error_Anidamiento);
    // Counts the call while it runs, also when it ends by an exception.
    struct TLlamada {
        int& cuenta;
        explicit TLlamada(int& c) : cuenta(c) { cuenta++; }
        ~TLlamada() { cuenta--; }
    } llamada(llamadas_);
    for (int i = 0; i < parametros.Num_Hijos(); i++) {
        TTokenCS& parametro = Primero_De_Item(parametros.Hijo(i));
        TTokenCS& argumento = Primero_De_Item(argumentos.Hijo(i));
        TTokenCS nada;
        // TZarvoScript assigns parameters in its one variable table, so they keep their values
        // after the call and a nested call of the same function overwrites them.
        Asigna(parametro, argumento, nada);
    }
    try {
        // A body that ends without a return leaves resultado as the caller passed it.
        Ejecuta_Nodo(declaracion.Hijo(2));
    } catch (const TXReturnToken& r) {
        resultado.Copia_De(*r.valor);
    }
}
