// Expression evaluation of the interpreter core: the children of a node are reduced
// by a fixed sequence of passes, the order of the passes being the precedence.
#include "script/Zarvoscript_base.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char* const Error_Sintaxis = "Syntax Error";

// The binary operators in the order of their passes.
const int32_t Orden_Binarios[] = {
    TK_Por,         TK_Divide,      TK_Resto,         TK_Mas,         TK_Menos,
    TK_Igual,       TK_Mayor,       TK_Menor,         TK_Mayor_Igual, TK_Menor_Igual,
    TK_Distinto,    TK_Y,           TK_O,             TK_Anyade,      TK_Extrae,
    TK_Asigna_Mas,  TK_Asigna_Menos, TK_Asigna_Por,   TK_Asigna_Divide, TK_Asigna,
};

// Longer texts are refused: a script that doubles a text in a loop would otherwise
// take all the memory of the program.
constexpr int Max_Texto = 16 << 20;

void Pon_Texto_Resultado(TTokenCS& resultado, const DString& t)
{
    // A result of exactly 16777216 characters still passes; one more ends the run with this error,
    // before the text is copied into the token.
    Comprueba(t.Longitud() <= Max_Texto, "Text too long");
    resultado.Pon_Texto(t.c_str());
}

bool Es_Asignacion_Compuesta(int32_t op)
{
    return op == TK_Asigna_Mas || op == TK_Asigna_Menos || op == TK_Asigna_Por || op == TK_Asigna_Divide;
}

// Children i..i+n-1 of the node are replaced by the value.
void Reemplaza(TTokenCS& nodo, int i, int n, std::unique_ptr<TTokenCS> valor)
{
    // Deleting from the last child down keeps the lower indexes valid while the list shrinks. The
    // released value then belongs to the node.
    for (int k = n - 1; k >= 0; k--) nodo.Borra_Hijo(i + k);
    nodo.Anyade_Hijo(valor.release(), i);
}

// A number within 1e-9 of an integer is appended as that integer.
void Anyade_Texto_Operando(DString& t, const TTokenCS& operando)
{
    if (operando.tipo != TK_Numero) {
        t += operando.texto;
        return;
    }
    const double v = operando.Numero();
    // The negated comparison also catches infinities and not-a-number: their difference from the
    // rounded value compares false, so their text goes in unchanged.
    if (!(std::fabs(v - std::round(v)) < 1e-9)) {
        t += operando.texto;
        return;
    }
    // The text of the rounded number without its 8 decimals.
    const DString entero = Texto_Numero(std::trunc(v >= 0 ? v + 0.5 : v - 0.1));
    // Nine characters go: the point and the 8 decimals. For 7 the rounded number is "7.00000000",
    // 10 characters long, and one is left: "7".
    t += Sub_Texto_N(entero, 0, entero.Longitud() - 9);
}

// An element of a flat expression under reduction: an operator, a number written
// in the script, a variable (read when an operator takes it), the number an
// operator gave, or an assignment's empty result.
struct TPlano {
    enum Clase : uint8_t { Operador, Literal, Variable, Resultado, Nada };
    Clase clase;
    // Holds the token type of the child, which the reduction compares with the operator of the
    // current pass.
    int32_t op;
    // Meaningful for Literal and Resultado alone; a variable is read through its token when an
    // operator needs it.
    double v;
    // Points at the child of the node, not owned; null once an operator has written its result
    // here.
    const TTokenCS* token;
};

// Longer flat expressions go through the passes.
constexpr int Max_Plana = 32;

bool Es_Binario_Plano(int32_t t)
{
    // The text operators << and >> are left out on purpose, and assignments are accepted
    // separately because their position matters.
    switch (t) {
    case TK_Por: case TK_Divide: case TK_Resto: case TK_Mas: case TK_Menos: case TK_Igual: case TK_Mayor:
    case TK_Menor: case TK_Mayor_Igual: case TK_Menor_Igual: case TK_Distinto: case TK_Y: case TK_O: return true;
    default: return false;
    }
}

bool Es_Valor(int32_t tipo)
{
    return tipo == TK_Numero || tipo == TK_Palabra;
}

