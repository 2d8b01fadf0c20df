// Base-32 codes from outside (URL parameters); valid ones must re-encode to the same bytes.
#include "base/Cod5bits.h"
#include "base/Dstring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string code(reinterpret_cast<const char*>(data), size);
    DString bytes;
    const int n = Decodifica_Cod5bits(code.c_str(), bytes);
    if (n <= 0) return 0;
    const std::string decoded(bytes.Datos(), size_t(n));
    DString again, back;
    Codifica_Cod5bits(decoded.data(), again, n);
    if (Decodifica_Cod5bits(again, back) != n || std::memcmp(back.Datos(), decoded.data(), size_t(n)) != 0)
        std::abort();
    return 0;
}
