/*
 * Keeps a text in one malloc block, a small header followed by the bytes, with p_ at the first
 * byte, or null while nothing has been allocated. Text enters mainly through Asigna_N and Append,
 * which call Reserva for room and first copy a source lying inside the own buffer. The length is
 * not stored but found at the first zero byte. Numbers are written by Formatea and read by
 * Lee_Decimal, which picks the fastest exact way. DUString holds a UTF-16 copy of a text, and
 * TPalabrasStr cuts a DString into words in place, so its words live in that string's buffer.
 */
#include "base/Dstring.h"

#include "base/Decimal_texto.h"

#include "platform/system/Codepage.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

const char* const DString::Cadena_Vacia = "";

namespace {

// Size in bytes with the final zero, so a formatted text keeps at most 9999 characters.
constexpr int Tam_Formatea = 10000;

int Longitud_C(const char* t) { return t ? static_cast<int>(std::strlen(t)) : 0; }

} // namespace

// Null leaves the string without a block, while "" allocates one holding an empty text.
DString::DString(const char* t) : p_(nullptr)
{
    if (t) Append(t, Longitud_C(t));
}

DString::DString(std::string_view t) : p_(nullptr) { Append(t.data(), static_cast<int>(t.size())); }

// Only the text is copied: the new block starts with the header defaults of Reserva, not with the
// decimals and tag of the source.
DString::DString(const DString& o) : p_(nullptr)
{
    if (o.p_) Append(o.p_, o.Longitud());
}

DString::DString(const DString& o, bool compact) : p_(nullptr)
{
    // With compact, an empty source that owns a block gives a copy without one.
    if (o.p_ && (!compact || *o.p_)) Append(o.p_, o.Longitud());
}

DString::~DString() { Libera(); }

DString& DString::operator=(const DString& o)
{
    if (this == &o) return *this;
    if (o.Es_Vacia()) {
        // Emptying keeps the block, so a later assignment can reuse its room.
        Vacia();
        return *this;
    }
    Asigna_N(o.p_, o.Longitud());
    return *this;
}

DString& DString::operator=(const char* t)
{
    if (!t || !*t) {
        Vacia();
        return *this;
    }
    // The source may live inside this buffer.
    if (p_ && t >= p_ && t <= p_ + Capacidad()) {
        DString copia(t);
        return *this = copia;
    }
    Asigna_N(t, Longitud_C(t));
    return *this;
}

DString& DString::operator=(std::string_view t)
{
    Asigna_N(t.data(), static_cast<int>(t.size()));
    return *this;
}

void DString::Asigna_N(const char* p, int n)
{
    if (n < 0) n = 0;
    // The copy lies outside the buffer, so the inner call does not come back here.
    if (p_ && n > 0 && p >= p_ && p <= p_ + Capacidad()) {
        const std::string copia(p, n); // growing would free the source
        Asigna_N(copia.data(), n);
        return;
    }
    // Needed even for n = 0: it makes p_ valid for the final zero.
    Reserva(n);
    if (n > 0) std::memmove(p_, p, n);
    p_[n] = '\0';
}

void DString::Asigna_Wide(const char16_t* w, int n)
{
    if (!w) {
        Vacia();
        return;
    }
    if (n < 0) {
        n = 0;
        while (w[n]) n++;
    }
    std::string texto = platform::Wide_a_Multibyte(std::u16string_view(w));
    // A limit in bytes, while n counts UTF-16 units: 30 characters of three bytes each make 90
    // bytes, which are cut to 49.
    const size_t limite = static_cast<size_t>(n) + 20;
    if (texto.size() >= limite) {
        texto.resize(limite - 1);
        // Do not leave half a UTF-8 sequence at the cut.
        size_t inicio = texto.size();
        while (inicio > 0 && (static_cast<unsigned char>(texto[inicio - 1]) & 0xC0) == 0x80) inicio--;
        // inicio - 1 is now the lead byte of the last character. In the 49-byte case it is at
        // index 48 with one of its three bytes present, so the text shrinks to 48 bytes, 16 whole
        // characters.
        if (inicio > 0) {
            const auto lider = static_cast<unsigned char>(texto[inicio - 1]);
            const size_t largo = lider >= 0xF0 ? 4 : lider >= 0xE0 ? 3 : lider >= 0xC0 ? 2 : 1;
            if (texto.size() - (inicio - 1) < largo) texto.resize(inicio - 1);
        }
    }
    *this = std::string_view(texto);
}

