/*
 * Writes objects to a file and reads them back, as tagged text or as binary according to the
 * file's mode, driven by the property list that each object fills in through Propiedades. Lee and
 * Escribe handle one object and reach nested ones through its properties, which call them again.
 * While reading, TInfoRefs gathers the objects read, the references still open and the first
 * error; Resuelve_Referencias must run after the whole read to join references to objects.
 * Failures are thrown as text and caught in Lee, so callers must look at refs.Error. A list of
 * classes by name, guarded by a mutex, creates objects from their stored names.
 */
#include "base/Objeto_ulx.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

namespace {

uint32_t contador_serie = 0;

bool Es_Binario(TFicheroULX& file)
{
    return (file.Modo() & FITX_ULX_BINARIO) != 0;
}

void Escribe_Texto(TFicheroULX& file, std::string_view text)
{
    file.Escribe(text.data(), static_cast<int>(text.size()), nullptr, 0);
}

// --- tokens of the text form

enum class TTipoEtiqueta { Inicio, Fin, Mayor, Cierre, Atributo };

// nombre is filled for Inicio, Fin and Atributo; it stays empty for Mayor (">") and Cierre ("/>").
struct TEtiqueta {
    TTipoEtiqueta tipo;
    DString nombre;
};

bool Es_Blanco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next character, or 0 at the end of the file.
char Siguiente(TFicheroULX& file)
{
    return file.Lee_Caracter_Texto();
}

// Reads up to one of the stop characters; throws "error" at the end of the file.
char Lee_Nombre_Hasta(TFicheroULX& file, DString& name, const char* stops)
{
    for (;;) {
        // The stop character is consumed and returned, not stored. Characters are appended, so
        // name should come in empty.
        char c = Siguiente(file);
        if (c == 0) throw "error";
        for (const char* s = stops; *s; s++)
            if (c == *s) return c;
        name << c;
    }
}

// Reads one token, skipping blanks before it. <a n="5"> gives Inicio "a", Atributo "n" and Mayor;
// after an Atributo the file stands at the opening quote, so the value must be read before the
// next token.
TEtiqueta Lee_Etiqueta(TFicheroULX& file)
{
    char c;
    do c = Siguiente(file);
    while (Es_Blanco(c));
    if (c == 0) throw "error";
    TEtiqueta t{TTipoEtiqueta::Mayor, DString()};
    if (c == '<') {
        c = Siguiente(file);
        if (c == '/') {
            t.tipo = TTipoEtiqueta::Fin;
            Lee_Nombre_Hasta(file, t.nombre, ">");
        } else {
            t.tipo = TTipoEtiqueta::Inicio;
            // Checked before the character is pushed back: 0 means the end of the file and is not
            // text.
            if (c == 0) throw "error";
            file.Devuelve_Caracter(c);
            char stop = Lee_Nombre_Hasta(file, t.nombre, " \t\r\n>");
            // The stop goes back so that a '>' right after the name is still seen as a Mayor token
            // of its own.
            file.Devuelve_Caracter(stop);
        }
    } else if (c == '>') {
        t.tipo = TTipoEtiqueta::Mayor;
    } else if (c == '/') {
        if (Siguiente(file) != '>') throw "error";
        t.tipo = TTipoEtiqueta::Cierre;
    } else {
        t.tipo = TTipoEtiqueta::Atributo;
        file.Devuelve_Caracter(c);
        Lee_Nombre_Hasta(file, t.nombre, "=");
    }
    return t;
}

// Returns what stands between the quotes as it is; the next quote ends the value and is consumed.
DString Lee_Valor_Entrecomillado(TFicheroULX& file)
{
    if (Siguiente(file) != '"') throw "error: no se encuentran comillas esperando ID de un valor";
    DString value;
    Lee_Nombre_Hasta(file, value, "\"");
    return value;
}

// Lets a property read its own tag after the caller has looked at it. Handles Inicio and Atributo
// only. An opening tag goes back with a '>', so <a n="5"> is next read as <a> n="5">; the loops
// that read tokens therefore skip Mayor wherever it turns up.
void Devuelve_Etiqueta(TFicheroULX& file, const TEtiqueta& t)
{
    DString text;
    if (t.tipo == TTipoEtiqueta::Inicio)
        text << "<" << t.nombre << ">";
    else
        text << t.nombre << "=";
    file.Devuelve_Texto(text);
}

DString Lista_Propiedades(TVecProps& props)
{
    DString text;
    for (int i = 0; i < props.Num(); i++)
        if (props.Existe(i)) text << props[i].Nombre << "=" << props[i].Texto << ",";
    return text;
}

void Lee_Texto(TObjetoULX& object, TFicheroULX& file, TInfoRefs& refs, DString& tag, TVecProps& props)
{
    TEtiqueta start = Lee_Etiqueta(file);
    if (start.tipo != TTipoEtiqueta::Inicio) throw "error";
    tag = start.nombre;
    // The list holds the object's address, so the object must stay alive until
    // Resuelve_Referencias has run.
    refs.Objetos.Inserta(&object, -1);
    for (;;) {
        TEtiqueta t = Lee_Etiqueta(file);
        if (t.tipo == TTipoEtiqueta::Fin || t.tipo == TTipoEtiqueta::Cierre) return;
        if (t.tipo == TTipoEtiqueta::Mayor) continue;
        // Taken before the property list is searched: the identifier belongs to the object itself,
        // and references are matched against it.
        if (t.tipo == TTipoEtiqueta::Atributo && t.nombre == "IDptr") {
            object.Id_Guardado = static_cast<uint32_t>(Lee_Valor_Entrecomillado(file).A_Entero());
            continue;
        }
        if (TProp* prop = props.Busca(t.nombre)) {
            // Leer expects to find the name in the file again, so the token is put back first.
            Devuelve_Etiqueta(file, t);
            prop->Leer(file, refs);
        } else if (t.tipo == TTipoEtiqueta::Atributo) {
            // An unknown attribute is skipped with its value, so text with extra attributes still
            // loads. An unknown nested tag ends the read with an error.
            Lee_Valor_Entrecomillado(file);
        } else {
            throw "error: Propiedad no implementada.";
        }
    }
}

void Lee_Binario(TObjetoULX& object, TFicheroULX& file, TInfoRefs& refs, TVecProps& props)
{
    int32_t signature = 0, id = 0;
    file >> signature;
    // Binary data holds no property names. A list that has changed would put values into the wrong
    // properties, so the signature is compared before anything else is read.
    if (signature != Firma_Propiedades(props)) throw "Error leyendo: versiones cambiadas";
    file >> id;
    object.Id_Guardado = static_cast<uint32_t>(id);
    refs.Objetos.Inserta(&object, -1);
    // The properties must be read in list order, the order in which Escribe wrote them.
    for (int i = 0; i < props.Num(); i++)
        if (props.Existe(i)) props[i].Leer(file, refs);
}

} // namespace

