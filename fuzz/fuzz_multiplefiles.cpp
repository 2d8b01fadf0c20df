// Fuzzes the archive index reader, the names it accepts and the record check of
// every entry it lists.
#include "base/Fichero_ulx.h"
#include "base/Multiplefiles.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX) return 0;
    TFicheroULXdatos file(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    TArchivoMultipleRead reader;
    if (!reader.Lee_Indice(file)) return 0;
    for (int i = 0; i < reader.Num_Entradas(); i++) {
        int64_t start = 0, length = 0;
        DString name = reader.Entrada(i).nombre;
        // No name listed by an archive that is read reaches outside it.
        if (!Nombre_Miembro_Valido(name.Vista())) __builtin_trap();
        if (reader.Localiza(&file, name, start, length) &&
            (start < 0 || start + length > static_cast<int64_t>(size)))
            __builtin_trap();
    }
    return 0;
}