// Copies the text instead of handing over the block; this string ends empty but keeps its
// capacity.
void DString::Traspasa(DString& other)
{
    other = *this;
    Vacia();
}

// Capacity, decimals and tag survive, unlike after Libera.
void DString::Vacia()
{
    if (p_) *p_ = '\0';
}

void DString::Libera()
{
    if (p_) {
        // The block begins at the header, so that is the address to free, not p_.
        std::free(Cab());
        p_ = nullptr;
    }
}

// Walks the text at each call, so loops should keep the result in a variable.
int DString::Longitud() const { return p_ ? static_cast<int>(std::strlen(p_)) : 0; }

char* DString::Ultimo()
{
    // Gives an unallocated string a block before p_ is used. The text must hold at least one
    // character for the result to point at it.
    Reserva(0);
    const int n = Longitud();
    return p_ + n - 1;
}

char DString::Ultimo_Caracter() const
{
    const int n = Longitud();
    return n ? p_[n - 1] : '\0';
}

// The text held is kept. The pointer is good only until the string next grows or is freed.
char* DString::Buffer(int n)
{
    Reserva(n + 10);
    return p_;
}

// Adds no final zero, so the caller must see to the end of the text. The source must lie outside
// this string, as Reserva may free the old block before the copy.
void DString::Escribe_Bytes(int pos, const void* p, int n)
{
    if (n <= 0) return;
    Reserva(pos + n);
    std::memcpy(p_ + pos, p, n);
}

// Makes room for n characters and the final zero, and leaves the text as it was. A first block for
// n = 0 gets capacity 13, which serves up to n = 11; n = 12 needs 14 and grows it to 14 * 3 / 2 +
// 11 = 32. The spare half keeps repeated appends from allocating each time. If memory runs out it
// throws before touching the old block.
void DString::Reserva(int n)
{
    if (n < 0) return;
    const int need = n + 2;
    if (!p_) {
        const int capacidad = need + 11;
        void* bloque = std::malloc(sizeof(Cabecera) + capacidad + 2);
        if (!bloque) throw std::bad_alloc();
        auto* cab = static_cast<Cabecera*>(bloque);
        *cab = Cabecera{0, 1, capacidad, -1};
        p_ = reinterpret_cast<char*>(cab + 1);
        *p_ = '\0';
        return;
    }
    Cabecera* vieja = Cab();
    if (vieja->capacidad >= need) return;
    const int capacidad = need * 3 / 2 + 11;
    void* bloque = std::malloc(sizeof(Cabecera) + capacidad + 2);
    if (!bloque) throw std::bad_alloc();
    auto* cab = static_cast<Cabecera*>(bloque);
    *cab = Cabecera{vieja->etiqueta, vieja->decimales, capacidad, vieja->guarda};
    char* nuevo = reinterpret_cast<char*>(cab + 1);
    // The whole old capacity is copied, not just the text, so bytes placed past a zero through
    // Buffer or Escribe_Bytes survive.
    std::memcpy(nuevo, p_, vieja->capacidad);
    std::free(vieja);
    p_ = nuevo;
}

// Writes at the first zero byte, wherever that is. Even with n = 0 the string has a block
// afterwards.
void DString::Append(const char* t, int n)
{
    const int actual = Longitud();
    // The source may live inside this buffer, which growing would free.
    if (p_ && t >= p_ && t <= p_ + Capacidad()) {
        std::string copia(t, n);
        Append(copia.data(), n);
        return;
    }
    Reserva(actual + n);
    if (n > 0) std::memcpy(p_ + actual, t, n);
    p_[actual + n] = '\0';
}

