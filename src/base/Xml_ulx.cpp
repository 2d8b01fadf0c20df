/*
 * Reads and writes XML, as a tree or as a stream. The tree reader turns blocks of bytes into
 * tokens and tokens into nested TItemXML nodes, where attributes are children marked by a flag.
 * The streaming pass builds no nodes: it hands raw slices to an event object, to be decoded by
 * Texto_Elemento_XML and Valor_Atributo_XML, and gives up on CDATA sections and declarations that
 * the tree reader accepts. The writer collects escaped output in a buffer, from a tree or from
 * direct calls, and needs Termina to send the last of it to the file.
 */
#include "base/Xml_ulx.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "platform/system/Codepage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Es_UTF8_Valido(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        // Plain ASCII eight bytes at a time.
        uint64_t ocho;
        // The mask keeps the top bit of each of the eight bytes, which is clear in ASCII. memcpy
        // is used because p + i need not be aligned for a 64-bit read.
        if (i + 8 <= text.size() && (std::memcpy(&ocho, p + i, 8), (ocho & 0x8080808080808080ULL) == 0)) {
            i += 8;
            continue;
        }
        if (p[i] < 0x80) {
            i++;
            continue;
        }
        char32_t cp;
        // The result is the length of the sequence at i, with 0 for one that is malformed or cut
        // off by the end of the text.
        const int n = platform::Secuencia_UTF8(p + i, text.size() - i, cp);
        if (n == 0) return false;
        i += static_cast<size_t>(n);
    }
    return true;
}

// Valid UTF-8 stays; any other byte is read as Windows-1252.
std::string Texto_UTF8_Desde_1252(std::string_view text)
{
    return platform::Wide_a_Multibyte(platform::Multibyte_a_Wide(text, platform::CodePage_UTF8));
}

