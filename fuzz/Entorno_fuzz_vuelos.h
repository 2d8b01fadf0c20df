#pragma once
// What the track file fuzz targets share: the waypoint targets' environment, the
// input put in a file of the run for the readers that open a file by name, and the
// checks every track read must pass: finite positions and a track that writes again.
#include "base/Fichero_ulx.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Entorno_fuzz_balizas.h"

inline std::string Fichero_Fuzz_Vuelo(const char* extension, const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    const std::string ruta = (std::filesystem::temp_directory_path() /
                              ("zarvo_fuzz_vol_" + std::to_string(::getpid()) + "." + extension))
                                 .string();
    std::ofstream(ruta, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    return ruta;
}

inline void Comprueba_Vuelo(TVolGPS& v)
{
    for (int i = 0; i < v.Num(); i++)
        if (!std::isfinite(v.Punto(i).Posicion.longitud) || !std::isfinite(v.Punto(i).Posicion.latitud)) std::abort();
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO, 0);
    DString e;
    if (!v.Guarda_IGC(f, e, false, nullptr)) std::abort();
}
