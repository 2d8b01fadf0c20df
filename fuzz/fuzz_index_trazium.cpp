// Index files of the track-upload service: a read either fails or gives a tree no
// deeper than the nesting bound, whatever the counts and lengths claim.
#include "net/Index_trazium.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int Profundidad(const TIndexTrazium& indice)
{
    int maxima = 0;
    for (const auto& e : indice.Entradas)
        if (e->Hijos) maxima = std::max(maxima, 1 + Profundidad(*e->Hijos));
    return maxima;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 20) return 0;
    const std::string d(reinterpret_cast<const char*>(data) + 1, size - 1);
    TIndexTrazium indice;
    size_t pos = 0;
    if (indice.Lee(d, pos, data[0] % 3) && (pos > d.size() || Profundidad(indice) >= TIndexTrazium::Max_Anidamiento))
        std::abort();
    return 0;
}
