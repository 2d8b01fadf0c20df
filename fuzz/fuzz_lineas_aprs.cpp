// APRS packet lines from outside (a radio modem, an APRS log) through the line
// decoder, one record per line. A position of any form but a raw NMEA sentence lies
// on the globe.
#include "Entorno_fuzz_balizas.h"

#include "tracks/Datos_gps_actual.h"
#include "tracks/Decodifica_aprs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The waypoint targets' settings folder and datum list serve here too.
    Prepara_Fuzz_Balizas();
    const std::string texto(reinterpret_cast<const char*>(data), size);
    for (size_t inicio = 0; inicio < texto.size();) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        const std::string linea = texto.substr(inicio, fin - inicio);
        inicio = fin + 1;
        for (int datum : {0, 1}) {
            TDatosGPSActual r;
            DString error;
            if (TDecodificaAPRS::Decodifica_Linea(linea.c_str(), r, datum, error) &&
                linea.find('$') == std::string::npos && !r.Coord.Es_Valido())
                std::abort();
        }
    }
    return 0;
}
