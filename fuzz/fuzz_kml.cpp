// KML and KMZ data-set files from the input bytes: written to a file of each
// extension and read into elements.

#include "Entorno_fuzz_balizas.h"

#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "data/Elemento_gps.h"
#include "exchange/Archivos_datos.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

// Each input goes to the same reader twice, once per file name, and the outcome is ignored, so
// refused input is a normal run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    Prepara_Fuzz_Balizas();
    static const std::filesystem::path carpeta = [] {
        // The process id keeps parallel fuzzing processes from overwriting each other's files.
        const auto c = std::filesystem::temp_directory_path() / ("zarvo_fuzz_kml_" + std::to_string(::getpid()));
        std::filesystem::create_directories(c);
        Config_Base().Temporal = c.c_str();
        return c;
    }();
    for (const char* nombre : {"x.kml", "x.kmz"}) {
        const std::filesystem::path p = carpeta / nombre;
        // The unnamed stream closes at the end of this statement, so the bytes are on file before
        // the reader opens it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(datos), std::streamsize(n));
        VectorP<TElementoGPS> elementos(10, 10, true);
        DString error;
        Lee_Archivo_Datos(TStringNomFitx(p.c_str()), elementos, error, nullptr);
    }
    return 0;
}