// The truth a condition gives a number token: its text's integer part.
bool Verdad_Texto(double v)
{
    char buf[400];
    // Formatting rounds to 8 decimals before the integer part is taken, so 0.999999999 becomes
    // "1.00000000" and is true, while 0.5 is false. One byte of the buffer is kept for the
    // terminator, which to_chars does not write.
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::fixed, 8);
    *r.ptr = '\0';
    return std::atol(buf) != 0;
}

} // namespace

bool TZarvoScriptBase::Evalua_Plana(const TTokenCS& nodo, bool condicion, bool& cierta)
{
    // Works on a small array instead of rebuilding tokens. A false return means this path refuses
    // the expression: the node is const and no assignment has been made, so the same node can
    // still go through Evalua_Expresion, which also raises the proper error.
    const int n = nodo.Num_Hijos();
    // With a hook installed the expression has to go through Evalua_Expresion, since that is where
    // the hook is called.
    if (OnToken || n == 0 || n > Max_Plana) return false;
    TPlano e[Max_Plana];
    uint64_t presentes = 0;
    for (int i = 0; i < n; i++) {
        const TTokenCS& h = nodo.Hijo(i);
        TPlano& x = e[i];
        x = {TPlano::Nada, h.tipo, 0, &h};
        // One bit per token type lets the reduction skip operators that do not occur. The test
        // shifts by the operator's type, so operator types have to stay below 64.
        presentes |= uint64_t(1) << (h.tipo & 63);
        if (h.tipo == TK_Numero) {
            x.clase = TPlano::Literal;
            if (!Lee_Numero(h.texto.c_str(), x.v)) return false;
        } else if (h.tipo == TK_Palabra) {
            x.clase = TPlano::Variable;
        } else if ((h.tipo == TK_Incremento || h.tipo == TK_Decremento) ? n == 2 && i == 1
                   : Es_Asignacion_Compuesta(h.tipo) || h.tipo == TK_Asigna ? i == 1 && !condicion
                                                                             : Es_Binario_Plano(h.tipo)) {
            // An increment is taken only as the second of two elements, and an assignment only at
            // index 1 outside a condition. So x++ and y = 2 + z qualify, but a = b = c does not,
            // its second assignment being at index 3.
            x.clase = TPlano::Operador;
            // A minus the unary pass would take stays with the passes.
            if (h.tipo == TK_Menos && i + 1 < n && Es_Valor(nodo.Hijo(i + 1).tipo) &&
                (i == 0 || !Es_Valor(nodo.Hijo(i - 1).tipo)))
                return false;
        } else {
            return false;
        }
    }
    // The value an operator takes from an element, as Resuelve_Operando gives it.
    const auto valor = [this](const TPlano& x, double& v) {
        // Literals and earlier results already hold their number. A variable counts only if both
        // its reading and its rounding succeed; an operator or an empty result gives false.
        if (x.clase == TPlano::Literal || x.clase == TPlano::Resultado) {
            v = x.v;
            return true;
        }
        double leido;
        return x.clase == TPlano::Variable && Numero_Variable(x.token->texto, leido) && Redondea_Numero(leido, v);
    };
    // The assignment runs last, once nothing can fail any more.
    const DString* destino = nullptr;
    double asignado = 0;
    // Number of elements still in use at the front of the array; each pass shrinks it.
    int m = n;
    if (n == 2 && e[1].clase == TPlano::Operador && (e[1].op == TK_Incremento || e[1].op == TK_Decremento)) {
        double a;
        if (e[0].clase != TPlano::Variable || !valor(e[0], a) ||
            !Redondea_Numero(a + (e[1].op == TK_Incremento ? 1 : -1), asignado))
            return false;
        // The element becomes the new value, so a condition on x++ with x at 4 stores 5 and judges
        // 5. Setting m to 1 leaves nothing for the passes below.
        destino = &e[0].token->texto;
        e[0] = {TPlano::Resultado, 0, asignado, nullptr};
        m = 1;
    }
    // For y = 2 + 3 * 4 the multiplication pass leaves y = 2 + 12, the addition pass y = 14, and
    // the assignment a single empty result: m goes 7, 5, 3, 1.
    for (int32_t op : Orden_Binarios) {
        if (!(presentes >> op & 1)) continue;
        // Kept elements are packed towards the front of the same array. The write index w does not
        // get ahead of the read index i, so nothing unread is overwritten.
        int w = 0;
        for (int i = 0; i < m; i++) {
            if (e[i].clase != TPlano::Operador || e[i].op != op) {
                e[w++] = e[i];
                continue;
            }
            if (w == 0 || i + 1 >= m) return false;
            // The left operand is the last kept element, possibly a result of this same pass, so
            // 20 - 5 - 3 is taken as 15 - 3.
            TPlano& izquierdo = e[w - 1];
            const TPlano& derecho = e[++i];
            double a = 0, b;
            if (!valor(derecho, b)) return false;
            // Only the right side is read: the left one is a target and may have no numeric value
            // yet.
            if (op == TK_Asigna) {
                if (izquierdo.clase != TPlano::Variable) return false;
                destino = &izquierdo.token->texto;
                asignado = b;
                izquierdo = {TPlano::Nada, 0, 0, nullptr};
                continue;
            }
            // Divisors that Opera_Numeros would throw on are refused first, so that the error
            // arises in the ordinary passes. A remainder looks at the integer part: 5 % 0.5 is
            // refused as well.
            if (!valor(izquierdo, a) || ((op == TK_Divide || op == TK_Asigna_Divide) && b == 0) ||
                (op == TK_Resto && std::trunc(b) == 0))
                return false;
            double r;
            if (!Redondea_Numero(Opera_Numeros(op, a, b), r)) return false;
            if (Es_Asignacion_Compuesta(op)) {
                if (izquierdo.clase != TPlano::Variable) return false;
                // The result is the variable's name, as after Asigna.
                destino = &izquierdo.token->texto;
                asignado = r;
                // Skipping the line below leaves the left element a variable. With x at 4, x += 3
                // records 7 for x and the expression still ends as one element.
                continue;
            }
            izquierdo = {TPlano::Resultado, 0, r, nullptr};
        }
        m = w;
    }
    // Operands with no operator between them, as in a b, leave more than one element.
    if (m != 1) return false;
    if (condicion) {
        double v;
        // A literal is judged by its text as written in the script, other values by their
        // 8-decimal text.
        if (e[0].clase == TPlano::Literal)
            cierta = e[0].token->texto.A_Entero() != 0;
        else if (valor(e[0], v))
            cierta = Verdad_Texto(v);
        else
            return false;
    }
    // Entered and counted only once success is certain: Evalua_Expresion makes the same two calls,
    // and a refused expression would otherwise be counted twice.
    TNivel nivel(*this);
    Cuenta_Paso();
    if (destino) Asigna_Numero(*destino, asignado);
    return true;
}

