#pragma once
// The language file: every interface text, numbered by section, in the chosen
// language, read from the definition file "Idioma.DEF" or from its binary cache
// "IDIOMA.FST".

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <string>

class TFicheroULX;
class TIdiomaSeccion;

// One numbered text: the text in the current language and an optional title (a
// key; a title beginning with "%" defines a macro).
class TIdiomaLinea {
public:
    // Appends the new line at the end of the section, so creation order is numbering order.
    TIdiomaLinea(const char* texto_defecto, TIdiomaSeccion* seccion);

    DString texto;
    DString titulo;
};

// The token reader of the definition file: one text line per token, ";" comments,
// "@" escapes, "VOID" for an empty text.
class TFicheroIdioma {
public:
    // Reads the whole file; false with the error ("File Idioma.DEF not found!" when it
    // does not exist).
    bool Abre(const TStringNomFitx& nombre, DString& error);
    // The next token; false at the end of the file.
    bool Lee_Token(DString& token);
    void Devuelve_Token(const DString& token);
    int Num_Tokens() const { return tokens_; }
    // Bytes not read yet.
    size_t Restantes() const { return datos_.size() - pos_; }

private:
    std::string datos_;
    size_t pos_ = 0;
    DString devuelto_;
    bool hay_devuelto_ = false;
    int tokens_ = 0;
};

// A section of numbered texts; its letter is its position in the file ("A" + index).
class TIdiomaSeccion {
public:
    TIdiomaSeccion(const char* nombre, char letra);
    virtual ~TIdiomaSeccion() = default;
    TIdiomaSeccion(const TIdiomaSeccion&) = delete;
    TIdiomaSeccion& operator=(const TIdiomaSeccion&) = delete;

    // The text of line n, or "_???_" (reported) when the section has no line n.
    const char* Texto(int n) const;
    void Cambia_Texto(int n, const char* texto);
    virtual void Lee(TFicheroIdioma& fichero, int idioma, bool nuevas_lineas);

    int Num_Lineas() const { return lineas.Num(); }
    TIdiomaLinea* Linea(int n) const { return lineas.Existe(n) ? &lineas.Elem(n) : nullptr; }
    const char* Nombre() const { return nombre_; }
    char Letra() const { return letra_; }
    void Pon_Letra(char letra) { letra_ = letra; }

    VectorP<TIdiomaLinea> lineas;

protected:
    void Informa_Linea_Ausente(int n) const;
    void Lee_Cabecera(TFicheroIdioma& fichero);
    void Lee_Entrada(TFicheroIdioma& fichero, TIdiomaLinea& linea, int idioma);

private:
    const char* nombre_;
    char letra_;
};

// Section "Idiomas": the display names of the languages, with the code and code page
// of the current one.
class TIdiomaIdiomas : public TIdiomaSeccion {
public:
    TIdiomaIdiomas() : TIdiomaSeccion("Idiomas", 'A') {}
    void Lee(TFicheroIdioma& fichero, int idioma, bool nuevas_lineas) override;

    DString codigo_idioma;
    int32_t pagina_codigos = 0;
};

// Section "Windows": the captions of the standard buttons.
class TIdiomaWindows : public TIdiomaSeccion {
public:
    TIdiomaWindows();

    TIdiomaLinea *Aceptar, *Cancelar, *Nuevo, *Modificar, *Cerrar, *Copiar, *Eliminar, *Si, *No, *Siguiente,
        *Atras, *Terminar, *Parar, *Explorar, *Agregar, *Quitar, *SelectUnselect;
};

class TIdiomaPrinter : public TIdiomaSeccion {
public:
    TIdiomaPrinter() : TIdiomaSeccion("Printer", 'C') {}
};

struct TMacroIdiomaDef {
    DString nombre;
    DString valor;
};

// The text macros ("%NAME%" -> value) applied to every text after a parse.
class TMacrosIdiomaDef {
public:
    TMacrosIdiomaDef() : macros_(20, 20) {}
    void Pon(const char* nombre, const char* valor);
    void Sustituye(DString& texto) const;

private:
    Vector<TMacroIdiomaDef> macros_;
};

// The language file: the registered sections, the chosen language and text variant.
class TIdiomaDef {
public:
    explicit TIdiomaDef(const char* nombre_fichero);
    virtual ~TIdiomaDef() = default;
    TIdiomaDef(const TIdiomaDef&) = delete;
    TIdiomaDef& operator=(const TIdiomaDef&) = delete;

    virtual bool Inicializa(int idioma, DString& error, int variante);
    virtual bool Carga(DString& error, bool nuevas_lineas);
    virtual DString Codigo_Idioma() const { return DString("XX"); }
    virtual void Macros_Aplicacion(TMacrosIdiomaDef& macros) { (void)macros; }

    bool Lee_Fast(bool falta_definicion);
    // Reads the cache from an open binary file; false (texts possibly partly replaced)
    // when it does not hold a complete cache for this definition file.
    bool Lee_Fast_Datos(TFicheroULX& cache, bool falta_definicion);
    bool Graba_Fast(DString& error);

    DString Nombre_Idioma(int i) const;
    int Num_Idiomas() const { return idiomas.Num_Lineas(); }
    void Cambia_Idioma(int i);
    void Resuelve_Referencia(DString& texto) const;

    void Registra_Seccion(TIdiomaSeccion* seccion);
    int Num_Secciones() const { return secciones_.Num(); }
    TIdiomaSeccion* Seccion(int i) const { return secciones_.Existe(i) ? &secciones_.Elem(i) : nullptr; }
    int Idioma() const { return idioma_; }
    int Variante() const { return variante_; }
    const TStringNomFitx& Nombre_Fichero() const { return nombre_; }
    // Where the cache is read and written: beside the definition file.
    TStringNomFitx Nombre_Cache() const;

    TIdiomaIdiomas idiomas;

protected:
    int idioma_ = 0;
    int variante_ = 0;

private:
    bool Lee_Definicion(DString& error, bool nuevas_lineas);
    void Aplica_Macros();
    void Aplica_Variantes();

    VectorP<TIdiomaSeccion> secciones_;
    TStringNomFitx nombre_;
};

// Keeps the variant groups "<d/text>" of a text that variant v selects.
void Aplica_Variantes_Texto(DString& texto, int variante);