// False for values that are no character (0, surrogates, beyond U+10FFFF).
bool Anyade_Punto_Codigo_UTF8(std::string& out, uint32_t cp)
{
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    std::u16string wide;
    if (cp < 0x10000) {
        wide += static_cast<char16_t>(cp);
    } else {
        // Characters beyond 0xFFFF become a surrogate pair. For U+1F600 the rest is 0xF600: its
        // upper bits give 0xD800 + 0x3D = 0xD83D and its lower ten give 0xDC00 + 0x200 = 0xDE00.
        cp -= 0x10000;
        wide += static_cast<char16_t>(0xD800 + (cp >> 10));
        wide += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    out += platform::Wide_a_Multibyte(wide);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Tree

TItemXML::TItemXML(const char* name) : Nombre(name) {}

TItemXML::~TItemXML()
{
    delete hijos_;
}

void TItemXML::Reinicia()
{
    delete hijos_;
    // Cleared so that the next Anyade_Hijo makes a new list and the destructor does not delete the
    // old one twice.
    hijos_ = nullptr;
    Nombre.Vacia();
    Atributo = true;
    Declaracion = false;
}

void TItemXML::Anyade_Hijo(TItemXML* item)
{
    // The list is made with the first child, so leaves and attributes carry none; this is why the
    // accessors below test hijos_ for null.
    if (!hijos_) hijos_ = new TItemsGPX;
    hijos_->Inserta(item, -1);
}

// The returned pointer belongs to this node's list and must not be deleted by the caller.
TItemXML* TItemXML::Nuevo_Hijo(const char* name)
{
    auto* item = new TItemXML(name);
    Anyade_Hijo(item);
    return item;
}

int TItemXML::Anyade_Hijo_Valor(const char* name, const char* value, bool attribute)
{
    auto* item = new TItemXML(name);
    item->Valor = value;
    item->Atributo = attribute;
    Anyade_Hijo(item);
    // The item was just added at the end, so its index is the last one.
    return hijos_->Num() - 1;
}

int TItemXML::Num_Hijos() const
{
    return hijos_ ? hijos_->Num() : 0;
}

bool TItemXML::Existe_Hijo(int i) const
{
    return hijos_ && hijos_->Existe(i);
}

TItemXML* TItemXML::Hijo(int i) const
{
    // With no list there is no element to refer to, so this raises the vector error instead of
    // returning null; callers check Num_Hijos and Existe_Hijo first.
    if (!hijos_) Lanza_Error_VectoresDG(7);
    return &hijos_->Elem(i);
}

// Searches depth first, starting with this node itself. Attributes are children too, so an
// attribute with the name is found as readily as an element, and the first match in document order
// wins.
TItemXML* TItemXML::Busca_Item(const char* name)
{
    if (Nombre == name) return this;
    for (int i = 0; i < Num_Hijos(); i++)
        if (Existe_Hijo(i))
            if (TItemXML* found = Hijo(i)->Busca_Item(name)) return found;
    return nullptr;
}

// Looks at direct children only, attributes and elements alike, and takes the first with the name.
// A missing child and one with an empty value give the same result.
DString TItemXML::Valor_Hijo(const char* name) const
{
    for (int i = 0; i < Num_Hijos(); i++)
        if (Existe_Hijo(i) && Hijo(i)->Nombre == name) return Hijo(i)->Valor;
    return DString();
}

namespace {

// Appends text escaped for an attribute value or element text. Tabs and line ends
// become character references so that a reader (which folds white space) keeps
// them; in element text so do a leading or trailing blank and every blank after a
// blank.
void Escapa_XML(std::string& out, std::string_view text, bool element_text)
{
    // Starting as if a blank had come before makes a leading blank count as one that follows a
    // blank, so it is written as a reference. In element text " a  b" becomes "&#32;a &#32;b".
    char previous = ' ';
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        switch (c) {
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case ' ':
            if (element_text && (previous == ' ' || i + 1 == text.size()))
                out += "&#32;";
            else
                out += c;
            break;
        default:
            out += c;
        }
        previous = c;
    }
}

// Appends text with the predefined entities and character references decoded; an
// '&' that starts neither is kept as it stands.
void Decodifica_XML(std::string& out, std::string_view text)
{
    static constexpr std::pair<std::string_view, char> Entidades[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    size_t i = 0;
    while (i < text.size()) {
        size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            return;
        }
        out.append(text.substr(i, amp - i));
        i = amp + 1;
        size_t semi = text.find(';', i);
        // An '&' with no ';' within the next 12 characters is taken as plain text. The limit also
        // keeps a stray '&' from pairing with a ';' far away.
        if (semi == std::string_view::npos || semi - i > 12) {
            out += '&';
            continue;
        }
        std::string_view name = text.substr(i, semi - i);
        bool decoded = false;
        for (const auto& [entity, c] : Entidades)
            if (name == entity) {
                out += c;
                decoded = true;
            }
        if (!decoded && name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            // The value is tested before each further digit, so at most 0x10FFFF is multiplied:
            // 0x10FFFF * 16 + 15 still fits 32 bits. A value that passes the limit on its last
            // digit is refused by Anyade_Punto_Codigo_UTF8.
            uint32_t cp = 0;
            bool ok = !digits.empty();
            for (char d : digits) {
                int v = (d >= '0' && d <= '9')          ? d - '0'
                        : hex && (d >= 'a' && d <= 'f') ? d - 'a' + 10
                        : hex && (d >= 'A' && d <= 'F') ? d - 'A' + 10
                                                        : -1;
                if (v < 0 || cp > 0x10FFFF) {
                    ok = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + v;
            }
            decoded = ok && Anyade_Punto_Codigo_UTF8(out, cp);
        }
        // On failure only the '&' is written and reading resumes right after it, so a later entity
        // is still found: "a&b&lt;" first tries "b&lt", keeps the '&', and then decodes "&lt;",
        // giving "a&b<".
        if (decoded)
            i = semi + 1;
        else
            out += '&';
    }
}

void Asigna(DString& s, const std::string& text)
{
    s.Asigna_N(text.data(), static_cast<int>(text.size()));
}

} // namespace

DString TItemXML::Valor_XML() const
{
    std::string out;
    // Escaped as for an attribute, so blanks stay as they are while tabs and line ends become
    // references.
    Escapa_XML(out, Valor.Vista(), false);
    DString result;
    Asigna(result, out);
    A_UTF8(result);
    return result;
}

void TItemXML::Pon_Valor_XML(const char* text)
{
    // Most of the work is skipped when there is no '&', since nothing can need decoding then. The
    // repair to UTF-8 comes last, in both branches, so it also covers raw bytes around decoded
    // references.
    if (std::strchr(text, '&')) {
        std::string out;
        Decodifica_XML(out, text);
        Asigna(Valor, out);
    } else {
        Valor = text;
    }
    De_UTF8(Valor);
}

// Text that is already valid is left untouched, so calling this again on its own result changes
// nothing.
void TItemXML::A_UTF8(DString& text)
{
    if (!Es_UTF8_Valido(text.Vista())) {
        std::string fixed = Texto_UTF8_Desde_1252(text.Vista());
        Asigna(text, fixed);
    }
}

void TItemXML::De_UTF8(DString& text)
{
    // Strings are held as UTF-8 in memory as well as in the file, so both directions come down to
    // the same repair.
    A_UTF8(text);
}

void Inicializa_Estado_XML(TEstadoXML& state)
{
    state.monitor = nullptr;
}

// ---------------------------------------------------------------------------
// Reader

namespace {

// Menor stands for '<', Menor_Excl for "<!", Mayor for '>' and Barra for '/'. The last two are
// made only inside a tag; in content those characters are part of the text.
enum class TTipoToken { Texto, Cdata, Menor, Menor_Excl, Mayor, Barra };

struct TTokenXML {
    TTipoToken tipo = TTipoToken::Texto;
    std::string texto;
    int64_t inicio = 0; // offset of its first byte from the start of the read
};

// Outside the range 0 to 255 that Lee_Byte returns for real bytes, so a 0xFF byte is not taken for
// the end.
constexpr int Fin = -1;

bool Es_Blanco(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Tokenizer and recursive reader over the rest of an open file, which it takes in
// blocks; pushed-back characters and tokens come first.
class TLectorXML {
public:
    // path names the file in error texts (none: only the line and column are given).
    TLectorXML(TFicheroULX& file, TMonitorProc* monitor, const char* path)
        : file_(file), monitor_(monitor), ruta_(path ? path : "")
    {
        // Reading starts where the file stands, not at its beginning; offsets within the reader
        // count from here.
        inicio_ = file.Retorna_Posicion();
        restante_ = std::max<int64_t>(0, file.Longitud64() - inicio_);
        // The total and the steps reported later both count from the start of the file. With
        // avisado_ at 0, the first step therefore includes the part before inicio_.
        if (monitor_)
            monitor_->Pon_Total(static_cast<int>(std::min<int64_t>(restante_ + inicio_, INT32_MAX)));
        avisado_ = 0;
    }

    bool Lee_Documento(TItemXML& root, DString& error)
    {
        // A UTF-8 byte-order mark is passed over; other first bytes go back.
        static constexpr int Bom[] = {0xEF, 0xBB, 0xBF};
        std::string first;
        for (int b : Bom) {
            int c = Lee_Byte();
            if (c != Fin) first += static_cast<char>(c);
            if (c != b) break;
        }
        // Bytes that turned out not to be the mark go back in reverse order, because devueltos_
        // gives out its last byte first. Usually this is the single '<' that opens the file.
        if (first != "\xEF\xBB\xBF") devueltos_.assign(first.rbegin(), first.rend());
        root.Reinicia();
        // Reinicia leaves the node marked as an attribute, so the root has to be marked as an
        // element here, as each child is in Lee_Contenido.
        root.Atributo = false;
        return Lee_Item(root, 0) || Falla(error);
    }

    // Where the file stands right after what was read.
    int64_t Fin_Elemento() const { return inicio_ + Posicion(); }

private:
    // The error as one line: the code (which callers may compare), the file, where, and
    // what was expected there.
    bool Falla(DString& error)
    {
        // Passed on bare, with no position, as it is not a fault in the text and callers may
        // compare it.
        if (codigo_ == "Canceled!") {
            error = codigo_.c_str();
            return false;
        }
        int64_t line = 1, column = 1;
        Linea_Columna(posicion_error_, line, column);
        std::string text = codigo_;
        if (!ruta_.empty()) text += " in " + ruta_;
        text += " at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detalle_;
        Asigna(error, text);
        return false;
    }
    // An error at the start of the last token read, or (EOF) at the end of the file.
    bool Error(const char* code, std::string detail = {})
    {
        codigo_ = code;
        detalle_ = std::move(detail);
        // At the end of the file the last token's start would point too far back, so the current
        // position is used instead.
        posicion_error_ = codigo_ == "EOF" ? Posicion() : token_inicio_;
        return false;
    }
    bool Fin_Inesperado(const char* expected = nullptr)
    {
        std::string detail = "the file ends early";
        // The message names the most specific thing missing: the given sequence, else the end tag
        // of the innermost open element, else any element at all.
        if (expected)
            detail += ", '" + std::string(expected) + "' was expected";
        else if (!abiertos_.empty())
            detail += ", </" + std::string(abiertos_.back()->Vista()) + "> was expected";
        else
            detail += ", no element was found";
        return Error("EOF", std::move(detail));
    }
    // A short quote of what the file holds, safe to show on one line.
    static std::string Cita(std::string_view text)
    {
        std::string q = "'";
        for (unsigned char c : text.substr(0, 24)) q += c >= 0x20 && c < 0x7F ? char(c) : '?';
        return q + (text.size() > 24 ? "...'" : "'");
    }

    // Offset from the start of the read of the next byte to be read.
    int64_t Posicion() const { return leidos_ + static_cast<int64_t>(pos_) - static_cast<int64_t>(devueltos_.size()); }

    // Line and column (both from 1, columns in bytes) of an offset: the part of the file
    // before it is read again, which only a failed read costs.
    void Linea_Columna(int64_t offset, int64_t& line, int64_t& column)
    {
        if (file_.Seek(inicio_) < 0) return;
        std::vector<char> block(Bloque);
        for (int64_t done = 0; done < offset;) {
            int n = static_cast<int>(std::min<int64_t>(offset - done, Bloque));
            if (!file_.Lee(block.data(), n, nullptr, 0)) return;
            for (int i = 0; i < n; i++) {
                if (block[i] == '\n') {
                    line++;
                    column = 1;
                } else {
                    column++;
                }
            }
            done += n;
        }
    }

    // --- characters
    bool Rellena()
    {
        if (restante_ <= 0) return false;
        int n = static_cast<int>(std::min<int64_t>(restante_, Bloque));
        bloque_.resize(n);
        if (!file_.Lee(bloque_.data(), n, nullptr, 0)) {
            restante_ = 0;
            return false;
        }
        restante_ -= n;
        // Runs before pos_ is reset: pos_ still holds the length of the block just used up, which
        // moves into the count of bytes left behind.
        leidos_ += pos_;
        pos_ = 0;
        return true;
    }
    int Lee_Byte()
    {
        if (!devueltos_.empty()) {
            // Held as unsigned so that bytes from 0x80 up come back as 128 to 255 and not as
            // negative numbers, where 0xFF would equal Fin.
            unsigned char c = devueltos_.back();
            devueltos_.pop_back();
            return c;
        }
        if (pos_ == bloque_.size() && !Rellena()) return Fin;
        return static_cast<unsigned char>(bloque_[pos_++]);
    }
    void Devuelve(char c) { devueltos_.push_back(c); }

    // With skip, white space is passed over; without it, a run of white space is read
    // as one blank.
    int Lee_Caracter_XML(bool skip)
    {
        int c = Lee_Byte();
        if (!Es_Blanco(c)) return c;
        do c = Lee_Byte();
        while (Es_Blanco(c));
        if (skip) return c;
        // The byte that ended the run was read one too far, so it goes back for the next call.
        if (c != Fin) Devuelve(static_cast<char>(c));
        return ' ';
    }

    // Reads up to and including the sequence; false at the end of the file.
    bool Lee_Hasta_Secuencia(std::string& text, std::string_view end)
    {
        for (;;) {
            int c = Lee_Byte();
            if (c == Fin) return false;
            text += static_cast<char>(c);
            // The end sequence stays in the text; a caller that wants only the content cuts it
            // off, as the CDATA case does.
            if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
                return true;
        }
    }

    // --- tokens
    bool Comprueba_Monitor()
    {
        if (!monitor_) return true;
        // Counts bytes taken from the blocks and ignores those put back, which makes the position
        // reported to the monitor never go down.
        int64_t pos = inicio_ + leidos_ + static_cast<int64_t>(pos_);
        monitor_->Avanza(static_cast<int>(pos - avisado_));
        avisado_ = pos;
        return !monitor_->Cancelado();
    }

    // Mode 0 reads content (text runs to the next '<'); mode 1 reads inside a tag
    // (words end at white space, '/' or '>' outside quotes). Comments, declarations
    // and processing instructions are passed over wherever they stand.
    bool Lee_Token(TTokenXML& t, int mode)
    {
        if (!pendientes_.empty()) {
            // Tokens put back come out last in, first out. Their start is restored too, so an
            // error about one points at its own place and not at the end of what was read ahead.
            t = std::move(pendientes_.back());
            pendientes_.pop_back();
            token_inicio_ = t.inicio;
            return true;
        }
        if (!Comprueba_Monitor()) return Error("Canceled!");
        t.texto.clear();
        for (;;) {
            // Passes over white space before a token in both modes, so text tokens never begin
            // with a blank and content of white space alone yields no token.
            int c = Lee_Caracter_XML(true);
            if (c == Fin) return Fin_Inesperado();
            t.inicio = token_inicio_ = Posicion() - 1;
            if (c == '<') {
                int r = Lee_Token_Menor(t);
                if (r == Comentario) continue;
                return r == Token;
            }
            if (mode == 1) {
                if (c == '>' || c == '/') {
                    t.tipo = c == '>' ? TTipoToken::Mayor : TTipoToken::Barra;
                    return true;
                }
                return Lee_Palabra(t, c);
            }
            return Lee_Texto(t, c);
        }
    }

    enum { Fallo, Token, Comentario };

    // After '<': a CDATA section, a comment (passed over), "<!", "<?" or "<".
    int Lee_Token_Menor(TTokenXML& t)
    {
        int c = Lee_Byte();
        t.tipo = TTipoToken::Menor;
        if (c == '?') {
            // Declarations and processing instructions are passed over.
            std::string pi;
            if (Lee_Hasta_Secuencia(pi, "?>")) return Comentario;
            Fin_Inesperado("?>");
            return Fallo;
        }
        if (c == '!') {
            int d = Lee_Byte();
            if (d == '[') {
                t.texto.assign(1, '[');
                if (!Lee_Hasta_Secuencia(t.texto, "]]>")) {
                    Fin_Inesperado("]]>");
                    return Fallo;
                }
                static constexpr std::string_view Cdata = "[CDATA[";
                if (t.texto.compare(0, Cdata.size(), Cdata) == 0) {
                    t.tipo = TTipoToken::Cdata;
                    // The text still holds the opening "[CDATA[" and the closing "]]>", so the
                    // prefix and 3 more characters are taken off.
                    t.texto = t.texto.substr(Cdata.size(), t.texto.size() - Cdata.size() - 3);
                } else {
                    t.tipo = TTipoToken::Texto;
                }
                return Token;
            }
            if (d == '-') {
                int e = Lee_Byte();
                if (e == '-') {
                    std::string comment;
                    if (Lee_Hasta_Secuencia(comment, "-->")) return Comentario;
                    Fin_Inesperado("-->");
                    return Fallo;
                }
                // A '-' that no second '-' follows is no comment: both characters go back, this
                // one first, so that they are read again in their order.
                if (e != Fin) Devuelve(static_cast<char>(e));
            }
            if (d != Fin) Devuelve(static_cast<char>(d));
            t.tipo = TTipoToken::Menor_Excl;
        } else if (c != Fin) {
            Devuelve(static_cast<char>(c));
        }
        return Token;
    }

    bool Lee_Texto(TTokenXML& t, int c)
    {
        t.tipo = TTipoToken::Texto;
        for (;;) {
            t.texto += static_cast<char>(c);
            c = Lee_Caracter_XML(false);
            // Text can only end at a '<', so reaching the end of the file inside it means that an
            // end tag is still owed.
            if (c == Fin) return Fin_Inesperado();
            if (c == '<') {
                Devuelve('<');
                return true;
            }
        }
    }

    // A word inside a tag; quoted stretches (double or single quotes) are kept whole.
    bool Lee_Palabra(TTokenXML& t, int c)
    {
        t.tipo = TTipoToken::Texto;
        char quote = 0;
        for (;;) {
            t.texto += static_cast<char>(c);
            if (quote) {
                // Only the quote that opened the stretch closes it, so \"it's\" stays in one word,
                // as do blanks, '/' and '>' between the quotes.
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = static_cast<char>(c);
            }
            c = Lee_Byte();
            if (c == Fin) return Fin_Inesperado(quote ? (quote == '"' ? "\"" : "'") : ">");
            if (quote) continue;
            if (Es_Blanco(c)) return true;
            if (c == '<' || c == '>' || c == '/') {
                Devuelve(static_cast<char>(c));
                return true;
            }
        }
    }

    // --- items
    bool Lee_Cabecera_Item(TItemXML& item, bool& closed)
    {
        TTokenXML& t = token_;
        for (;;) {
            if (!Lee_Token(t, 0)) return false;
            if (t.tipo == TTipoToken::Menor_Excl) {
                if (!Salta_Declaracion()) return false;
                continue;
            }
            if (t.tipo != TTipoToken::Menor) {
                // Text where a tag belongs: the error is shown where the text begins.
                std::string text = t.tipo == TTipoToken::Texto ? Cita(t.texto) : "'<![...]]>'";
                int64_t start = t.inicio;
                // One more token is read before reporting, so that an early end or a cancel shows
                // up as such. That read moves token_inicio_, which is why the start of the text is
                // saved and put back.
                if (!Lee_Token(t, 0)) return false;
                token_inicio_ = start;
                return Error("Err6", "a tag was expected, found the text " + text);
            }
            if (!Lee_Token(t, 1)) return false;
            if (t.tipo != TTipoToken::Texto || t.texto == "\"")
                return Error("Err1", "an element name was expected after '<'");
            Asigna(item.Nombre, t.texto);
            return Lee_Atributos(item, closed);
        }
    }

    bool Lee_Atributos(TItemXML& item, bool& closed)
    {
        TTokenXML& t = token_;
        for (;;) {
            if (!Lee_Token(t, 1)) return false;
            switch (t.tipo) {
            case TTipoToken::Mayor:
                closed = false;
                return true;
            case TTipoToken::Barra:
                if (!Lee_Token(t, 1)) return false;
                if (t.tipo != TTipoToken::Mayor) return Error("Err2", "'>' was expected after '/'");
                closed = true;
                return true;
            case TTipoToken::Texto:
                if (!Separa_Atributo(item)) return false;
                break;
            default:
                return Error("Err7", "an attribute 'name=\"value\"' or '>' was expected");
            }
        }
    }

    // Completes "name=value" from one to three words and adds it as an attribute.
    bool Separa_Atributo(TItemXML& item)
    {
        // Moved out first, because reading further words overwrites token_.
        std::string text = std::move(token_.texto);
        // The search starts at index 1, so a leading '=' is never taken as the separator and the
        // name has at least one character.
        auto equals = [&] { return text.find('=', 1); };
        auto more = [&]() {
            if (!Lee_Token(token_, 1)) return false;
            if (token_.tipo != TTipoToken::Texto) return Error("Err7", "'=' and a value were expected after " + Cita(text));
            text += token_.texto;
            return true;
        };
        // White space may split an attribute in several places. \"a\", \"=\" and \"'1'\" arrive as
        // three words and join to \"a='1'\" here; \"a=\" and \"'1'\" have their '=' already and
        // are completed by the test further down.
        if (equals() == std::string::npos) {
            if (!more()) return false;
            if (token_.texto == "=" && !more()) return false;
        }
        size_t eq = equals();
        if (eq == std::string::npos) return Error("Err7", "'=' was expected after the attribute name " + Cita(text));
        if (eq + 1 == text.size() && !more()) return false;
        std::string_view name = Recorta(std::string_view(text).substr(0, eq));
        std::string_view value = Recorta(std::string_view(text).substr(eq + 1));
        if (value.size() < 2 || (value[0] != '"' && value[0] != '\'') || value.back() != value[0])
            return Error("Err8", "the value of " + Cita(name) + " must be in double or single quotes");
        value = value.substr(1, value.size() - 2);
        // Attribute-value normalisation: each white-space character reads as a blank.
        valor_.assign(value);
        std::replace_if(
            valor_.begin(), valor_.end(), [](char c) { return Es_Blanco(c); }, ' ');
        auto* attr = new TItemXML;
        attr->Nombre.Asigna_N(name.data(), static_cast<int>(name.size()));
        attr->Pon_Valor_XML(valor_.c_str());
        item.Anyade_Hijo(attr);
        return true;
    }

    static std::string_view Recorta(std::string_view s)
    {
        while (!s.empty() && Es_Blanco(s.front())) s.remove_prefix(1);
        while (!s.empty() && Es_Blanco(s.back())) s.remove_suffix(1);
        return s;
    }

    // Passes over a "<!" declaration to its '>', nested declarations included.
    bool Salta_Declaracion()
    {
        // The \"<!\" has been read already and counts as the first level. In \"<!DOCTYPE a
        // [<!ELEMENT a ANY>]>\" the depth goes 1, 2, 1, 0.
        int depth = 1;
        TTokenXML t;
        while (depth > 0) {
            if (!Lee_Token(t, 1)) return false;
            if (t.tipo == TTipoToken::Mayor)
                depth--;
            else if (t.tipo == TTipoToken::Menor_Excl)
                depth++;
        }
        return true;
    }

    bool Lee_Item(TItemXML& item, int depth)
    {
        // Reading children calls this method again, so the limit also bounds the use of the stack.
        // The root has depth 0.
        if (depth > Max_Profundidad_XML)
            return Error("Err9", "elements are nested deeper than " + std::to_string(Max_Profundidad_XML) + " levels");
        bool closed = false;
        if (!Lee_Cabecera_Item(item, closed)) return false;
        if (closed) return true;
        // Kept only for the message about a missing end tag. The list holds pointers to names,
        // which stay valid because each item outlives its own entry.
        abiertos_.push_back(&item.Nombre);
        bool ok = Lee_Contenido(item, depth);
        abiertos_.pop_back();
        return ok;
    }

    // What follows a start tag up to its end tag: texts and child elements.
    bool Lee_Contenido(TItemXML& item, int depth)
    {
        // A token of its own, not the shared token_: child elements are read by recursion and
        // would overwrite that one.
        TTokenXML t;
        for (;;) {
            if (!Lee_Token(t, 0)) return false;
            switch (t.tipo) {
            case TTipoToken::Texto:
                // The blank that ends a text before a child comes from the layout.
                if (Siguiente_Es_Hijo() && t.texto.back() == ' ') t.texto.pop_back();
                // Sets the value instead of adding to it, so after \"<a>x<b/>y</a>\" the value of
                // a is \"y\".
                item.Pon_Valor_XML(t.texto.c_str());
                break;
            case TTipoToken::Cdata:
                // A CDATA section is taken literally: it gets the UTF-8 repair but no decoding, so
                // \"&amp;\" in it stays five characters.
                Asigna(item.Valor, t.texto);
                TItemXML::De_UTF8(item.Valor);
                break;
            case TTipoToken::Menor_Excl:
                if (!Salta_Declaracion()) return false;
                break;
            default: {
                TTokenXML next;
                if (!Lee_Token(next, 1)) return false;
                if (next.tipo == TTipoToken::Barra) return Lee_Fin_Item(item);
                // Only the token after '<' tells a child from an end tag. For a child both go
                // back, the '<' last so that it comes out first, and Lee_Item then sees the whole
                // start tag.
                pendientes_.push_back(std::move(next));
                pendientes_.push_back(std::move(t));
                auto* child = new TItemXML;
                child->Atributo = false;
                if (!Lee_Item(*child, depth + 1)) {
                    // The child joins the tree only after it has been read whole, so until then it
                    // has to be deleted here.
                    delete child;
                    return false;
                }
                item.Anyade_Hijo(child);
            }
            }
        }
    }

    // After a text (which stops at '<'): whether a child element follows rather than
    // the end tag or a comment.
    bool Siguiente_Es_Hijo()
    {
        int lt = Lee_Byte();
        int c = Lee_Byte();
        // Put back in reverse order, so the '<' is read first again and the text's end is left as
        // it was found.
        if (c != Fin) Devuelve(static_cast<char>(c));
        if (lt != Fin) Devuelve(static_cast<char>(lt));
        return c != '/' && c != '!' && c != '?';
    }

    bool Lee_Fin_Item(TItemXML& item)
    {
        TTokenXML& t = token_;
        // The \"</\" has been read, so the next word must be the name, byte for byte the same as
        // in the start tag.
        if (!Lee_Token(t, 1)) return false;
        const std::string expected = "</" + std::string(item.Nombre.Vista()) + ">";
        if (t.tipo != TTipoToken::Texto || item.Nombre.Vista() != t.texto)
            return Error("Err4", expected + " was expected, found the end tag " +
                                     (t.tipo == TTipoToken::Texto ? Cita(t.texto) : "without a name"));
        if (!Lee_Token(t, 1)) return false;
        if (t.tipo != TTipoToken::Mayor) return Error("Err5", "'>' was expected to close " + expected);
        return true;
    }

    static constexpr int Bloque = 1 << 16;

    TFicheroULX& file_;
    TMonitorProc* monitor_;
    int64_t inicio_ = 0;
    int64_t restante_ = 0;
    // Bytes of the blocks already used up; the current block is counted by pos_.
    int64_t leidos_ = 0;
    int64_t avisado_ = 0;
    std::vector<char> bloque_;
    size_t pos_ = 0;
    // Bytes to be read again before the block goes on, the next one last.
    std::string devueltos_;
    std::vector<TTokenXML> pendientes_;
    // Shared by the methods that read tags; its content does not survive a call to Lee_Token.
    TTokenXML token_;
    std::string valor_;
    std::string ruta_;
    std::vector<const DString*> abiertos_; // the elements being read, innermost last
    int64_t token_inicio_ = 0;
    std::string codigo_;
    std::string detalle_;
    int64_t posicion_error_ = 0;
};

bool Lee_XML_De(TEstadoXML& state, TFicheroULX& file, TItemXML& root, DString& error, TMonitorProc* monitor,
                const char* path)
{
    state.monitor = monitor;
    TLectorXML reader(file, monitor, path);
    bool ok = reader.Lee_Documento(root, error);
    state.monitor = nullptr;
    // The file goes on after the element, for formats that hold one among other data.
    if (ok) file.Seek(reader.Fin_Elemento());
    return ok;
}

} // namespace

bool Lee_XML(TEstadoXML& state, TFicheroULX& file, TItemXML& root, DString& error, TMonitorProc* monitor)
{
    return Lee_XML_De(state, file, root, error, monitor, nullptr);
}

bool Lee_Fichero_XML(TEstadoXML& state, const char* path, TItemXML& root, DString& error,
                     TMonitorProc* monitor)
{
    TFicheroULX file;
    if (!file.Abre(path, FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(path);
        return false;
    }
    return Lee_XML_De(state, file, root, error, monitor, path);
}

// ---------------------------------------------------------------------------
// Streaming pass

namespace {

bool Fin_Nombre(char c)
{
    return Es_Blanco(c) || c == '/' || c == '>' || c == '=' || c == '<';
}

// A value through the tree's decoding: entities, character references, UTF-8 repair.
DString Decodifica(const std::string& r)
{
    bool simple = r.find('&') == std::string::npos;
    // Plain ASCII without '&' needs neither decoding nor repair, and then the node made below is
    // spared.
    for (size_t i = 0; simple && i < r.size(); i++) simple = static_cast<unsigned char>(r[i]) < 0x80;
    if (simple) return DString(r.c_str());
    TItemXML item;
    item.Pon_Valor_XML(r.c_str());
    return item.Valor;
}

// The walk of Recorre_XML: the bytes read once, front to back. Over a file, the
// bytes come a piece at a time: whatever the walk looks at past those it holds is
// read first, and the bytes before the tag it stands at are dropped once they pass
// four pieces, so it reads just as over the whole text.
class TPasadaXML {
public:
    TPasadaXML(std::string_view text, TEventosXML& events) : t_(text), eventos_(events) {}
    // t_ starts empty here and is filled by Mas on the first look at a byte.
    TPasadaXML(TPiezasFichero& piezas, TEventosXML& events) : eventos_(events), piezas_(&piezas) {}

    bool Lee()
    {
        if (Empieza(0, "\xEF\xBB\xBF")) p_ = 3;
        for (;;) {
            Salta_Blancos();
            if (Empieza(p_, "<?")) {
                if (!Salta_Hasta("?>")) return false;
            } else if (Empieza(p_, "<!--")) {
                if (!Salta_Hasta("-->")) return false;
            } else {
                break;
            }
        }
        // Neither a DOCTYPE before the root nor text in its place is handled, so the walk gives up
        // before it has sent an event.
        if (!Hay(p_) || t_[p_] != '<' || Empieza(p_, "<!")) return false;
        return Lee_Elementos();
    }

private:
    struct TAbierto {
        std::string nombre;
        bool con_hijos;
    };

    // The next piece of the file, when there is one.
    bool Mas()
    {
        if (!piezas_ || !piezas_->Anyade(propio_)) return false;
        // Growing propio_ may move its bytes, so the view is taken anew and views made earlier are
        // no longer valid. Code that can reach this keeps indexes and makes its views afterwards.
        t_ = propio_;
        return true;
    }
    // Whether there is a byte at i.
    bool Hay(size_t i)
    {
        while (i >= t_.size())
            if (!Mas()) return false;
        return true;
    }
    bool Empieza(size_t i, std::string_view s)
    {
        // Asks for the last byte of the sequence so that one split between two pieces is still
        // recognised. If the text ends sooner, the comparison simply fails.
        Hay(i + s.size() - 1);
        return i <= t_.size() && t_.compare(i, s.size(), s) == 0;
    }
    size_t Busca(std::string_view s, size_t desde)
    {
        for (size_t i = desde;;) {
            const size_t r = s.size() == 1 ? Busca_Byte_XML(t_, s[0], i) : t_.find(s, i);
            if (r != std::string_view::npos) return r;
            // A match may start in the last bytes held.
            const size_t antes = t_.size();
            if (!Mas()) return r;
            // Goes back just far enough to catch a split match. Looking for \"-->\" with 100 bytes
            // held, the search resumes at 100 - 3 + 1 = 98, where the \"--\" could stand.
            i = std::max(desde, antes >= s.size() ? antes - s.size() + 1 : 0);
        }
    }
    // The bytes before p_ are not looked at again: dropped once they are a piece,
    // so that about two pieces are held; what is moved down is the unread rest.
    void Descarta()
    {
        if (!piezas_ || p_ < size_t(TPiezasFichero::Pieza)) return;
        // Indexes other than p_ would be wrong after this, so it is called only at the top of the
        // loop in Lee_Elementos, where none is kept.
        propio_.erase(0, p_);
        p_ = 0;
        t_ = propio_;
    }

    bool Salta_Hasta(std::string_view fin)
    {
        const size_t i = Busca(fin, p_ + 2);
        if (i == std::string_view::npos) return false;
        p_ = i + fin.size();
        return true;
    }
    // A name from p_ on; empty when there is none.
    std::string_view Nombre()
    {
        const size_t i = p_;
        while (Hay(p_) && !Fin_Nombre(t_[p_]) && t_[p_] != '"' && t_[p_] != '\'') p_++;
        return t_.substr(i, p_ - i);
    }
    void Salta_Blancos()
    {
        while (Hay(p_) && Es_Blanco(t_[p_])) p_++;
    }
    // The character after the one at p_, or 0 at the end.
    char Siguiente() { return Hay(p_ + 1) ? t_[p_ + 1] : '\0'; }

    // The attributes of a start tag, up to its ">" or "/>".
    bool Lee_Atributos(TAbierto& e, bool& cerrada)
    {
        for (;;) {
            Salta_Blancos();
            if (!Hay(p_)) return false;
            if (t_[p_] == '>') {
                p_++;
                cerrada = false;
                return true;
            }
            if (t_[p_] == '/') {
                if (Siguiente() != '>') return false;
                p_ += 2;
                cerrada = true;
                return true;
            }
            // Places, not views: reading on may move the bytes.
            const size_t antes = p_;
            const size_t largo = Nombre().size();
            if (largo == 0 || p_ == antes) return false;
            Salta_Blancos();
            if (!Hay(p_) || t_[p_] != '=') return false;
            p_++;
            Salta_Blancos();
            if (!Hay(p_) || (t_[p_] != '"' && t_[p_] != '\'')) return false;
            // Copied out of the text, because the search may read more and move the bytes that the
            // quote was found in.
            const char comilla = t_[p_];
            const size_t fin = Busca(std::string_view(&comilla, 1), p_ + 1);
            if (fin == std::string_view::npos) return false;
            const size_t valor = p_ + 1;
            p_ = fin + 1;
            if (Hay(p_) && !Es_Blanco(t_[p_]) && t_[p_] != '>' && t_[p_] != '/') return false;
            // In the tree attributes are children as well, so one attribute is enough to count as
            // having some.
            e.con_hijos = true;
            // The value goes out raw and both views last only for this call; the receiver decodes
            // with Valor_Atributo_XML and copies what it keeps.
            eventos_.Atributo(t_.substr(antes, largo), t_.substr(valor, fin - valor));
        }
    }

    // Uses its own stack of open elements instead of recursion. For each element the events come
    // in the order Abre, its attributes, its texts and children, Cierra. Sigue is asked after each
    // Cierra, which is where a receiver can stop the walk.
    bool Lee_Elementos()
    {
        std::vector<TAbierto> pila;
        for (;;) {
            // p_ is at a '<'.
            Descarta();
            const char c = Siguiente();
            if (c == '!') {
                if (!Empieza(p_, "<!--") || !Salta_Hasta("-->")) return false;
            } else if (c == '?') {
                return false;
            } else if (c == '/') {
                if (pila.empty()) return false;
                p_ += 2;
                // Compared at once, before anything can read more bytes under the view.
                if (Nombre() != pila.back().nombre) return false;
                Salta_Blancos();
                if (!Hay(p_) || t_[p_] != '>') return false;
                p_++;
                eventos_.Cierra(pila.back().nombre, pila.back().con_hijos);
                if (!eventos_.Sigue()) return false;
                pila.pop_back();
                // The walk ends with the root's end tag; what follows it is not looked at.
                if (pila.empty()) return true;
            } else {
                // The stack size is the depth of the element about to open, so this is the same
                // bound that Lee_Item applies.
                if (int(pila.size()) > Max_Profundidad_XML) return false;
                p_++;
                TAbierto e{std::string(Nombre()), false};
                if (e.nombre.empty()) return false;
                if (!pila.empty()) pila.back().con_hijos = true;
                eventos_.Abre(e.nombre, int(pila.size()));
                bool cerrada = false;
                if (!Lee_Atributos(e, cerrada)) return false;
                if (cerrada) {
                    eventos_.Cierra(e.nombre, e.con_hijos);
                    if (!eventos_.Sigue()) return false;
                    // A root closed by \"/>\" is never pushed, so the empty stack here means that
                    // the document is complete.
                    if (pila.empty()) return true;
                } else {
                    pila.push_back(std::move(e));
                }
            }
            // The content up to the next '<'.
            const size_t inicio = p_;
            const size_t menor = Busca("<", p_);
            if (menor == std::string_view::npos) return false;
            p_ = menor;
            const char siguiente = Siguiente();
            if (siguiente == '!' && Empieza(p_, "<![CDATA[")) return false;
            // Made only after Siguiente and Empieza, either of which may read another piece and
            // move the bytes.
            const std::string_view texto = t_.substr(inicio, menor - inicio);
            bool blanco = true;
            for (size_t i = 0; blanco && i < texto.size(); i++) blanco = Es_Blanco(texto[i]);
            // White space between tags is layout and sends no event, in line with the tree reader,
            // which yields no token for it.
            if (blanco) continue;
            // The flag says whether a child element follows, the same test as in
            // Siguiente_Es_Hijo; Texto_Elemento_XML takes it as before_child.
            eventos_.Texto(texto, siguiente != '/' && siguiente != '!' && siguiente != '?');
        }
    }

    std::string_view t_;
    size_t p_ = 0;
    TEventosXML& eventos_;
    // Over a file: its pieces, and the bytes held of them.
    TPiezasFichero* piezas_ = nullptr;
    std::string propio_;
};

} // namespace

TPiezasFichero::TPiezasFichero() = default;
TPiezasFichero::~TPiezasFichero() = default;

bool TPiezasFichero::Abre(const char* path, DString& error)
{
    ruta_ = path ? path : "";
    fichero_ = std::make_unique<TFicheroULX>();
    if (!fichero_->Abre(path, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = IdiomaGPS.Error_Abrir(path);
        return false;
    }
    quedan_ = std::max<int64_t>(0, fichero_->Longitud64());
    return true;
}

bool TPiezasFichero::Anyade(std::string& bytes)
{
    // False covers both the end of the file and a failed read, so callers tell them apart with
    // Hay_Fallo. After a failure no further read is tried.
    if (fallo_ || !fichero_ || quedan_ == 0) return false;
    const int64_t n = std::min(quedan_, Pieza);
    const size_t antes = bytes.size();
    bytes.resize(antes + size_t(n));
    if (!fichero_->Lee(bytes.data() + antes, n)) {
        // Takes the unfilled space off again, so the caller keeps just the bytes it had.
        bytes.resize(antes);
        fallo_ = true;
        error_ = IdiomaGPS.Error_Abrir(ruta_.c_str());
        return false;
    }
    quedan_ -= n;
    return true;
}

bool Recorre_XML(std::string_view text, TEventosXML& events)
{
    return TPasadaXML(text, events).Lee();
}

// The result and taken answer different questions: false means that the file could not be read,
// while true with taken false means that the walk gave up or the receiver stopped it. Events sent
// before that point then cover only part of the document.
bool Recorre_Fichero_XML(const char* path, TEventosXML& events, bool& taken, DString& error)
{
    TPiezasFichero piezas;
    if (!piezas.Abre(path, error)) return false;
    taken = TPasadaXML(piezas, events).Lee();
    if (piezas.Hay_Fallo()) {
        error = piezas.Error();
        return false;
    }
    return true;
}

size_t Busca_Byte_XML(std::string_view text, char c, size_t desde)
{
    constexpr uint64_t Unos = 0x0101010101010101u, Bajos = 0x7F7F7F7F7F7F7F7Fu;
    // Repeats c in all eight bytes, so that the exclusive-or below turns each matching byte into
    // 0.
    const uint64_t patron = Unos * static_cast<unsigned char>(c);
    size_t i = desde;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= text.size(); i += 8) {
            uint64_t x;
            std::memcpy(&x, text.data() + i, 8);
            x ^= patron;
            // The high bit of each byte that was c, and of no other.
            const uint64_t iguales = ~(((x & Bajos) + Bajos) | x | Bajos);
            // The lowest set bit belongs to the first match, as the first byte is the lowest on a
            // little-endian machine. A match in byte 2 sets bit 23, and 23 >> 3 = 2.
            if (iguales) return i + size_t(std::countr_zero(iguales) >> 3);
        }
    }
    for (; i < text.size(); i++)
        if (text[i] == c) return i;
    return std::string_view::npos;
}

namespace {

// Valor_Tal_Cual_XML a byte at a time.
bool Valor_Tal_Cual_Resto(std::string_view raw)
{
    for (char c : raw) {
        const auto u = static_cast<unsigned char>(c);
        // Blanks are refused too, because a run of them may have to be folded and a single one may
        // be dropped at an end.
        if (u <= ' ' || u >= 0x80 || c == '&') return false;
    }
    return true;
}

} // namespace

bool Valor_Tal_Cual_XML(std::string_view raw)
{
    // Eight bytes at a time: none may be 0x20 or less, 0x80 or more, or '&'.
    constexpr uint64_t Unos = 0x0101010101010101u, Altos = 0x8080808080808080u;
    size_t i = 0;
    for (; i + 8 <= raw.size(); i += 8) {
        uint64_t b;
        std::memcpy(&b, raw.data() + i, 8);
        const uint64_t y = b ^ (Unos * '&');
        // Subtracting 0x21 from each byte borrows into the top bit when the byte is lower: 0x20
        // gives 0xFF, while '!' gives 0. In y an '&' has become 0, so subtracting 1 does the same
        // for it. The byte loop then gives the answer for the rest.
        if (((b | (b - Unos * 0x21) | (y - Unos)) & Altos) != 0) return Valor_Tal_Cual_Resto(raw.substr(i));
    }
    return Valor_Tal_Cual_Resto(raw.substr(i));
}

DString Texto_Elemento_XML(std::string_view raw, bool before_child)
{
    if (Valor_Tal_Cual_XML(raw)) return DString(raw);
    // Leading white space dropped, every run of it read as one blank.
    std::string r;
    r.reserve(raw.size());
    bool blanco = false;
    for (char c : raw) {
        if (Es_Blanco(c)) {
            // Only noted here and written once another character follows, so a run gives one
            // blank. While r is empty nothing is noted, which drops the leading white space.
            blanco = !r.empty();
            continue;
        }
        if (blanco) r += ' ';
        blanco = false;
        r += c;
    }
    // A closing blank is kept before an end tag and dropped before a child, as in the tree reader:
    // \" a  b \" gives \"a b \" or \"a b\".
    if (blanco && !before_child) r += ' ';
    // Folding comes before decoding, so blanks written as \"&#32;\" are not folded.
    return Decodifica(r);
}

DString Valor_Atributo_XML(std::string_view raw)
{
    if (Valor_Tal_Cual_XML(raw)) return DString(raw);
    // Each white-space character reads as a blank.
    std::string r(raw);
    for (char& c : r)
        if (Es_Blanco(c)) c = ' ';
    return Decodifica(r);
}

// ---------------------------------------------------------------------------
// Writer

namespace {

// The writer hands its output to the file in blocks of about this size.
constexpr size_t Bloque_Escritura = 1 << 16;

} // namespace

TEscritorXML::TEscritorXML(TFicheroULX& file) : file_(file) {}

void TEscritorXML::Declaracion()
{
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n";
}

void TEscritorXML::Abre(std::string_view name)
{
    if (num_abiertos_ > 0) {
        TAbierto& padre = abiertos_[num_abiertos_ - 1];
        // A start tag is left open until it is known what follows it. The first child ends the
        // parent's tag and moves to a new line; later children find both done, since Cierra ends
        // with a line break.
        if (padre.etiqueta) out_ += '>';
        if (!padre.hijos) out_ += "\r\n";
        padre.etiqueta = false;
        padre.hijos = true;
    }
    Sangra(num_abiertos_);
    out_ += '<';
    out_ += name;
    // Entries past num_abiertos_ are kept and used again, which saves making a new name string for
    // each element.
    if (num_abiertos_ == abiertos_.size()) abiertos_.emplace_back();
    TAbierto& e = abiertos_[num_abiertos_++];
    e.nombre.assign(name);
    e.etiqueta = true;
    e.atributos = e.hijos = false;
}

// Goes straight into the open start tag, so it must follow Abre before any text or child is
// written.
void TEscritorXML::Atributo(std::string_view name, std::string_view value)
{
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    Escapado(value, false);
    out_ += '"';
    abiertos_[num_abiertos_ - 1].atributos = true;
}

void TEscritorXML::Texto(std::string_view value)
{
    // An empty value leaves the start tag open, so that Cierra can still use the short form.
    if (value.empty()) return;
    TAbierto& e = abiertos_[num_abiertos_ - 1];
    if (e.etiqueta) out_ += '>';
    e.etiqueta = false;
    Escapado(value, true);
}

void TEscritorXML::Cierra()
{
    // The entry stays in the vector after the count goes down, so the reference remains valid to
    // the end of the method.
    const TAbierto& e = abiertos_[--num_abiertos_];
    // An element with attributes and nothing else becomes \"<a x=\"1\"/>\", while one without
    // attributes is written \"<a></a>\".
    if (e.etiqueta && e.atributos) {
        out_ += "/>\r\n";
    } else {
        if (e.etiqueta) out_ += '>';
        // The end tag is indented only after children, when it stands on its own line; after text,
        // blanks here would become part of the value.
        if (e.hijos) Sangra(num_abiertos_);
        out_ += "</";
        out_ += e.nombre;
        out_ += ">\r\n";
    }
    if (out_.size() >= Bloque_Escritura) Vuelca();
}

void TEscritorXML::Elemento(std::string_view name, std::string_view value)
{
    Abre(name);
    Texto(value);
    Cierra();
}

// Goes through the children twice, because the attributes must all be written while the start tag
// is open, wherever they stand in the list. The text comes before the child elements.
void TEscritorXML::Arbol(const TItemXML& item)
{
    Abre(item.Nombre.Vista());
    for (int i = 0; i < item.Num_Hijos(); i++)
        if (item.Existe_Hijo(i) && item.Hijo(i)->Es_Atributo())
            Atributo(item.Hijo(i)->Nombre.Vista(), item.Hijo(i)->Valor.Vista());
    Texto(item.Valor.Vista());
    for (int i = 0; i < item.Num_Hijos(); i++)
        if (item.Existe_Hijo(i) && !item.Hijo(i)->Es_Atributo()) Arbol(*item.Hijo(i));
    Cierra();
}

// Has to be called last: Cierra writes to the file only once 65536 bytes have gathered, so the
// rest is still in the buffer. The result also covers failures of earlier blocks.
bool TEscritorXML::Termina()
{
    Vuelca();
    return ok_;
}

void TEscritorXML::Sangra(size_t depth)
{
    out_.append(2 * depth, ' ');
}

void TEscritorXML::Escapado(std::string_view value, bool element_text)
{
    const size_t start = out_.size();
    Escapa_XML(out_, value, element_text);
    // Checks just the part added now. The escapes are plain ASCII, so they cannot change whether
    // the value is valid UTF-8, and the repair leaves earlier output alone.
    const std::string_view written(out_.data() + start, out_.size() - start);
    if (!Es_UTF8_Valido(written)) {
        std::string fixed = Texto_UTF8_Desde_1252(written);
        out_.resize(start);
        out_ += fixed;
    }
}

void TEscritorXML::Vuelca()
{
    // After one failed write ok_ stays false and nothing more is sent, so no later block lands
    // behind a gap. The buffer is emptied either way and does not go on growing.
    if (ok_ && !out_.empty()) ok_ = file_.Escribe(out_.data(), static_cast<int>(out_.size()), nullptr, 0);
    out_.clear();
}

bool Graba_XML(TFicheroULX& file, TItemXML& root)
{
    TEscritorXML writer(file);
    writer.Declaracion();
    writer.Arbol(root);
    return writer.Termina();
}

bool Graba_Fichero_XML(const char* path, const std::function<void(TEscritorXML&)>& escribe, DString& error)
{
    TFicheroULX file;
    if (!file.Abre(path, FITX_ULX_ESCRITURA | FITX_ULX_TEXTO | FITX_ULX_SEGURO)) {
        error = IdiomaGPS.Error_Crear(path, file.Motivo());
        return false;
    }
    TEscritorXML writer(file);
    writer.Declaracion();
    escribe(writer);
    // The buffer must reach the file before it is closed. A failed close also counts as a failed
    // save, since it may be the point where a write error shows.
    if (!writer.Termina() || !file.Cierra()) {
        error = IdiomaGPS.Error_Crear(path, file.Motivo());
        return false;
    }
    return true;
}

bool Graba_Fichero_XML(const char* path, TItemXML& root, DString& error)
{
    return Graba_Fichero_XML(
        path, [&](TEscritorXML& writer) { writer.Arbol(root); }, error);
}
