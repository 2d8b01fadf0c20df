// Paged elevation files from outside: a grid that opens reads its samples and
// coarse levels through the tiled raster file.
#include "Entorno_fuzz_dem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    const std::string vdem = fuzz_dem::Escribe("x.vdem", datos, n);
    Tdem d(nullptr, nullptr);
    DString error;
    if (d.Lee2(TStringNomFitx(vdem.c_str()), error, true, false, nullptr)) fuzz_dem::Comprueba(d);
    return 0;
}