void TZarvoScriptBase::Evalua_Expresion(TTokenCS& nodo, bool reemplaza)
{
    // Reduces the node in place until one child is left; with reemplaza the node itself turns into
    // that child. The original children are consumed, so an expression that must run again has to
    // be evaluated on a copy.
    TNivel nivel(*this);
    Cuenta_Paso();
    // The hook runs before any pass, while the node still has its children as parsed.
    if (OnToken) OnToken->OnToken(*this, nodo);
    // An empty expression is accepted and the node stays as it was, even when reemplaza is set.
    if (nodo.Num_Hijos() == 0) return;
    // Calls and member names are settled first, because their results are operands of everything
    // below. Groups come before increments, so (x)++ finds the plain word x.
    Pasa_Miembros(nodo);
    Pasa_Grupos(nodo);
    Pasa_Incrementos(nodo, TK_Incremento);
    Pasa_Incrementos(nodo, TK_Decremento);
    // The passes below only take operators away: one walk tells which of them to run.
    uint64_t presentes = 0;
    // Taken after the passes above, since calls and groups put new tokens among the children.
    for (int i = 0; i < nodo.Num_Hijos(); i++) presentes |= uint64_t(1) << (nodo.Hijo(i).tipo & 63);
    const auto presente = [presentes](int32_t tipo) { return (presentes >> tipo & 1) != 0; };
    if (presente(TK_No) || presente(TK_Menos)) Pasa_Unarios(nodo);
    for (int32_t op : Orden_Binarios)
        if (presente(op)) Pasa_Binario(nodo, op);
    if (nodo.Num_Hijos() != 1)
        throw TXErrorScript(DString("Syntax Error in ") + Texto_Token(nodo) + " " + Texto_Arbol(nodo));
    if (reemplaza) nodo.Copia_De(nodo.Hijo(0));
}

