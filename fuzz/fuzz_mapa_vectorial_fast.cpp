// Fast vector map files from outside: the header, layer tree, skipped sections and
// level headers read from the input; a map that opens must read every cell of its
// levels (each giving a cell or none) and answer a pick and a place query.
#include "coords/Datums.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& Fichero()
{
    static const std::string f = [] {
        const auto home = std::filesystem::temp_directory_path() / ("zarvo_fuzz_mpvf_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        ::setenv("ZARVOGPS_HOME", home.c_str(), 1);
        DString error;
        Lista_Datums().Lee(error);
        Instala_Mapas_Vectoriales();
        return (home / "mapa.mpvf").string();
    }();
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& f = Fichero();
    std::ofstream(f, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TMapaVectorialFast mapa(nullptr);
    DString error;
    if (!mapa.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, false)) {
        if (error.Es_Vacia()) std::abort();
        return 0;
    }
    // At most a few hundred cells a run keep one input quick.
    int leidas = 0;
    for (int n = 0; n < mapa.niveles.Num() && leidas < 300; n++) {
        TCapaVectorialFast& nivel = mapa.niveles.Elem(n);
        for (int i = 0; i < nivel.columnas * nivel.filas && leidas < 300; i++, leidas++) {
            TBlockerCelda pin;
            Cache_Celdas_MPVF().Busca_o_Lee(mapa.fichero_datos, &nivel, i / nivel.columnas, i % nivel.columnas, pin);
        }
    }
    TPuntoCoord c;
    mapa.extension.Centro(c);
    TSeleccionVectorial s;
    mapa.Polilinea_Cercana(c, s, 0, 1);
    VectorP<TGeoCode> cerca{50, 50, true};
    mapa.Puntos_Cercanos(c, 11500, cerca);
    return 0;
}
