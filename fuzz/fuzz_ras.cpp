// Fuzzes the Sun raster reader.
#include "base/Fichero_ulx.h"
#include "drawing/Dibig_format.h"

#include <climits>
#include <cstddef>
#include <cstdint>

// Reads the input from memory as a raster and converts one that was accepted, so the pixels it
// left are used too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX) return 0;
    TFicheroULXdatos file(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    TDibIGformat dib;
    DString error;
    if (!dib.Lee_RAS(file, error)) return 0;
    dib.Cambia_Bits(24, -1);
    return 0;
}
