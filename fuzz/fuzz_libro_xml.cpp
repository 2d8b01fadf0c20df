// XML logbooks: the input opened as a logbook, its flights numbered from 1 with
// finite reduced tracks, and written and read back to as many flights.
#include "app/settings/Config.h"
#include "flight/Libro_de_vuelo.h"
#include "tracks/Punt_vol.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Entorno_fuzz_vuelos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string ruta = Fichero_Fuzz_Vuelo("gpx", data, size);
    if (!ConfigGPS) Crea_Config_Global();
    TLibro_de_Vuelos libro;
    DString e;
    if (!libro.Abre_Libro(TStringNomFitx(ruta.c_str()), e)) return 0;
    for (int i = 0; i < libro.Num_Vuelos(); i++) {
        const TCabeceraVol& v = libro.Vuelo(i);
        if (v.Id != i + 1) std::abort();
        for (int k = 0; k < v.Num_Reducido; k++)
            if (!std::isfinite(v.Reducido.Elem(k).Posicion.latitud)) std::abort();
    }
    const std::string copia = ruta + ".out.gpx";
    if (!libro.Graba_XML(TStringNomFitx(copia.c_str()), e)) std::abort();
    TLibro_de_Vuelos otra;
    if (!otra.Abre_Libro(TStringNomFitx(copia.c_str()), e) || otra.Num_Vuelos() != libro.Num_Vuelos()) std::abort();
    std::remove(copia.c_str());
    return 0;
}
