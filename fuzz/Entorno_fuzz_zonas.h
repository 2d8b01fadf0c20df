#pragma once
// What the fuzz targets of vector map zones share: a settings folder of their own
// with the datum list and the vector-map library, and the input written as a file
// of the given extension and opened as a chart opens it (the header read, then the
// whole map).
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

inline const std::filesystem::path& Carpeta_Fuzz_Zonas()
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

// The input as "entrada.EXT" opened into the map; a read that fails must say why.
inline bool Abre_Entrada_Fuzz(const uint8_t* data, size_t size, const char* ext, TMapaVectorial& mapa)
{
    const std::string f = (Carpeta_Fuzz_Zonas() / (std::string("entrada.") + ext)).string();
    std::ofstream(f, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    DString error;
    if (mapa.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, true) &&
        mapa.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, false))
        return true;
    if (error.Es_Vacia()) std::abort();
    return false;
}

// A map that opened is written as a zone file and read back with as many polylines.
inline void Guarda_Y_Relee_Fuzz(TMapaVectorial& mapa)
{
    DString error;
    const std::string copia = (Carpeta_Fuzz_Zonas() / "copia.zna").string();
    if (!mapa.Guarda_Como(TStringNomFitx(copia.c_str()), error, nullptr)) std::abort();
    TMapaVectorial otra(nullptr);
    if (!otra.Abre_Cabecera(copia.c_str(), error, nullptr, nullptr, false)) std::abort();
    // Polylines without points are not written.
    int con_puntos = 0;
    for (int i = 0; i < mapa.polilineas.Num_Polilineas(); i++)
        if (mapa.polilineas.Polilinea(i).puntos.Num() > 0) con_puntos++;
    if (otra.polilineas.Num_Polilineas() != con_puntos) std::abort();
}
