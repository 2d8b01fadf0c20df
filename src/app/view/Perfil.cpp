/*
 * Saves and restores a workspace as lines of text in which a value is known only by its place.
 * Escribe and Lee_Fichero therefore have to keep the same order, and a new group needs a new
 * version number and goes at the end. The version line comes after the tracks and elevation
 * models, so those are read before the version is known; later groups are read only if the version
 * has them. Graba and Lee first choose by extension whether there is anything to do.
 */
#include "app/view/Perfil.h"

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"

#include <cstring>
#include <string_view>

namespace {

// Lines of the general language section: a newer format, a file that does not open.
constexpr int Linea_Version_Nueva = 49;
constexpr int Linea_No_Abre = 50;

// The word that stands for an empty text in the file.
constexpr const char* Vacio = "VOID";

// The format versions that added groups of the layout.
constexpr int Version_Rutas = 2;
constexpr int Version_Mapas = 3;
constexpr int Version_Textos = 4;
constexpr int Version_Archivo_Final = 5;
constexpr int Version_Fotos = 6;
// Versions 4 to 6 hold a single waypoint file name at the place where this version starts a
// counted list.
constexpr int Version_Lista_Balizas = 7;
constexpr int Version_Libro = 8;

// Ninguno makes Graba and Lee return false without an error text; Desconocido makes them return
// false with one.
enum class TFormato { Perfil, Ninguno, Desconocido };

TFormato Formato(const TStringNomFitx& nombre, bool lectura)
{
    if (nombre.Es_Extension("CJT") || nombre.Es_Extension("PRF")) return TFormato::Perfil;
    // TXT counts only for reading, so saving under that extension is reported as an unknown
    // format.
    if (nombre.Es_Extension("GPX") || (lectura && nombre.Es_Extension("TXT"))) return TFormato::Ninguno;
    return TFormato::Desconocido;
}

void Error_Formato(const TStringNomFitx& nombre, DString& error)
{
    error = "Unknown file format: ";
    error += nombre.c_str();
}

// Charts on a server are kept although no file of that name exists.
bool Es_Remoto(const TStringNomFitx& nombre)
{
    return std::strncmp(nombre.c_str(), "http://", 7) == 0 || std::strncmp(nombre.c_str(), "ecwp://", 7) == 0;
}

// Runs from the last index down, so a removal does not disturb the entries still to be checked.
// Empty slots go as well: Grupo writes Num() as the count but no line for an empty slot, and a
// count larger than its lines would make the reader take the following values as names.
template <class T, class F> void Quita_Si(VectorP<T>& lista, F ausente)
{
    for (int i = lista.Primero() + lista.Num() - 1; i >= lista.Primero(); i--)
        if (!lista.Existe(i) || ausente(lista[i])) lista.Borra(i);
}

// --- Writing ---

void Linea(DString& texto, const char* linea)
{
    texto += linea;
    texto += "\r\n";
}

void Nombre(DString& texto, const DString& nombre)
{
    // An empty line would be skipped by Lee_Nombre, and the values after it would all move up one
    // place.
    Linea(texto, nombre.Es_Vacia() ? Vacio : nombre.c_str());
}

void Numero(DString& texto, int n)
{
    DString t;
    t << n;
    Linea(texto, t.c_str());
}

template <class L, class F> void Grupo(DString& texto, const L& lista, F nombre)
{
    Numero(texto, lista.Num());
    for (int i = lista.Primero(); i < lista.Primero() + lista.Num(); i++)
        if (lista.Existe(i)) Nombre(texto, nombre(lista[i]));
}

// Lets lists of plain names use Grupo in the same way as the charts, whose name is a member.
const DString& Mismo(const TStringNomFitx& s)
{
    return s;
}

// A corner as UTM in its own zone: easting, northing, zone. A profile without view
// writes corners that the reader rejects, so that the lines keep their places.
void Esquina(DString& texto, const TPuntoCoord* c)
{
    TPuntoUTM u;
    if (!c || !TPuntoProy(*c).A_UTM(u, -1)) {
        for (const char* l : {"0", "0", "00"}) Linea(texto, l);
        return;
    }
    DString t;
    u.Texto_X(t);
    Linea(texto, t.c_str());
    u.Texto_Y(t);
    Linea(texto, t.c_str());
    u.Texto_Zona(t);
    Linea(texto, t.c_str());
}

// --- Reading ---

bool Es_Blanca(std::string_view linea)
{
    return linea.find_first_not_of(" \t") == std::string_view::npos;
}

// A name is a whole line: its end trimmed, blank lines skipped, leading blanks and
// ";" kept; "VOID" stands for the empty name. False at the end of the file.
bool Lee_Nombre(TFicheroULX& f, DString& nombre)
{
    for (;;) {
        nombre.Vacia();
        char fin = 0;
        const bool sigue = f.Lee_Hasta(nombre, "\r\n", fin);
        // The text is looked at before the end of the file is, so a last line without a line break
        // still counts.
        if (!Es_Blanca(nombre.Vista())) {
            if (nombre == Vacio) nombre.Vacia();
            return true;
        }
        if (!sigue) return false;
    }
}

// A count or version line; an empty line (the end of the file) reads as 0.
int Lee_Numero(TFicheroULX& f)
{
    DString linea;
    f.Lee_Linea(linea);
    return int(linea.A_Entero());
}

template <class F> void Lee_Grupo(TFicheroULX& f, F anyade)
{
    const int n = Lee_Numero(f);
    DString nombre;
    // A count of 0 or less adds nothing, and one larger than the lines left stops at the end of
    // the file.
    for (int i = 0; i < n && Lee_Nombre(f, nombre); i++) anyade(nombre);
}

void Anyade_A(VectorP<TStringNomFitx>& lista, const DString& nombre)
{
    lista.Inserta(new TStringNomFitx(nombre));
}

bool Lee_Esquina(TFicheroULX& f, TPuntoCoord& c)
{
    DString x, y, zona, error;
    // The three lines are read before they are checked, so a rejected corner still uses up its
    // place in the file.
    f.Lee_Linea(x);
    f.Lee_Linea(y);
    f.Lee_Linea(zona);
    TPuntoUTM u;
    return u.Set_Textos_Comprobados(x.Vista(), y.Vista(), zona.c_str(), error) && c.Set_UTM(u);
}

} // namespace

