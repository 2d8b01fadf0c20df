// Fuzz target of the file-type table a map plug-in declares: the input as the
// table, every type's fields checked against the table's rules.
#include "maps/raster/Lista_plugins.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    const std::string tabla(reinterpret_cast<const char*>(data), size);
    for (const TTipotFitxPlugIn& t : Lee_Tipos_Archivos(tabla.c_str())) {
        if (t.tipo <= -1000 || t.tipo >= 1000 || t.extension.Es_Vacia() || t.descripcion.Es_Vacia())
            std::abort();
        if (t.extension.Busca_Caracter('|') >= 0) std::abort();
    }
    return 0;
}
