// Fuzzes the tar.gz unpacker: every file it writes must lie in its folder.
#include "base/Ziper.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// Writes the input as an archive in a folder named after the process id, unpacks it into the "out"
// subfolder, then checks both the paths the unpacker reports and what the base folder really
// holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
    static const fs::path base = fs::temp_directory_path() / ("zarvo-fuzz-tgz-" + std::to_string(::getpid()));
    const fs::path carpeta = base / "out", archivo = base / "in.tar.gz";
    std::error_code ec;
    fs::remove_all(base, ec);
    fs::create_directories(carpeta);
    std::FILE* f = std::fopen(archivo.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    Vector<DString> escritos;
    Descomprime_TGZ(archivo.c_str(), carpeta.c_str(), &escritos);
    for (int i = 0; i < escritos.Num(); i++)
        if (fs::path(escritos[i].c_str()).parent_path() != carpeta) __builtin_trap();
    // Catches a file written one level up, as by an entry "../x", even if the unpacker left it out
    // of its list.
    for (const auto& e : fs::directory_iterator(base))
        if (e.path() != carpeta && e.path() != archivo) __builtin_trap();
    fs::remove_all(base, ec);
    return 0;
}