// ---------------------------------------------------------------------------

TObjetoULX::TObjetoULX() : serie_(++contador_serie) {}

// A copy gets a serial number of its own. The number is written as the object's identifier, and
// two objects sharing one would make references to them ambiguous.
TObjetoULX::TObjetoULX(const TObjetoULX& other) : Id_Guardado(other.Id_Guardado), serie_(++contador_serie) {}

TObjetoULX& TObjetoULX::operator=(const TObjetoULX& other)
{
    // serie_ is left out on purpose of identity: the target remains the same object, whatever
    // contents it takes on.
    Id_Guardado = other.Id_Guardado;
    return *this;
}

void TObjetoULX::Propiedades(TVecProps&, int) {}

const char* TObjetoULX::Nombre_Clase() const
{
    // typeid of *this gives the class of the actual object, not TObjetoULX. Vectors write this
    // name for each element so that the reader can create the same class.
    return Nombre_Tipo_ULX(typeid(*this));
}

// Empty places in the list are passed over and the first match wins; null means that no property
// has the name.
TProp* TVecProps::Busca(const char* name)
{
    for (int i = 0; i < Num(); i++)
        if (Existe(i) && Elem(i).Nombre == name) return &Elem(i);
    return nullptr;
}

void Lee(TObjetoULX& object, TFicheroULX& file, TInfoRefs& refs, DString& tag)
{
    // Declared outside the try block because the error text below lists the properties.
    TVecProps props;
    DString failure;
    // These exceptions stop here, so a failure in a nested object does not unwind the objects
    // around it: they go on from where the file stands. The caller learns of it only through
    // refs.Error.
    try {
        object.Propiedades(props, 0);
        if (Es_Binario(file))
            Lee_Binario(object, file, refs, props);
        else
            Lee_Texto(object, file, refs, tag, props);
        return;
    } catch (const char* text) {
        failure = text;
    } catch (const DString& text) {
        failure = text;
    } catch (const TXErrorVectoresDG& e) {
        failure.Formatea("container error %d", static_cast<int>(e.Codigo()));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The object's read ends here; the first failure of the whole read is kept.
    if (refs.Error.Es_Vacia()) refs.Error << failure << ": " << Lista_Propiedades(props);
}

void Escribe(TObjetoULX& object, TFicheroULX& file, const char* tag, int flags)
{
    TVecProps props;
    object.Propiedades(props, flags);
    if (Es_Binario(file)) {
        // Lee_Binario reads the same order: signature, serial number, properties. The cast fixes
        // the width at 32 bits, which the reader relies on.
        file << Firma_Propiedades(props) << static_cast<int32_t>(object.Num_Serie());
        for (int i = 0; i < props.Num(); i++)
            if (props.Existe(i)) props[i].Escribe(file, flags);
        return;
    }
    DString head;
    head << "<" << tag;
    // Without this flag the text carries no identifiers, and references to the object cannot be
    // resolved when it is read back.
    if (flags & ESCRIBE_ULX_ID) head << " IDptr=\"" << object.Num_Serie() << "\"";
    Escribe_Texto(file, head.Vista());
    bool all_simple = true;
    // First pass: simple properties become attributes inside the opening tag. The others need tags
    // of their own and wait until '>' has been written. An object "a" whose one property n is 5
    // comes out as <a n="5"/>.
    for (int i = 0; i < props.Num(); i++) {
        if (!props.Existe(i)) continue;
        Escribe_Texto(file, " ");
        if (props[i].Es_Simple())
            props[i].Escribe(file, flags);
        else
            all_simple = false;
    }
    if (all_simple) {
        Escribe_Texto(file, "/>\r\n");
        return;
    }
    Escribe_Texto(file, ">\r\n");
    for (int i = 0; i < props.Num(); i++)
        if (props.Existe(i) && !props[i].Es_Simple()) props[i].Escribe(file, flags);
    DString tail;
    tail << "</" << tag << ">\r\n";
    Escribe_Texto(file, tail.Vista());
}

// Offers each object read to the references that wait for its identifier and returns how many
// remain. A reference whose Recibe_Objeto answers false stays in the list, so a later object with
// the same identifier can still fill it.
int Resuelve_Referencias(TInfoRefs& refs)
{
    for (int i = 0; i < refs.Objetos.Num(); i++) {
        if (!refs.Objetos.Existe(i)) continue;
        TObjetoULX* object = &refs.Objetos[i];
        int j = 0;
        while (j < refs.Pendientes.Num()) {
            TReferencia& ref = refs.Pendientes[j];
            if (ref.Id != object->Id_Guardado || !ref.Recibe_Objeto(object)) {
                j++;
                continue;
            }
            // Swapped with the last one, which is deleted; the scan stays at j.
            int last = refs.Pendientes.Num() - 1;
            // Quita takes the pointer out without deleting the object, as moved is still used
            // afterwards. With A, B, C and j at 0, C is taken out, A is deleted and C takes its
            // place: C, B. C has not been looked at yet, so j does not advance.
            TReferencia* moved = &refs.Pendientes[last];
            refs.Pendientes.Quita(last);
            if (j < last) {
                delete &refs.Pendientes[j];
                refs.Pendientes.Quita(j);
                refs.Pendientes.Inserta(moved, j);
            } else {
                delete moved;
            }
        }
    }
    return refs.Pendientes.Num();
}

// Reads one object and everything nested in it from a text file. When it returns false, object may
// already hold what was read before the failure.
bool Lee_Fichero_Texto(TObjetoULX& object, const char* path, DString& error)
{
    TFicheroULX file;
    if (!file.Abre(path, FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(path);
        return false;
    }
    TInfoRefs refs;
    DString tag;
    Lee(object, file, refs, tag);
    // References are joined only now because a target may stand later in the file than the
    // reference to it.
    if (Resuelve_Referencias(refs) > 0) {
        // Cleared first, since << appends to whatever the caller left in error.
        error.Vacia();
        error << "Unresolved reference IDptr=" << refs.Pendientes[0].Id;
        for (int i = 0; i < refs.Pendientes.Num(); i++) refs.Pendientes[i].Descarta();
        return false;
    }
    if (!refs.Error.Es_Vacia()) {
        error = refs.Error;
        return false;
    }
    return true;
}

// The result is stored in binary files, so a change to the formula makes them unreadable. Position
// and letters both count. For the properties "n" and "ab" the terms are 1 and 1 + 1*97*0 + 1*98*1
// = 99, which gives 100. Unsigned arithmetic lets long lists wrap around without undefined
// behaviour.
int32_t Firma_Propiedades(TVecProps& props)
{
    uint32_t sum = 0;
    for (int i = 0; i < props.Num(); i++) {
        if (!props.Existe(i)) continue;
        // Starting at 1 makes the number of properties count as well.
        uint32_t term = 1;
        const DString& name = props[i].Nombre;
        // Plain char is signed on some platforms and unsigned on others. The cast to signed char
        // gives letters above 127 the same value everywhere, so files can move between machines.
        for (int j = 0; j < name.Longitud(); j++)
            term += static_cast<uint32_t>(i) *
                    static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name.Caracter(j)))) *
                    static_cast<uint32_t>(j);
        sum += term;
    }
    return static_cast<int32_t>(sum);
}

