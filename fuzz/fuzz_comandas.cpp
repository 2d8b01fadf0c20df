// Fuzz target of the command-file reader: any bytes as a command file, then the list
// written back and its key check run.
#include "base/Fichero_ulx.h"
#include "base/Vector_comandas.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    TVectorComandas list;
    DString error;
    list.Lee(in, error);
    TFicheroULXdatos out(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    list.Graba_Vector(out);
    list.Verifica_Teclas(error);
    return 0;
}
