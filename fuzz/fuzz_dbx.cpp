// German text maps from outside, read into an editable vector map as a chart reads
// them; a read that fails says why, a map that opens is written as a zone file and
// read back with its polylines.
#include "Entorno_fuzz_zonas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    TMapaVectorial mapa(nullptr);
    if (Abre_Entrada_Fuzz(data, size, "dbx", mapa)) Guarda_Y_Relee_Fuzz(mapa);
    return 0;
}
