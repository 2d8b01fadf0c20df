// Text operations of DString: searching, editing, trimming, case and accents,
// splitting, substrings and hexadecimal forms. The accent rules work on Latin-1
// letters, decoded from the UTF-8 text; bytes that are not valid UTF-8 are taken
// as single Latin-1 bytes.

#include "base/Dstring.h"
#include "base/Texto_busqueda.h"
#include "base/Vectores_dg.h"
#include "platform/system/Codepage.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Longitud_C(const char* t)
{
    return t ? static_cast<int>(std::strlen(t)) : 0;
}

bool Es_Ascii_Minuscula(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}
bool Es_Ascii_Mayuscula(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}
char Ascii_Mayuscula(char c)
{
    return Es_Ascii_Minuscula(c) ? static_cast<char>(c - 32) : c;
}
char Ascii_Minuscula(char c)
{
    return Es_Ascii_Mayuscula(c) ? static_cast<char>(c + 32) : c;
}

// One character of the text: its bytes and, for ASCII, a Latin-1 letter (from a
// two-byte UTF-8 sequence or a lone byte that is not UTF-8), its code; any other
// code point above U+00FF has the code Codigo_Otro.
struct Letra {
    int longitud;
    unsigned codigo;
    bool utf8; // a valid multibyte sequence
};
constexpr unsigned Codigo_Otro = 0x100;

Letra Lee_Letra(const unsigned char* p, int n)
{
    char32_t cp = 0;
    const int largo = p[0] < 0x80 ? 0 : platform::Secuencia_UTF8(p, static_cast<size_t>(n), cp);
    if (largo == 0) return {1, p[0], false};
    return {largo, cp <= 0xFF ? static_cast<unsigned>(cp) : Codigo_Otro, true};
}

// Writes the Latin-1 code c in the form the letter had: a two-byte UTF-8
// sequence or a single byte.
void Escribe_Letra(std::string& out, unsigned c, bool utf8)
{
    if (utf8 && c >= 0x80) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(c);
    }
}

// The plain letter of an accented Latin-1 vowel or N, or 0.
char Letra_Base(unsigned c)
{
    if (c < 0xC0 || c > 0xFF || c == 0xD7 || c == 0xF7) return 0;
    const bool minuscula = c >= 0xE0;
    const unsigned u = minuscula ? c - 0x20 : c;
    char base = 0;
    if (u <= 0xC2 || u == 0xC4)
        base = 'A';
    else if (u >= 0xC8 && u <= 0xCB)
        base = 'E';
    else if (u >= 0xCC && u <= 0xCF)
        base = 'I';
    else if (u == 0xD1)
        base = 'N';
    else if ((u >= 0xD2 && u <= 0xD4) || u == 0xD6)
        base = 'O';
    else if (u >= 0xD9 && u <= 0xDC)
        base = 'U';
    return base && minuscula ? Ascii_Minuscula(base) : base;
}

// Search fold: the replacement of a character, or 0 when it stays.
char Pliega_Busqueda(unsigned c)
{
    if (c == '\'' || c == '-' || c == '_') return ' ';
    return Letra_Base(c);
}

// Accent removal: the replacement of a character, or 0 when it stays.
char Pliega_Sin_Acentos(unsigned c)
{
    if (c < 0x80) return 0;
    if (c == 0xDF) return 's';
    const char base = Letra_Base(c);
    return base ? base : '-';
}

// The text with every character passed through fold (0: unchanged). When map is
// given it receives, for each output byte, the index of the input character it
// comes from, plus the input length at the end.
std::string Pliega(std::string_view t, char (*fold)(unsigned), std::vector<int>* map)
{
    std::string out;
    out.reserve(t.size());
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    const int n = static_cast<int>(t.size());
    for (int i = 0; i < n;) {
        const Letra l = Lee_Letra(p + i, n - i);
        const char f = fold(l.codigo);
        if (f) {
            out += f;
            if (map) map->push_back(i);
        } else {
            out.append(t.substr(i, l.longitud));
            if (map)
                for (int k = 0; k < l.longitud; k++) map->push_back(i + k);
        }
        i += l.longitud;
    }
    if (map) map->push_back(n);
    return out;
}

} // namespace

