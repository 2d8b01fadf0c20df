// Header grids from outside: the bytes before the first NUL as the ".hdr", the rest
// as the ".bil" samples, beside a fixed projection file.
#include "Entorno_fuzz_dem.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    const void* cero = std::memchr(datos, 0, n);
    const size_t k = cero ? size_t(static_cast<const uint8_t*>(cero) - datos) : n;
    fuzz_dem::Vacia_Carpeta();
    static const char prj[] = "Projection    GEOGRAPHIC\r\nDatum         WGS 84\r\n";
    fuzz_dem::Escribe("x.prj", prj, sizeof prj - 1);
    fuzz_dem::Escribe("x.bil", datos + std::min(k + 1, n), n - std::min(k + 1, n));
    fuzz_dem::Lee("x.hdr", datos, k);
    return 0;
}
