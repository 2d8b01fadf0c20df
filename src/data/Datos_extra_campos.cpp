/*
 * Keeps a process-wide registry of named extra fields and, separately, the values one element
 * holds for such fields. Registering a name yields a numeric id; the value container stores a text
 * and a number under that id and passes them through the common field formatting when they are
 * read. Field definitions can be written as comma-separated text lines and registered again from
 * them. The registry's public methods take one mutex, while the value container has no lock of its
 * own.
 */
#include "data/Datos_extra_campos.h"

#include "data/Campos.h"
#include "data/Catalogo_campos.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The element type comes from the text before the first colon, matched exactly with case:
// "Wpt:Depth" gives Tipo_Baliza, while "Depth", ":Depth" and "wpt:Depth" give -1.
int32_t Tipo_Elemento_De_Nombre(std::string_view nombre)
{
    const size_t dos_puntos = nombre.find(':');
    if (dos_puntos == std::string_view::npos || dos_puntos == 0) return -1;
    const std::string_view prefijo = nombre.substr(0, dos_puntos);
    if (prefijo == "TrkPnt") return Tipo_Punto_Track;
    if (prefijo == "Wpt") return Tipo_Baliza;
    if (prefijo == "Trk") return Tipo_Track;
    return -1;
}

std::string_view Sin_Comas_Extremas(std::string_view s)
{
    while (!s.empty() && s.front() == ',') s.remove_prefix(1);
    while (!s.empty() && s.back() == ',') s.remove_suffix(1);
    return s;
}

} // namespace

// --- TCamposRegistrados ---

const TCampoRegistrado* TCamposRegistrados::Campo(int32_t id) const
{
    // An id is the entry's position plus Primer_Id, so entries must keep their positions. The
    // subtraction is done in 64 bits so that a very negative id cannot overflow. This lookup takes
    // no lock: callers already hold it.
    const int64_t i = int64_t(id) - Primer_Id;
    return i >= 0 && i < campos_.Num() ? &campos_.Elem(int(i)) : nullptr;
}

int32_t TCamposRegistrados::Registra_Campo(const char* nombre, const char* etiqueta, int32_t tipo_unidad)
{
    const char* clave = nombre ? nombre : "";
    std::lock_guard<std::mutex> guarda(bloqueo_);
    for (int i = 0; i < campos_.Num(); i++) {
        TCampoRegistrado& c = campos_.Elem(i);
        if (c.nombre == clave) {
            // A name registered again keeps its id and its first label; only the unit type is
            // replaced.
            c.tipo_unidad = tipo_unidad;
            return c.id;
        }
    }
    auto* c = new TCampoRegistrado;
    c->id = Primer_Id + campos_.Num();
    c->nombre = clave;
    c->etiqueta = etiqueta;
    c->tipo_unidad = tipo_unidad;
    c->tipo_elemento = Tipo_Elemento_De_Nombre(clave);
    campos_.Inserta(c);
    return c->id;
}

int32_t TCamposRegistrados::Busca_Campo_Nombre(const char* nombre) const
{
    std::lock_guard<std::mutex> guarda(bloqueo_);
    for (int i = 0; i < campos_.Num(); i++)
        if (campos_.Elem(i).nombre == (nombre ? nombre : "")) return campos_.Elem(i).id;
    return -1;
}

const char* TCamposRegistrados::Nombre_Campo(int32_t id) const
{
    // The entry is never moved or changed in its name, so the text outlives the lock.
    std::lock_guard<std::mutex> guarda(bloqueo_);
    const TCampoRegistrado* c = Campo(id);
    return c ? c->nombre.c_str() : nullptr;
}

// The label is copied while the lock is held; for an unknown id the output is left untouched.
bool TCamposRegistrados::Etiqueta_Campo(int32_t id, DString& etiqueta) const
{
    std::lock_guard<std::mutex> guarda(bloqueo_);
    const TCampoRegistrado* c = Campo(id);
    if (c) etiqueta = c->etiqueta;
    return c != nullptr;
}

bool TCamposRegistrados::Tipo_Unidad_Campo(int32_t id, int& tipo) const
{
    std::lock_guard<std::mutex> guarda(bloqueo_);
    const TCampoRegistrado* c = Campo(id);
    if (c) tipo = c->tipo_unidad;
    return c != nullptr;
}

int TCamposRegistrados::Num_Campos() const
{
    std::lock_guard<std::mutex> guarda(bloqueo_);
    return campos_.Num();
}

void TCamposRegistrados::Anyade_Campos_Tipo(int32_t tipo_elemento, TCampos& campos) const
{
    std::lock_guard<std::mutex> guarda(bloqueo_);
    for (int i = 0; i < campos_.Num(); i++)
        if (campos_.Elem(i).tipo_elemento == tipo_elemento) campos.Anyadir_Campo(campos_.Elem(i).id);
}