// ---------------------------------------------------------------------------
// Integer properties

void Escribe_Entero_ULX(TFicheroULX& file, const DString& name, int32_t value, int flags)
{
    if (Es_Binario(file)) {
        file << value;
        return;
    }
    (void)flags; // an integer's text is never empty
    // No space is written before the name: Escribe has already put one there.
    DString text;
    text << name << "=\"" << static_cast<int>(value) << "\"";
    Escribe_Texto(file, text.Vista());
}

int32_t Lee_Entero_ULX(TFicheroULX& file)
{
    if (Es_Binario(file)) {
        int32_t value = 0;
        file >> value;
        return value;
    }
    // Reads the name again, which Lee_Texto put back after finding the property; only the kind of
    // token is checked here.
    TEtiqueta t = Lee_Etiqueta(file);
    if (t.tipo != TTipoEtiqueta::Atributo) throw "error";
    DString value = Lee_Valor_Entrecomillado(file);
    DString word;
    value >> word;
    return static_cast<int32_t>(word.A_Entero());
}

// ---------------------------------------------------------------------------
// Sub-objects and vectors

void TPropObjetoULX::Escribe(TFicheroULX& file, int flags)
{
    // Without an object nothing is written. The property's name serves as the tag, and "::" is
    // needed because this member hides the free function.
    if (objeto_) ::Escribe(*objeto_, file, Nombre, flags);
}

