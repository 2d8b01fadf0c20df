// The disk cache over fuzzed input: the first byte chooses the part. 0: the rest is
// an "extt" index file, looked up as a tile: a hit names a plain image extension
// and a path inside the folder, a miss the placeholder. 1: the rest is a list of
// file names, one a line, made in the folder and scanned with Explora: the list
// holds at most 100 files, oldest first, and every base name made from the names
// stays a plain file name.
#include "drawing/Dibig_format.h"
#include "maps/raster/Cache_disco_raster.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Carpeta {
    const fs::path dir = fs::temp_directory_path() / ("zarvo_fuzz_cache_disco_" + std::to_string(::getpid()));
    Carpeta() { fs::create_directories(dir); }
    ~Carpeta() { fs::remove_all(dir); }
    void Vacia()
    {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    }
};

void Indice(const Carpeta& c, const std::string& texto)
{
    TDiskCacheRaster cache(c.dir.c_str(), 1);
    const std::string base = (c.dir / (TDiskCacheRaster::Base_Nombre("/m/t.ecw") + "-0-1-2")).string();
    std::ofstream(base + ".extt", std::ios::binary) << texto;
    TDibIGformat imagen;
    TStringNomFitx ruta;
    const bool ok = cache.Busca_Disco("/m/t.ecw", 0, 1, 2, imagen, ruta, false);
    const std::string r = ruta.Std();
    if (r.rfind(base + ".", 0) != 0) __builtin_trap();
    const std::string ext = r.substr(base.size() + 1);
    if (ext != "xxxx" && TDiskCacheRaster::Extension_Indice(ext) != ext) __builtin_trap();
    if (ok == (ext == "xxxx") || (ok && imagen.Vacio())) __builtin_trap();
}

void Nombres(const Carpeta& c, const std::string& lista)
{
    TDiskCacheRaster cache(c.dir.c_str(), 1);
    size_t inicio = 0;
    for (size_t fin; inicio <= lista.size(); inicio = fin + 1) {
        fin = std::min(lista.find('\n', inicio), lista.size());
        const std::string nombre = lista.substr(inicio, fin - inicio);
        const std::string base = TDiskCacheRaster::Base_Nombre(nombre.c_str());
        if (base.find('/') != std::string::npos || base.find("..") != std::string::npos) __builtin_trap();
        std::ofstream(c.dir / base, std::ios::binary) << nombre;
        std::error_code ec;
        // Names the file system takes as they are: anything without a slash.
        if (!nombre.empty() && nombre.find('/') == std::string::npos && nombre != "." && nombre != "..")
            std::ofstream(c.dir / nombre, std::ios::binary) << nombre;
        cache.Guarda_Disco(TStringNomFitx((c.dir / base).c_str()), nullptr);
    }
    cache.Explora(nullptr);
    const auto l = cache.Lista();
    if (l.size() > TDiskCacheRaster::Maximo_Lista) __builtin_trap();
    for (size_t i = 1; i < l.size(); i++)
        if (l[i - 1].fecha > l[i].fecha) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Carpeta carpeta;
    if (size < 1 || size > 4096) return 0;
    carpeta.Vacia();
    const std::string resto(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        Indice(carpeta, resto);
    else
        Nombres(carpeta, resto);
    return 0;
}
