// Fuzz target of the XML form of command lists: any bytes as an XML file read into a
// list, then the list written as XML and as a command file.
#include "base/Fichero_ulx.h"
#include "base/Vector_comandas.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, static_cast<int32_t>(size));
    TVectorComandas list;
    DString error;
    list.Lee_XML(in, error);
    TFicheroULXdatos xml(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    list.Graba_XML(xml);
    TFicheroULXdatos binary(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    list.Graba_Vector(binary);
    return 0;
}
