#include "base/Formulas_ulx.h"

#include "base/Matrix3.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool Es_Letra(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Es_Digito(char c)
{
    return c >= '0' && c <= '9';
}
bool Es_Cifra(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}
bool Es_Operador(char c)
{
    return c && std::strchr("+-*/<>=", c);
}

std::string Texto_Numero(double v)
{
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%f", v);
    if (n < int(sizeof buf)) return buf;
    std::string big(size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), "%f", v);
    big.resize(size_t(n));
    return big;
}

double Valor(const std::string& s, size_t a, size_t b)
{
    if (a >= b) return 0;
    const std::string t = s.substr(a, b - a);
    return std::strtod(t.c_str(), nullptr);
}

// A "-" is a sign when nothing that ends an operand stands before it.
bool Es_Signo(const std::string& s, size_t i)
{
    return i == 0 || Es_Operador(s[i - 1]);
}

// Start of the operand that ends at op: digits and points, with a sign in front.
size_t Inicio_Izquierdo(const std::string& s, size_t op)
{
    size_t a = op;
    while (a > 0 && Es_Cifra(s[a - 1])) a--;
    if (a == op) return op > 0 ? op - 1 : op;
    if (a > 0 && s[a - 1] == '-' && Es_Signo(s, a - 1)) a--;
    return a;
}

// End (one past) of the operand that begins at b: an optional "-", digits and points.
size_t Fin_Derecho(const std::string& s, size_t b)
{
    size_t e = b;
    if (e < s.size() && s[e] == '-') e++;
    while (e < s.size() && Es_Cifra(s[e])) e++;
    if (e == b && b < s.size()) e++;
    return e;
}

struct Operador {
    size_t pos = std::string::npos;
    size_t largo = 0;
};

Operador Busca_Producto(const std::string& s)
{
    const size_t p = s.find_first_of("*/");
    return {p, p == std::string::npos ? 0u : 1u};
}

Operador Busca_Suma(const std::string& s)
{
    for (size_t i = 0; i < s.size(); i++)
        if (s[i] == '+' || (s[i] == '-' && !Es_Signo(s, i))) return {i, 1};
    return {};
}

Operador Busca_Comparacion(const std::string& s)
{
    for (size_t i = 0; i < s.size(); i++) {
        if ((s[i] == '=' || s[i] == '<' || s[i] == '>') && i + 1 < s.size() && s[i + 1] == '=') return {i, 2};
        if (s[i] == '<' || s[i] == '>') return {i, 1};
    }
    return {};
}

double Calcula(const std::string& op, double a, double b)
{
    switch (op[0]) {
    case '*':
        return a * b;
    case '/':
        return a / b;
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '=':
        return a == b;
    case '<':
        return op.size() == 2 ? a <= b : a < b;
    default:
        return op.size() == 2 ? a >= b : a > b;
    }
}

// Reduces every operator that busca finds, first occurrence first.
void Reduce(std::string& s, Operador (*busca)(const std::string&))
{
    for (Operador op = busca(s); op.pos != std::string::npos; op = busca(s)) {
        const size_t a = Inicio_Izquierdo(s, op.pos);
        const size_t b = op.pos + op.largo;
        const size_t e = Fin_Derecho(s, b);
        const double r = Calcula(s.substr(op.pos, op.largo), Valor(s, a, op.pos), Valor(s, b, e));
        s.replace(a, e - a, Texto_Numero(r));
    }
}

void Reduce_Funciones(std::string& s)
{
    for (;;) {
        size_t p = s.find("cos");
        const bool coseno = p != std::string::npos;
        if (!coseno) p = s.find("sin");
        if (p == std::string::npos) return;
        const size_t e = Fin_Derecho(s, p + 3);
        const double x = Valor(s, p + 3, e);
        s.replace(p, e - p, Texto_Numero(coseno ? std::cos(x) : std::sin(x)));
    }
}

double Evalua(std::string s);

// Replaces the innermost bracketed groups by their values; brackets left without
// a partner are dropped.
void Reduce_Parentesis(std::string& s)
{
    for (;;) {
        const size_t abre = s.find('(');
        const size_t cierra = abre == std::string::npos ? abre : s.find(')', abre);
        if (cierra == std::string::npos) {
            std::erase_if(s, [](char c) { return c == '(' || c == ')'; });
            return;
        }
        const size_t ultimo = s.rfind('(', cierra);
        s.replace(ultimo, cierra - ultimo + 1,
                  Texto_Numero(Evalua(s.substr(ultimo + 1, cierra - ultimo - 1))));
    }
}

