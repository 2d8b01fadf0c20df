#pragma once
// XML tree of the program: one item type for elements, attributes and texts, with
// the reader and the writer that every XML format of the program goes through.
// Texts in the tree are the program's 8-bit text (UTF-8 here); files are UTF-8.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFicheroULX;
class TMonitorProc;
class TItemsGPX;

// One node: an element (with attributes and elements as children), an attribute
// (a child without child list whose attribute flag is set) or a text.
class TItemXML {
public:
    explicit TItemXML(const char* name = "");
    ~TItemXML();
    TItemXML(const TItemXML&) = delete;
    TItemXML& operator=(const TItemXML&) = delete;

    // Deletes the children, empties the name, sets the attribute flag and clears the
    // declaration flag; the value is kept.
    void Reinicia();

    // Appends an item and takes ownership of it.
    void Anyade_Hijo(TItemXML* item);
    TItemXML* Nuevo_Hijo(const char* name);
    // Creates and appends a child; returns its position.
    int Anyade_Hijo_Valor(const char* name, const char* value, bool attribute);

    int Num_Hijos() const;
    bool Existe_Hijo(int i) const;
    // Throws the container's error for a wrong position.
    TItemXML* Hijo(int i) const;
    int Primero() const { return 0; }
    bool Tiene_Lista_Hijos() const { return hijos_ != nullptr; }

    bool Es_Atributo() const { return !hijos_ && Atributo; }
    // Depth-first search in child order, this item first; names compared exactly.
    TItemXML* Busca_Item(const char* name);
    // The value of the first direct child with that name, or empty.
    DString Valor_Hijo(const char* name) const;

    // The value escaped for XML, in UTF-8.
    DString Valor_XML() const;
    // Sets the value from XML text: entities and character references decoded.
    void Pon_Valor_XML(const char* text);

    // Program text to UTF-8 and back. Both keep valid UTF-8 and decode any other
    // byte sequence as Windows-1252, so that the result is always valid UTF-8.
    static void A_UTF8(DString& text);
    static void De_UTF8(DString& text);

    DString Nombre;
    DString Valor;
    bool Atributo = true;
    // Marks an XML declaration or processing instruction; the reader passes those
    // over, so read trees never hold one.
    bool Declaracion = false;

private:
    TItemsGPX* hijos_ = nullptr;
};

// The child list of an item: owns the children, in order of insertion.
class TItemsGPX : public VectorP<TItemXML> {
public:
    TItemsGPX() : VectorP<TItemXML>(20, 1000, true) {}
};

// State of one read: the progress monitor while the read runs.
struct TEstadoXML {
    TMonitorProc* monitor;
};

void Inicializa_Estado_XML(TEstadoXML& state);

// Deepest element nesting the reader accepts.
constexpr int Max_Profundidad_XML = 1000;

// A failed read gives one line that begins with the code: "Err1" (no element name),
// "Err2" ('/' not followed by '>'), "Err4" (end tag of another element), "Err5" (end
// tag not closed), "Err6" (text where a tag is expected), "Err7" (attribute without
// '='), "Err8" (attribute value not quoted), "Err9" (nesting deeper than
// Max_Profundidad_XML) or "EOF" (the file ends early), followed by the file (when read
// by name), the line and column and what was expected there, for example
// "Err4 in a.gpx at line 3, column 5: </a> was expected, found the end tag 'b'".
// A cancelled read gives "Canceled!". The tree keeps what was read.
bool Lee_Fichero_XML(TEstadoXML& state, const char* path, TItemXML& root, DString& error,
                     TMonitorProc* monitor = nullptr);
// Reads from the file's present position to the first element, which becomes the
// root; declarations and comments before it are passed over. A read that succeeds
// leaves the file right after the element.
bool Lee_XML(TEstadoXML& state, TFicheroULX& file, TItemXML& root, DString& error, TMonitorProc* monitor);

// What a streaming pass over a document (Recorre_XML) hands on, in document order.
// Attribute values and texts come raw, to be decoded where they are wanted.
class TEventosXML {
public:
    virtual ~TEventosXML() = default;
    // An element starts; the root is at depth 0.
    virtual void Abre(std::string_view name, int depth) = 0;
    virtual void Atributo(std::string_view name, std::string_view raw) = 0;
    // A text of the open element that is not only white space; before_child when a
    // child element follows it.
    virtual void Texto(std::string_view raw, bool before_child) = 0;
    // The element ends; with_children when it had attributes or elements (the tree
    // gives it a child list).
    virtual void Cierra(std::string_view name, bool with_children) = 0;
    // Asked after each element ends: false stops the pass, which then returns false.
    virtual bool Sigue() const { return true; }
};

