// Fuzz target of the display-parameter text a raster plug-in gives for its map:
// the input read twice into one record (the second read over the first's values).
#include "maps/raster/Objetos_plugin.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    const std::string texto(reinterpret_cast<const char*>(data), size);
    TAdvancedDatosDibPlugIn p;
    p.Lee(DString(texto));
    p.Lee(DString(texto));
    return 0;
}
