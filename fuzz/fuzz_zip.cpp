// Fuzzes the zip helpers: listing, walking, and taking out the first entry and the
// first listed entries by name, of an archive written to a temporary file.
#include "base/Ziper.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void Cuenta(void* contexto, const char*, const char*, int64_t, const uint8_t*)
{
    ++*static_cast<int*>(contexto);
}

std::string Temporal(const char* nombre)
{
    return "/tmp/zarvo-fuzz-" + std::to_string(::getpid()) + "-" + nombre;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string zip = Temporal("in.zip"), salida = Temporal("out");
    std::FILE* f = std::fopen(zip.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    Vector<DString> nombres;
    Lista_Archivos_Zip(zip.c_str(), nombres);
    int vistos = 0;
    // A walk that breaks off answers 0, whatever it handed over before.
    const int hechas = Recorre_Archivos_Zip(zip.c_str(), &vistos, Cuenta);
    if (hechas != vistos && hechas != 0) __builtin_trap();
    Descomprime_Archivo_Zip(zip.c_str(), "", salida.c_str(), true);
    // Entries asked for by their names, found through their bare names.
    for (int i = 0; i < nombres.Num() && i < 4; i++)
        Descomprime_Archivo_Zip(zip.c_str(), nombres[i].c_str(), salida.c_str());
    std::remove(salida.c_str());
    std::remove(zip.c_str());
    return 0;
}
