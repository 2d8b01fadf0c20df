// The parser of the script language: whole-tree passes that regroup the lexer's
// tokens in place into bracket groups, statements, list items, keyword constructs,
// call groups and the table of user functions; and the display texts of nodes.
#include "script/Zarvoscript_grammar.h"

namespace {

// Turns the flat token list of a script into the tree the interpreter runs, by a fixed series of
// passes that change the tree in place. Brackets are grouped first, then separators split the
// contents into statements and items, then keyword statements take their parts as children, and
// calls and user functions are marked last. Passes that regroup take out a node's children and put
// them back under new parents, and the offsets kept in the nodes place the syntax errors. The
// remaining functions give nodes as readable text.
const char* const Error_Sintaxis = "Syntax Error";

// The three kinds of bracket share one count, so ({[ has depth 3. Pairs are not matched here: (]
// comes back to 0 and is refused later by Agrupa.
void Comprueba_Anidamiento(const TTokenCS& raiz)
{
    int profundidad = 0;
    for (int i = 0; i < raiz.Num_Hijos(); i++) {
        const int32_t t = raiz.Hijo(i).tipo;
        if (t == TK_Abre_Llave || t == TK_Abre_Parentesis || t == TK_Abre_Corchete) profundidad++;
        if (t == TK_Cierra_Llave || t == TK_Cierra_Parentesis || t == TK_Cierra_Corchete) profundidad--;
        // Deeper nesting is refused: every later stage walks the tree recursively.
        Comprueba(profundidad <= Max_Anidamiento, Error_Anidamiento);
    }
}

void Agrupa(TTokenCS& nodo, int32_t abre, int32_t cierra, int32_t tipo)
{
    if (nodo.Num_Hijos() == 0) return;
    TListaSacada l(nodo);
    for (int i = 0; i < l.Num(); i++) {
        std::unique_ptr<TTokenCS>& h = l[i];
        // Closers that belong to a group are skipped along with it, so one met here has no opener.
        Comprueba(h->tipo != cierra, Error_Sintaxis, h->inicio);
        if (h->tipo != abre) {
            Agrupa(*h, abre, cierra, tipo);
            nodo.Anyade_Hijo(h.release());
            continue;
        }
        // For ( a ( b ) c ) the depth goes 1, 2, 1, 0 and j stops at the sixth token after the
        // opener, so everything from a to c goes into the group. The inner pair is grouped by the
        // recursive call.
        int j = i + 1;
        for (int profundidad = 1; j < l.Num(); j++) {
            if (l[j]->tipo == abre) profundidad++;
            if (l[j]->tipo == cierra && --profundidad == 0) break;
        }
        Comprueba(j < l.Num(), Error_Sintaxis, h->inicio);
        auto* grupo = new TTokenCS(tipo, "", h->inicio, l[j]->fin);
        grupo->Nueva_Lista();
        for (int k = i + 1; k < j; k++) grupo->Anyade_Hijo(l[k].release());
        h.reset();
        l[j].reset();
        nodo.Anyade_Hijo(grupo);
        Agrupa(*grupo, abre, cierra, tipo);
        i = j;
    }
}

// A finished statement or item takes the offsets of its first and last nodes.
void Cierra_Parte(TTokenCS& nodo, std::unique_ptr<TTokenCS> parte, int32_t posicion)
{
    if (parte->Num_Hijos() > 0) {
        parte->inicio = parte->Hijo(0).inicio;
        parte->fin = parte->Hijo(parte->Num_Hijos() - 1).fin;
    } else {
        // A part without nodes, as between two semicolons, has no offsets of its own and takes the
        // separator's.
        parte->inicio = parte->fin = posicion;
    }
    nodo.Anyade_Hijo(parte.release());
}

std::unique_ptr<TTokenCS> Nueva_Parte(int32_t tipo)
{
    auto parte = std::make_unique<TTokenCS>(tipo, "", -1, -1);
    parte->Nueva_Lista();
    return parte;
}

void Separa(TTokenCS& nodo, int32_t separador, int32_t tipo)
{
    bool hay = false;
    for (int i = 0; i < nodo.Num_Hijos(); i++) {
        Separa(nodo.Hijo(i), separador, tipo);
        hay = hay || nodo.Hijo(i).tipo == separador;
    }
    // Without a separator the node stays as it is: the group of f(a) holds a directly, while that
    // of f(a, b) gets two items. Primero_De_Item in the core accepts both.
    if (!hay) return;
    TListaSacada l(nodo);
    std::unique_ptr<TTokenCS> parte = Nueva_Parte(tipo);
    for (int i = 0; i < l.Num(); i++) {
        if (l[i]->tipo != separador) {
            parte->Anyade_Hijo(l[i].release());
            continue;
        }
        Cierra_Parte(nodo, std::move(parte), l[i]->inicio);
        l[i].reset();
        parte = Nueva_Parte(tipo);
    }
    // A separator at the end adds no empty part, so "a; b" and "a; b;" both give two statements.
    if (parte->Num_Hijos() > 0) Cierra_Parte(nodo, std::move(parte), -1);
}

// How a keyword construct is formed (the parameters of its rule).
struct Regla {
    int32_t clave;
    // One node of any type must follow the keyword: the name in a function, the value in a return.
    bool nombre;
    // A group in parentheses must follow: the condition, the three parts of a for, or a function's
    // parameters.
    bool condicion;
    bool cuerpo;
    int32_t sigue;      // the follow keyword, or TK_Nada
    bool obligatorio;   // the follow keyword must be there
    bool operando_tras; // a node follows the follow keyword
    bool cuerpo_tras;   // a body follows the follow keyword
};

const Regla Reglas[] = {
    {TK_For, false, true, true, TK_Nada, false, false, false},
    {TK_If, false, true, true, TK_Else, false, false, true},
    {TK_While, false, true, true, TK_Nada, false, false, false},
    {TK_Do, false, false, true, TK_While, true, true, false},
    {TK_Funcion, true, true, true, TK_Nada, false, false, false},
    {TK_Return, true, false, false, TK_Nada, false, false, false},
};

// The body at p is made a block: the rest of the statement goes into a statement
// inside a new block that takes its place.
void Envuelve_Cuerpo(TTokenCS& sentencia, int p)
{
    if (sentencia.Hijo(p).tipo == TK_Bloque) return;
    const int ultimo = sentencia.Num_Hijos() - 1;
    const int32_t inicio = sentencia.Hijo(p).inicio;
    const int32_t fin = sentencia.Hijo(ultimo).fin;
    auto* interior = new TTokenCS(TK_Sentencia, "", inicio, fin);
    // For while (x) y = 1 with p at 2, the nodes y, = and 1 move into the new statement and the
    // block takes index 2, which leaves three children.
    sentencia.Mueve_Hijos(p, ultimo, *interior);
    auto* bloque = new TTokenCS(TK_Bloque, "", inicio, fin);
    bloque->Anyade_Hijo(interior);
    sentencia.Anyade_Hijo(bloque, p);
}

// p walks over the expected parts, and the keyword finally takes them as its children. For if (a)
// {b;} else {c;} that puts the condition at 0, the body at 1, else at 2 and its body at 3, the
// indexes that Ejecuta_Sentencia_En uses.
void Forma_Construccion(TTokenCS& sentencia, const Regla& r)
{
    int p = 1;
    if (r.nombre) {
        Comprueba(p < sentencia.Num_Hijos(), Error_Sintaxis, sentencia.inicio);
        p++;
    }
    if (r.condicion) {
        Comprueba(p < sentencia.Num_Hijos() && sentencia.Hijo(p).tipo == TK_Grupo, Error_Sintaxis,
                  sentencia.inicio);
        p++;
    }
    if (r.cuerpo) Envuelve_Cuerpo(sentencia, p++);
    if (r.sigue != TK_Nada) {
        const bool presente = p < sentencia.Num_Hijos() && sentencia.Hijo(p).tipo == r.sigue;
        Comprueba(presente || !r.obligatorio, Error_Sintaxis, sentencia.inicio);
        if (presente) {
            p++;
            if (r.operando_tras) {
                Comprueba(p < sentencia.Num_Hijos(), Error_Sintaxis, sentencia.inicio);
                p++;
            }
            if (r.cuerpo_tras) {
                Comprueba(p < sentencia.Num_Hijos(), Error_Sintaxis, sentencia.inicio);
                Envuelve_Cuerpo(sentencia, p++);
            }
        }
    }
    Comprueba(p == sentencia.Num_Hijos(), Error_Sintaxis, sentencia.inicio);
    TTokenCS& clave = sentencia.Hijo(0);
    clave.fin = sentencia.Hijo(p - 1).fin;
    if (p > 1) sentencia.Mueve_Hijos(1, p - 1, clave);
}

void Aplica_Regla(TTokenCS& nodo, const Regla& r)
{
    for (int i = 0; i < nodo.Num_Hijos(); i++) Aplica_Regla(nodo.Hijo(i), r);
    if (nodo.tipo == TK_Sentencia && nodo.Num_Hijos() > 0 && nodo.Hijo(0).tipo == r.clave)
        Forma_Construccion(nodo, r);
}

void Marca_Llamadas(TTokenCS& nodo)
{
    for (int i = 0; i < nodo.Num_Hijos(); i++) {
        TTokenCS& h = nodo.Hijo(i);
        Marca_Llamadas(h);
        // A group straight after a word or dotted name holds call arguments; one after an operator
        // or at the start just groups an expression.
        if (i > 0 && h.tipo == TK_Grupo) {
            const int32_t anterior = nodo.Hijo(i - 1).tipo;
            if (anterior == TK_Palabra || anterior == TK_Nombre_Punteado) h.tipo = TK_Argumentos;
        }
    }
}

void Tabla_Funciones(TTokenCS& raiz)
{
    auto tabla = std::make_unique<TTokenCS>(TK_Funciones, "", -1, -1);
    {
        TListaSacada l(raiz);
        for (int i = 0; i < l.Num(); i++) {
            TTokenCS& s = *l[i];
            // Declarations inside a block stay where they are; the ones moved stand directly under
            // the root.
            if (s.tipo == TK_Sentencia && s.Num_Hijos() == 1 && s.Hijo(0).tipo == TK_Funcion) {
                tabla->Anyade_Hijo(s.Saca_Hijo(0));
                l[i].reset();
            } else {
                raiz.Anyade_Hijo(l[i].release());
            }
        }
    }
    if (tabla->Num_Hijos() > 0) raiz.Anyade_Hijo(tabla.release());
}

} // namespace