void TPropObjetoULX::Leer(TFicheroULX& file, TInfoRefs& refs)
{
    // Reading fills an object that already exists and never creates one, so the pointer must be
    // set beforehand.
    if (!objeto_) throw DString("Error: LLaman a TPropObjetoULX::Leer con obj=NULL");
    DString tag;
    ::Lee(*objeto_, file, refs, tag);
}

void TPropVectorBase::Escribe(TFicheroULX& file, int flags)
{
    if (Es_Binario(file))
        Escribe_Binario(file, flags);
    else
        Escribe_Texto(file, flags);
}

void TPropVectorBase::Leer(TFicheroULX& file, TInfoRefs& refs)
{
    // Read twice in one object, the vector would free elements that the list of
    // objects read still holds.
    if (leido_) throw "error: vector repetido";
    leido_ = true;
    if (Es_Binario(file))
        Leer_Binario(file, refs);
    else
        Leer_Texto(file, refs);
}

void TPropVectorBase::Escribe_Texto(TFicheroULX& file, int flags)
{
    DString text;
    // References come out as attributes between the vector's tags, as in <v> ref="3" ref="7" </v>;
    // otherwise each element is written whole under its class name.
    text << "<" << Nombre << ">\r\n";
    ::Escribe_Texto(file, text.Vista());
    for (int i = 0; i < Num_Elementos(); i++) {
        TObjetoULX* element = Elemento(i);
        // An empty place is left out and positions are not stored, so the elements after it move
        // up when read back.
        if (!element) continue;
        if (referencias_) {
            text.Vacia();
            text << " ref=\"" << element->Num_Serie() << "\"";
            ::Escribe_Texto(file, text.Vista());
        } else {
            ::Escribe(*element, file, element->Nombre_Clase(), flags);
        }
    }
    text.Vacia();
    text << (referencias_ ? "\r\n" : "") << "</" << Nombre << ">\r\n";
    ::Escribe_Texto(file, text.Vista());
}

