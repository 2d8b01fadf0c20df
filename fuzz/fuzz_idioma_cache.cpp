// Feeds arbitrary bytes to the reader of the language cache.
#include "base/Idioma_zarvogps.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TIdiomaDefGPS* lang = [] {
        auto* l = new TIdiomaDefGPS("/nonexistent/idioma.def");
        DString error;
        l->Inicializa(0, error, 0); // registers the sections; the load itself fails
        return l;
    }();
    lang->Lee_Fast_Datos(std::string(reinterpret_cast<const char*>(data), size), true);
    return 0;
}
