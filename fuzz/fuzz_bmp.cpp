// Fuzzes the BMP reader, the run-length expansion and the conversions that walk
// the pixels of what it read.
#include "base/Fichero_ulx.h"
#include "drawing/Dib_ig.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX) return 0;
    TFicheroULXdatos file(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    TDibIG dib;
    DString error;
    if (!dib.Lee_BMP(file, true, error)) return 0;
    // Images of up to 4 million pixels are walked.
    if (int64_t(dib.Retorna_Ancho()) * dib.Alto_Absoluto() > (4 << 20)) return 0;
    dib.Expande_RLE8();
    for (int y = 0; y < dib.Alto_Absoluto(); y += 7)
        for (int x = 0; x < dib.Retorna_Ancho(); x += 5) dib.Retorna_Pixel(x, y);
    TDibIG copia;
    dib.Copia_Con_Bits(24, copia);
    dib.Cambia_Bits(16, 565);
    TFicheroULXdatos out(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    dib.Escribe_BMP(out, true);
    return 0;
}