DString& DString::operator+=(const char* t)
{
    if (t) Append(t, Longitud_C(t));
    return *this;
}

DString& DString::operator+=(const DString& t)
{
    if (t.p_) Append(t.p_, t.Longitud());
    return *this;
}

DString& DString::operator+=(std::string_view t)
{
    Append(t.data(), static_cast<int>(t.size()));
    return *this;
}

namespace {

template <class T> DString& Append_Num(DString& s, const char* format, T v)
{
    // Formatea replaces the whole text of its string, so the number is built apart and then
    // appended. The format must fit the type of v.
    DString tmp;
    tmp.Formatea(format, v);
    return s += tmp;
}

} // namespace

DString& DString::operator<<(int v) { return Append_Num(*this, "%d", v); }
DString& DString::operator<<(unsigned v) { return Append_Num(*this, "%u", v); }
DString& DString::operator<<(short v) { return Append_Num(*this, "%d", static_cast<int>(v)); }
DString& DString::operator<<(unsigned short v) { return Append_Num(*this, "%u", static_cast<unsigned>(v)); }
// An unsigned char is appended as a number, a char as a character: 65 gives "65", 'A' gives "A".
DString& DString::operator<<(unsigned char v) { return Append_Num(*this, "%d", static_cast<int>(v)); }
DString& DString::operator<<(long v) { return Append_Num(*this, "%ld", v); }
DString& DString::operator<<(unsigned long v) { return Append_Num(*this, "%lu", v); }
DString& DString::operator<<(long long v) { return Append_Num(*this, "%lld", v); }
DString& DString::operator<<(unsigned long long v) { return Append_Num(*this, "%llu", v); }

DString& DString::operator<<(char c)
{
    // A zero character would only end the text again, so nothing is appended.
    if (c) Append(&c, 1);
    return *this;
}

DString& DString::operator<<(double v)
{
    // A negative count selects printf's default of six decimals: 2.5 gives "2.500000", and with a
    // count of 2 "2.50".
    const int n = Decimales();
    DString tmp;
    if (n < 0)
        tmp.Formatea("%lf", v);
    else
        tmp.Formatea("%.*lf", n, v);
    return *this += tmp;
}

DString& DString::operator<<(float v)
{
    const int n = Decimales();
    DString tmp;
    if (n < 0)
        tmp.Formatea("%f", static_cast<double>(v));
    else
        tmp.Formatea("%.*f", n, static_cast<double>(v));
    return *this += tmp;
}

// Replaces the text and returns the length stored. The result is built in a separate buffer, so an
// argument may be this string's own text. A formatting error leaves the string empty.
int DString::Formatea(const char* format, ...)
{
    char* scratch = static_cast<char*>(std::malloc(Tam_Formatea));
    if (!scratch) throw std::bad_alloc();
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(scratch, Tam_Formatea, format, args);
    va_end(args);
    if (n < 0)
        n = 0;
    else if (n >= Tam_Formatea)
        n = Tam_Formatea - 1; // truncated by vsnprintf
    Asigna_N(scratch, n);
    std::free(scratch);
    return n;
}

// Writes x with about n digits in all, giving the decimals what the integer part leaves: with n =
// 5, 12.345 has a part of 2 and gets 3 decimals, while -12.34 has a part of 3 and gets 2. An
// integer part longer than n is still written whole.
void DString::Pon_Double_Digitos(double x, int n)
{
    // Width of the integer part's text, sign included.
    DString entero;
    // Converting a double beyond the int range is undefined, so larger values, and NaN, are
    // formatted as doubles.
    if (std::fabs(x) < 2147483647.0)
        entero.Formatea("%d", static_cast<int>(x));
    else
        entero.Formatea("%.0f", std::trunc(x));
    const int w = entero.Longitud();
    int decimales = n - w;
    if (decimales < 0) decimales = 0;
    Vacia();
    // The count of decimals is a lasting setting of the string, so it is borrowed for this one
    // number and put back.
    const int guardados = Decimales();
    Pon_Decimales(decimales);
    *this << x;
    Pon_Decimales(guardados);
}

