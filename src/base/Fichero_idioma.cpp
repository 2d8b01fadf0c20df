/*
 * Loads the interface texts of one language into the registered sections, from a binary cache when
 * it matches and otherwise from the definition file. Carga tries the cache first; if that fails it
 * parses the definition, expands macros, picks variants and writes a new cache. Sections read one
 * after another from a single token reader, so their registration order must be the order in the
 * definition file and in the cache. Parse errors are thrown as DString or const char* and end in
 * Lee_Definicion. The language and variant have to be set before Carga runs.
 */
#include "base/Fichero_idioma.h"

#include "base/Fichero_ulx.h"
#include "base/Interfaz_usuario.h"
#include "base/Registra.h"
#include "platform/system/Codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes kept of one token, counted before the code page conversion; Lee_Token skips what goes
// beyond without an error.
constexpr int Maximo_Token = 1999;
// An entry may hold 33 texts; a 34th token that is not the end mark is reported as a missing
// FINIDIOMA.
constexpr int Maximo_Textos = 33;
// Raised when the texts a cache holds are read differently: an older cache is rebuilt.
constexpr int32_t Marca_Cache = 251;
// Last string of the cache. Finding it after the last section shows that the reader stayed in step
// with the writer.
const char* const Fin_Cache = "3.141592";
const char* const Fin_Idioma = "FINIDIOMA";
const char* const Texto_Ausente = "_???_";

// Shared by the sections: the first missing line also shows a message box, later ones go to the
// log alone.
bool aviso_linea_pendiente = true;

// DOS time and date of the file's last write (local time) and its size.
struct TSelloFichero {
    int32_t hora = 0, fecha = 0, tamanyo = 0;
};

