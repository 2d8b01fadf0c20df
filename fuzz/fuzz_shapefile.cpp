// Shapefiles from outside, read into an editable vector map as a chart reads them:
// the input starts with the sizes of its ".shp" and ".shx" parts (4 bytes each, least
// significant first), then holds the ".shp", the ".shx" and the rest as the ".dbf".
// A read that fails says why; a map that opens is written as a zone file and read
// back with its polylines.
#include "Entorno_fuzz_zonas.h"

#include <algorithm>

namespace {

size_t Tamanyo(const uint8_t* p)
{
    return size_t(p[0]) | size_t(p[1]) << 8 | size_t(p[2]) << 16 | size_t(p[3]) << 24;
}

void Escribe(const char* nombre, const uint8_t* datos, size_t n)
{
    std::ofstream((Carpeta_Fuzz_Zonas() / nombre).string(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(datos), std::streamsize(n));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8 || size > (1u << 20)) return 0;
    const size_t shp = std::min(Tamanyo(data), size - 8);
    const size_t shx = std::min(Tamanyo(data + 4), size - 8 - shp);
    const uint8_t* p = data + 8;
    Escribe("entrada.shx", p + shp, shx);
    Escribe("entrada.dbf", p + shp + shx, size - 8 - shp - shx);
    TMapaVectorial mapa(nullptr);
    if (Abre_Entrada_Fuzz(p, shp, "shp", mapa)) Guarda_Y_Relee_Fuzz(mapa);
    return 0;
}
