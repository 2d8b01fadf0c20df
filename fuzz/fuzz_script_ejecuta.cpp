// Script texts from outside run by the interpreter, with a step limit, since a
// random script need not end.
#include "script/Zarvoscript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TZarvoScript script;
    script.Pon_Limites(20000, 0);
    DString error;
    script.Ejecuta(text.c_str(), error);
    return 0;
}