// --- Searching ---

int DString::Busca_Caracter(char c) const
{
    return Busca_Caracter_Desde(0, c);
}

int DString::Busca_Caracter_Desde(int start, char c) const
{
    const int n = Longitud();
    if (start < 0) start = 0;
    if (start > n) return -1;
    if (!c) return n;
    if (!p_) return -1;
    const char* q = std::strchr(p_ + start, c);
    return q ? static_cast<int>(q - p_) : -1;
}

int DString::Busca_Caracter_Ultimo(char c) const
{
    if (!c) return Longitud();
    if (!p_) return -1;
    const char* q = std::strrchr(p_, c);
    return q ? static_cast<int>(q - p_) : -1;
}

int DString::Busca_Caracter_En(char c, int n) const
{
    if (!p_) return c ? -1 : 0;
    // Bytes past the NUL are searched too, but never beyond the buffer.
    if (n > Capacidad() + 2) n = Capacidad() + 2;
    if (n <= 0) return -1;
    const void* q = std::memchr(p_, c, n);
    return q ? static_cast<int>(static_cast<const char*>(q) - p_) : -1;
}

int DString::Busca_Caracter_SB(int start, char c) const
{
    const int n = Longitud();
    if (start < 0) start = 0;
    if (start > n) return -1;
    if (!c) return n;
    // Only a byte that is a character of its own counts: bytes inside a
    // multibyte sequence are passed over.
    const auto* p = reinterpret_cast<const unsigned char*>(c_str());
    for (int i = 0; i < n;) {
        const Letra l = Lee_Letra(p + i, n - i);
        if (l.longitud == 1 && i >= start && p_[i] == c) return i;
        i += l.longitud;
    }
    return -1;
}

int DString::Busca(const char* t) const
{
    if (!p_ || !t) return -1;
    const char* q = std::strstr(p_, t);
    return q ? static_cast<int>(q - p_) : -1;
}

bool DString::Es_Caracter_Palabra(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return Es_Ascii_Minuscula(u) || Es_Ascii_Mayuscula(u) || (u >= '0' && u <= '9') || u == '_';
}

int DString::Busca_Ex(const char* pattern, int start, bool whole_words, bool ignore_case,
                      bool ignore_accents) const
{
    if (!p_ || !pattern) return -1;
    const int n = Longitud();
    if (start < 0) start = 0;
    if (start > n) return -1;
    if (!whole_words && !ignore_case && !ignore_accents) {
        const char* q = std::strstr(p_ + start, pattern);
        return q ? static_cast<int>(q - p_) : -1;
    }
    // Matching runs on the folded text; map gives each folded byte's index in
    // the original, which is what is returned.
    std::vector<int> map;
    std::string f;
    if (ignore_accents) {
        f = Pliega(Vista(), Pliega_Busqueda, &map);
    } else {
        f = Std();
        for (int i = 0; i <= n; i++) map.push_back(i);
    }
    if (ignore_case)
        for (char& c : f) c = Ascii_Mayuscula(c);
    const int largo = Longitud_C(pattern);
    const int nf = static_cast<int>(f.size());
    for (int k = 0; k + largo <= nf; k++) {
        if (map[k] < start || std::memcmp(f.data() + k, pattern, largo) != 0) continue;
        const int inicio = map[k], fin = map[k + largo];
        if (whole_words && ((inicio > 0 && Es_Caracter_Palabra(p_[inicio - 1])) ||
                            (fin < n && Es_Caracter_Palabra(p_[fin]))))
            continue;
        return inicio;
    }
    return -1;
}

std::string Texto_Busqueda(std::string_view t, std::vector<int>* mapa)
{
    std::string f = Pliega(t, Pliega_Busqueda, mapa);
    for (char& c : f) c = Ascii_Mayuscula(c);
    return f;
}

