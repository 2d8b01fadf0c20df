// The map index file: the input read as "indexmap.dat" and, when it reads, the
// index written back and read again.
#include "maps/raster/Indice_mapas.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Entorno_fuzz_balizas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    Prepara_Fuzz_Balizas();
    static const std::string fichero =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_indice_" + std::to_string(::getpid()) + ".dat")).string();
    std::ofstream(fichero, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TIndiceMapas indice(fichero.c_str());
    if (indice.Lee()) {
        indice.Graba();
        indice.Lee();
    }
    std::filesystem::remove(fichero);
    return 0;
}
