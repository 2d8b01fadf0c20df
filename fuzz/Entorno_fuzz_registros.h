#pragma once
// What the track-log fuzz targets share: the waypoint targets' environment, the input
// as a file of the process with the extension of the format, opened as a track
// through the dispatch, and the checks every track read must pass: times with fields
// of a calendar, altitudes and speeds that are numbers, and a track that writes again
// as a Magellan log.
#include "base/Dstring.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Entorno_fuzz_balizas.h"

inline std::string Fichero_Fuzz(const char* extension)
{
    return (std::filesystem::temp_directory_path() /
            ("zarvo_fuzz_registros_" + std::to_string(::getpid()) + "." + extension))
        .string();
}

inline void Comprueba_Track(TVolGPS& v)
{
    for (int i = 0; i < v.Num(); i++) {
        const TPuntVol& p = v.Punto(i);
        if (!std::isfinite(p.Altitud_GPS) || !std::isfinite(p.Altitud_Baro) || !std::isfinite(p.Velocidad_Aire))
            std::abort();
        if (!p.Hora.Es_Nulo() && (p.Hora.Mes < 0 || p.Hora.Mes > 12 || p.Hora.Hora < 0 || p.Hora.Hora > 24))
            std::abort();
    }
    DString e;
    const TStringNomFitx log{DString(Fichero_Fuzz("log").c_str())};
    v.Guarda_Registro(log, e, nullptr);
}

// Opens the input as a file with each extension and checks the track read.
inline void Abre_Como(const uint8_t* data, size_t size, std::initializer_list<const char*> extensiones)
{
    Prepara_Fuzz_Balizas();
    for (const char* ext : extensiones) {
        const std::string ruta = Fichero_Fuzz(ext);
        std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
        TVolGPS v(nullptr);
        DString e;
        const TStringNomFitx nombre{DString(ruta.c_str())};
        if (!TVolGPS::Es_Formato_Registro(nombre, false)) std::abort();
        v.Abre_Registro(nombre, e, nullptr);
        Comprueba_Track(v);
    }
}
