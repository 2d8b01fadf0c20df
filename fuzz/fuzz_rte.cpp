// Own route files: the input read whole and up to its extent line; every route read
// passes the route checks.
#include "base/Fichero_ulx.h"
#include "data/Ruta.h"

#include <cstddef>
#include <cstdint>

#include "Entorno_fuzz_rutas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    for (bool solo_extension : {false, true}) {
        TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
        TRuta r(nullptr);
        DString e;
        r.Lee_RTE(f, e, nullptr, solo_extension);
        Comprueba_Rutas(r);
    }
    return 0;
}
