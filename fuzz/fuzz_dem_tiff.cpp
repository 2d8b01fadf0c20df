// GeoTIFF elevation grids from outside, read through libtiff and libgeotiff.
#include "Entorno_fuzz_dem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    fuzz_dem::Lee("x.tif", datos, n);
    return 0;
}
