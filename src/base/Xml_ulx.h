#pragma once
// XML tree of the program: one item type for elements, attributes and texts, with
// the reader and the writer that every XML format of the program goes through.
// Texts in the tree are the program's 8-bit text (UTF-8 here); files are UTF-8.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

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
// root; declarations and comments before it are passed over.
bool Lee_XML(TEstadoXML& state, TFicheroULX& file, TItemXML& root, DString& error, TMonitorProc* monitor);

bool Graba_Fichero_XML(const char* path, TItemXML& root, DString& error);
// Writes the declaration and the tree; false when the file refused a write.
bool Graba_XML(TFicheroULX& file, TItemXML& root);
