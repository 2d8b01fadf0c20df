// MapSource text files from outside, read as a track.
#include "Entorno_fuzz_registros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Abre_Como(data, size, {"txt"});
    return 0;
}
