// OziExplorer MAP files: the input opened as a chart's MAP file and, when it opens,
// the chart written back as one.
#include "base/Dstring.h"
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
    static const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("zarvo_fuzz_mapa_ozi_" + std::to_string(::getpid()));
    static const std::string entrada = base.string() + ".map", salida = base.string() + "_salida.map";
    std::ofstream(entrada, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TMapa m(nullptr);
    DString error;
    if (m.Abre_MAP(TStringNomFitx(entrada.c_str()), error))
        m.Graba_MAP(TStringNomFitx(salida.c_str()), error);
    std::filesystem::remove(entrada);
    std::filesystem::remove(salida);
    return 0;
}
