// Fuzz target of the PRJ reader: any bytes as a PRJ file (keyword form or WKT).
#include "base/Fichero_ulx.h"
#include "coords/Proyeccion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, static_cast<int32_t>(size));
    TProyeccion p;
    DString error;
    int datum = -1;
    if (p.Lee_PRJ_Fichero(in, error, datum)) {
        DString texto;
        p.Escribe_Texto(texto);
    }
    return 0;
}