void TZarvoScriptBase::Pasa_Miembros(TTokenCS& nodo)
{
    // Works left to right, each step folding into the child before it, so the result of a call can
    // itself be called or followed by a member.
    for (int i = 0; i < nodo.Num_Hijos(); i++) {
        TTokenCS& h = nodo.Hijo(i);
        if (h.tipo == TK_Grupo_Corchetes) {
            // v[i] is v.Elem(i).
            h.tipo = TK_Argumentos;
            // Both tokens go in at the same index, the point last, so that it ends up first: v,
            // [2] becomes v, point, Elem, (2). Stepping back makes the loop handle the new point
            // next.
            nodo.Anyade_Hijo(new TTokenCS(TK_Palabra, "Elem", h.inicio, h.inicio), i);
            nodo.Anyade_Hijo(new TTokenCS(TK_Punto, "", h.inicio, h.inicio), i);
            i--;
        } else if (h.tipo == TK_Punto) {
            if (i == 0 || i + 1 == nodo.Num_Hijos())
                throw TXErrorScript(DString("Syntax Error ") + Texto_Arbol(nodo));
            TTokenCS& antes = nodo.Hijo(i - 1);
            TTokenCS* despues = nodo.Saca_Hijo(i + 1);
            // A chain such as a.b.c gathers in one TK_Nombre_Punteado with the children a, b and
            // c, rather than in nested pairs.
            if (antes.tipo == TK_Nombre_Punteado) {
                antes.fin = despues->fin;
                antes.Anyade_Hijo(despues);
                nodo.Borra_Hijo(i);
            } else {
                auto nombre = std::make_unique<TTokenCS>(TK_Nombre_Punteado, "", antes.inicio, despues->fin);
                // Taking out the left operand moves the point down to i - 1, which is the child
                // the new name replaces.
                nombre->Anyade_Hijo(nodo.Saca_Hijo(i - 1));
                nombre->Anyade_Hijo(despues);
                Reemplaza(nodo, i - 1, 1, std::move(nombre));
            }
            i--;
        } else if (h.tipo == TK_Argumentos) {
            Comprueba(i > 0, Error_Sintaxis);
            auto resultado = std::make_unique<TTokenCS>();
            Llama(nodo.Hijo(i - 1), h, *resultado);
            // Callee and arguments give way to the result at i - 1; the step back makes the loop
            // go on with the child after the call.
            Reemplaza(nodo, i - 1, 2, std::move(resultado));
            i--;
        }
    }
}

void TZarvoScriptBase::Llama(TTokenCS& llamado, TTokenCS& argumentos, TTokenCS& resultado)
{
    // Several arguments arrive as TK_Item children, each turned into its value. A single argument
    // has its tokens directly under the list, which is reduced to one child but keeps its type.
    // Either way child k ends up as the value of argument k.
    if (argumentos.Num_Hijos() > 0) {
        if (argumentos.Hijo(0).tipo == TK_Item)
            for (int i = 0; i < argumentos.Num_Hijos(); i++) Evalua_Expresion(argumentos.Hijo(i), true);
        else
            Evalua_Expresion(argumentos, false);
    }
    resultado.inicio = llamado.inicio;
    resultado.fin = argumentos.fin;
    // Functions declared in the script are looked up first, so they win over a built-in of the
    // same name.
    if (TTokenCS* declaracion = Busca_Funcion(llamado))
        Llama_Funcion_Usuario(*declaracion, argumentos, resultado);
    else
        Llama_Funcion(llamado, argumentos, resultado);
}

void TZarvoScriptBase::Pasa_Grupos(TTokenCS& nodo)
{
    for (int i = 0; i < nodo.Num_Hijos(); i++) {
        TTokenCS& h = nodo.Hijo(i);
        if (h.tipo != TK_Grupo) continue;
        // Without this check an empty pair of parentheses would come back from Evalua_Expresion
        // still a group.
        Comprueba(h.Num_Hijos() > 0, Error_Sintaxis);
        Evalua_Expresion(h, true);
    }
}

