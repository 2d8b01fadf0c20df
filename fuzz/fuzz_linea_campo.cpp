// A field definition line of an IGC file ("LXQM FIELD:name,label,kind"): read into a
// registry of its own and written back; the written line must read back as the
// same name and kind, with the label as written (commas at its ends aside).
#include "base/Dstring.h"
#include "data/Catalogo_campos.h"
#include "data/Datos_extra_campos.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::string_view Sin_Comas(std::string_view s)
{
    while (!s.empty() && s.front() == ',') s.remove_prefix(1);
    while (!s.empty() && s.back() == ',') s.remove_suffix(1);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = std::string(TCamposRegistrados::Prefijo_Linea) +
                             std::string(reinterpret_cast<const char*>(data), size);
    TCamposRegistrados registro;
    const int id = registro.Lee_Linea_Campo(text.c_str());
    if (id < 0) return 0;
    DString linea, escrita;
    if (!registro.Escribe_Linea_Campo(id, linea) || !registro.Etiqueta_Campo(id, escrita)) std::abort();
    Forma_Nombre_Campo(escrita, false);
    TCamposRegistrados otro;
    const int leido = otro.Lee_Linea_Campo(linea);
    DString etiqueta;
    if (leido < 0 || !otro.Etiqueta_Campo(leido, etiqueta)) {
        // Only a label that writing emptied may be lost.
        if (!Sin_Comas(escrita.Vista()).empty() && escrita != "Error") std::abort();
        return 0;
    }
    int tipo = 0, tipo_leido = 1;
    registro.Tipo_Unidad_Campo(id, tipo);
    otro.Tipo_Unidad_Campo(leido, tipo_leido);
    if (tipo != tipo_leido || std::strcmp(registro.Nombre_Campo(id), otro.Nombre_Campo(leido))) std::abort();
    if (!escrita.Es_Vacia() && etiqueta.Vista() != Sin_Comas(escrita.Vista())) std::abort();
    return 0;
}
