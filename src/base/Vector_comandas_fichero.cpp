// The file forms of the command lists: the binary command files with their default
// copies and additions, the XML form and the key check.
#include "base/Vector_comandas.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "base/Xml_ulx.h"

#include <memory>

namespace {

// Shared by every list of the program; Resuelve_Nombre reads it when a name is resolved, so a
// later change does not move lists already resolved.
DString carpeta_comandas;

constexpr int Linea_Version_Nueva = 49; // "Pentaloc": a file of a newer format
constexpr const char* Error_Lectura = "Undef Err. TVectorComandas::Lee ";

int32_t Version_Actual()
{
    const TCatalogoComandas* c = Catalogo_Comandas();
    return c ? c->Version_Programa() : 0;
}

} // namespace

void Pon_Carpeta_Comandas(const char* folder)
{
    carpeta_comandas = folder;
}

bool Tecla_Rapida_Valida(int32_t key)
{
    // Only the Shift bit is masked out. Shift+A, 0x2041, becomes 0x41 and is refused, while
    // Ctrl+A, 0x4041, lies outside every range and is accepted.
    const int32_t k = key & ~0x2000;
    const bool refused = (k >= 0x30 && k <= 0x39) || (k >= 0x41 && k <= 0x5A) || (k >= 0x60 && k <= 0x69) || k == 0x70;
    return !refused;
}

// --- binary form ---

bool TItemComanda::Lee(TFicheroULX& file, int32_t v, int depth)
{
    bool has_submenu = false;
    // The fields must be read in the order Graba writes them. Those added by later formats are
    // read only from their version on, and otherwise keep the value the item had.
    file >> Comanda >> Tecla >> Parametro >> has_submenu;
    if (v >= 2) file >> Nombre;
    if (file.Hay_Fallo()) return false;
    if (has_submenu) {
        // The top list has depth 0, so submenu lists may reach depth 16; an item at that depth
        // with a submenu of its own makes the read fail. This bounds the recursion whatever the
        // file holds.
        if (depth >= TVectorComandas::Max_Profundidad) return false;
        if (!Submenu) Submenu = new TVectorComandas;
        if (!Submenu->Lee_Vector(file, v, depth + 1)) return false;
    }
    if (v >= 3) file >> Por_Defecto;
    if (v >= 4) file >> Version_Novedad;
    if (v >= 6) file >> Archivo_Icono;
    return !file.Hay_Fallo();
}

void TItemComanda::Graba(TFicheroULX& file) const
{
    // The flag tells the reader whether a nested list follows the name; the fields after that list
    // can only be found by reading it whole.
    file << Comanda << Tecla << Parametro << (Submenu != nullptr) << Nombre;
    if (Submenu) Submenu->Graba_Vector(file);
    file << Por_Defecto << Version_Novedad << Archivo_Icono;
}

bool TVectorComandas::Lee_Vector(TFicheroULX& file, int32_t version, int depth)
{
    int32_t count = 0;
    file >> count;
    // Checked before Vacia, so a bad count leaves the present items untouched.
    if (file.Hay_Fallo() || count < 0 || count > Max_Items) return false;
    Vacia();
    for (int32_t i = 0; i < count; i++) {
        auto item = std::make_unique<TItemComanda>();
        const bool ok = item->Lee(file, version, depth);
        // Inserted even when its reading failed, so the list owns the partial item and frees it.
        // After a false return the list may therefore hold some of the items.
        Inserta(item.release());
        if (!ok) return false;
    }
    return true;
}

void TVectorComandas::Graba_Vector(TFicheroULX& file) const
{
    file << int32_t(Num());
    for (int i = 0; i < Num(); i++) Elem(i).Graba(file);
}