void TZarvoScriptBase::Pasa_Incrementos(TTokenCS& nodo, int32_t operador)
{
    for (int i = 0; i < nodo.Num_Hijos(); i++) {
        if (nodo.Hijo(i).tipo != operador) continue;
        // The operator has to follow a plain word, so ++x at the start of an expression is an
        // error.
        Comprueba(i > 0 && nodo.Hijo(i - 1).tipo == TK_Palabra, Error_Sintaxis);
        auto resultado = std::make_unique<TTokenCS>();
        Incrementa(nodo.Hijo(i - 1), operador, *resultado);
        resultado->inicio = nodo.Hijo(i - 1).inicio;
        resultado->fin = nodo.Hijo(i).fin;
        Reemplaza(nodo, i - 1, 2, std::move(resultado));
        i--;
    }
}

void TZarvoScriptBase::Incrementa(TTokenCS& operando, int32_t operador, TTokenCS& resultado)
{
    // Resolving turns the token into its value, while the assignment below still needs the name;
    // hence the copy.
    std::unique_ptr<TTokenCS> v = operando.Copia();
    Resuelve_Operando(*v, true);
    Comprueba(v->tipo == TK_Numero, Error_Sintaxis);
    // The expression takes the new value: with x at 4, x++ gives 5.
    resultado.Pon_Numero(v->Numero() + (operador == TK_Incremento ? 1 : -1));
    TTokenCS nada;
    Asigna(operando, resultado, nada);
}

// The unary and binary passes rebuild the children in one walk: a long expression
// would otherwise cost the square of its length.
void TZarvoScriptBase::Pasa_Unarios(TTokenCS& nodo)
{
    // If a step throws, the destructor of the list puts the entries not yet used back under the
    // node.
    TListaSacada l(nodo);
    for (int i = 0; i < l.Num(); i++) {
        std::unique_ptr<TTokenCS>& op = l[i];
        bool unario = op->tipo == TK_No && i + 1 < l.Num();
        if (op->tipo == TK_Menos && i + 1 < l.Num()) {
            // Looks at the last child already rebuilt. In 2 - -3 the first minus follows a number
            // and stays binary; the second follows an operator and turns 3 into -3.
            const TTokenCS* antes = Ultimo_Hijo(nodo);
            const bool tras_valor = antes && (antes->tipo == TK_Numero || antes->tipo == TK_Palabra);
            unario = !tras_valor && (l[i + 1]->tipo == TK_Numero || l[i + 1]->tipo == TK_Palabra);
        }
        if (!unario) {
            nodo.Anyade_Hijo(op.release());
            continue;
        }
        TTokenCS& siguiente = *l[i + 1];
        Resuelve_Operando(siguiente, true);
        Comprueba(siguiente.tipo == TK_Numero, Error_Sintaxis);
        const double v = siguiente.Numero();
        // Negation looks at the integer part, so !0.5 gives 1.
        siguiente.Pon_Numero(op->tipo == TK_Menos ? -v : std::trunc(v) == 0 ? 1 : 0);
        // The operand stays in the list and the next round moves it to the node, now as a number
        // that starts at its operator.
        siguiente.inicio = op->inicio;
        op.reset();
    }
}

void TZarvoScriptBase::Pasa_Binario(TTokenCS& nodo, int32_t operador)
{
    TListaSacada l(nodo);
    for (int i = 0; i < l.Num(); i++) {
        if (l[i]->tipo != operador) {
            nodo.Anyade_Hijo(l[i].release());
            continue;
        }
        Comprueba(nodo.Num_Hijos() > 0 && i + 1 < l.Num(), Error_Sintaxis);
        // Taken from the end of the rebuilt children, so it may be the result of the previous
        // operator of this pass; equal operators group from the left.
        std::unique_ptr<TTokenCS> izquierdo(nodo.Saca_Hijo(nodo.Num_Hijos() - 1));
        TTokenCS& derecho = *l[i + 1];
        auto resultado = std::make_unique<TTokenCS>();
        Aplica_Binario(*l[i], *izquierdo, derecho, *resultado);
        resultado->inicio = izquierdo->inicio;
        resultado->fin = derecho.fin;
        // Emptied entries are skipped by the list's destructor; otherwise the used operator and
        // operand would return to the node.
        l[i].reset();
        l[++i].reset();
        nodo.Anyade_Hijo(resultado.release());
    }
}