int DString::Cuenta_Caracter(char c) const
{
    int cuenta = 0;
    if (c)
        for (const char* q = c_str(); *q; q++) cuenta += *q == c;
    return cuenta;
}

bool DString::Busca_Parentesis(int& open, int& close) const
{
    open = Busca_Caracter_Ultimo('(');
    close = Busca_Caracter_Desde(open < 0 ? 0 : open, ')');
    return close >= 0;
}

// --- Editing in place ---

int DString::Corta_En(char c)
{
    const int i = c ? Busca_Caracter(c) : -1;
    if (i >= 0) p_[i] = '\0';
    return i;
}

bool DString::Borra_Caracter(char c)
{
    const int i = c ? Busca_Caracter(c) : -1;
    if (i < 0) return false;
    std::memmove(p_ + i, p_ + i + 1, Longitud() - i);
    return true;
}

void DString::Borra_Caracteres(char c)
{
    const char set[2] = {c, '\0'};
    Borra_Caracteres_De(set);
}

void DString::Borra_Caracteres_De(const char* set)
{
    if (!p_ || !set || !*set) return;
    char* out = p_;
    for (const char* q = p_; *q; q++)
        if (!std::strchr(set, *q)) *out++ = *q;
    *out = '\0';
}

const char* DString::Sin_Ampersand()
{
    Borra_Caracter('&');
    return c_str();
}

void DString::Inserta_En(int pos, const char* t)
{
    const int n = Longitud();
    if (!t || !*t || pos < 0 || pos > n) return;
    const std::string insertado(t); // t may live inside this buffer
    const int largo = static_cast<int>(insertado.size());
    Reserva(n + largo);
    std::memmove(p_ + pos + largo, p_ + pos, n - pos + 1);
    std::memcpy(p_ + pos, insertado.data(), largo);
}

void DString::Quita_Inicio(int n)
{
    if (n <= 0 || !p_) return;
    const int largo = Longitud();
    if (n >= largo) n = largo;
    std::memmove(p_, p_ + n, largo - n + 1);
}

bool DString::Separa_Clave_Valor(DString& key, DString& value) const
{
    const int i = Busca_Caracter('=');
    if (i <= 0) return false;
    key.Asigna_N(p_, i);
    value = p_ + i + 1;
    return true;
}

int DString::Reemplaza(const char* old_text, const char* new_text, bool whole_words)
{
    if (!old_text || !*old_text || !p_) return 0;
    if (!new_text) new_text = "";
    if (std::strcmp(old_text, new_text) == 0) return 0;
    const int largo_viejo = Longitud_C(old_text);
    const int largo_nuevo = Longitud_C(new_text);
    // When the new text holds the old one, searching again from the start would
    // never end: the search goes on after each inserted text instead.
    const bool sigue = std::strstr(new_text, old_text) != nullptr;
    // A replacement that keeps forming new matches with the text around it could
    // grow the text without end; it stops at this size.
    constexpr int Longitud_Maxima = 1 << 26;
    int cuenta = 0;
    int desde = 0;
    for (;;) {
        const int i = Busca_Ex(old_text, desde, whole_words, false, false);
        if (i < 0) break;
        const int n = Longitud();
        if (n - largo_viejo + largo_nuevo > Longitud_Maxima) break;
        Reserva(n - largo_viejo + largo_nuevo);
        std::memmove(p_ + i + largo_nuevo, p_ + i + largo_viejo, n - i - largo_viejo + 1);
        std::memcpy(p_ + i, new_text, largo_nuevo);
        cuenta++;
        desde = sigue ? i + largo_nuevo : 0;
    }
    return cuenta;
}

int DString::Reemplaza_Caracter(char c, char d)
{
    if (!c || c == d || !p_) return 0;
    int cuenta = 0;
    for (int i = Longitud() - 1; i >= 0; i--)
        if (p_[i] == c) {
            p_[i] = d;
            cuenta++;
        }
    return cuenta;
}

// --- Trimming ---

