// Fuzz target of the layer text file: any bytes as a ".vlay" file, then the tree
// written back as text.
#include "base/Fichero_ulx.h"
#include "maps/vector/Capas.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, static_cast<int32_t>(size));
    TCapasPolilineas capas(nullptr, false);
    DString error;
    capas.Lee_Texto(in, DString(), error);
    TFicheroULXdatos out(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    capas.Escribe_Texto(out, 0);
    return 0;
}