bool TVectorComandas::Lee(const char* file_name, DString& error)
{
    TFicheroULX file;
    if (!file.Abre(file_name, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = IdiomaGPS.Error_Abrir(file_name);
        return false;
    }
    if (Lee(file, error)) return true;
    // A newer format names the file.
    if (error.Busca(" v1 ") == 0) error = DString(file_name) + error;
    return false;
}

bool TVectorComandas::Lee(TFicheroULX& file, DString& error)
{
    // The format version comes first; from version 5 on the program version follows.
    int32_t format = 0;
    file >> format;
    if (file.Hay_Fallo()) {
        error = Error_Lectura;
        return false;
    }
    // Refused before the items are read, since their layout is unknown; the list keeps its
    // contents.
    if (format > Version_Formato) {
        error = DString(" v1 ") + IdiomaGPS.Texto(Linea_Version_Nueva);
        return false;
    }
    // Older formats leave Version_Programa as it was, 0 in a new list, and Carga then compares
    // additions with that value.
    if (format >= 5) file >> Version_Programa;
    if (file.Hay_Fallo() || !Lee_Vector(file, format, 0)) {
        error = Error_Lectura;
        return false;
    }
    Modificado = false;
    return true;
}

bool TVectorComandas::Graba(const char* file_name, DString& error)
{
    TFicheroULX file;
    if (!file.Abre(file_name, FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO)) {
        error = IdiomaGPS.Error_Crear(file_name, file.Motivo());
        return false;
    }
    // Stamps the list with the running program's version, which is what later keeps Carga from
    // merging the same additions again.
    Version_Programa = Version_Actual();
    file.Pon_Version(Version_Formato);
    file << Version_Programa;
    Graba_Vector(file);
    const bool written = !file.Hay_Fallo();
    // Cierra stands first in the condition so that the file is closed even after a failed write,
    // and a failure on closing counts as well.
    if (!file.Cierra() || !written) {
        error = IdiomaGPS.Error_Crear(file_name, file.Motivo());
        return false;
    }
    return true;
}

bool TVectorComandas::Exporta_Novedad(int index, DString& error)
{
    if (!Existe(index)) {
        error = "No command at that position";
        return false;
    }
    Resuelve_Nombre();
    TVectorComandas addition;
    auto* item = new TItemComanda;
    // A deep copy, because the temporary list deletes its items on leaving while the original
    // stays in this one.
    item->Copia(Elem(index));
    addition.Inserta(item);
    return addition.Graba(Nombre_Con_Extension("zvn"), error);
}

// --- default copies, additions and loading ---

void TVectorComandas::Resuelve_Nombre()
{
    // Names already complete are left alone, so each public method can call this first without
    // harm.
    if (Nombre_Archivo.Es_Vacia() || Nombre_Archivo.Es_Ruta_Completa()) return;
    TStringNomFitx name(Nombre_Archivo);
    name.Cambia_Directorio(Retorna_Directorio_Usuario());
    if (!Es_PPC && !carpeta_comandas.Es_Vacia()) name.Cambia_Dir_Relativo(carpeta_comandas);
    Nombre_Archivo = name;
}

TStringNomFitx TVectorComandas::Nombre_Con_Extension(const char* ext) const
{
    TStringNomFitx name(Nombre_Archivo);
    name.Cambia_Extension(ext);
    return name;
}

TStringNomFitx TVectorComandas::Defecto_Programa() const
{
    TStringNomFitx name(Nombre_Con_Extension("zvd").Nombre());
    name.Pon_Dir_Programa();
    return name;
}

bool TVectorComandas::Carga_Defecto(DString& error)
{
    Resuelve_Nombre();
    const TStringNomFitx own = Nombre_Con_Extension("zvd");
    // The user's copy wins whenever it exists; if it cannot be read, the shipped one is not tried.
    if (!Lee(own.Existe() ? own : Defecto_Programa(), error)) return false;
    // Saved under Nombre_Archivo, so the default copy itself is not rewritten.
    return Guarda(error);
}

bool TVectorComandas::Graba_Defecto(DString& error)
{
    Resuelve_Nombre();
    return Graba(Nombre_Con_Extension("zvd"), error);
}

// Appends the items of an additions file that are newer than the list's file.
bool TVectorComandas::Mezcla_Novedades(const TStringNomFitx& file, int32_t version, int& merged)
{
    if (!file.Existe()) return false;
    TVectorComandas additions;
    DString error;
    if (!additions.Lee(file, error)) {
        Registra_Linea(error);
        return false;
    }
    while (additions.Num() > 0) {
        TItemComanda* item = &additions.Elem(0);
        // Quita drops the slot without deleting the item, so the pointer stays valid and passes to
        // this list or is deleted below. Taking the front one each time keeps the file's order.
        additions.Quita(0);
        // Strictly newer: with a list saved by version 5, an item marked 5 is dropped and one
        // marked 6 is appended.
        if (item->Version_Novedad > version) {
            Inserta(item);
            merged++;
        } else {
            delete item;
        }
    }
    // True means the file was read, even if no item was newer, so Carga still saves the list and
    // removes the user's file.
    return true;
}

bool TVectorComandas::Carga(DString& error, int* merged)
{
    Resuelve_Nombre();
    // A missing or unreadable list falls back to a default copy. The error text of this first
    // attempt remains even if the fallback succeeds, so callers must go by the return value.
    if (!Lee(Nombre_Archivo, error)) {
        const TStringNomFitx own = Nombre_Con_Extension("zvd");
        if (!Lee(own.Existe() ? own : Defecto_Programa(), error)) return false;
    }
    // Additions: the user's own beside the list, and the one shipped in the program
    // folder, which stays; saving records the current version, so that the same
    // items are not merged again.
    const int32_t version = Version_Programa;
    const TStringNomFitx own = Nombre_Con_Extension("zvn");
    TStringNomFitx shipped(own.Nombre());
    shipped.Pon_Dir_Programa();
    int count = 0;
    const bool own_read = Mezcla_Novedades(own, version, count);
    // When both names are the same file it is merged only once. Both merges use the version taken
    // before saving, as Guarda changes Version_Programa.
    const bool shipped_read = shipped != own && Mezcla_Novedades(shipped, version, count);
    if (own_read || shipped_read) {
        DString write_error;
        if (Guarda(write_error)) {
            // Deleted only after the list is safely written; if saving fails the file stays for
            // the next load, and the merged items are still in memory.
            if (own_read) own.Borra_Fichero();
        } else {
            Registra_Linea(write_error);
        }
    }
    if (merged) *merged = count;
    Modificado = false;
    return true;
}

// --- XML form ---

namespace {

// An element child (never written as an attribute, even when it has no children).
TItemXML& Nuevo_Elemento(TItemXML& parent, const char* name)
{
    TItemXML* child = parent.Nuevo_Hijo(name);
    child->Atributo = false;
    return *child;
}

} // namespace

bool TItemComanda::Lee_XML(const TItemXML& element, DString& error, int depth)
{
    bool ok = true;
    // Elements with other names are skipped, and fields without an element keep their value.
    for (int i = 0; i < element.Num_Hijos(); i++) {
        if (!element.Existe_Hijo(i)) continue;
        const TItemXML& child = *element.Hijo(i);
        if (child.Nombre == "name") {
            Nombre = child.Valor;
        } else if (child.Nombre == "command") {
            Comanda = int32_t(child.Valor.A_Entero());
        } else if (child.Nombre == "param") {
            Parametro = child.Valor;
        } else if (child.Nombre == "icon") {
            Archivo_Icono = child.Valor;
        } else if (child.Nombre == "Submenu") {
            if (depth >= TVectorComandas::Max_Profundidad) {
                error = "Submenus nested too deep";
                return false;
            }
            if (!Submenu) Submenu = new TVectorComandas;
            // The call stands before "&& ok" so that it runs even after an earlier failure. A
            // second Submenu element appends to the same list.
            ok = Submenu->Lee_XML(child, error, depth + 1) && ok;
        }
    }
    return ok;
}

void TItemComanda::Graba_XML(TItemXML& element) const
{
    // The XML form carries the name, command, parameter, icon and submenu; the key, default mark
    // and novelty version are not written.
    element.Anyade_Hijo_Valor("name", Nombre, false);
    DString id;
    id << Comanda;
    element.Anyade_Hijo_Valor("command", id, false);
    element.Anyade_Hijo_Valor("param", Parametro, false);
    if (!Archivo_Icono.Es_Vacia()) element.Anyade_Hijo_Valor("icon", Archivo_Icono, false);
    if (Submenu) Submenu->Graba_XML(Nuevo_Elemento(element, "Submenu"));
}

bool TVectorComandas::Lee_XML(const TItemXML& element, DString& error, int depth)
{
    bool ok = true;
    for (int i = 0; i < element.Num_Hijos(); i++) {
        if (!element.Existe_Hijo(i) || element.Hijo(i)->Nombre != "Item") continue;
        // An item without "command" reads as id 0.
        auto* item = new TItemComanda(0);
        // The list takes the item before it is read, so one that fails is still owned, and the
        // items after it are read too.
        Inserta(item);
        if (!item->Lee_XML(*element.Hijo(i), error, depth)) ok = false;
    }
    return ok;
}

bool TVectorComandas::Lee_XML(TFicheroULX& file, DString& error)
{
    TItemXML root;
    TEstadoXML state;
    Inicializa_Estado_XML(state);
    // The :: picks the global parser, which the member functions of the same name would otherwise
    // hide.
    if (!::Lee_XML(state, file, root, error, nullptr)) return false;
    // The root's own name is not checked; only its Item children count.
    return Lee_XML(root, error);
}

void TVectorComandas::Graba_XML(TItemXML& element) const
{
    for (int i = 0; i < Num(); i++) Elem(i).Graba_XML(Nuevo_Elemento(element, "Item"));
}

bool TVectorComandas::Graba_XML(TFicheroULX& file)
{
    TItemXML root("Menu");
    root.Atributo = false;
    Graba_XML(root);
    return ::Graba_XML(file, root);
}

// --- the key check and the vector-editing default ---

namespace {

// Goes depth first, each item before its submenu, so the result is the last refused key in menu
// order, or null. The pointer refers into the list and holds only while that item exists.
const TItemComanda* Ultima_Tecla_Rechazada(const TVectorComandas& list)
{
    const TItemComanda* last = nullptr;
    for (int i = 0; i < list.Num(); i++) {
        const TItemComanda& item = list.Elem(i);
        if (!Tecla_Rapida_Valida(item.Tecla)) last = &item;
        if (item.Submenu)
            if (const TItemComanda* inner = Ultima_Tecla_Rechazada(*item.Submenu)) last = inner;
    }
    return last;
}

} // namespace

bool TVectorComandas::Verifica_Teclas(DString& message) const
{
    const TItemComanda* refused = Ultima_Tecla_Rechazada(*this);
    if (!refused) return true;
    // Set only on refusal; when every key passes, the caller's text is left untouched.
    message = "Fast Key file with error, in this command:";
    const TCatalogoComandas* c = Catalogo_Comandas();
    message += c ? c->Nombre(refused->Comanda) : DString("!!!!");
    return false;
}

void TVectorComandas::Llena_EditPol()
{
    Vacia();
    Vector<int32_t> ids(50, 50);
    // Without a catalogue ids stays empty, and so does the list, its former items already deleted.
    if (const TCatalogoComandas* c = Catalogo_Comandas()) c->Grupo_EditPol(ids);
    for (int i = 0; i < ids.Num(); i++) Anyadir_Comanda(ids.Elem(i));
}
