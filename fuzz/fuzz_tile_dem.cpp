// The elevation tile decoder over fuzzed streams: the first two bytes give the
// tile's width and height (1 to 256); a decoded tile coded again decodes to the
// same samples.
#include "maps/raster/Codec_elevacion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    if (n < 2) return 0;
    const int32_t w = datos[0] + 1, h = datos[1] + 1, S = (w + 1) & ~1;
    std::vector<int16_t> m(size_t(S) * size_t(h));
    if (!Decodifica_Tile_Dem(datos + 2, n - 2, w, h, m.data(), S)) return 0;
    std::vector<uint8_t> codigo;
    Codifica_Tile_Dem_Mejor(m.data(), w, h, S, codigo);
    std::vector<int16_t> otra(m.size());
    if (!Decodifica_Tile_Dem(codigo.data(), codigo.size(), w, h, otra.data(), S)) __builtin_trap();
    for (int32_t r = 0; r < h; r++)
        for (int32_t x = 0; x < w; x++)
            if (m[size_t(r * S + x)] != otra[size_t(r * S + x)]) __builtin_trap();
    return 0;
}
