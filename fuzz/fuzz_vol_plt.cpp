// OziExplorer track files: the input read as a PLT file; the track must write again.
#include "tracks/Vol_gps.h"

#include <cstddef>
#include <cstdint>

#include "Entorno_fuzz_vuelos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string ruta = Fichero_Fuzz_Vuelo("plt", data, size);
    TVolGPS v(nullptr);
    DString e;
    v.Abre_PLT(TStringNomFitx(DString(ruta.c_str())), e, nullptr);
    Comprueba_Vuelo(v);
    return 0;
}