// Gives false for a missing name and for anything but a regular file. The time is local, so a
// changed time zone can make a cache look out of date, which just leads to a rebuild.
bool Sello_Fichero(const char* nombre, TSelloFichero& sello)
{
    struct stat st;
    if (::stat(nombre, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    struct tm t;
    const time_t mtime = st.st_mtime;
    localtime_r(&mtime, &t);
    // Packs 5 bits of hour, 6 of minute and 5 of two-second steps: 13:45:30 gives 26624 + 1440 +
    // 15 = 28079. Two writes within the same two seconds differ at most in size.
    sello.hora = (t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2);
    // Years count from 1980 here but from 1900 in tm_year, and tm_mon starts at 0, hence the
    // corrections.
    sello.fecha = ((t.tm_year + 1900 - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday;
    sello.tamanyo = static_cast<int32_t>(st.st_size & 0xFFFFFFFF);
    return true;
}

// The definition file is small; anything larger is not one, and is refused before
// it is read into memory.
constexpr int64_t Maximo_Fichero = 16 << 20;

// Reads the whole definition file. "File Idioma.DEF not found!" is kept for a missing
// file; anything else that stops the read says what and names the file.
bool Lee_Todo(const char* nombre, std::string& datos, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        struct stat st;
        // The failed open does not tell why in a form that can be tested, so stat is asked whether
        // the name exists at all.
        if (::stat(nombre, &st) != 0 && errno == ENOENT)
            error = "File Idioma.DEF not found!";
        else
            error = DString("Cannot read the language file: ") + f.Error();
        return false;
    }
    const int64_t n = f.Longitud64();
    if (n > Maximo_Fichero) {
        error.Formatea("The language file %s holds %lld bytes, more than a language file may (%lld MB)", nombre,
                       static_cast<long long>(n), static_cast<long long>(Maximo_Fichero >> 20));
        return false;
    }
    datos.resize(static_cast<size_t>(std::max<int64_t>(n, 0)));
    if (!f.Lee(datos.data(), n) || f.Hay_Fallo()) {
        error = DString("Cannot read the language file ") + nombre + ": " + f.Error();
        return false;
    }
    return true;
}

// Tells a text from a title in Lee_Entrada. It works on a copy, so the token keeps its blanks; a
// lone quote counts as quoted because it is both first and last character.
bool Es_Entrecomillado(const DString& token)
{
    DString copia(token);
    copia.Quita_Espacios();
    return copia.Longitud() >= 1 && copia.Caracter(0) == '"' && copia.Ultimo_Caracter() == '"';
}

} // namespace

// --- TIdiomaLinea ---

TIdiomaLinea::TIdiomaLinea(const char* texto_defecto, TIdiomaSeccion* seccion)
    : texto(texto_defecto), titulo(texto_defecto)
{
    if (seccion) seccion->lineas.Inserta(this);
}

// --- TFicheroIdioma ---

bool TFicheroIdioma::Abre(const TStringNomFitx& nombre, DString& error)
{
    // Resets the reader, so one object can read several files in turn.
    pos_ = 0;
    tokens_ = 0;
    hay_devuelto_ = false;
    return Lee_Todo(nombre.c_str(), datos_, error);
}

// Holds a single token: a second call before the next Lee_Token replaces the first one.
void TFicheroIdioma::Devuelve_Token(const DString& token)
{
    devuelto_ = token;
    hay_devuelto_ = true;
}

// Delivers one text line as a token: leading blanks and empty lines are skipped, a ";" ends the
// text, trailing blanks go. The line '  "Abrir" ; boton' gives '"Abrir"'. Quotes are not tracked
// here, so a ";" inside them starts a comment too.
bool TFicheroIdioma::Lee_Token(DString& token)
{
    if (hay_devuelto_) {
        hay_devuelto_ = false;
        token = devuelto_;
        tokens_++;
        return true;
    }
    const size_t n = datos_.size();
    for (;;) {
        token = "";
        bool escapado = false;
        while (pos_ < n) {
            const char c = datos_[pos_];
            // An "@" opening a token makes the next byte literal, even a blank or a ";": "@;abc"
            // gives ";abc". An "@" that is the last byte of the file is plain text.
            if (c == '@' && pos_ + 1 < n) {
                pos_++;
                escapado = true;
                break;
            }
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
            pos_++;
        }
        // The token is already empty at this point, so callers that ignore the result see an empty
        // text at the end of the file and fail on their own checks.
        if (pos_ >= n) return false;
        std::string texto;
        if (escapado) texto += datos_[pos_++];
        while (pos_ < n) {
            const char c = datos_[pos_];
            if (c == '\r' || c == '\n' || c == '\0') break;
            if (c == ';') {
                while (pos_ < n && datos_[pos_] != '\r' && datos_[pos_] != '\n') pos_++;
                break;
            }
            // The position moves on even when the byte is dropped, so an overlong line does not
            // spill into the next token.
            if (static_cast<int>(texto.size()) < Maximo_Token) texto += c;
            pos_++;
        }
        // The blank-skipping loop does not pass a NUL; without this step the outer loop would stay
        // on it for ever.
        if (pos_ < n && datos_[pos_] == '\0') pos_++;
        // Tested before VOID is cleared: a blank or comment line yields no token, while VOID
        // yields an empty one that counts as a text.
        if (texto.empty()) continue;
        while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t')) texto.pop_back();
        if (texto == "VOID") texto.clear();
        // Valid UTF-8 stays; a file written in a Windows code page is read as Windows-1252.
        token = std::string_view(platform::Wide_a_Multibyte(platform::Multibyte_a_Wide(texto, 0)));
        tokens_++;
        return true;
    }
}

// --- TIdiomaSeccion ---

TIdiomaSeccion::TIdiomaSeccion(const char* nombre, char letra)
    : lineas(10, 10, true), nombre_(nombre), letra_(letra)
{
}

void TIdiomaSeccion::Informa_Linea_Ausente(int n) const
{
    DString traza("Error de Idioma.DEF Sección [");
    traza << nombre_ << "] no existe la línea " << n;
    RegistroGPS().Escribe(traza, true);
    if (aviso_linea_pendiente) {
        aviso_linea_pendiente = false;
        DString aviso("Error in IDIOMA.DEF. ");
        aviso << letra_ << n;
        Mensaje_Usuario(aviso, "Idioma", TIconoMensaje::Aviso);
    }
}

// The pointer leads into the line's own text, so it should not be kept across Cambia_Texto or a
// reload.
const char* TIdiomaSeccion::Texto(int n) const
{
    if (const TIdiomaLinea* l = Linea(n)) return l->texto.c_str();
    Informa_Linea_Ausente(n);
    return Texto_Ausente;
}

void TIdiomaSeccion::Cambia_Texto(int n, const char* texto)
{
    if (TIdiomaLinea* l = Linea(n))
        l->texto = texto;
    else
        Informa_Linea_Ausente(n);
}

// Accepts "[name]" and ignores what follows the bracket. At the end of the file the token is
// empty, which ends in the throw below.
void TIdiomaSeccion::Lee_Cabecera(TFicheroIdioma& fichero)
{
    DString linea;
    fichero.Lee_Token(linea);
    const int cierre = linea.Busca_Caracter(']');
    if (linea.Caracter(0) == '[' && cierre > 0 && Sub_Texto(linea, 1, cierre) == nombre_) return;
    DString mostrada(linea);
    mostrada.Corta_En(']');
    if (mostrada.Caracter(0) == '[') mostrada.Quita_Inicio(1);
    throw DString("Error, en IDIOMA, línea '") + mostrada + "' Debería ser [" + nombre_ + "]";
}

// Reads "[name]", then "numero=N", then the entries. Existing lines are refilled in place, so
// pointers to them, such as the button fields of TIdiomaWindows, stay good across a change of
// language.
void TIdiomaSeccion::Lee(TFicheroIdioma& fichero, int idioma, bool nuevas_lineas)
{
    Lee_Cabecera(fichero);
    DString linea;
    fichero.Lee_Token(linea);
    Vector<DString> partes;
    linea.Separa_Y_Limpia("=", partes, 2);
    if (partes.Num() < 1 || partes.Elem(0) != "numero")
        throw DString("Error, en IDIOMA, línea '") + linea + "' Debería ser 'numero='";
    if (partes.Num() < 2) throw "Error en IDIOMA.DEF, numero= VACIO! ";
    const long n = partes.Elem(1).A_Entero();
    // Growth needs nuevas_lineas and a believable count. FINIDIOMA has 9 letters, so with 900
    // bytes left at most 100 lines pass and numero=101 is refused before a line is made.
    if (n > lineas.Num()) {
        if (!nuevas_lineas) throw "Error, primer = false !!!!!!! ";
        // Every entry ends in a FINIDIOMA of its own: more entries than the rest of
        // the file can hold would fail on the way, after making all their lines.
        if (n > long(fichero.Restantes() / std::strlen(Fin_Idioma)))
            throw "Error en IDIOMA: No hay FINIDIOMA";
    }
    while (lineas.Num() < n) new TIdiomaLinea(nullptr, this);
    // Runs over the lines the section holds, not over N: a file that declares fewer must still
    // bring an entry for each line already there.
    for (int i = 0; i < lineas.Num(); i++) Lee_Entrada(fichero, lineas.Elem(i), idioma);
}

// An entry is an optional title, one quoted text per language in the order of section Idiomas, and
// FINIDIOMA.
void TIdiomaSeccion::Lee_Entrada(TFicheroIdioma& fichero, TIdiomaLinea& linea, int idioma)
{
    DString token;
    fichero.Lee_Token(token);
    // A quoted first token means the entry has no title; it goes back to be read as the first
    // text.
    if (Es_Entrecomillado(token)) {
        fichero.Devuelve_Token(token);
    } else {
        DString titulo(token);
        const int igual = titulo.Busca_Caracter('=');
        if (igual == 0) throw DString("Error, en IDIOMA, línea '' NO debería tener un = ");
        if (igual > 0) titulo.Corta_En('=');
        // The first load records the title and later loads must repeat it, which exposes entries
        // that have shifted. Lines built with a default text have that text as title, so a title
        // given in the file must equal it.
        if (linea.titulo.Es_Vacia())
            linea.titulo = titulo;
        else if (linea.titulo != titulo)
            throw DString("Error, en IDIOMA, línea '") + titulo + "' debería tener un título de " +
                linea.titulo;
    }

    Vector<DString> textos(Maximo_Textos + 1, 1);
    for (;;) {
        if (!fichero.Lee_Token(token)) throw "Error en IDIOMA: No hay FINIDIOMA";
        if (token == Fin_Idioma) break;
        if (textos.Num() >= Maximo_Textos) throw "Error en IDIOMA: No hay FINIDIOMA";
        DString texto(token);
        // An empty text comes from VOID and needs no quotes; anything else must have them.
        if (!texto.Es_Vacia() && !texto.Quita_Comillas()) {
            DString error("Error en IDIOMA.DEF: Línea ");
            error << fichero.Num_Tokens() << " '" << token
                  << "' debería tenercomillas. ¿Falta el FINIDIOMA?\r\n\r\n";
            // Parsing stops with this error, so the tokens read to show the surroundings need not
            // be handed back.
            for (int i = 0; i < 12; i++) {
                DString siguiente;
                if (!fichero.Lee_Token(siguiente)) break;
                if (i < 7) error << (i ? "\r\n" : "") << siguiente;
            }
            throw error;
        }
        textos.Anyadir(texto);
    }
    DString elegido;
    // A language without a text of its own falls back to the first: with "Abrir", "Open" and VOID,
    // language 2 gets "Abrir", and so does language 5.
    if (idioma >= 0 && idioma < textos.Num() && !textos.Elem(idioma).Es_Vacia())
        elegido = textos.Elem(idioma);
    else if (textos.Num() > 0)
        elegido = textos.Elem(0);
    // A backslash in the file marks a line break: "Uno\Dos" is stored as Uno, CR, Dos.
    elegido.Reemplaza_Caracter('\\', '\r');
    linea.texto = elegido;
}

// --- TIdiomaIdiomas ---

void TIdiomaIdiomas::Lee(TFicheroIdioma& fichero, int idioma, bool)
{
    // This section has no "numero=": it lists "name|code|code page" lines up to a single
    // FINIDIOMA. The lines are made anew at each parse, so pointers to them must not outlive it.
    Lee_Cabecera(fichero);
    lineas.Vacia();
    // These defaults stand when the chosen index matches no line; the page also stays 0 when its
    // line has no third field.
    codigo_idioma = "eng";
    pagina_codigos = 0;
    DString linea;
    while (fichero.Lee_Token(linea) && linea != Fin_Idioma) {
        linea.Quita_Comillas();
        Vector<DString> partes;
        linea.Separa_Y_Limpia("|", partes, -1);
        if (partes.Num() < 2) throw "Error en IDIOMA.DEF, seccion inicial de Idiomas, falta |";
        const int indice = lineas.Num();
        new TIdiomaLinea(partes.Elem(0), this);
        if (indice == idioma) {
            codigo_idioma = partes.Elem(1);
            if (partes.Num() > 2) {
                pagina_codigos = static_cast<int32_t>(partes.Elem(2).A_Entero());
            }
        }
    }
}

// --- TIdiomaWindows ---

TIdiomaWindows::TIdiomaWindows() : TIdiomaSeccion("Windows", 'B')
{
    TIdiomaLinea** campos[] = {&Aceptar,  &Cancelar, &Nuevo,   &Modificar, &Cerrar,        &Copiar,
                               &Eliminar, &Si,       &No,      &Siguiente, &Atras,         &Terminar,
                               &Parar,    &Explorar, &Agregar, &Quitar,    &SelectUnselect};
    const char* textos[] = {"&Aceptar",  "&Cancelar", "&Nuevo",   "&Modificar", "&Cerrar",       "&Copiar",
                            "&Eliminar", "&Si",       "&No",      "&Siguiente", "&Atras",        "&Terminar",
                            "&Parar",    "&Explorar", "&Agregar", "&Quitar",    "SelectUnselect"};
    for (size_t i = 0; i < std::size(campos); i++) *campos[i] = new TIdiomaLinea(textos[i], this);
}

// --- TMacrosIdiomaDef ---

void TMacrosIdiomaDef::Pon(const char* nombre, const char* valor)
{
    // A known name gets the new value in its old place, so the last definition wins.
    for (int i = 0; i < macros_.Num(); i++)
        if (macros_.Elem(i).nombre == nombre) {
            macros_.Elem(i).valor = valor;
            return;
        }
    macros_.Anyadir(TMacroIdiomaDef{DString(nombre), DString(valor)});
}

// Macros run in the order they were added. A value that contains the name of a later macro is
// expanded further; the name of an earlier one stays as text.
void TMacrosIdiomaDef::Sustituye(DString& texto) const
{
    for (int i = 0; i < macros_.Num(); i++)
        texto.Reemplaza(macros_.Elem(i).nombre, macros_.Elem(i).valor, false);
}

// --- Variants ---

void Aplica_Variantes_Texto(DString& texto, int variante)
{
    // Becomes true once a group is kept; the group "<//text>" is then dropped, as it serves when
    // no earlier group matched. "<1/A><2/B><//C>" gives "B" for variant 2 and "C" for variant 5.
    bool guardado = false;
    int desde = 0;
    for (;;) {
        const int abre = texto.Busca_Caracter_Desde(desde, '<');
        if (abre < 0) return;
        // A "<" without a "/" two places on is ordinary text and is stepped over.
        if (texto.Caracter(abre + 2) != '/') {
            desde = abre + 1;
            continue;
        }
        const int cierra = texto.Busca_Caracter_Desde(abre, '>');
        if (cierra < 0) return;
        const char d = texto.Caracter(abre + 1);
        const bool conservar = d == '/' ? !guardado : (d - '0') == variante;
        DString nuevo = Sub_Texto(texto, 0, abre);
        if (conservar) {
            nuevo += Sub_Texto(texto, abre + 3, cierra);
            guardado = true;
        }
        nuevo += texto.c_str() + cierra + 1;
        texto = nuevo;
        // The search resumes where the group began, since the next group may now start at that
        // very place.
        desde = abre;
    }
}

// --- TIdiomaDef ---

TIdiomaDef::TIdiomaDef(const char* nombre_fichero) : secciones_(10, 5, false), nombre_(nombre_fichero)
{
    // The language list comes first, so it gets the letter A and heads both the definition file
    // and the cache.
    Registra_Seccion(&idiomas);
}

void TIdiomaDef::Registra_Seccion(TIdiomaSeccion* seccion)
{
    // The letter follows from the position and replaces the one given to the constructor;
    // references such as "{B7}" depend on it.
    seccion->Pon_Letra(static_cast<char>('A' + secciones_.Num()));
    secciones_.Inserta(seccion);
}

// Just stores the choice; the texts change at the next Carga.
bool TIdiomaDef::Inicializa(int idioma, DString&, int variante)
{
    idioma_ = idioma;
    variante_ = variante;
    return true;
}

TStringNomFitx TIdiomaDef::Nombre_Cache() const
{
    TStringNomFitx cache(nombre_);
    cache.Cambia_Nombre("IDIOMA.FST");
    return cache;
}

bool TIdiomaDef::Carga(DString& error, bool nuevas_lineas)
{
    if (!nombre_.Es_Ruta_Completa()) nombre_.Pon_Dir_Programa();
    // With no definition file the cache is taken whatever its stamp, language or variant, so the
    // program can run from the cache alone.
    if (Lee_Fast(!nombre_.Existe())) return true;
    if (!Lee_Definicion(error, nuevas_lineas)) return false;
    DString error_cache;
    // The texts are in place; a cache that cannot be written only costs the next start time.
    if (!Graba_Fast(error_cache)) RegistroGPS().Escribe(error_cache, true);
    return true;
}

bool TIdiomaDef::Lee_Definicion(DString& error, bool nuevas_lineas)
{
    TFicheroIdioma fichero;
    if (!fichero.Abre(nombre_, error)) return false;
    try {
        for (int i = 0; i < secciones_.Num(); i++) secciones_.Elem(i).Lee(fichero, idioma_, nuevas_lineas);
        // Macros go before variants, so that groups inside a macro's value are resolved as well.
        // After a throw, sections already parsed keep their new texts.
        Aplica_Macros();
        Aplica_Variantes();
    } catch (const DString& e) {
        error = e;
        Mensaje_Usuario(e, "Error Idioma.DEF", TIconoMensaje::Error);
        return false;
    } catch (const char* e) {
        error = e;
        Mensaje_Usuario(e, "Error Idioma ", TIconoMensaje::Error);
        return false;
    }
    return true;
}

void TIdiomaDef::Aplica_Macros()
{
    // The first pass gathers macros from all sections before the second replaces them, so a macro
    // may be defined after its use. Macro lines themselves are not expanded.
    TMacrosIdiomaDef macros;
    for (int s = 0; s < secciones_.Num(); s++) {
        const TIdiomaSeccion& seccion = secciones_.Elem(s);
        for (int i = 0; i < seccion.Num_Lineas(); i++)
            if (const TIdiomaLinea* l = seccion.Linea(i); l && l->titulo.Caracter(0) == '%')
                macros.Pon(l->titulo, l->texto);
    }
    // Called after the file's macros are in, so a value the application sets under the same name
    // replaces the file's.
    Macros_Aplicacion(macros);
    for (int s = 0; s < secciones_.Num(); s++) {
        const TIdiomaSeccion& seccion = secciones_.Elem(s);
        for (int i = 0; i < seccion.Num_Lineas(); i++)
            if (TIdiomaLinea* l = seccion.Linea(i); l && l->titulo.Caracter(0) != '%')
                macros.Sustituye(l->texto);
    }
}

void TIdiomaDef::Aplica_Variantes()
{
    for (int s = 0; s < secciones_.Num(); s++) {
        const TIdiomaSeccion& seccion = secciones_.Elem(s);
        for (int i = 0; i < seccion.Num_Lineas(); i++)
            if (TIdiomaLinea* l = seccion.Linea(i)) Aplica_Variantes_Texto(l->texto, variante_);
    }
}

bool TIdiomaDef::Lee_Fast(bool falta_definicion)
{
    TFicheroULX cache;
    return cache.Abre(Nombre_Cache(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) &&
           Lee_Fast_Datos(cache, falta_definicion);
}

bool TIdiomaDef::Lee_Fast_Datos(TFicheroULX& cache, bool falta_definicion)
{
    int32_t marca, hora, fecha, idioma, tamanyo, variante, pagina;
    // Seven int32 fields, in the order Graba_Fast writes them. A change to either side needs the
    // other changed and a new Marca_Cache.
    cache >> marca >> hora >> fecha >> idioma >> tamanyo >> variante >> pagina;
    if (cache.Hay_Fallo() || marca != Marca_Cache) return false;
    // Checked before a text is touched, so a cache for another file state, language or variant
    // leaves the sections as they were.
    if (!falta_definicion) {
        TSelloFichero sello;
        if (!Sello_Fichero(nombre_.c_str(), sello) || sello.hora != hora || sello.fecha != fecha ||
            sello.tamanyo != tamanyo || idioma != idioma_ || variante != variante_)
            return false;
    }
    idiomas.pagina_codigos = pagina;
    for (int s = 0; s < secciones_.Num(); s++) {
        TIdiomaSeccion& seccion = secciones_.Elem(s);
        int16_t n;
        cache >> n;
        if (cache.Hay_Fallo() || n < 0) return false;
        for (int j = 0; j < n; j++) {
            TIdiomaLinea* l = seccion.Linea(j);
            // Creating the line appends it, which gives it index j, because the loop fills the
            // section in order.
            if (!l) l = new TIdiomaLinea(nullptr, &seccion);
            cache >> l->texto >> l->titulo;
            if (cache.Hay_Fallo()) return false;
        }
    }
    DString fin;
    cache >> fin;
    // By now the texts have been replaced; on false, Carga parses the definition over them.
    if (cache.Hay_Fallo() || fin != Fin_Cache) return false;
    RegistroGPS().Escribe("FAST LEIDO OK!!", true);
    return true;
}

bool TIdiomaDef::Graba_Fast(DString& error)
{
    TSelloFichero sello;
    if (!Sello_Fichero(nombre_.c_str(), sello)) {
        error = "Idioma DEF no encontrado";
        return false;
    }
    // Written beside the definition file only when that folder is writable.
    const TStringNomFitx cache = Nombre_Cache();
    const DString carpeta = cache.Directorio();
    // A folder that cannot be written counts as success, so a read-only installation does not log
    // an error at each start.
    if (::access(carpeta.Es_Vacia() ? "." : carpeta.c_str(), W_OK) != 0) return true;

    // A safe write: a text too long for its length field leaves the old cache as it was.
    TFicheroULX f;
    if (!f.Abre(cache, FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO)) {
        error = "Error creating file IDIOMA.FST";
        return false;
    }
    f << Marca_Cache << sello.hora << sello.fecha << static_cast<int32_t>(idioma_) << sello.tamanyo
      << static_cast<int32_t>(variante_) << idiomas.pagina_codigos;
    const DString vacio;
    for (int s = 0; s < secciones_.Num(); s++) {
        const TIdiomaSeccion& seccion = secciones_.Elem(s);
        f << static_cast<int16_t>(seccion.Num_Lineas());
        for (int j = 0; j < seccion.Num_Lineas(); j++) {
            const TIdiomaLinea* l = seccion.Linea(j);
            // A missing line is written as two empty strings, to match the count stored above.
            f << (l ? l->texto : vacio) << (l ? l->titulo : vacio);
        }
    }
    f << Fin_Cache;
    // The stream operators report nothing themselves; a failure in any of them shows here, and the
    // old cache is replaced when Cierra completes.
    if (!f.Cierra()) {
        error = "Error creating file IDIOMA.FST";
        return false;
    }
    return true;
}

DString TIdiomaDef::Nombre_Idioma(int i) const
{
    const TIdiomaLinea* l = idiomas.Linea(i);
    return l ? l->texto : DString();
}

void TIdiomaDef::Cambia_Idioma(int i)
{
    idioma_ = i;
    DString error;
    // Passes false, so a definition with more lines than the section holds is refused. The error
    // text is dropped; parse errors have already been shown to the user.
    Carga(error, false);
}

void TIdiomaDef::Resuelve_Referencia(DString& texto) const
{
    const int abre = texto.Busca_Caracter('{');
    const int cierra = texto.Busca_Caracter('}');
    if (abre < 0 || cierra < 0 || cierra < abre) return;
    const DString interior = Sub_Texto(texto, abre + 1, cierra);
    DString valor;
    if (interior.Caracter(0) == '#') {
        valor << idioma_;
    } else {
        // The letter gives the section index, 'B' - 'A' = 1, and the digits after it the line.
        const TIdiomaSeccion* seccion = Seccion(interior.Caracter(0) - 'A');
        const TIdiomaLinea* linea =
            seccion ? seccion->Linea(static_cast<int>(std::atol(interior.c_str() + 1))) : nullptr;
        if (!linea) return;
        valor = linea->texto;
    }
    DString nuevo = Sub_Texto(texto, 0, abre);
    nuevo += valor;
    nuevo += texto.c_str() + cierra + 1;
    texto = nuevo;
}