void TPropVectorBase::Escribe_Binario(TFicheroULX& file, int flags)
{
    // The count goes first in the file and must match what the second loop writes, so both skip
    // the same empty places.
    int32_t count = 0;
    for (int i = 0; i < Num_Elementos(); i++)
        if (Elemento(i)) count++;
    file << count;
    for (int i = 0; i < Num_Elementos(); i++) {
        TObjetoULX* element = Elemento(i);
        if (!element) continue;
        if (referencias_) {
            file << static_cast<int32_t>(element->Num_Serie());
        } else {
            // The reader needs the class name before the data to create the element.
            file << element->Nombre_Clase();
            ::Escribe(*element, file, element->Nombre_Clase(), flags);
        }
    }
}

void TPropVectorBase::Leer_Texto(TFicheroULX& file, TInfoRefs& refs)
{
    // A vector with fijo_ set keeps its elements and is read into them by position; any other is
    // emptied and filled with new ones.
    if (!fijo_) Vacia_Vector();
    TEtiqueta start = Lee_Etiqueta(file);
    if (start.tipo != TTipoEtiqueta::Inicio || start.nombre != Nombre) throw "error";
    int position = 0;
    for (;;) {
        TEtiqueta t = Lee_Etiqueta(file);
        if (t.tipo == TTipoEtiqueta::Fin && t.nombre == Nombre) return;
        if (t.tipo == TTipoEtiqueta::Mayor) continue;
        if (t.tipo == TTipoEtiqueta::Atributo && t.nombre == "num") {
            // A stored number of elements is read past and not used: the closing tag ends the
            // list.
            Lee_Valor_Entrecomillado(file);
        } else if (referencias_ && t.tipo == TTipoEtiqueta::Atributo) {
            auto id = static_cast<uint32_t>(Lee_Valor_Entrecomillado(file).A_Entero());
            // The reference waits in Pendientes, which from here on holds the only pointer to it;
            // Resuelve_Referencias deletes it once it is filled.
            refs.Pendientes.Inserta(Anyade_Referencia(id), -1);
            position++;
        } else if (!referencias_ && t.tipo == TTipoEtiqueta::Inicio) {
            // The tag is the name of the class to create. A fixed vector ignores it and gives null
            // when the file holds more elements than it has, which ends the read.
            TObjetoULX* element = fijo_ ? Elemento(position) : Anyade_Objeto(t.nombre);
            if (!element) throw "error";
            Devuelve_Etiqueta(file, t);
            DString tag;
            ::Lee(*element, file, refs, tag);
            position++;
        } else {
            throw "error";
        }
    }
}

