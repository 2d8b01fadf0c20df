// GeoTIFF elevation grids from outside, read through libtiff and libgeotiff.
#include "Entorno_fuzz_dem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    const std::string tif = fuzz_dem::Escribe("x.tif", datos, n);
    Tdem d(nullptr, nullptr);
    DString error;
    if (d.Lee2(TStringNomFitx(tif.c_str()), error, true, false, nullptr)) fuzz_dem::Comprueba(d);
    return 0;
}