// Reads the leading integer and ignores what follows: "12abc" gives 12, and a text without a
// number gives 0.
long DString::A_Entero() const { return p_ ? std::atol(p_) : 0; }

double DString::A_Double(bool comma) const { return Es_Vacia() ? 0.0 : Texto_a_Double(p_, comma); }

namespace {

// A decimal of at most 15 digits, "-12.345" or "7", the whole text, as its integer
// digits over a power of ten: both are exact doubles, so the one division rounds as
// strtod does. False for any other text.
bool Decimal_Corto(std::string_view text, double& v)
{
    // The index stays within the table, as decimals are counted among at most 15 digits.
    static constexpr double Potencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negativo = text.starts_with('-');
    size_t i = negativo ? 1 : 0;
    // The digits without the point: "-12.345" gives 12345 with 3 decimals, then 12345 / 1000,
    // negated at the end.
    int64_t cifras = 0;
    int n = 0, decimales = -1;
    for (; i < text.size(); i++) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            cifras = cifras * 10 + (c - '0');
            // Leading zeros count too; a longer text is left to from_chars.
            if (++n > 15) return false;
            if (decimales >= 0) decimales++;
        } else if (c == '.' && decimales < 0 && n > 0) {
            decimales = 0;
        } else {
            return false;
        }
    }
    // Refuses a text without digits and one ending in its point, such as "7.", which from_chars
    // then reads.
    if (n == 0 || decimales == 0) return false;
    v = double(cifras) / Potencias[decimales < 0 ? 0 : decimales];
    // Negating the double, not the integer, makes "-0" give -0.0 as strtod does.
    if (negativo) v = -v;
    return true;
}

// strtod's value of the text. A plain decimal number (a digit or a point first, or a
// minus and one) is read by Decimal_Corto when short, else by from_chars, which
// reads it the same, correctly rounded, and faster; blanks, a plus, hexadecimal and values out of range go to strtod.
double Lee_Decimal(std::string_view text)
{
    // strtod needs a final zero, which a string_view need not have, hence the copy.
    const auto por_strtod = [text] { return std::strtod(std::string(text).c_str(), nullptr); };
    const size_t signo = text.starts_with('-') ? 1 : 0;
    const char c = text.size() > signo ? text[signo] : '\0';
    // An empty text also leaves here, and strtod gives 0 for it.
    if ((c < '0' || c > '9') && c != '.') return por_strtod();
    double v = 0;
    if (Decimal_Corto(text, v)) return v;
    const char* fin_texto = text.data() + text.size();
    const auto [fin, ec] = std::from_chars(text.data(), fin_texto, v);
    // from_chars stops at the first character it cannot use, so "12.5 m" gives 12.5. In "0x1F" it
    // would stop after the 0, where strtod reads 31. On a range error it leaves v unset, while
    // strtod gives the infinite or tiny value.
    if (ec != std::errc() || (fin != fin_texto && (*fin == 'x' || *fin == 'X'))) return por_strtod();
    return v;
}

} // namespace

double DString::Texto_a_Double(const char* text, bool comma)
{
    if (!text) return 0.0;
    // Only a text that holds a comma pays for the copy. Each comma becomes a point, so "1,5" gives
    // 1.5, and reading stops at a second one.
    if (comma && std::strchr(text, ',')) {
        std::string copia(text);
        for (char& c : copia)
            if (c == ',') c = '.';
        return std::strtod(copia.c_str(), nullptr);
    }
    return Lee_Decimal(text);
}

double Texto_a_Double(std::string_view text)
{
    return Lee_Decimal(text);
}

unsigned DString::Lee_Hex() const
{
    unsigned v = 0;
    if (p_ && std::sscanf(p_, "%X", &v) != 1) v = 0;
    return v;
}

