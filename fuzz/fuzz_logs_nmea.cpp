// Track logs from outside: the input read as a raw NMEA log, a Magellan track log
// and an APRS log.
#include "Entorno_fuzz_registros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Abre_Como(data, size, {"nmea", "log", "aprs"});
    return 0;
}
