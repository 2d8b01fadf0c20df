// Vector map zone files from outside: the header, the layer trees, the carried
// block, the polylines and the network section read from the input. A read that
// fails says why and leaves an empty zone; a zone that opens is written again and
// read back with the same polylines.
#include "Entorno_fuzz_zonas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMapaVectorial mapa(nullptr);
    if (!Abre_Entrada_Fuzz(data, size, "zna", mapa)) {
        if (mapa.polilineas.Num_Polilineas() != 0) std::abort();
        return 0;
    }
    Guarda_Y_Relee_Fuzz(mapa);
    return 0;
}