// Moves the first word into w and drops it with one blank: "abc def" gives "abc" and leaves "def".
// Two blanks in a row therefore give an empty word next. An empty string leaves w unchanged.
DString& DString::operator>>(DString& w)
{
    if (Es_Vacia()) return *this;
    const char* blanco = std::strchr(p_, ' ');
    if (!blanco) {
        w = *this;
        Vacia();
        return *this;
    }
    w.Asigna_N(p_, static_cast<int>(blanco - p_));
    const int resto = static_cast<int>(blanco - p_) + 1;
    // The ranges overlap, hence memmove; the + 1 brings the final zero along.
    std::memmove(p_, p_ + resto, Longitud() - resto + 1);
    return *this;
}

DString& DString::operator>>(int& v)
{
    // With no word left palabra stays empty, so v becomes 0.
    DString palabra;
    *this >> palabra;
    v = static_cast<int>(palabra.A_Entero());
    return *this;
}

// Null and "" count as the same text, which sorts before any other.
int DString::Compara(const char* t) const
{
    if (!t || !*t) return Es_Vacia() ? 0 : 1;
    if (Es_Vacia()) return -1;
    return std::strcmp(p_, t);
}

int DString::Compara_N(const char* t, int n) const
{
    if (!t) return Es_Vacia() ? 0 : 1;
    if (Es_Vacia()) return 1;
    return std::strncmp(p_, t, n);
}

// Tells equal from different but gives no order: an empty string against "a" gives 1, where
// Compara gives -1.
int DString::Compara_Sin_Mayusculas(const char* t) const
{
    if (!t) return Es_Vacia() ? 0 : 1;
    if (Es_Vacia()) return *t ? 1 : 0;
    return ::strcasecmp(p_, t);
}

void DString::Pon_Decimales(int n)
{
    // The value lives in the header, so the string needs a block first.
    Reserva(0);
    Cab()->decimales = n;
}

void DString::Pon_Etiqueta(int n)
{
    Reserva(0);
    Cab()->etiqueta = n;
}

// These operators go through Compara, so a string without a block equals "".
bool operator==(const DString& a, const char* b) { return a.Compara(b) == 0; }
bool operator==(const DString& a, const DString& b) { return a.Compara(b.Datos()) == 0; }
bool operator<(const DString& a, const DString& b) { return a.Compara(b.Datos()) < 0; }
bool operator>(const DString& a, const DString& b) { return a.Compara(b.Datos()) > 0; }

DString operator+(const DString& a, const char* b)
{
    DString r(a);
    r += b;
    return r;
}

DString operator+(const DString& a, const DString& b)
{
    DString r(a);
    r += b;
    return r;
}

DString operator+(const char* a, const DString& b)
{
    DString r(a);
    r += b;
    return r;
}

// Unlike the DString methods, these two take no null pointers.
int Compara_Sin_Mayusculas(const char* a, const char* b) { return ::strcasecmp(a, b); }

int Compara_N_Sin_Mayusculas(const char* a, const char* b, int n) { return ::strncasecmp(a, b, n); }

// --- DUString ---

DUString::DUString(const char* text, int length, int code_page)
{
    // p_ stays null, and c_str then gives an empty text.
    if (!text) return;
    const size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    const int pagina = code_page ? code_page : platform::CodePage_Actual();
    std::u16string wide = platform::Multibyte_a_Wide(std::string_view(text, n), pagina);
    // The 20 extra units leave room for the final zero.
    capacidad_ = static_cast<int>(n) + 20;
    // UTF-16 never needs more units than the bytes it came from.
    p_ = new char16_t[capacidad_];
    longitud_ = static_cast<int>(wide.size());
    std::memcpy(p_, wide.data(), wide.size() * sizeof(char16_t));
    p_[longitud_] = u'\0';
}

DUString::~DUString() { delete[] p_; }

const char16_t* DUString::c_str() const { return p_ ? p_ : u""; }

// --- TPalabrasStr ---

TPalabrasStr::TPalabrasStr(DString& text, const char* separators, int max_words, bool keep_empty)
{
    Separa_Palabras(text, separators, max_words, keep_empty);
}

