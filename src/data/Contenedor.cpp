/*
 * Keeps the list of files attached to an element and moves it between memory and several text
 * formats. The reading methods strip their own line prefix and pass the rest to one item parser,
 * which adds an entry and then tries to find its file on this computer; the writers share one item
 * formatter in the same way. Each entry has a path, a kind, a usage and a description, where kind
 * 0 means that none was stated. Lookups go by the stored kind, by the file extension or by both,
 * depending on the method, so two lookups for the same kind can give different files.
 */
#include "data/Contenedor.h"

#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Ficheros_sistema.h"
#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Icono_sistema.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Lee_Linea skips exactly the length of the matching prefix. The last two entries repeat
// Registro_Punto and Registro_Tramo, so a change to either constant must be made here too, or the
// records written by Escribe_Registros_IGC are no longer read back.
constexpr std::string_view Prefijos_Registro[] = {"ZEZAZUZIDOVE", "LXQM     TRA", "LXQM     TTA"};
constexpr const char* Registro_Punto = "LXQM     TRA";
constexpr const char* Registro_Tramo = "LXQM     TTA";

// The search list of each kind.
const char* Extensiones_Tipo(int32_t tipo)
{
    // The order within a list is a priority, because Busca_Por_Extensiones tries the extensions
    // from left to right. A kind without a list gives null, which callers must test.
    switch (tipo) {
    case Fitx_Sonido:
        return "wav;ogg";
    case Fitx_Imagen:
        return "jpg;bmp;gif;png";
    case Fitx_Programa:
        return "exe";
    case Fitx_Objeto_3D:
        return "3di;3ds";
    case Fitx_Documento:
        return "htm;html;doc;psw;pxl;mp3";
    case Fitx_Video:
        return "avi;wmv;mpg;mpeg;asf;vob";
    default:
        return nullptr;
    }
}

bool Es_Alguna_Extension(const TStringNomFitx& ruta, std::initializer_list<const char*> extensiones)
{
    for (const char* e : extensiones)
        if (ruta.Es_Extension(e)) return true;
    return false;
}

} // namespace

// --- TFitxCont ---

TFitxCont::TFitxCont(TContenedor* c, TElementoGPS* propietario)
    : TElementoGPS(Tipo_Auxiliar, propietario), contenedor(c)
{
}

// Used when no kind is stored. The groups differ from the search lists of Extensiones_Tipo: mp3
// counts as sound here but is searched as a document there, and bmp falls through to
// Fitx_Documento here but is searched as a picture there.
int32_t TFitxCont::Tipo_Por_Extension() const
{
    if (Es_Alguna_Extension(fichero, {"wav", "mp3", "ogg"})) return Fitx_Sonido;
    if (Es_Alguna_Extension(fichero, {"jpg", "png", "tif", "gif"})) return Fitx_Imagen;
    if (Es_Alguna_Extension(fichero, {"3di", "3ds"})) return Fitx_Objeto_3D;
    if (Es_Alguna_Extension(fichero, {"avi", "wmv", "mpg", "mpeg", "asf", "vob"})) return Fitx_Video;
    return Fitx_Documento;
}

// Decides by the extension alone; the stored `uso` is not consulted. Usage 5 accepts whatever file
// is attached, and an unlisted usage accepts none.
bool TFitxCont::Es_Tipo_Uso(int uso_pedido) const
{
    switch (uso_pedido) {
    case 3:
        return Es_Alguna_Extension(fichero, {"wav", "ogg"});
    case 10:
        return Es_Alguna_Extension(fichero, {"png", "bmp"});
    case 5:
        return true;
    default:
        return false;
    }
}

// Writes the form that Lee_Item reads: "a.jpg,0" when there is neither kind nor description,
// otherwise path, 1, kind, usage and description. The description goes last because it may contain
// commas.
void TFitxCont::Escribe_Item(DString& texto) const
{
    texto << fichero;
    if (descripcion.Es_Vacia() && tipo == 0)
        texto << ",0";
    else
        texto << ",1," << tipo << ',' << uso << ',' << descripcion;
}

void TFitxCont::Retorna_Nombre(DString& texto)
{
    texto = descripcion.Es_Vacia() ? fichero.Nombre() : descripcion;
}

bool TFitxCont::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool, bool)
{
    switch (id) {
    case 2701:
        valor.texto = fichero;
        return true;
    case 2702:
        valor.texto = descripcion;
        return true;
    case 2801:
        valor.texto = "!!!!!!";
        return true;
    default:
        return false;
    }
}

