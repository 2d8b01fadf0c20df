// The keys of a WMS layer file (".cwms") and, when they read, the tile requests the
// map plug-in makes of them; the same bytes as a server's answer that is no image.
#include "maps/raster/Wms_capa.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    const std::string texto(reinterpret_cast<const char*>(data), size);
    Texto_Respuesta_Wms(texto);
    TCapaWms capa;
    std::string error;
    if (Lee_Claves_Wms(texto, capa, error)) {
        Peticion_Tesela(capa, 1e-4, 0, 0);
        Peticion_Tesela(capa, 10, -3, 1000000);
        Peticion_GetMap(capa, capa.Lon1, capa.Lat1, capa.Lon2, capa.Lat2, capa.Cache_Dx, capa.Cache_Dy);
    }
    return 0;
}