void TPropVectorBase::Leer_Binario(TFicheroULX& file, TInfoRefs& refs)
{
    if (!fijo_) Vacia_Vector();
    int32_t count = 0;
    file >> count;
    // A count of zero or less reads no elements.
    for (int32_t position = 0; position < count; position++) {
        if (file.Fin_Fichero()) throw "error";
        int32_t id = 0;
        DString class_name;
        if (referencias_)
            file >> id;
        else
            file >> class_name;
        // A read past the end fails without moving: a count larger than the file
        // holds ends at the first failed read.
        if (file.Hay_Fallo()) throw "error";
        if (referencias_) {
            refs.Pendientes.Inserta(Anyade_Referencia(static_cast<uint32_t>(id)), -1);
            continue;
        }
        TObjetoULX* element = fijo_ ? Elemento(position) : Anyade_Objeto(class_name);
        if (!element) throw "error";
        DString tag;
        ::Lee(*element, file, refs, tag);
    }
}

// ---------------------------------------------------------------------------
// The class list

namespace {

struct TClaseULX {
    std::string nombre;
    TCreadorObjetoULX crea;
};

std::mutex& Cerrojo_Clases()
{
    // Built on the first call, so classes can register from static initialisers in any order. The
    // same holds for the list below.
    static std::mutex lock;
    return lock;
}

std::vector<TClaseULX>& Lista_Clases()
{
    static std::vector<TClaseULX> classes;
    return classes;
}

} // namespace

void Registra_Clase_ULX(const char* name, TCreadorObjetoULX creator)
{
    std::lock_guard<std::mutex> guard(Cerrojo_Clases());
    // A name registered again replaces its creator, so the list holds each name once.
    for (auto& c : Lista_Clases())
        if (c.nombre == name) {
            c.crea = creator;
            return;
        }
    Lista_Clases().push_back({name, creator});
}

// Throws when the name is unknown; during a read, Lee turns that into the error text.
TObjetoULX* Crea_Objeto_Clase(const char* name)
{
    TCreadorObjetoULX creator = nullptr;
    {
        // The lock covers the search only. The creator runs after it is released and may itself
        // use the class list without hanging.
        std::lock_guard<std::mutex> guard(Cerrojo_Clases());
        for (const auto& c : Lista_Clases())
            if (c.nombre == name) creator = c.crea;
    }
    if (!creator) throw DString("Error: clase no encontrada en DEFINE_LISTA_CLASES: ") + name;
    return creator();
}

const char* Nombre_Tipo_ULX(const std::type_info& type)
{
    // Guards names. Entries are never removed and a map does not move its elements, so the
    // returned pointer stays valid after the lock is gone.
    static std::mutex lock;
    static std::map<std::type_index, std::string> names;
    std::lock_guard<std::mutex> guard(lock);
    auto it = names.find(type);
    if (it == names.end()) {
        int status = 0;
        // __cxa_demangle returns memory from malloc, so it must go back through free, not delete.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
        // If the readable name cannot be had, the compiler's own name for the type is kept
        // instead.
        it = names.emplace(type, status == 0 && demangled ? demangled.get() : type.name()).first;
    }
    return it->second.c_str();
}
