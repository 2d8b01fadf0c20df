#include "base/Formato_seguro.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Widths and precisions above this are not honoured (a hostile text cannot ask
// for huge output).
constexpr int Maximo_Ancho = 200;

bool Es_Flag(char c)
{
    return c == '-' || c == '+' || c == ' ' || c == '0' || c == '#';
}
bool Es_Digito(char c)
{
    return c >= '0' && c <= '9';
}
bool Es_Modificador(char c)
{
    return c == 'l' || c == 'h' || c == 'L' || c == 'z' || c == 'j' || c == 'q';
}

// Appends one value formatted by a conversion of our own making, whatever its length.
template <class T> void Anyade_Formateado(DString& out, const char* conversion, T valor)
{
    const int n = std::snprintf(nullptr, 0, conversion, valor);
    if (n <= 0) return;
    std::string texto(static_cast<size_t>(n), '\0');
    std::snprintf(texto.data(), texto.size() + 1, conversion, valor);
    out += texto.c_str();
}

} // namespace

void TArgFormato::Escribe(DString& out, const DString& flags, char conversion) const
{
    char patron[64];
    const bool numero_entero = std::strchr("diuxXoc", conversion) != nullptr;
    const bool numero_real = std::strchr("fFeEgG", conversion) != nullptr;
    if (tipo_ == Texto && (conversion == 's' || (!numero_entero && !numero_real))) {
        std::snprintf(patron, sizeof patron, "%%%ss", flags.c_str());
        Anyade_Formateado(out, patron, texto_);
        return;
    }
    if (tipo_ == Texto) {
        out += texto_;
        return;
    }
    if (numero_real || (tipo_ == Real && !numero_entero)) {
        std::snprintf(patron, sizeof patron, "%%%s%c", flags.c_str(), numero_real ? conversion : 'g');
        Anyade_Formateado(out, patron, tipo_ == Real ? real_ : static_cast<double>(entero_));
    } else {
        const char c = conversion == 'c' ? 'd' : conversion;
        std::snprintf(patron, sizeof patron, "%%%sll%c", flags.c_str(), c);
        Anyade_Formateado(out, patron, tipo_ == Entero ? entero_ : static_cast<long long>(real_));
    }
}

DString Formatea_Seguro(const char* formato, std::initializer_list<TArgFormato> args)
{
    DString out("");
    if (!formato) return out;
    const TArgFormato* siguiente = args.begin();
    const char* p = formato;
    while (*p) {
        if (*p != '%') {
            out << *p++;
            continue;
        }
        if (p[1] == '%') {
            out << '%';
            p += 2;
            continue;
        }
        // Parse flags, width, precision and length modifiers of our own accepted form.
        const char* q = p + 1;
        while (Es_Flag(*q)) q++;
        int ancho = 0;
        while (Es_Digito(*q)) ancho = ancho * 10 + (*q++ - '0');
        int precision = 0;
        if (*q == '.') {
            q++;
            while (Es_Digito(*q)) precision = precision * 10 + (*q++ - '0');
        }
        const char* fin_flags = q;
        while (Es_Modificador(*q)) q++;
        const char conversion = *q;
        const bool conocida = conversion && std::strchr("sdiuxXocfFeEgG", conversion);
        if (!conocida || ancho > Maximo_Ancho || precision > Maximo_Ancho || siguiente == args.end() ||
            fin_flags - p > 20) {
            out << *p++; // left as written
            continue;
        }
        DString flags;
        flags.Asigna_N(p + 1, static_cast<int>(fin_flags - p - 1));
        siguiente->Escribe(out, flags, conversion);
        siguiente++;
        p = q + 1;
    }
    return out;
}