// Holds no lock itself, because each getter it calls takes the mutex, which is not recursive.
bool TCamposRegistrados::Escribe_Linea_Campo(int32_t id, DString& texto) const
{
    texto = "";
    const char* nombre = Nombre_Campo(id);
    int tipo = 0;
    DString etiqueta;
    if (!nombre || !Tipo_Unidad_Campo(id, tipo) || !Etiqueta_Campo(id, etiqueta)) return false;
    // The label as the field's long name shows it.
    Forma_Nombre_Campo(etiqueta, false);
    // Lee_Linea_Campo rejects a line with an empty label, so a placeholder keeps the line
    // readable.
    if (etiqueta.Es_Vacia()) etiqueta = "Error";
    texto << Prefijo_Linea << nombre << ',' << etiqueta << ',' << tipo;
    return true;
}

// Only the prefix's length is skipped, not its text compared, so the caller must already have
// recognised the line. Returns the field's id, or -1 with nothing registered.
int32_t TCamposRegistrados::Lee_Linea_Campo(const char* linea)
{
    std::string_view resto(linea ? linea : "");
    const size_t prefijo = std::string_view(Prefijo_Linea).size();
    if (resto.size() <= prefijo) return -1;
    resto.remove_prefix(prefijo);
    while (!resto.empty() && (resto.back() == '\r' || resto.back() == '\n')) resto.remove_suffix(1);
    // Done after the line end is removed, since a CR or LF would hide trailing commas.
    // "Wpt:A,Depth," becomes "Wpt:A,Depth", whose single comma then makes it invalid.
    resto = Sin_Comas_Extremas(resto);
    // Splitting at the first and last commas lets the label contain commas: "Wpt:A,Depth, max,3"
    // gives name "Wpt:A", label "Depth, max" and type 3.
    const size_t primera = resto.find(','), ultima = resto.rfind(',');
    if (primera == std::string_view::npos || primera == ultima) return -1;
    const std::string_view nombre = resto.substr(0, primera);
    const std::string_view etiqueta = Sin_Comas_Extremas(resto.substr(primera + 1, ultima - primera - 1));
    if (etiqueta.empty()) return -1;
    const std::string tipo(resto.substr(ultima + 1));
    // A type that does not start with a number is read as 0.
    return Registra_Campo(std::string(nombre).c_str(), std::string(etiqueta).c_str(),
                          int32_t(std::strtol(tipo.c_str(), nullptr, 10)));
}

TCamposRegistrados& CamposRegistrados()
{
    // Built on the first call; the language makes that initialisation safe between threads.
    static TCamposRegistrados registro;
    return registro;
}

// --- TDatosExtraCampos ---

void TDatosExtraCampos::Copia(const TDatosExtraCampos& otro)
{
    // Without this test, copying onto itself would empty the source before reading it.
    if (&otro == this) return;
    datos_.Vacia();
    for (int i = 0; i < otro.datos_.Num(); i++) {
        const TDatoRegDEC& d = otro.datos_.Elem(i);
        auto* copia = new TDatoRegDEC;
        copia->id = d.id;
        copia->numero = d.numero;
        copia->texto = d.texto;
        datos_.Inserta(copia);
    }
}

int TDatosExtraCampos::Busca_Campo(int32_t id) const
{
    for (int i = 0; i < datos_.Num(); i++)
        if (datos_.Elem(i).id == id) return i;
    return -1;
}

bool TDatosExtraCampos::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base,
                                                 bool con_unidad)
{
    const int i = Busca_Campo(id);
    if (i < 0) return false;
    valor.texto = datos_.Elem(i).texto;
    valor.valor = datos_.Elem(i).numero;
    // The stored text and number go in first, as the formatting works on the value already filled
    // in.
    Formatea_Val_Campo(id, valor, unidades_base, con_unidad);
    return true;
}

void TDatosExtraCampos::Retorna_Campos(TCampos& campos)
{
    for (int i = 0; i < datos_.Num(); i++) campos.Anyadir_Campo(datos_.Elem(i).id);
}

bool TDatosExtraCampos::Campo_Editable(int)
{
    return false;
}

bool TDatosExtraCampos::Retorna_Valores_Campo(IDCcoord*, int, VectorP<TValCampo>&)
{
    return false;
}

// Overwrites the record with this id or adds one, so repeated assignments never create duplicates.
void TDatosExtraCampos::Asigna_Val_Campo_Texto(int id, const char* texto, double numero)
{
    int i = Busca_Campo(id);
    if (i < 0) {
        auto* d = new TDatoRegDEC;
        d->id = id;
        i = datos_.Inserta(d);
    }
    datos_.Elem(i).texto = texto;
    datos_.Elem(i).numero = numero;
}
