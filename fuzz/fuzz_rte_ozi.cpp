// OziExplorer route files: the input read after the file's header lines (version and
// datum), so that its route and waypoint records are what varies.
#include "base/Fichero_ulx.h"
#include "data/Ruta.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "Entorno_fuzz_rutas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    std::string texto = "OziExplorer Route File Version 1.0\r\nWGS 84\r\n";
    texto.append(reinterpret_cast<const char*>(data), size);
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, reinterpret_cast<const uint8_t*>(texto.data()),
                       int32_t(texto.size()));
    TRuta r(nullptr);
    DString e;
    r.Lee_RTE(f, e, nullptr, false);
    if (!r.formato_ozi) std::abort();
    Comprueba_Rutas(r);
    return 0;
}
