// Paged elevation files from outside: a grid that opens reads its samples and
// coarse levels through the tiled raster file.
#include "Entorno_fuzz_dem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    fuzz_dem::Lee("x.vdem", datos, n);
    return 0;
}
