// Transverse Mercator definition files from outside (the "projections" folder): any
// text is accepted or refused without fault, and an accepted one reads back the same.
#include "base/Dstring.h"
#include "coords/Proy_tm_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    TProyeccion_TM_File a("fuzz.dat", 100), b("fuzz.dat", 100);
    const bool ok = a.Lee_Texto(texto);
    if (ok != b.Lee_Texto(texto)) std::abort();
    if (ok && a.nombre != b.nombre) std::abort();
    return 0;
}