TPalabrasStr::~TPalabrasStr() { Vacia(); }

void TPalabrasStr::Vacia()
{
    // Only the table is freed; the words belong to the string that was split.
    num_ = 0;
    delete[] tabla_;
    tabla_ = nullptr;
}

// Cuts text in place and keeps pointers into its buffer, so text must outlive this object and stay
// unchanged while the words are used. Read as a string, it then ends at its first separator. There
// is at least one word: an empty text gives a single empty one.
int TPalabrasStr::Separa_Palabras(DString& text, const char* separators, int max_words, bool keep_empty)
{
    Vacia();
    char* p = text.Buffer(0);
    // Taken before the cut, as Longitud would later stop at the first separator.
    const int n = text.Longitud();
    const char* seps = separators ? separators : "";

    // 1. Separators become NUL; count the word boundaries. A single separator (the
    // usual blank) is compared directly, as lines of large files are split here.
    const char unico = seps[0] != '\0' && seps[1] == '\0' ? seps[0] : '\0';
    // An upper bound that sizes the table. Without keep_empty, " a b " counts 3, yet the second
    // pass finds only 2 words.
    int cuenta = 1;
    // Where the single separator became NUL, for the second pass; a line with more
    // separators than this is scanned again instead.
    constexpr int Max_Posiciones = 128;
    int posiciones[Max_Posiciones];
    int num_posiciones = 0;
    bool con_posiciones = unico != '\0';
    if (unico) {
        // memchr goes from one separator to the next.
        int anterior = -2; // the last separator turned into NUL
        for (int i = 0; i < n; i++) {
            const void* q = std::memchr(p + i, unico, n - i);
            // At the limit the remaining separators stay in the last word: "a b c" with at most 2
            // words gives "a" and "b c".
            if (!q || (max_words > 0 && cuenta >= max_words)) break;
            i = static_cast<int>(static_cast<const char*>(q) - p);
            p[i] = '\0';
            if (num_posiciones < Max_Posiciones)
                posiciones[num_posiciones++] = i;
            else
                con_posiciones = false;
            // Without keep_empty a run of separators counts once and a leading one not at all.
            if (keep_empty || (i > 0 && anterior != i - 1)) cuenta++;
            anterior = i;
        }
    } else {
        bool anterior_sep = false;
        for (int i = 0; i < n; i++) {
            if (max_words > 0 && cuenta >= max_words) break;
            // strchr also finds the final zero of seps, so a zero byte is ruled out first.
            const bool es_sep = p[i] != '\0' && std::strchr(seps, p[i]) != nullptr;
            if (es_sep) {
                p[i] = '\0';
                if (keep_empty || (i > 0 && !anterior_sep)) cuenta++;
            }
            anterior_sep = es_sep;
        }
    }

    char** tabla = fijas_;
    // A few words fit in the table inside the object, which saves an allocation.
    if (cuenta > Fijas) tabla = tabla_ = new char*[cuenta];

    // 2-3. Word starts: each follows a NUL.
    int i = 0;
    if (!keep_empty)
        while (i < n && p[i] == '\0') i++;
    int encontradas = 0;
    tabla[encontradas++] = p + i;
    // The start after the NUL at j - 1; false when the text ends there.
    auto inicio = [&](int j) {
        if (j == n) {
            // A start after a final separator is an empty word, kept only on request.
            if (keep_empty) tabla[encontradas++] = p + j;
            return false;
        }
        if (keep_empty || p[j] != '\0') tabla[encontradas++] = p + j;
        return true;
    };
    if (con_posiciones) {
        // Positions before i are leading separators already skipped.
        for (int k = 0; k < num_posiciones && encontradas < cuenta; k++)
            if (posiciones[k] >= i && !inicio(posiciones[k] + 1)) break;
    } else {
        for (int j = i + 1; j <= n && encontradas < cuenta; j++)
            if (p[j - 1] == '\0' && !inicio(j)) break;
    }
    // The words found, which may be fewer than cuenta.
    num_ = encontradas;
    return num_;
}