TPerfil::TPerfil() = default;
TPerfil::~TPerfil() = default;

bool TPerfil::Graba(const TStringNomFitx& nombre, DString& error)
{
    error.Vacia();
    switch (Formato(nombre, false)) {
    case TFormato::Ninguno:
        return false;
    case TFormato::Desconocido:
        Error_Formato(nombre, error);
        return false;
    case TFormato::Perfil:
        break;
    }
    // This changes the profile itself, not a copy: the missing entries stay removed even if the
    // file cannot be created afterwards.
    Quita_Ausentes();
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO | FITX_ULX_SEGURO)) return false;
    return Escribe(f);
}

bool TPerfil::Lee(const TStringNomFitx& nombre, DString& error)
{
    error.Vacia();
    switch (Formato(nombre, true)) {
    case TFormato::Ninguno:
        return false;
    case TFormato::Desconocido:
        Error_Formato(nombre, error);
        return false;
    case TFormato::Perfil:
        break;
    }
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Abre), {nombre.c_str()});
        return false;
    }
    // After a failure the profile keeps what was read up to that point, for instance the tracks
    // that stand before a version that is too new.
    if (Lee_Fichero(f, error)) return true;
    error = nombre + " " + error;
    return false;
}

void TPerfil::Quita_Ausentes()
{
    // Only charts may be remote; the other lists checked here need an existing file. Photo groups,
    // the final file and the logbook are written without this check.
    Quita_Si(Mapas, [](const TFitxPerfil& m) { return !Es_Remoto(m.Fichero) && !m.Fichero.Existe(); });
    for (VectorP<TStringNomFitx>* lista : {&Tracks, &Balizas, &Relieves, &Rutas})
        Quita_Si(*lista, [](const TStringNomFitx& n) { return !n.Existe(); });
}

