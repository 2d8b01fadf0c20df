// Formula texts from outside (map layer descriptions, 3-D object files).
#include "base/Formulas_ulx.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Evalua_Formula(text.c_str());
    return 0;
}
