// Fuzzes the GIF reader: header, extensions, colour tables and the LZW decoder.
#include "base/Fichero_ulx.h"
#include "drawing/Dib_ig.h"
#include "drawing/Gif.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX) return 0;
    TFicheroULXdatos file(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    TDibIG dib;
    DString error;
    if (!Lee_GIF(file, "fuzz.gif", dib, error)) return 0;
    if (dib.Retorna_Bits_Pixel() > 8 || (dib.Indice_Transparente() >= 0 && dib.Num_Colores() != 256))
        __builtin_trap();
    return 0;
}
