// Instrument and heart-rate files from outside: the input read as a CMP, an HRM and
// a CSV file.
#include "Entorno_fuzz_registros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Abre_Como(data, size, {"cmp", "hrm", "csv"});
    return 0;
}