void TZarvoScriptBase::Aplica_Binario(TTokenCS& operador, TTokenCS& izquierdo, TTokenCS& derecho,
                                      TTokenCS& resultado)
{
    const int32_t op = operador.tipo;
    // The left side goes to Asigna unresolved, because it names the target.
    if (op == TK_Asigna) {
        std::unique_ptr<TTokenCS> valor = derecho.Copia();
        Asigna(izquierdo, *valor, resultado);
        return;
    }
    // Operands are resolved on copies, so that izquierdo keeps its name for the assignments below.
    std::unique_ptr<TTokenCS> a = izquierdo.Copia();
    std::unique_ptr<TTokenCS> b = derecho.Copia();
    Resuelve_Operando(*a, true);
    Resuelve_Operando(*b, true);
    TTokenCS nada;
    if (a->tipo == TK_Numero && b->tipo == TK_Numero) {
        resultado.Pon_Numero(Opera_Numeros(op, a->Numero(), b->Numero()));
        if (Es_Asignacion_Compuesta(op)) {
            Asigna(izquierdo, resultado, nada);
            resultado.Copia_De(izquierdo);
        }
    } else if (a->tipo == TK_Texto && op == TK_Anyade) {
        DString t = a->texto;
        Anyade_Texto_Operando(t, *b);
        Pon_Texto_Resultado(resultado, t);
        Asigna(izquierdo, resultado, nada);
        // The result is the target again and not its text. In t << "a" << 3 the second operator
        // therefore finds t, already holding the "a", and appends "3" to it.
        resultado.Copia_De(izquierdo);
    } else if (a->tipo == TK_Texto && b->tipo == TK_Texto) {
        Opera_Textos(op, a->texto, b->texto, resultado);
    } else {
        // Mixed operands end here, for example a number plus a text.
        throw TXErrorScript(Error_Sintaxis);
    }
}

double TZarvoScriptBase::Opera_Numeros(int32_t operador, double a, double b)
{
    switch (operador) {
    case TK_Menos:
    case TK_Asigna_Menos: return a - b;
    case TK_Mas:
    case TK_Asigna_Mas: return a + b;
    case TK_Por:
    case TK_Asigna_Por: return a * b;
    case TK_Divide:
    case TK_Asigna_Divide:
        // This is where the script's error comes from: Evalua_Plana refuses a zero divisor without
        // raising one.
        Comprueba(b != 0, "Division by zero");
        return a / b;
    case TK_Resto:
        // An integer remainder by zero would end the program; the run ends with the
        // language's undefined error instead.
        Comprueba(std::trunc(b) != 0, "Undef Error in TZarvoScriptBase::Ejecuta");
        // Both sides lose their decimals first and the sign follows the dividend: -7.9 % 3.2 is
        // the remainder of -7 by 3, which is -1.
        return std::fmod(std::trunc(a), std::trunc(b));
    // Both operands were evaluated before this call, so a false left side does not skip the right
    // one. Integer parts decide: 0.5 && 1 is 0.
    case TK_Y: return std::trunc(a) != 0 && std::trunc(b) != 0;
    case TK_O: return std::trunc(a) != 0 || std::trunc(b) != 0;
    case TK_Igual: return a == b;
    case TK_Distinto: return a != b;
    case TK_Mayor: return a > b;
    case TK_Menor: return a < b;
    case TK_Mayor_Igual: return a >= b;
    case TK_Menor_Igual: return a <= b;
    // Reached by << and >> between numbers, which have passes but no numeric meaning.
    default: throw TXErrorScript(Error_Sintaxis);
    }
}

void TZarvoScriptBase::Opera_Textos(int32_t operador, const DString& a, const DString& b, TTokenCS& resultado)
{
    // The order is by bytes, so "Z" comes before "a" and "10" before "9".
    const int c = std::strcmp(a.c_str(), b.c_str());
    switch (operador) {
    case TK_Mas: Pon_Texto_Resultado(resultado, a + b); break;
    case TK_Igual: resultado.Pon_Numero(c == 0); break;
    case TK_Distinto: resultado.Pon_Numero(c != 0); break;
    case TK_Mayor: resultado.Pon_Numero(c > 0); break;
    case TK_Menor: resultado.Pon_Numero(c < 0); break;
    case TK_Mayor_Igual: resultado.Pon_Numero(c >= 0); break;
    case TK_Menor_Igual: resultado.Pon_Numero(c <= 0); break;
    // Other operators between texts, such as a subtraction, are errors.
    default: throw TXErrorScript(Error_Sintaxis);
    }
}
