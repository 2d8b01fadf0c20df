// Feeds arbitrary bytes to the reader of the language cache.
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TIdiomaDefGPS* lang = [] {
        auto* l = new TIdiomaDefGPS("/nonexistent/idioma.def");
        DString error;
        l->Inicializa(0, error, 0); // registers the sections; the load itself fails
        return l;
    }();
    TFicheroULXdatos cache(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    lang->Lee_Fast_Datos(cache, true);
    return 0;
}
