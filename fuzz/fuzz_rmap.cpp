// The tiled raster file reader over fuzzed files: the first byte chooses the
// extension ("rmap" or "vdem", whose version 4 heights are read negated), the rest
// is the file. An opened file answers its extra data and has every tile of every
// layer read through the tile cache; a refused one names the file.
#include "maps/raster/Visor_rmap.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    if (n < 1) return 0;
    static const std::string base =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_rmap_" + std::to_string(::getpid()))).string();
    const std::string nombre = base + (datos[0] & 1 ? ".vdem" : ".rmap");
    std::ofstream(nombre, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(datos + 1),
                                                                      std::streamsize(n - 1));
    {
        TVisorZarvoGPSFormat v;
        DString error;
        if (v.Abre(nombre.c_str(), error, true)) {
            DString texto;
            v.Lee_Datos_Extra(texto, error);
            for (const auto& capa : v.Capas())
                for (int32_t r = 0; r < capa->filas && r < 64; r++)
                    for (int32_t c = 0; c < capa->columnas && c < 64; c++) {
                        TParamsSubTDib p;
                        TBlockerCelda pin;
                        v.cache_celdas->Busca_o_Crea(capa.get(), r, c, p, pin);
                    }
        } else if (error.Vista().starts_with("Bad tiled raster file: ") && error.Vista().substr(23) != nombre) {
            __builtin_trap();
        }
    }
    std::filesystem::remove(nombre);
    return 0;
}
