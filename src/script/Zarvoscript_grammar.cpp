// TTokenCS and the lexer of the script language.
#include "script/Zarvoscript_grammar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

const char* const Error_Gramatica = "Internal ZarvoScript Grammar Error";

// Most nodes have a few children; the interpreter copies every statement it runs, so
// a small first list saves most of its allocation.
constexpr int Capacidad_Hijos = 4;

} // namespace

const char* const Error_Anidamiento = "Script too deeply nested";

void Comprueba(bool condicion, const char* mensaje, int32_t posicion)
{
    // The position is an offset into the script text, which Texto_Error_Script later turns into a
    // line number.
    if (!condicion) throw TXErrorScript(mensaje, posicion);
}

DString Texto_Error_Script(const TXErrorScript& e, const char* script)
{
    // A negative position means that the error has no known place; the message is then returned
    // unchanged.
    if (e.posicion < 0 || !script) return e.mensaje;
    std::string texto = e.mensaje.Std();
    while (!texto.empty() && texto.back() == ' ') texto.pop_back();
    // Clamped to the script's length, so a position past the end counts the lines of the whole
    // text and reads no further.
    const size_t fin = std::min(std::strlen(script), size_t(e.posicion));
    const int linea = 1 + int(std::count(script, script + fin, '\n'));
    // In English, as the script's own messages are.
    texto += " (line " + std::to_string(linea) + ")";
    return DString(texto.c_str());
}

DString Texto_Numero(double v)
{
    // Any finite double fits: 309 integer digits, the point and 8 decimals.
    char buf[400];
    // Unlike printf, to_chars ignores the locale, so the decimal mark stays a point, as Lee_Numero
    // expects. 2.5 becomes "2.50000000".
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 8);
    *r.ptr = '\0';
    return DString(buf);
}

bool Lee_Numero(const char* texto, double& v)
{
    // Accepts a number only if the whole text is one; empty text or trailing characters give
    // false, and v is then not to be used.
    const char* fin = texto + std::strlen(texto);
    const bool negativo = *texto == '-';
    const char* p = texto + (negativo ? 1 : 0);
    std::from_chars_result r{};
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        unsigned long long n = 0;
        // from_chars does not take the 0x prefix itself, so reading starts after it: "0x1F" gives
        // 31.
        r = std::from_chars(p + 2, fin, n, 16);
        v = static_cast<double>(n);
    } else {
        // The fixed format takes no exponent: "1e5" stops at the e, short of the end, and is
        // refused below.
        r = std::from_chars(p, fin, v, std::chars_format::fixed);
    }
    if (r.ec != std::errc() || r.ptr != fin) return false;
    if (negativo) v = -v;
    return true;
}

// --- TTokenCS ---

TTokenCS::TTokenCS(int32_t tipo, const char* texto, int32_t inicio, int32_t fin)
    : tipo(tipo), texto(texto), inicio(inicio), fin(fin)
{
}

TTokenCS::~TTokenCS() { delete hijos; }

TTokenCS& TTokenCS::Hijo(int i) const
{
    Comprueba(hijos != nullptr, Error_Gramatica);
    return hijos->Elem(i);
}

void TTokenCS::Anyade_Hijo(TTokenCS* hijo, int posicion)
{
    // Created with the first child, so a leaf has no list at all and hijos stays null.
    if (!hijos) hijos = new VectorP<TTokenCS>(Capacidad_Hijos, 100);
    hijos->Inserta(hijo, posicion);
}

TTokenCS* TTokenCS::Saca_Hijo(int i)
{
    // The child leaves the list without being deleted; the caller must free it or give it to
    // another node.
    TTokenCS* hijo = &Hijo(i);
    hijos->Quita(i);
    return hijo;
}

void TTokenCS::Borra_Hijo(int i)
{
    // Called for its check alone: a node without a list gives the grammar error instead of a null
    // access.
    Hijo(i);
    hijos->Borra(i);
}

void TTokenCS::Nueva_Lista()
{
    // Any earlier children are dropped, and the node is left with a list that is empty but not
    // null.
    delete hijos;
    hijos = new VectorP<TTokenCS>(Capacidad_Hijos, 100);
}

