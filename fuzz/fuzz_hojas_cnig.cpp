// Sheet lists from outside ("hojas.txt"): a list is refused with a text or read into
// sheets of codes of at most 6 characters, an extent only with a first latitude above
// 1, and the report of missing sheets is made.
#include "maps/production/Cnig_import.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Comprueba(bool ok)
{
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    static const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("zarvo_fuzz_hojas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    std::ofstream(carpeta / "hojas.txt", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(datos), std::streamsize(n));
    THusoHojasCnig hojas;
    DString error;
    if (!hojas.Lee_Hojas(carpeta.string(), error)) {
        Comprueba(!error.Es_Vacia());
        return 0;
    }
    for (const THusoHojaCnig& h : hojas.hojas) {
        Comprueba(h.nombre.Longitud() <= 6);
        Comprueba(!h.tiene_extension || h.lat_a > 1.0);
        hojas.Dentro("A" + h.nombre.Std() + ".dgn", 36, 44, -10, 4.5);
    }
    std::string informe;
    hojas.Informe_No_Encontradas(informe);
    return 0;
}
