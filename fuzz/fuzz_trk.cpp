// Own track files: the input read whole and header only; every point read has a
// position of numbers, the track writes again and the written text reads back to
// the same number of points.
#include "base/Fichero_ulx.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Entorno_fuzz_balizas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    static const std::string salida =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_trk_" + std::to_string(::getpid()))).string();
    for (bool solo_cabecera : {false, true}) {
        TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
        TVolGPS t(nullptr);
        DString e;
        if (!t.Lee_TRK(f, e, nullptr, solo_cabecera)) continue;
        t.Recalculate();
        for (int i = 0; i < t.Num(); i++) {
            const TPuntoCoord& p = t.Punto(i).Posicion;
            if (!std::isfinite(p.longitud) || !std::isfinite(p.latitud)) std::abort();
        }
        if (solo_cabecera) continue;
        {
            TFicheroULX w;
            if (!w.Abre(salida.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO)) continue;
            if (!t.Escribe_TRK(w, e, nullptr)) std::abort();
        }
        TFicheroULX r;
        if (!r.Abre(salida.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) continue;
        TVolGPS otra(nullptr);
        if (!otra.Lee_TRK(r, e, nullptr, false) || otra.Num() != t.Num()) std::abort();
    }
    return 0;
}
