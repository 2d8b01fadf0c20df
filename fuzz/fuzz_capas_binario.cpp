// Fuzz target of the binary layer block: any bytes as a block, then the tree written
// back in the newest version.
#include "base/Fichero_ulx.h"
#include "maps/vector/Capas.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    TCapasPolilineas capas(nullptr, false);
    DString error;
    if (capas.Lee_Binario(in, error, DString())) {
        TFicheroULXdatos out(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        capas.Escribe_Binario(out, 0);
    }
    return 0;
}