// Sounds, pictures and 3-D objects have images of their own; a device icon is the
// attached bitmap itself; any other file shows the desktop's icon of the file, drawn
// into a bitmap of its name in the temporary folder.
TDibIGyMask* TFitxCont::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    // The result travels in the two output arguments: either an image index or a bitmap path is
    // set, and the returned pointer is null in every case.
    indice = -1;
    fichero_icono = "";
    switch (tipo ? tipo : Tipo_Por_Extension()) {
    case Fitx_Sonido:
        indice = 22;
        break;
    case Fitx_Imagen:
        indice = 8;
        break;
    case Fitx_Objeto_3D:
        indice = 21;
        break;
    case Fitx_Icono_Dispositivo:
        fichero_icono = fichero;
        break;
    default: {
        // For "informe.doc" the icon is drawn into "informe.bmp" in the temporary folder, so
        // attached files that differ only in folder or extension share one bitmap name.
        TStringNomFitx bmp(fichero.Nombre());
        bmp.Cambia_Extension("bmp");
        fichero_icono = GestorTemporales.Nombre_Temporal(bmp.c_str());
        Pinta_Icono_Sistema_Fichero(fichero.c_str(), fichero_icono.c_str());
        break;
    }
    }
    return nullptr;
}

void TFitxCont::Retorna_Campos(TCampos& campos)
{
    campos.Anyadir_Campo(2701);
    campos.Anyadir_Campo(2702);
}

bool TFitxCont::Campo_Editable(int id)
{
    // The path is shown but cannot be edited; Asigna_Val_Campo refuses the same fields.
    return id == 2702;
}

bool TFitxCont::Asigna_Val_Campo(int id, const TValCampo& valor, DString&)
{
    if (id != 2702) return false;
    descripcion = valor.texto;
    Marca_Modificado();
    return true;
}

bool TFitxCont::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(151);
    comandas.Anyadir_Comanda(2000);
    comandas.Anyadir_Comanda(2001);
    return true;
}

// --- TContenedor ---

TContenedor::TContenedor(TElementoGPS* propietario)
    : VectorP<TFitxCont>(10, 10, true), propietario_(propietario)
{
}

// Stores the path as given, without looking for the file; readers that need this call
// Resuelve_Ruta afterwards. The returned reference lets the caller fill in the usage.
TFitxCont& TContenedor::Anyadir_Fitx(const char* ruta, int32_t tipo, const char* descripcion)
{
    auto* f = new TFitxCont(this, propietario_);
    f->fichero = ruta;
    f->tipo = tipo;
    f->descripcion = descripcion;
    Inserta(f);
    return *f;
}

TFitxCont& TContenedor::Lee_Item(const char* item)
{
    // Path, flag, kind, usage and the description, which keeps any comma of its own.
    Vector<DString> palabras;
    // At most five words are cut, so "a.jpg,1,2,5,Lago, norte" gives the description "Lago,
    // norte".
    DString(item).Separa(",", palabras, 5, true);
    DString ruta = palabras.Num() > 0 ? palabras[0] : DString();
    ruta.Quita_Espacios();
    TFitxCont& f = Anyadir_Fitx(ruta, 0, nullptr);
    Resuelve_Ruta(f);
    // With flag 0 or no flag, the remaining words are ignored and the kind stays 0.
    if (palabras.Num() >= 2 && palabras[1].A_Entero() > 0) {
        if (palabras.Num() > 2) f.tipo = int32_t(palabras[2].A_Entero());
        if (palabras.Num() > 3) f.uso = int32_t(palabras[3].A_Entero());
        if (palabras.Num() > 4) f.descripcion = palabras[4];
    }
    return f;
}

bool TContenedor::Lee_Linea(const char* linea)
{
    std::string_view l(linea ? linea : "");
    size_t salto = 0;
    for (std::string_view p : Prefijos_Registro)
        if (l.starts_with(p)) salto = p.size();
    if (!salto && (l.starts_with("A ") || l.starts_with("a "))) salto = 2;
    if (!salto) return false;
    // The first CR and the first LF are removed so that the line end does not become part of the
    // description, the last word of the item.
    std::string resto(l.substr(salto));
    for (char fin : {'\r', '\n'})
        if (size_t i = resto.find(fin); i != std::string::npos) resto.erase(i, 1);
    Lee_Item(resto.c_str());
    return true;
}