double Evalua(std::string s)
{
    Reduce_Parentesis(s);
    Reduce_Funciones(s);
    Reduce(s, Busca_Producto);
    Reduce(s, Busca_Suma);
    Reduce(s, Busca_Comparacion);
    return std::strtod(s.c_str(), nullptr);
}

// Calls nombre (start, length) for each name of the text, in order: a letter
// starts or continues a name, a digit continues a started one.
template <class F> void Recorre_Nombres(const char* text, F nombre)
{
    int inicio = -1;
    int i = 0;
    for (; text[i]; i++) {
        const char c = text[i];
        if (Es_Letra(c) || (inicio >= 0 && Es_Digito(c))) {
            if (inicio < 0) inicio = i;
        } else if (inicio >= 0) {
            nombre(inicio, i - inicio);
            inicio = -1;
        }
    }
    if (inicio >= 0) nombre(inicio, i - inicio);
}

// First "+" or "-" outside square brackets (inside runs from a "[" up to the next "]").
size_t Busca_Operador_Vector(const std::string& s)
{
    bool dentro = false;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '[') dentro = true;
        if (s[i] == ']') dentro = false;
        if (!dentro && (s[i] == '+' || s[i] == '-')) return i;
    }
    return std::string::npos;
}

std::string Sin_Blancos(const char* text)
{
    std::string s;
    for (const char* p = text ? text : ""; *p; p++)
        if (*p != ' ' && *p != '\t') s += *p;
    return s;
}

} // namespace

bool Lee_Vector_Formula(const char* text, vector3D& v)
{
    const std::string s = text ? text : "";
    if (s.size() < 3 || s.front() != '[' || s.back() != ']') return false;
    const std::string dentro = s.substr(1, s.find(']') - 1);
    const size_t c1 = dentro.find(',');
    const size_t c2 = c1 == std::string::npos ? c1 : dentro.find(',', c1 + 1);
    if (c2 == std::string::npos) return false;
    v.x = Evalua_Formula(dentro.substr(0, c1).c_str());
    v.y = Evalua_Formula(dentro.substr(c1 + 1, c2 - c1 - 1).c_str());
    v.z = Evalua_Formula(dentro.substr(c2 + 1).c_str());
    return true;
}

double Evalua_Formula(const char* text)
{
    return Evalua(Sin_Blancos(text));
}

void TLectorFormulas::Lee_Variables(const char* text)
{
    formula_ = text ? text : "";
    Recorre_Nombres(formula_.c_str(), [this](int inicio, int n) {
        Nuevo().nombre = std::string_view(formula_.c_str() + inicio, size_t(n));
    });
}

double TLectorFormulas::Evalua() const
{
    const std::string_view f = formula_.Vista();
    std::string texto;
    size_t copiado = 0;
    Recorre_Nombres(formula_.c_str(), [&](int inicio, int n) {
        const std::string_view nombre = f.substr(size_t(inicio), size_t(n));
        if (nombre.starts_with("cos") || nombre.starts_with("sin")) return;
        texto.append(f.substr(copiado, size_t(inicio) - copiado));
        texto += Texto_Numero(Valor_Variable(nombre));
        copiado = size_t(inicio + n);
    });
    texto.append(f.substr(copiado));
    return Evalua_Formula(texto.c_str());
}

double TLectorFormulas::Valor_Variable(std::string_view nombre) const
{
    for (int i = Primero(); i < Primero() + Num(); i++)
        if (Existe(i) && Elem(i).nombre.Vista() == nombre) return Elem(i).valor;
    return 0;
}

bool TLectorFormulas::Evalua_Vector(const char* text, vector3D& v) const
{
    std::string s = Sin_Blancos(text);
    for (size_t op = Busca_Operador_Vector(s); op != std::string::npos; op = Busca_Operador_Vector(s)) {
        const size_t abre = s.rfind('[', op);
        const size_t a = abre == std::string::npos ? 0 : abre;
        const size_t cierra = s.find(']', op);
        const size_t e = cierra == std::string::npos ? s.size() : cierra + 1;
        // An operand that does not read as a vector counts as the zero vector.
        vector3D izq(0, 0, 0), der(0, 0, 0);
        Lee_Vector_Formula(s.substr(a, op - a).c_str(), izq);
        Lee_Vector_Formula(s.substr(op + 1, e - op - 1).c_str(), der);
        const vector3D r = s[op] == '+' ? izq + der : izq - der;
        s.replace(a, e - a,
                  "[" + Texto_Numero(r.x) + "," + Texto_Numero(r.y) + "," + Texto_Numero(r.z) + "]");
    }
    Lee_Vector_Formula(s.c_str(), v);
    return true;
}