namespace {

// Removes the characters of set from both ends of s.
void Recorta(DString& s, const char* set)
{
    char* p = s.Datos();
    if (!p) return;
    int fin = s.Longitud();
    while (fin > 0 && std::strchr(set, p[fin - 1])) fin--;
    p[fin] = '\0';
    int inicio = 0;
    while (inicio < fin && std::strchr(set, p[inicio])) inicio++;
    s.Quita_Inicio(inicio);
}

// Cuts s at the close mark (the last or the first one, at an index above 0), then
// removes a leading open mark: true when there was one.
bool Quita_Marcas(DString& s, char open, char close, bool last)
{
    const int i = last ? s.Busca_Caracter_Ultimo(close) : s.Busca_Caracter(close);
    if (i <= 0) return false;
    s.Datos()[i] = '\0';
    if (s.Caracter(0) != open) return false;
    s.Quita_Inicio(1);
    return true;
}

} // namespace

void DString::Quita_Espacios()
{
    Recorta(*this, " ");
}
void DString::Quita_Espacios_Tabs()
{
    Recorta(*this, " \t");
}
void DString::Quita_Saltos()
{
    Recorta(*this, "\r\n");
}

bool DString::Quita_Comillas(char q)
{
    if (!q) q = '"';
    Quita_Espacios();
    const int n = Longitud();
    if (n == 0 || p_[n - 1] != q) return false;
    p_[n - 1] = '\0';
    if (p_[0] != q) return false;
    Quita_Inicio(1);
    return true;
}

bool DString::Quita_Parentesis()
{
    return Quita_Marcas(*this, '(', ')', true);
}
bool DString::Quita_Corchetes()
{
    return Quita_Marcas(*this, '[', ']', false);
}

bool DString::Extrae_Cuerpo_HTML()
{
    const int inicio = Busca("<BODY>");
    if (inicio < 0) return false;
    const char* fin = std::strstr(p_ + inicio + 6, "</BODY>");
    if (!fin) return false;
    Asigna_N(p_ + inicio + 6, static_cast<int>(fin - p_) - inicio - 6);
    Quita_Saltos();
    return true;
}

// --- Substrings ---

DString Sub_Texto(const DString& s, int a, int b)
{
    const int n = s.Longitud();
    if (b > n) b = n;
    DString r;
    if (n == 0 || a < 0 || a > n || b < a) return r;
    r.Asigna_N(s.c_str() + a, b - a);
    return r;
}

DString Sub_Texto_N(const DString& s, int a, int n)
{
    return Sub_Texto(s, a, a + n);
}

DString Sub_Texto_Hasta(const DString& s, int a, int b)
{
    if (b == -1) b = s.Longitud() - 1;
    return b < a ? DString() : Sub_Texto(s, a, b + 1);
}

// --- Hexadecimal ---

void DString::Bytes_A_Hex(int n)
{
    static const char digitos[] = "0123456789ABCDEF";
    // The bytes may hold NULs, but never lie beyond the buffer.
    if (!p_ || n < 0)
        n = 0;
    else if (n > Capacidad() + 2)
        n = Capacidad() + 2;
    std::string hex;
    hex.reserve(2 * n);
    for (int i = 0; i < n; i++) {
        const auto b = static_cast<unsigned char>(p_[i]);
        hex += digitos[b >> 4];
        hex += digitos[b & 15];
    }
    *this = std::string_view(hex);
}

DString Texto_Hex(const DString& s, int n)
{
    DString r;
    int largo = n < 0 ? s.Longitud() : n;
    const int limite = s.Datos() ? s.Capacidad() + 2 : 0;
    if (largo > limite) largo = limite;
    if (largo > 0) r.Escribe_Bytes(0, s.c_str(), largo);
    r.Bytes_A_Hex(largo);
    return r;
}