bool TContenedor::Lee_Linea_a(const char* linea)
{
    if (!linea || linea[0] != 'a') return false;
    // Skips the letter and the character after it. A line holding just "a" has no second
    // character, so it steps only to the terminator instead of past the end of the text.
    Lee_Item(linea[1] ? linea + 2 : linea + 1);
    return true;
}

bool TContenedor::Anyade_Campos_OziExplorer(const Vector<DString>& palabras)
{
    // The files are appended in the order 23, 22, 21, which lookups by position then follow. Only
    // the path of field 23 is searched for on disk, and only field 21 gets a usage.
    for (int i : {23, 22, 21}) {
        if (!palabras.Existe(i) || palabras[i].Es_Vacia()) continue;
        TFitxCont& f = Anyadir_Fitx(palabras[i], 0, nullptr);
        if (i == 23) Resuelve_Ruta(f);
        if (i == 21) f.uso = 5;
    }
    // Also true when the words added nothing but the container already held files.
    return Num() > 0;
}

void TContenedor::Lineas_Baliza(DString& texto) const
{
    // Writes the short form for every file, so kind, usage and description are not carried by
    // these lines.
    for (int i = 0; i < Num(); i++) texto << "a " << Elem(i).fichero << ",0\r\n";
}

bool TContenedor::Escribe_Lineas_Baliza(TFicheroULX& fichero) const
{
    DString texto;
    Lineas_Baliza(texto);
    // Having no attached files counts as success, and nothing is written.
    return texto.Es_Vacia() || fichero.Escribe(texto.c_str(), texto.Longitud());
}

void TContenedor::Escribe_Lineas_Texto(DString& texto, bool tramo) const
{
    for (int i = 0; i < Num(); i++) {
        texto << (tramo ? "A " : "a ");
        Elem(i).Escribe_Item(texto);
        texto << "\r\n";
    }
}

void TContenedor::Escribe_Registros_IGC(DString& texto, bool tramo) const
{
    for (int i = 0; i < Num(); i++) {
        // Line ends go between records only; the text ends without one after the last record.
        if (i > 0) texto << "\r\n";
        texto << (tramo ? Registro_Tramo : Registro_Punto);
        Elem(i).Escribe_Item(texto);
    }
}

TFitxCont* TContenedor::Busca_Fitx(const char* ruta) const
{
    // Compares the whole path, ignoring case; null is treated as an empty path.
    for (int i = 0; i < Num(); i++)
        if (Elem(i).fichero.Compara_Sin_Mayusculas(ruta ? ruta : "") == 0) return &Elem(i);
    return nullptr;
}

TFitxCont* TContenedor::Busca_Por_Extensiones(const char* extensiones) const
{
    Vector<DString> lista;
    DString(extensiones).Separa(";", lista, -1, false);
    // The extension loop is the outer one, so the list order outranks the order of attachment:
    // with a.bmp attached before b.jpg, "jpg;bmp" finds b.jpg.
    for (int e = 0; e < lista.Num(); e++)
        for (int i = 0; i < Num(); i++)
            if (Elem(i).fichero.Es_Extension(lista[e])) return &Elem(i);
    return nullptr;
}

TStringNomFitx TContenedor::Fichero_Por_Extensiones(const char* extensiones) const
{
    TFitxCont* f = Busca_Por_Extensiones(extensiones);
    return f ? f->fichero : TStringNomFitx();
}

TFitxCont* TContenedor::Busca_Fitx_Tipo(int32_t tipo) const
{
    // A stored kind wins over any extension. Failing that, a bitmap is sought by its extension,
    // leaving out device icons, a document is not guessed at all, and other kinds use their search
    // list.
    for (int i = 0; i < Num(); i++)
        if (Elem(i).tipo == tipo) return &Elem(i);
    if (tipo == Fitx_Bitmap) {
        for (int i = 0; i < Num(); i++)
            if (Elem(i).tipo != Fitx_Icono_Dispositivo && Elem(i).fichero.Es_Extension("bmp"))
                return &Elem(i);
        return nullptr;
    }
    if (tipo == Fitx_Documento) return nullptr;
    const char* lista = Extensiones_Tipo(tipo);
    return lista ? Busca_Por_Extensiones(lista) : nullptr;
}

TStringNomFitx TContenedor::Fichero_Tipo(int32_t tipo) const
{
    // Unlike Busca_Fitx_Tipo, this ignores the stored kinds and also searches documents by
    // extension.
    const char* lista = Extensiones_Tipo(tipo);
    return lista ? Fichero_Por_Extensiones(lista) : TStringNomFitx();
}

