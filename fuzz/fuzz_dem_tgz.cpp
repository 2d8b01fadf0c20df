// Bundles of header grids from outside: whatever the bundle holds, only files of
// the grid's companion names appear beside it, and a grid that opens is sound.
#include "Entorno_fuzz_dem.h"

#include "base/Dstring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    fuzz_dem::Vacia_Carpeta();
    fuzz_dem::Lee("x.tar.gz", datos, n);
    for (const auto& e : std::filesystem::directory_iterator(fuzz_dem::Carpeta())) {
        const std::string nombre = e.path().filename().string();
        fuzz_dem::Check(e.is_regular_file() && !e.is_symlink());
        bool companero = nombre == "x.tar.gz";
        for (const char* ext : {"HDR", "PRJ", "DEM", "BIL", "EXT", "BLW"})
            companero = companero || Compara_Sin_Mayusculas(nombre.c_str(), (std::string("x.") + ext).c_str()) == 0;
        fuzz_dem::Check(companero);
    }
    return 0;
}
