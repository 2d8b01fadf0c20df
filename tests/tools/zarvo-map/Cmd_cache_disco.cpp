// zarvo-map disk-cache: the tiles held in the disk cache's folder (section
// Directorios, CacheWebMaps), each as its image file and bytes, then their total.

#include "Entorno_ajustes.h"
#include "Runner.h"

#include "maps/raster/Cache_disco_raster.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Finds tiles by their .extt index files: the text in each gives the extension of the image beside
// it, and the size reported is the image's, not the index's.
int Cmd_Disk_Cache(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (!args.empty()) return runner::Fail("usage: disk-cache");
    std::vector<std::pair<std::string, uintmax_t>> entradas;
    std::error_code ec;
    // The error_code forms do not throw on file system errors: a folder that can't be read gives
    // no entries and a total of 0.
    for (fs::directory_iterator it(Cache_Disco().Carpeta(), ec), fin; !ec && it != fin; it.increment(ec)) {
        if (it->path().extension() != ".extt") continue;
        std::string texto;
        std::ifstream(it->path()) >> texto;
        const std::string ext = TDiskCacheRaster::Extension_Indice(texto);
        if (ext.empty()) continue;
        fs::path imagen = it->path();
        // With ".png" as the extension, "a.extt" leads to "a.png".
        imagen.replace_extension(ext);
        const uintmax_t bytes = fs::file_size(imagen, ec);
        // An image that is missing is skipped without ending the walk, since increment sets ec
        // anew before the loop tests it.
        if (!ec) entradas.emplace_back(imagen.filename().string(), bytes);
    }
    // Directory order is unspecified; sorting by name makes the output repeatable.
    std::sort(entradas.begin(), entradas.end());
    uintmax_t total = 0;
    for (const auto& [nombre, bytes] : entradas) {
        std::printf("entry %s %ju\n", nombre.c_str(), bytes);
        total += bytes;
    }
    std::printf("total %ju\n", total);
    return 0;
}

runner::Runner_Command c("disk-cache", "[--set S/K=V]  (out: entry FILE BYTES per cached tile, total BYTES)",
                         Cmd_Disk_Cache);

} // namespace