TStringNomFitx TContenedor::Fichero_Tipo_Uso(int uso) const
{
    for (int i = 0; i < Num(); i++)
        if (Elem(i).Es_Tipo_Uso(uso)) return Elem(i).fichero;
    return TStringNomFitx();
}

DString TContenedor::Texto_Nombres() const
{
    DString texto;
    for (int i = 0; i < Num(); i++) {
        if (i > 0) texto << ", ";
        texto << Elem(i).fichero.Nombre();
    }
    return texto;
}

DString TContenedor::Texto_Descripcion() const
{
    for (int i = 0; i < Num(); i++)
        if (!Elem(i).descripcion.Es_Vacia()) return Elem(i).descripcion;
    return Texto_Nombres();
}

bool TContenedor::Busca_Icono_Garmin(int& numero, DString& descripcion) const
{
    for (int i = 0; i < Num(); i++) {
        const TFitxCont& f = Elem(i);
        // The icon number is the file name itself: a device icon "12.bmp" whose path contains
        // "garmintrack" gives 12. Both outputs stay untouched when no entry fits.
        if (f.tipo != Fitx_Icono_Dispositivo || f.fichero.Busca("garmintrack") < 0) continue;
        numero = int(f.fichero.Nombre_Sin_Ext().A_Entero());
        descripcion = f.descripcion;
        return true;
    }
    return false;
}

void TContenedor::Copia(const TContenedor& otro)
{
    // Without this test, copying a container onto itself would empty it before the loop could read
    // it.
    if (&otro == this) return;
    Vacia();
    for (int i = 0; i < otro.Num(); i++) {
        const TFitxCont& o = otro.Elem(i);
        TFitxCont& f = Anyadir_Fitx(o.fichero, o.tipo, o.descripcion);
        f.uso = o.uso;
        // The flags of the new entry are cleared first, so that those it had on creation do not
        // mix with the copied ones.
        f.Pon_Flag(0xFF, false);
        f.Pon_Flag(o.Flags(), true);
    }
}

bool TContenedor::Quita_Superados(double x)
{
    bool quitado = false;
    // Stops at the first value not above `x`: 9, 7, 3 with `x` = 5 leaves 3, while 3, 9 stays
    // whole. Larger values further back are removed only if the list runs in descending order.
    while (numeros.Num() > 0 && numeros[0] > x) {
        numeros.Borra(0);
        quitado = true;
    }
    return quitado;
}

// Tries ever wider places for a file not found at its stored path: beside the owner's file, among
// the known symbols, then in the 3-D icon folder. If all fail, the path is left as it was and no
// error is reported.
void TContenedor::Resuelve_Ruta(TFitxCont& fitx) const
{
    if (fitx.fichero.Es_Vacia() || fitx.fichero.Existe()) return;
    const TElementoGPS* referencia = propietario_;
    // An owner without a file of its own borrows that of its parent, one level up only.
    if (referencia && referencia->fichero.Es_Vacia() && referencia->Retorna_Padre() &&
        !referencia->Retorna_Padre()->fichero.Es_Vacia())
        referencia = referencia->Retorna_Padre();
    if (referencia && referencia->fichero.Es_Ruta_Completa()) {
        // A full path from another computer keeps just its file name, whereas a relative path
        // keeps its subfolders. Thus a missing "C:\Fotos\a.jpg" is sought as "a.jpg" relative to
        // the reference file.
        TStringNomFitx candidata(fitx.fichero.Es_Ruta_Completa() ? fitx.fichero.Nombre()
                                                                 : DString(fitx.fichero));
        candidata.Hace_Absoluto(referencia->fichero);
        if (candidata.Existe()) {
            fitx.fichero = candidata;
            return;
        }
    }
    // A bitmap of that name that the symbol cache knows.
    if (TDibIGyMask* simbolo = CacheBMP().Busca_Simbolo(fitx.fichero)) {
        // The symbol is accepted only if its file name equals the wanted one, ignoring case, so a
        // looser match cannot replace the path.
        if (Compara_Sin_Mayusculas(simbolo->nombre.Nombre().c_str(), fitx.fichero.Nombre().c_str()) == 0) {
            fitx.fichero = simbolo->nombre;
            return;
        }
    }
    if (Es_Alguna_Extension(fitx.fichero, {"3di", "3ds"})) {
        TStringNomFitx encontrada;
        if (Busca_Fichero_Recursivo(Config_Base().IconosWaypoints_3D_2.c_str(), fitx.fichero.Nombre(),
                                    encontrada))
            fitx.fichero = encontrada;
    }
}
