// Fuzz target of the XML reader: any bytes as an XML file, then the tree written.
#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24)) return 0;
    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, static_cast<int32_t>(size));
    TItemXML root;
    TEstadoXML state;
    Inicializa_Estado_XML(state);
    DString error;
    Lee_XML(state, in, root, error, nullptr);
    TFicheroULXdatos out(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    Graba_XML(out, root);
    return 0;
}
