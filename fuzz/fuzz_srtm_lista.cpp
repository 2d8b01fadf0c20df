// The answer of the SRTM list endpoint: a taken base address is an http or https
// address without blanks or control characters.
#include "terrain/Descargador_dem_hgt100.h"

#include <cstddef>
#include <cstdint>
#include <strings.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    const DString respuesta(std::string_view(reinterpret_cast<const char*>(data), size));
    DString base, error;
    if (!TDescargador_Dem_HGT100::Lee_Lista(respuesta, base, error)) return 0;
    if (strncasecmp(base.c_str(), "http://", 7) != 0 && strncasecmp(base.c_str(), "https://", 8) != 0)
        __builtin_trap();
    for (int i = 0; i < base.Longitud(); i++)
        if ((unsigned char)base[i] <= ' ') __builtin_trap();
    return 0;
}