bool DString::Hex_A_Bytes(int& n)
{
    const int largo = Longitud();
    if (largo % 2) return false;
    n = largo / 2;
    for (int i = 0; i < n; i++) {
        const char par[3] = {p_[2 * i], p_[2 * i + 1], '\0'};
        unsigned v = 0;
        if (std::sscanf(par, "%X", &v) != 1) v = 0;
        p_[i] = static_cast<char>(v);
    }
    if (p_) p_[n] = '\0';
    return true;
}

// --- Tests ---

bool DString::Es_Numero() const
{
    for (const char* q = c_str(); *q; q++)
        if (*q < '0' || *q > '9') return false;
    return true;
}

// --- Case and accents ---

void DString::Mayusculas(bool accents)
{
    if (!p_) return;
    const int n = Longitud();
    auto* p = reinterpret_cast<unsigned char*>(p_);
    for (int i = 0; i < n;) {
        const Letra l = Lee_Letra(p + i, n - i);
        if (l.codigo < 0x80) {
            p[i] = static_cast<unsigned char>(Ascii_Mayuscula(static_cast<char>(p[i])));
        } else if (accents && l.codigo >= 0xE0 && Letra_Base(l.codigo)) {
            // Same length in either form, so the letter is rewritten in place.
            std::string letra;
            Escribe_Letra(letra, l.codigo - 32, l.utf8);
            std::memcpy(p + i, letra.data(), letra.size());
        }
        i += l.longitud;
    }
}

void DString::A_Minusculas(bool all)
{
    if (!p_ || (!all && !*p_)) return;
    for (char* q = all ? p_ : p_ + 1; *q; q++) *q = Ascii_Minuscula(*q);
}

void DString::Primera_Mayuscula()
{
    if (!p_) return;
    char* q = p_[0] == '&' ? p_ + 1 : p_;
    if (Es_Ascii_Minuscula(*q)) *q = Ascii_Mayuscula(*q);
}

bool DString::Normaliza()
{
    const std::string plegado = Pliega(Vista(), Pliega_Busqueda, nullptr);
    if (plegado == Vista()) return false;
    *this = std::string_view(plegado);
    return true;
}

void DString::Quita_Acentos()
{
    if (p_) *this = std::string_view(Pliega(Vista(), Pliega_Sin_Acentos, nullptr));
}

// --- Splitting ---

bool DString::Separa(const char* separators, Vector<DString>& out, int max_parts, bool keep_empty) const
{
    out.Vacia();
    const char* t = c_str();
    const int n = Longitud();
    const char* seps = separators ? separators : "";
    int inicio = 0;      // start of the current part
    int fin_ultima = -1; // index of the separator that ended the last part
    for (int i = 0; i < n; i++) {
        if (!std::strchr(seps, t[i])) continue;
        if (max_parts >= 0 && out.Num() >= max_parts) break;
        if (!keep_empty && (i == 0 || i == inicio)) {
            // An empty part is skipped; a separator in the very first position
            // stays at the start of the first part.
            if (i > 0) inicio = i + 1;
            continue;
        }
        out.Nuevo().Asigna_N(t + inicio, i - inicio);
        fin_ultima = i;
        inicio = i + 1;
    }
    if (max_parts >= 0 && out.Num() >= max_parts && out.Num() > 0) {
        out.Elem(out.Num() - 1) += t + fin_ultima;
    } else if (inicio < n) {
        out.Nuevo() = t + inicio;
    }
    return true;
}

bool DString::Separa_Y_Limpia(const char* separators, Vector<DString>& out, int max_parts) const
{
    Separa(separators, out, max_parts, false);
    for (int i = 0; i < out.Num(); i++) out.Elem(i).Quita_Espacios();
    return true;
}

int DString::Busca_Siguiente_Campo(const char* separators) const
{
    if (!p_ || !separators) return -1;
    bool entre_comillas = false;
    int i = 0;
    for (; p_[i]; i++) {
        if (p_[i] == '"')
            entre_comillas = !entre_comillas;
        else if (!entre_comillas && std::strchr(separators, p_[i]))
            break;
    }
    if (!p_[i]) return -1;
    while (p_[i] && std::strchr(separators, p_[i])) i++;
    return p_[i] ? i : -1;
}
