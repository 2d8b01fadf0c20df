// Clipboard blocks from the input bytes: read as the own record and as each GPX
// format.

#include "Entorno_fuzz_balizas.h"

#include "data/Elemento_gps.h"
#include "exchange/Registro_portapapeles.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    Prepara_Fuzz_Balizas();
    const std::string bloque(reinterpret_cast<const char*>(datos), n);
    Lee_Registro_Propio(bloque, Crea_Elemento_Portapapeles);
    for (const char* f : {Formato_GPX_Tracks, Formato_GPX_Rutas, Formato_GPX_Waypoints})
        Lee_Registro_GPX(bloque, f, Crea_Elemento_Portapapeles);
    return 0;
}
