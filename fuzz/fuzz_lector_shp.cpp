// Shapefiles from outside through the own reader, in memory: the bytes are a
// ".shx" length and a ".dbf" length (4 bytes each, little-endian), then the ".shp",
// the ".shx" and the ".dbf". A file taken gives its records in order, each with
// parts that add up to its points; a file left calls nothing.
#include "maps/vector/Lector_shp.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace {

void Comprueba(bool ok)
{
    if (!ok) __builtin_trap();
}

uint32_t Longitud(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    if (n < 8) return 0;
    const size_t shx = Longitud(datos), dbf = Longitud(datos + 4), resto = n - 8;
    if (shx > resto || dbf > resto - shx) return 0;
    TFicherosShp f;
    f.tam_shp = resto - shx - dbf;
    f.shp = datos + 8;
    f.tam_shx = shx;
    f.shx = f.shp + f.tam_shp;
    f.tam_dbf = dbf;
    f.dbf = f.shx + shx;
    int64_t siguiente = 0;
    const bool tomado = Lee_Shp_Memoria(f, "capa", [&](const gdal::Elemento_Vector& e) {
        Comprueba(e.registro == siguiente++ && e.capa == "capa" && !e.danyado);
        Comprueba(e.partes.empty() || std::accumulate(e.partes.begin(), e.partes.end(), size_t(0)) == e.puntos.size());
        return true;
    });
    Comprueba(tomado || siguiente == 0);
    Comprueba(!tomado || size_t(siguiente) == (shx - 100) / 8);
    return 0;
}