bool TPerfil::Escribe(TFicheroULX& f) const
{
    DString texto;
    // The reader takes the first line as the single chart of an earlier layout; "VOID" says there
    // is none, and the charts follow as a group after the routes.
    Linea(texto, Vacio);
    Grupo(texto, Tracks, Mismo);
    Grupo(texto, Relieves, Mismo);
    Numero(texto, Version_Actual);
    TPuntoCoord so, ne;
    if (Vista.Es_Valido()) {
        Vista.Esquina_SO(so);
        Vista.Esquina_NE(ne);
    }
    Esquina(texto, Vista.Es_Valido() ? &so : nullptr);
    Esquina(texto, Vista.Es_Valido() ? &ne : nullptr);
    Grupo(texto, Rutas, Mismo);
    Grupo(texto, Mapas, [](const TFitxPerfil& m) -> const DString& { return m.Fichero; });
    Nombre(texto, Texto_A);
    Nombre(texto, Texto_B);
    Grupo(texto, Balizas, Mismo);
    Nombre(texto, Archivo_Final);
    Grupo(texto, Grupos_Fotos, Mismo);
    Nombre(texto, Libro);
    // The text is complete in memory before the single write, so the file receives it in one
    // piece.
    const bool escrito = f.Escribe(texto.c_str(), texto.Longitud());
    // Cierra stands first so that the file is closed even after a failed write; both results must
    // be good.
    return f.Cierra() && escrito;
}

bool TPerfil::Lee_Fichero(TFicheroULX& f, DString& error)
{
    DString nombre;
    // Earlier layouts name their single chart on the first line.
    if (Lee_Nombre(f, nombre) && !nombre.Es_Vacia()) Mapas.Inserta(new TFitxPerfil(nombre.c_str()));
    Lee_Grupo(f, [&](const DString& n) { Anyade_A(Tracks, n); });
    Lee_Grupo(f, [&](const DString& n) { Anyade_A(Relieves, n); });
    DString linea;
    f.Lee_Linea(linea);
    // A profile of tracks and elevation models only ends here.
    if (linea.Es_Vacia()) return true;
    const int version = int(linea.A_Entero());
    if (version > Version_Actual) {
        error = IdiomaGPS.Texto(Linea_Version_Nueva);
        return false;
    }
    TPuntoCoord a, b;
    const bool esquina_a = Lee_Esquina(f, a);
    // The second corner is read first in the condition: with esquina_a in front, a bad first
    // corner would leave three lines unread and the groups after them would start in the wrong
    // place.
    if (Lee_Esquina(f, b) && esquina_a) {
        Vista = TRectCoord(a, b);
        Hay_Vista = true;
    }
    // From here on the version decides which groups exist. A version 5 file, for example, has
    // routes, charts, the two texts, one waypoint file name and the final file, but no photo
    // groups or logbook.
    if (version >= Version_Rutas) Lee_Grupo(f, [&](const DString& n) { Anyade_A(Rutas, n); });
    if (version >= Version_Mapas)
        Lee_Grupo(f, [&](const DString& n) { Mapas.Inserta(new TFitxPerfil(n.c_str())); });
    if (version >= Version_Textos) {
        Lee_Nombre(f, Texto_A);
        Lee_Nombre(f, Texto_B);
        // Reading the name is part of the condition, so its line is consumed even when it is
        // "VOID" and adds nothing.
        if (version < Version_Lista_Balizas && Lee_Nombre(f, nombre) && !nombre.Es_Vacia())
            Anyade_A(Balizas, nombre);
    }
    if (version >= Version_Lista_Balizas) Lee_Grupo(f, [&](const DString& n) { Anyade_A(Balizas, n); });
    if (version >= Version_Archivo_Final) Lee_Nombre(f, Archivo_Final);
    if (version >= Version_Fotos)
        Lee_Grupo(f, [&](const DString& n) {
            if (!n.Es_Vacia()) Grupos_Fotos.Anyadir(TStringNomFitx(n));
        });
    if (version >= Version_Libro) Lee_Nombre(f, Libro);
    return true;
}