// The bytes of a file read a piece at a time, so that a large document is never held
// whole.
class TPiezasFichero {
public:
    static constexpr int64_t Pieza = int64_t(1) << 18;

    TPiezasFichero();
    ~TPiezasFichero();
    TPiezasFichero(const TPiezasFichero&) = delete;
    TPiezasFichero& operator=(const TPiezasFichero&) = delete;

    // False, with the error, when the file cannot be opened.
    bool Abre(const char* path, DString& error);
    // The next piece appended to bytes; false at the end of the file, or when it
    // cannot be read (then Hay_Fallo, with the error).
    bool Anyade(std::string& bytes);
    bool Hay_Fallo() const { return fallo_; }
    const DString& Error() const { return error_; }

private:
    std::unique_ptr<TFicheroULX> fichero_;
    std::string ruta_;
    int64_t quedan_ = 0;
    bool fallo_ = false;
    DString error_;
};

// One pass over the bytes of a document, which the tree would take longer to build.
// It reads what it takes as the tree reader reads it; for anything else (a document
// type declaration, CDATA, a malformed tag, nesting beyond Max_Profundidad_XML) it
// returns false, perhaps after some events, and the document is to be read through
// the tree, which also words the error.
bool Recorre_XML(std::string_view text, TEventosXML& events);
// The same over a file, read in pieces: false, with the error, when the file cannot
// be read; otherwise taken says whether the pass took the document.
bool Recorre_Fichero_XML(const char* path, TEventosXML& events, bool& taken, DString& error);
// What the tree makes of a raw element text (white space folded, the blank before a
// child element dropped) and of a raw attribute value: entities decoded, UTF-8 repaired.
DString Texto_Elemento_XML(std::string_view raw, bool before_child);
DString Valor_Atributo_XML(std::string_view raw);
// The place of the first byte c of text from `desde` on, or npos: looked for eight
// bytes at a time, which beats memchr over the short gaps between the marks of XML.
size_t Busca_Byte_XML(std::string_view text, char c, size_t desde);
// Whether a raw value has no white space, entity or byte beyond ASCII: both of the
// above then give the text as it stands.
bool Valor_Tal_Cual_XML(std::string_view raw);

// Writes XML to a file element by element, without a tree, in the layout of the tree
// writer: two blanks of indent a level, CR LF line ends, an element with attributes
// only closed by "/>", an empty one as "<a></a>". Attributes of an element come
// right after Abre, its text before its first child element.
class TEscritorXML {
public:
    explicit TEscritorXML(TFicheroULX& file);
    TEscritorXML(const TEscritorXML&) = delete;
    TEscritorXML& operator=(const TEscritorXML&) = delete;

    void Declaracion();
    void Abre(std::string_view name);
    void Atributo(std::string_view name, std::string_view value);
    // The text of the open element; an empty text writes nothing.
    void Texto(std::string_view value);
    void Cierra();
    // An element holding only a text.
    void Elemento(std::string_view name, std::string_view value);
    void Arbol(const TItemXML& item);
    // Writes what is pending; false when the file refused a write.
    bool Termina();

private:
    struct TAbierto {
        std::string nombre;
        bool etiqueta = true; // the start tag still lacks its '>'
        bool atributos = false;
        bool hijos = false;
    };
    void Sangra(size_t depth);
    void Escapado(std::string_view value, bool element_text);
    void Vuelca();

    TFicheroULX& file_;
    std::string out_;
    std::vector<TAbierto> abiertos_;
    size_t num_abiertos_ = 0; // the records in abiertos_ are kept for their names' buffers
    bool ok_ = true;
};

// Makes the file (safely, through a temporary one) and writes the declaration and what
// escribe writes; the error names the file that could not be made or written.
bool Graba_Fichero_XML(const char* path, const std::function<void(TEscritorXML&)>& escribe, DString& error);
bool Graba_Fichero_XML(const char* path, TItemXML& root, DString& error);
// Writes the declaration and the tree; false when the file refused a write.
bool Graba_XML(TFicheroULX& file, TItemXML& root);
