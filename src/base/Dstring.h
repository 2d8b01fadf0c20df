#pragma once
// DString: the program's text type. One pointer to a NUL-terminated 8-bit buffer
// (UTF-8 on this platform) preceded by a small header: user tag, decimals used when
// numbers are appended, capacity, and a guard of all bits set. A string that never
// stored anything has no buffer and reads as the empty text. Also thrown by value
// as an exception carrying a message.

#include <cstdint>
#include <string>
#include <string_view>

template <class T> class Vector;

class DString {
public:
    DString() noexcept : p_(nullptr) {}
    DString(const char* t);
    explicit DString(std::string_view t);
    // Always allocates when the source has a buffer.
    DString(const DString& o);
    // With compact set, an empty source leaves the copy without buffer.
    DString(const DString& o, bool compact);
    DString(DString&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~DString();

    // Copies the characters; decimals and tag stay those of this string.
    DString& operator=(const DString& o);
    // Null or empty: the text becomes empty and the buffer, if any, stays.
    DString& operator=(const char* t);
    DString& operator=(std::string_view t);

    void Asigna_N(const char* p, int n);
    // The NUL-terminated UTF-16 text w converted to 8-bit text, at most n + 20 bytes
    // (n negative: the length of w); null w empties the string.
    void Asigna_Wide(const char16_t* w, int n);
    // Copies the text into other and empties this string.
    void Traspasa(DString& other);
    void Vacia();
    void Libera();

    // Access. c_str never returns null.
    const char* c_str() const { return p_ ? p_ : Cadena_Vacia; }
    operator const char*() const { return c_str(); }
    std::string_view Vista() const { return std::string_view(c_str(), Longitud()); }
    std::string Std() const { return std::string(Vista()); }
    char* Datos() const { return p_; }
    int Longitud() const;
    bool Es_Vacia() const { return !p_ || !*p_; }
    char Caracter(int i) const { return (p_ && i >= 0 && i < Longitud()) ? p_[i] : '\0'; }
    // Last character; on an empty string the guard byte 0xFF before the first one.
    char* Ultimo();
    char Ultimo_Caracter() const;
    char& operator[](int i)
    {
        Reserva(i + 2);
        return p_[i];
    }
    char operator[](int i) const { return Caracter(i); }
    // Room for n + 10 characters, for calls that fill a buffer.
    char* Buffer(int n);
    void Escribe_Bytes(int pos, const void* p, int n);
    // Makes room for a text of n characters (growth: need * 3 / 2 + 11).
    void Reserva(int n);
    int Capacidad() const { return p_ ? Cab()->capacidad : 0; }

    // Appending.
    DString& operator+=(const char* t);
    DString& operator+=(const DString& t);
    DString& operator+=(std::string_view t);
    DString& operator<<(int v);
    DString& operator<<(unsigned v);
    DString& operator<<(short v);
    DString& operator<<(unsigned short v);
    DString& operator<<(unsigned char v);
    DString& operator<<(long v);
    DString& operator<<(unsigned long v);
    DString& operator<<(long long v);
    DString& operator<<(unsigned long long v);
    DString& operator<<(char c);
    DString& operator<<(double v);
    DString& operator<<(float v);
    DString& operator<<(const char* t) { return *this += t; }
    DString& operator<<(const DString& t) { return *this += t; }

    // printf-style formatting replacing the text; a result of 10,000 characters or
    // more is truncated. Returns the number of characters written.
    int Formatea(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // x with about n characters of precision.
    void Pon_Double_Digitos(double x, int n);

    // Reading numbers.
    long A_Entero() const;
    double A_Double(bool comma) const;
    double A_Double() const { return A_Double(false); }
    static double Texto_a_Double(const char* text, bool comma);
    unsigned Lee_Hex() const;
    // Moves the first blank-separated word into w and keeps the rest after the blank.
    DString& operator>>(DString& w);
    DString& operator>>(int& v);

    // Comparison (see the rules for null and empty texts).
    int Compara(const char* t) const;
    int Compara_N(const char* t, int n) const;
    int Compara_Sin_Mayusculas(const char* t) const;

    // Tag and decimals.
    void Pon_Decimales(int n);
    void Pon_Etiqueta(int n);
    int Decimales() const { return p_ ? Cab()->decimales : 1; }
    int Etiqueta() const { return p_ ? Cab()->etiqueta : 0; }

    // --- Text operations (Dstring_texto.cpp) ---
    // Searching: an index or -1.
    int Busca_Caracter(char c) const;
    int Busca_Caracter_Desde(int start, char c) const;
    int Busca_Caracter_Ultimo(char c) const;
    int Busca_Caracter_En(char c, int n) const;
    int Busca_Caracter_SB(int start, char c) const;
    int Busca(const char* t) const;
    int Busca_Ex(const char* pattern, int start, bool whole_words, bool ignore_case, bool ignore_accents) const;
    int Cuenta_Caracter(char c) const;
    bool Busca_Parentesis(int& open, int& close) const;
    // Editing in place.
    int Corta_En(char c);
    bool Borra_Caracter(char c);
    void Borra_Caracteres(char c);
    void Borra_Caracteres_De(const char* set);
    const char* Sin_Ampersand();
    void Inserta_En(int pos, const char* t);
    void Quita_Inicio(int n);
    bool Separa_Clave_Valor(DString& key, DString& value) const;
    int Reemplaza(const char* old_text, const char* new_text, bool whole_words);
    int Reemplaza_Caracter(char c, char d);
    // Trimming.
    void Quita_Espacios();
    void Quita_Espacios_Tabs();
    void Quita_Saltos();
    bool Quita_Comillas(char q = 0);
    bool Quita_Parentesis();
    bool Quita_Corchetes();
    bool Extrae_Cuerpo_HTML();
    // Hexadecimal.
    void Bytes_A_Hex(int n);
    bool Hex_A_Bytes(int& n);
    // Tests.
    bool Es_Numero() const;
    static bool Es_Caracter_Palabra(char c);
    // Case and accents (Latin-1 letters, decoded from UTF-8).
    void Mayusculas(bool accents);
    void A_Minusculas(bool all);
    void Primera_Mayuscula();
    bool Normaliza();
    void Quita_Acentos();
    // Splitting.
    bool Separa(const char* separators, Vector<DString>& out, int max_parts, bool keep_empty) const;
    bool Separa_Y_Limpia(const char* separators, Vector<DString>& out, int max_parts) const;
    int Busca_Siguiente_Campo(const char* separators) const;

    static const char* const Cadena_Vacia;

private:
    struct Cabecera {
        int32_t etiqueta;
        int32_t decimales;
        int32_t capacidad;
        int32_t guarda;
    };
    Cabecera* Cab() const { return reinterpret_cast<Cabecera*>(p_) - 1; }
    void Append(const char* t, int n);

    char* p_;
};

// One symmetric set: the reversed forms and != are the language's rewrites of these,
// so a C text on either side picks the same function.
bool operator==(const DString& a, const char* b);
bool operator==(const DString& a, const DString& b);
bool operator<(const DString& a, const DString& b);
bool operator>(const DString& a, const DString& b);
DString operator+(const DString& a, const char* b);
DString operator+(const DString& a, const DString& b);
DString operator+(const char* a, const DString& b);

// stricmp and strnicmp of two C texts (ASCII case ignored).
int Compara_Sin_Mayusculas(const char* a, const char* b);
int Compara_N_Sin_Mayusculas(const char* a, const char* b, int n);

// Substrings.
DString Sub_Texto(const DString& s, int a, int b);
DString Sub_Texto_N(const DString& s, int a, int n);
DString Sub_Texto_Hasta(const DString& s, int a, int b);
DString Texto_Hex(const DString& s, int n);

// DUString: a UTF-16 copy of a multibyte text, for wide-character platform calls.
class DUString {
public:
    // length -1: the whole text; code page 0: the current one of the process.
    DUString(const char* text, int length = -1, int code_page = 0);
    ~DUString();
    DUString(const DUString&) = delete;
    DUString& operator=(const DUString&) = delete;
    const char16_t* c_str() const;
    int Longitud() const { return longitud_; }

private:
    char16_t* p_ = nullptr;
    int capacidad_ = 0;
    int longitud_ = 0;
};

// TPalabrasStr: a word table cut in place out of a DString (separators become NUL).
// The text must outlive the table and stay unchanged while it is used.
class TPalabrasStr {
public:
    TPalabrasStr() = default;
    TPalabrasStr(DString& text, const char* separators, int max_words, bool keep_empty);
    ~TPalabrasStr();
    TPalabrasStr(const TPalabrasStr&) = delete;
    TPalabrasStr& operator=(const TPalabrasStr&) = delete;

    int Separa_Palabras(DString& text, const char* separators, int max_words, bool keep_empty);
    int Num_Palabras() const { return num_; }
    const char* Palabra(int i) const
    {
        char* const* tabla = tabla_ ? tabla_ : fijas_;
        return tabla[i];
    }
    bool Indice_Valido(int i) const { return i >= 0 && i < num_; }
    void Vacia();

private:
    static constexpr int Fijas = 50;
    int num_ = -1;
    char* fijas_[Fijas] = {};
    char** tabla_ = nullptr;
};