void Construye_Arbol(TTokenCS& raiz)
{
    Comprueba_Anidamiento(raiz);
    Agrupa(raiz, TK_Abre_Llave, TK_Cierra_Llave, TK_Bloque);
    Agrupa(raiz, TK_Abre_Parentesis, TK_Cierra_Parentesis, TK_Grupo);
    Agrupa(raiz, TK_Abre_Corchete, TK_Cierra_Corchete, TK_Grupo_Corchetes);
    // The groups must exist by now, so that the semicolons of a for split its parentheses and not
    // the statement around them.
    Separa(raiz, TK_Punto_Coma, TK_Sentencia);
    Separa(raiz, TK_Coma, TK_Item);
    for (const Regla& r : Reglas) Aplica_Regla(raiz, r);
    // Comes after the rules, because they look for a plain group behind a function's name and this
    // pass turns that group into arguments.
    Marca_Llamadas(raiz);
    Tabla_Funciones(raiz);
}

void Analiza_Script(const char* script, TTokenCS& raiz)
{
    Separa_Tokens(script, raiz);
    Construye_Arbol(raiz);
}

// --- Display texts ---

DString Simbolo_Token(const TTokenCS& nodo, bool con_texto)
{
    // Indexed by token type, so the order must follow the TK_ values. An empty entry has no fixed
    // symbol, and Texto_Token then gives a word for it.
    static const char* const simbolos[] = {
        "",   "",   "",   "",   "(",  ")",  "",   ";",  "{",  "}",  "[",  "]",  ".",  ",",
        "",   "",   "-",  "+",  "*",  "/",  "%",  "&&", "||", "++", "--", "=",  "+=", "-=",
        "*=", "/=", "",   "",   "!",  "==", ">",  "<",  ">=", "<=", "!=", "{}", "()", "[]",
        "linea", "item,", "", "", "", "for", "while", "if", "else", "do", "return", "function decl",
        "functions",
    };
    constexpr int n = sizeof(simbolos) / sizeof(simbolos[0]);
    DString s(nodo.tipo >= 0 && nodo.tipo < n ? simbolos[nodo.tipo] : "");
    if (con_texto) s += nodo.texto;
    return s;
}

DString Texto_Token(const TTokenCS& nodo)
{
    DString s = Simbolo_Token(nodo, false);
    if (!s.Es_Vacia()) return s;
    switch (nodo.tipo) {
    case TK_Nada: s = "null"; break;
    case TK_Palabra: s = "word"; break;
    case TK_Numero: s = "num"; break;
    case TK_Alfanum: s = "alfanum"; break;
    case TK_Texto: s = "\"string\""; break;
    case TK_Simbolos: s = "sym"; break;
    case TK_Nombre_Punteado: s = "dotword"; break;
    case TK_Argumentos: s = "function()"; break;
    default: s.Formatea("tipo=%d", static_cast<int>(nodo.tipo)); break;
    }
    if (!nodo.texto.Es_Vacia()) s << ' ' << nodo.texto;
    return s;
}

DString Texto_Arbol(const TTokenCS& nodo)
{
    DString s = Simbolo_Token(nodo, true);
    for (int i = 0; i < nodo.Num_Hijos(); i++) s << ' ' << Texto_Arbol(nodo.Hijo(i));
    return s;
}