void TTokenCS::Mueve_Hijos(int a, int b, TTokenCS& destino)
{
    // Both ends are included and the range cannot be empty.
    Comprueba(hijos != nullptr && a >= 0 && b >= a && b < hijos->Num(), Error_Gramatica);
    // Taken from the end, where the list shifts nothing.
    std::vector<TTokenCS*> cola;
    for (int i = hijos->Num() - 1; i >= a; i--) cola.push_back(Saca_Hijo(i));
    // With children c0 to c4, a = 1 and b = 2, cola holds c4, c3, c2, c1. This loop moves c1 and
    // c2 to destino, and the next one puts c3 and c4 back in their order.
    for (int i = a; i <= b; i++) destino.Anyade_Hijo(cola[cola.size() - 1 - size_t(i - a)]);
    for (int k = static_cast<int>(cola.size()) - 1 - (b - a + 1); k >= 0; k--) Anyade_Hijo(cola[size_t(k)]);
}

std::vector<std::unique_ptr<TTokenCS>> TTokenCS::Saca_Hijos()
{
    std::vector<std::unique_ptr<TTokenCS>> v(static_cast<size_t>(Num_Hijos()));
    // Going from the end avoids shifting the list, while each child still lands at its own index.
    for (int i = Num_Hijos() - 1; i >= 0; i--) v[size_t(i)].reset(Saca_Hijo(i));
    return v;
}

TTokenCS* Ultimo_Hijo(TTokenCS& nodo) { return nodo.Num_Hijos() ? &nodo.Hijo(nodo.Num_Hijos() - 1) : nullptr; }

TListaSacada::~TListaSacada()
{
    // Entries that a pass released or reset are null and skipped. The others return in order, so a
    // pass that throws halfway does not lose them.
    for (auto& h : hijos_)
        if (h) nodo_.Anyade_Hijo(h.release());
}

void TTokenCS::Pon_Numero(double v)
{
    tipo = TK_Numero;
    // Numbers live in tokens as text, so each stored result is cut to 8 decimals: a third becomes
    // "0.33333333".
    texto = Texto_Numero(v);
    // The token may have held an object before; as a number it must no longer keep that object
    // alive.
    vida.reset();
}

void TTokenCS::Pon_Texto(const char* t)
{
    tipo = TK_Texto;
    texto = t;
    vida.reset();
}

void TTokenCS::Pon_Objeto(uintptr_t referencia, std::shared_ptr<void> compartido)
{
    tipo = TK_Objeto;
    // The reference is written in decimal after a dollar sign; the type, not this text, is what
    // tells an object from a text.
    texto.Formatea("$%llu", static_cast<unsigned long long>(referencia));
    // While this token or a copy of it lives, the shared object does too.
    vida = std::move(compartido);
}

double TTokenCS::Numero() const
{
    // The type is checked before the content, so a text token holding "12" is not taken as a
    // number.
    Comprueba(tipo == TK_Numero, "Should be Numeric");
    double v = 0;
    Comprueba(Lee_Numero(texto.c_str(), v), "Should be Numeric");
    return v;
}

long long TTokenCS::Entero() const
{
    // Decimals are dropped towards zero, -2.7 giving -2. Not-a-number fails both comparisons of
    // the next line and gives 0.
    const double v = std::trunc(Numero());
    // Out of range the value saturates: the conversion of such a double is undefined.
    if (!(v > -9.2e18)) return v < 0 ? -9200000000000000000LL : 0;
    if (v > 9.2e18) return 9200000000000000000LL;
    return static_cast<long long>(v);
}

const DString& TTokenCS::Texto() const
{
    Comprueba(tipo == TK_Texto, "Should be a String");
    return texto;
}

std::unique_ptr<TTokenCS> TTokenCS::Copia() const
{
    // Children are copied recursively, while the object behind vida is shared with the original
    // and not duplicated.
    auto copia = std::make_unique<TTokenCS>(tipo, texto.c_str(), inicio, fin);
    copia->vida = vida;
    if (hijos) {
        copia->Nueva_Lista();
        for (int i = 0; i < hijos->Num(); i++) copia->Anyade_Hijo(hijos->Elem(i).Copia().release());
    }
    return copia;
}

