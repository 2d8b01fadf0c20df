// Fuzz target of the polyline set stream: any bytes as a set, then the set written
// back.
#include "base/Fichero_ulx.h"
#include "maps/vector/Polilineas.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    TCjtoPolilineasCoords cjto;
    DString error;
    if (cjto.Lee_Stream_Cjto(in, error)) {
        TFicheroULXdatos out(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        cjto.GravaStream(out, nullptr, error, nullptr, 0);
    }
    return 0;
}
