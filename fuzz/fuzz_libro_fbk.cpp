// Flight books: the input opened as a logbook and every flight's track read; no
// flight reaches past the end of the file.
#include "app/settings/Config.h"
#include "flight/Libro_de_vuelo.h"
#include "tracks/Vol_gps.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Entorno_fuzz_vuelos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string ruta = Fichero_Fuzz_Vuelo("FBK", data, size);
    if (!ConfigGPS) Crea_Config_Global();
    TLibro_de_Vuelos libro;
    DString e;
    if (!libro.Abre_Libro(TStringNomFitx(ruta.c_str()), e)) return 0;
    for (int i = 0; i < libro.Num_Vuelos(); i++) {
        if (int64_t(libro.Vuelo(i).Fin_Datos()) > int64_t(size)) std::abort();
        TVolGPS track(nullptr);
        if (libro.Abre_Vuelo(i, track, e, nullptr)) Comprueba_Vuelo(track);
    }
    return 0;
}
