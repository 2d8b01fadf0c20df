// Vector map zone files from outside: the header, the layer trees, the carried
// block, the polylines and the network section read from the input. A read that
// fails says why and leaves an empty zone; a zone that opens is written again and
// read back with the same polylines.
#include "coords/Datums.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& Carpeta()
{
    static const std::filesystem::path d = [] {
        const auto home = std::filesystem::temp_directory_path() / ("zarvo_fuzz_zna_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        ::setenv("ZARVOGPS_HOME", home.c_str(), 1);
        DString error;
        Lista_Datums().Lee(error);
        Instala_Mapas_Vectoriales();
        return home;
    }();
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string f = (Carpeta() / "zona.zna").string();
    std::ofstream(f, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TMapaVectorial mapa(nullptr);
    DString error;
    if (!mapa.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, false)) {
        if (error.Es_Vacia() || mapa.polilineas.Num_Polilineas() != 0) std::abort();
        return 0;
    }
    const std::string copia = (Carpeta() / "copia.zna").string();
    if (!mapa.Guarda_Como(TStringNomFitx(copia.c_str()), error, nullptr)) std::abort();
    TMapaVectorial otra(nullptr);
    if (!otra.Abre_Cabecera(copia.c_str(), error, nullptr, nullptr, false) ||
        otra.polilineas.Num_Polilineas() != mapa.polilineas.Num_Polilineas())
        std::abort();
    return 0;
}