void TTokenCS::Copia_De(const TTokenCS& otro)
{
    // The copy comes first because otro may be a child of this very node, as when Evalua_Expresion
    // replaces a node by its result; deleting the list first would destroy the source.
    std::unique_ptr<TTokenCS> copia = otro.Copia();
    delete hijos;
    hijos = copia->hijos;
    // The list now belongs to this node, so the temporary must not delete it on leaving.
    copia->hijos = nullptr;
    tipo = copia->tipo;
    texto = copia->texto;
    inicio = copia->inicio;
    fin = copia->fin;
    vida = std::move(copia->vida);
}

// --- Lexer ---

namespace {

bool Es_Blanco(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
// strchr also finds the terminating zero of its string, hence the test of c first.
bool Es_Puntuacion(char c) { return c && std::strchr("(),.;[]{}", c); }
bool Es_Comilla(char c) { return c == '"' || c == '\''; }
bool Es_Digito(char c) { return c >= '0' && c <= '9'; }
bool Es_Letra(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes of UTF-8 sequences count as letters, so names may hold accented letters.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}
bool Es_Caracter_Palabra(char c) { return Es_Letra(c) || Es_Digito(c) || c == '_'; }

int32_t Tipo_Puntuacion(char c)
{
    switch (c) {
    case '(': return TK_Abre_Parentesis;
    case ')': return TK_Cierra_Parentesis;
    case ',': return TK_Coma;
    case '.': return TK_Punto;
    case ';': return TK_Punto_Coma;
    case '[': return TK_Abre_Corchete;
    case ']': return TK_Cierra_Corchete;
    case '{': return TK_Abre_Llave;
    // The default is the closing brace; callers must have checked the character with
    // Es_Puntuacion.
    default: return TK_Cierra_Llave;
    }
}

// Skips blanks and comments; false when the text ends.
bool Salta_Blancos(const char* s, int n, int& i)
{
    while (i < n) {
        if (Es_Blanco(s[i])) {
            i++;
        } else if (s[i] == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\r' && s[i] != '\n') i++;
        } else if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
            const char* cierre = static_cast<const char*>(memmem(s + i + 2, n - i - 2, "*/", 2));
            // A comment that is not closed runs to the end of the script without an error.
            if (!cierre) return false;
            i = static_cast<int>(cierre - s) + 2;
        } else {
            return true;
        }
    }
    return false;
}

// A quoted string from its opening quote at i; i ends after the closing quote.
TTokenCS* Lee_Cadena(const char* s, int n, int& i)
{
    const char comilla = s[i];
    const int inicio = i++;
    DString texto;
    for (;; i++) {
        // A missing closing quote is reported at the opening one. Line breaks inside the quotes
        // are accepted.
        Comprueba(i < n, "Syntax Error", inicio);
        if (s[i] == comilla) break;
        if (s[i] != '\\') {
            texto << s[i];
            continue;
        }
        Comprueba(++i < n, "Syntax Error", inicio);
        switch (s[i]) {
        case '"':
        case '\'':
        case '\\': texto << s[i]; break;
        case 'n': texto << '\n'; break;
        case 'r': texto << '\r'; break;
        case 't': texto << '\t'; break;
        // An unknown escape adds nothing: both the backslash and the character after it are
        // dropped.
        default: break;
        }
    }
    // The end offset is that of the closing quote itself; spans include their last character.
    auto* token = new TTokenCS(TK_Texto, texto.c_str(), inicio, i);
    i++;
    return token;
}

void Escanea(const char* s, TTokenCS& raiz)
{
    const int n = static_cast<int>(std::strlen(s));
    int i = 0;
    while (Salta_Blancos(s, n, i)) {
        const int inicio = i;
        if (Es_Puntuacion(s[i])) {
            raiz.Anyade_Hijo(new TTokenCS(Tipo_Puntuacion(s[i]), "", i, i));
            i++;
        } else if (Es_Comilla(s[i])) {
            raiz.Anyade_Hijo(Lee_Cadena(s, n, i));
        } else {
            // A run keeps to one kind of character, word or symbol, so x1+=2 splits into x1, +=
            // and 2. The point is punctuation, so 1.5 arrives as three tokens for Une_Decimales to
            // join.
            const bool palabra = Es_Caracter_Palabra(s[i]);
            while (i < n && !Es_Blanco(s[i]) && !Es_Puntuacion(s[i]) && !Es_Comilla(s[i]) &&
                   Es_Caracter_Palabra(s[i]) == palabra)
                i++;
            const std::string run(s + inicio, i - inicio);
            raiz.Anyade_Hijo(new TTokenCS(TK_Alfanum, run.c_str(), inicio, i - 1));
        }
    }
}

bool Numero_Valido(const DString& t)
{
    const bool hex = t.Caracter(1) == 'x';
    for (int k = 0; k < t.Longitud(); k++) {
        const char c = t.Caracter(k);
        // Only a lower-case x in second place allows hexadecimal digits: 0x1F passes and 12ab does
        // not.
        if (Es_Digito(c) || (hex && k == 1)) continue;
        if (hex && k > 1 && std::strchr("ABCDEFabcdef", c)) continue;
        return false;
    }
    return true;
}

void Clasifica_Palabras(TTokenCS& raiz)
{
    for (int i = 0; i < raiz.Num_Hijos(); i++) {
        TTokenCS& t = raiz.Hijo(i);
        if (t.tipo != TK_Alfanum) continue;
        Comprueba(!t.texto.Es_Vacia(), Error_Gramatica);
        // The first character is enough, because Escanea does not mix word characters and symbols
        // in a run. A word starting with a digit must be a number throughout, so 3abc is an error.
        const char c = t.texto.Caracter(0);
        if (Es_Digito(c)) {
            Comprueba(Numero_Valido(t.texto), "Syntax Error", t.inicio);
            t.tipo = TK_Numero;
        } else {
            t.tipo = (Es_Letra(c) || c == '_') ? TK_Palabra : TK_Simbolos;
        }
    }
}

int32_t Tipo_Operador(const DString& t)
{
    static const struct {
        const char* texto;
        int32_t tipo;
    } operadores[] = {
        {"-", TK_Menos},         {"+", TK_Mas},          {"*", TK_Por},
        {"/", TK_Divide},        {"%", TK_Resto},        {"&&", TK_Y},
        {"||", TK_O},            {"++", TK_Incremento},  {"--", TK_Decremento},
        {"=", TK_Asigna},        {"+=", TK_Asigna_Mas},  {"-=", TK_Asigna_Menos},
        {"*=", TK_Asigna_Por},   {"/=", TK_Asigna_Divide}, {"==", TK_Igual},
        {">", TK_Mayor},         {"<", TK_Menor},        {">=", TK_Mayor_Igual},
        {"<=", TK_Menor_Igual},  {"<<", TK_Anyade},      {">>", TK_Extrae},
        {"!=", TK_Distinto},     {"!", TK_No},
    };
    for (const auto& o : operadores)
        if (t == o.texto) return o.tipo;
    // Callers test the answer for zero, so TK_Nada has to remain the zero value.
    return TK_Nada;
}

// An operator token, or the unknown-symbol error.
void Anyade_Operador(TTokenCS& raiz, std::unique_ptr<TTokenCS> t)
{
    const int32_t tipo = Tipo_Operador(t->texto);
    if (!tipo) throw TXErrorScript(DString("Syntax Error: Unknown symbol: ") + t->texto, t->inicio);
    t->tipo = tipo;
    // From here on the type alone identifies the operator.
    t->texto.Vacia();
    raiz.Anyade_Hijo(t.release());
}

void Clasifica_Operadores(TTokenCS& raiz)
{
    TListaSacada l(raiz);
    for (int i = 0; i < l.Num(); i++) {
        std::unique_ptr<TTokenCS>& t = l[i];
        // Known operators and tokens of other kinds pass straight through. Only an unknown symbol
        // run of two characters is split, as in a=-1, where "=-" becomes = and a minus.
        if (t->tipo != TK_Simbolos || Tipo_Operador(t->texto) || t->texto.Longitud() != 2) {
            if (t->tipo == TK_Simbolos)
                Anyade_Operador(raiz, std::move(t));
            else
                raiz.Anyade_Hijo(t.release());
            continue;
        }
        // An unknown pair is two one-character runs, both examined again.
        const char primero[2] = {t->texto.Caracter(0), 0};
        const char segundo[2] = {t->texto.Caracter(1), 0};
        // Both halves keep the span of the pair, so an error in either points at the start of the
        // pair.
        auto otro = std::make_unique<TTokenCS>(TK_Simbolos, segundo, t->inicio, t->fin);
        t->texto = primero;
        Anyade_Operador(raiz, std::move(t));
        Anyade_Operador(raiz, std::move(otro));
    }
}

void Une_Cadenas(TTokenCS& raiz)
{
    TListaSacada l(raiz);
    for (int i = 0; i < l.Num(); i++) {
        // Compares with the last token already rebuilt, which may itself be a join, so "a" "b" "c"
        // ends as one text.
        TTokenCS* anterior = Ultimo_Hijo(raiz);
        if (l[i]->tipo == TK_Texto && anterior && anterior->tipo == TK_Texto) {
            anterior->texto += l[i]->texto;
            anterior->fin = l[i]->fin;
            l[i].reset();
        } else {
            raiz.Anyade_Hijo(l[i].release());
        }
    }
}

void Une_Decimales(TTokenCS& raiz)
{
    TListaSacada l(raiz);
    for (int i = 0; i < l.Num(); i++) {
        std::unique_ptr<TTokenCS>& punto = l[i];
        TTokenCS* anterior = Ultimo_Hijo(raiz);
        if (punto->tipo == TK_Punto) {
            // A point cannot be the first or last token, since it needs something on both sides.
            Comprueba(anterior && i + 1 < l.Num(), "Syntax Error", punto->inicio);
            std::unique_ptr<TTokenCS>& siguiente = l[i + 1];
            // A point before anything but a number is member access, as in a.b, and stays a token
            // of its own.
            if (siguiente->tipo == TK_Numero) {
                if (anterior->tipo == TK_Numero) {
                    // The tokens 3, point and 14 become the one number "3.14", stored in the first
                    // token.
                    anterior->texto << '.' << siguiente->texto;
                    anterior->fin = siguiente->fin;
                    punto.reset();
                } else {
                    // With no number before it, as in x = .5, the point token itself becomes the
                    // number ".5", a form that Lee_Numero accepts.
                    punto->tipo = TK_Numero;
                    punto->texto = DString(".") + siguiente->texto;
                    punto->fin = siguiente->fin;
                }
                siguiente.reset();
                i++;
            }
        }
        if (punto) raiz.Anyade_Hijo(punto.release());
    }
}

void Clasifica_Claves(TTokenCS& raiz)
{
    static const struct {
        const char* texto;
        int32_t tipo;
    } claves[] = {
        {"for", TK_For}, {"while", TK_While}, {"if", TK_If},         {"else", TK_Else},
        {"do", TK_Do},   {"return", TK_Return}, {"function", TK_Funcion},
    };
    for (int i = 0; i < raiz.Num_Hijos(); i++) {
        TTokenCS& t = raiz.Hijo(i);
        if (t.tipo != TK_Palabra) continue;
        // The two truth values are plain numbers from here on, so later stages need no case for
        // them.
        if (t.texto == "true" || t.texto == "false") {
            t.tipo = TK_Numero;
            t.texto = t.texto == "true" ? "1" : "0";
            continue;
        }
        for (const auto& c : claves) {
            // The comparison is exact and case-sensitive, so For stays an ordinary word.
            if (t.texto == c.texto) {
                t.tipo = c.tipo;
                t.texto.Vacia();
                break;
            }
        }
    }
}

} // namespace

void Separa_Tokens(const char* script, TTokenCS& raiz)
{
    // The result is one flat list of tokens under the root; nesting is not built here.
    raiz.tipo = TK_Bloque;
    raiz.Nueva_Lista();
    // A null script is read as an empty one and gives a block without children.
    Escanea(script ? script : "", raiz);
    // The order matters: this step creates the symbol and number types that the operator and
    // decimal steps look for. Keywords come last, so the 1 made from true cannot be joined into a
    // decimal.
    Clasifica_Palabras(raiz);
    Clasifica_Operadores(raiz);
    Une_Cadenas(raiz);
    Une_Decimales(raiz);
    Clasifica_Claves(raiz);
}
