// The binary chart record of the map index: the input read into a chart and, when
// it reads, the chart's record written back.
#include "base/Fichero_ulx.h"
#include "maps/raster/Mapa.h"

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
    static const std::string base =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_registro_" + std::to_string(::getpid()))).string();
    static const std::string entrada = base + ".bin", salida = base + "_salida.bin";
    std::ofstream(entrada, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TMapa mapa(nullptr);
    DString error;
    bool leido = false;
    {
        TFicheroULX f;
        leido = f.Abre(entrada.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) && mapa.Lee_IMP_Binario(f, error);
    }
    if (leido) {
        TFicheroULX f;
        if (f.Abre(salida.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) mapa.Escribe_IMP_Binario(f, error);
    }
    std::filesystem::remove(entrada);
    std::filesystem::remove(salida);
    return 0;
}
