// Fuzzes the line reader and the token reader of the text formats.
#include "base/Fichero_ulx.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX / 2) return 0;
    const uint32_t mode = FITX_ULX_LECTURA | FITX_ULX_TEXTO;
    DString text;
    {
        TFicheroULXdatos file(mode, data, static_cast<int32_t>(size));
        // Every call consumes at least one character until the end.
        for (size_t i = 0; i <= size + 1 && !file.Fin_Fichero(); i++)
            file.Lee_Linea(text, static_cast<int>(i % 7));
    }
    {
        TFicheroULXdatos file(mode, data, static_cast<int32_t>(size));
        for (size_t i = 0; i <= 2 * size + 1 && !file.Fin_Fichero(); i++) {
            file.get_dato_texto(text);
            int32_t n;
            if (i % 3 == 0) file >> n;
        }
    }
    {
        TFicheroULXdatos file(mode, data, static_cast<int32_t>(size));
        for (size_t i = 0; i <= size + 1 && !file.Fin_Fichero(); i++) file.Lee_Linea_Simple(text);
    }
    return 0;
}
