// Satellite sentences from a GPS: any text reads without fault, and the signal of
// an NMEA satellite stays within its bar.
#include "navigation/Mapa_satelites.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string texto(reinterpret_cast<const char*>(data), size);
    TMapaSatelites mapa;
    mapa.Lee_Sentencias(texto.c_str(), true, true);
    if (!std::strstr(texto.c_str(), "$ULXSIRFGSV"))
        for (const TInfoSatelite& s : mapa.Satelites)
            if (!(s.Senyal <= 100)) std::abort();
    return 0;
}
