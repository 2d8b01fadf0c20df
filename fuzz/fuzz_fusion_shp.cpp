// Shapefiles from outside merged: the two halves of the bytes are two inputs. A merge either refuses them with a text or writes a file whose
// stated length is its size, with one index entry per record.
#include "maps/production/Preparacion_multinet.h"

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

std::string Fichero(const char* nombre)
{
    return (std::filesystem::temp_directory_path() /
            ("zarvo_fuzz_fusion_" + std::to_string(::getpid()) + "_" + nombre))
        .string();
}

uint32_t BE(const std::string& b, size_t p)
{
    return uint32_t(uint8_t(b[p])) << 24 | uint32_t(uint8_t(b[p + 1])) << 16 | uint32_t(uint8_t(b[p + 2])) << 8 |
           uint8_t(b[p + 3]);
}

std::string Lee(const std::string& f)
{
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    static const std::string a = Fichero("a.shp"), b = Fichero("b.shp"), salida = Fichero("out.shp"),
                             indice = Fichero("out.shx");
    const size_t corte = n / 2;
    std::ofstream(a, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(datos), std::streamsize(corte));
    std::ofstream(b, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(datos + corte), std::streamsize(n - corte));
    std::filesystem::remove(salida);
    DString error;
    if (!Fusiona_Shapefiles({a, b, a}, salida, error)) {
        Comprueba(!error.Es_Vacia());
        return 0;
    }
    const std::string s = Lee(salida), x = Lee(indice);
    Comprueba(s.size() >= 100 && x.size() >= 100 && BE(s, 24) * 2ull == s.size() && BE(x, 24) * 2ull == x.size());
    return 0;
}
