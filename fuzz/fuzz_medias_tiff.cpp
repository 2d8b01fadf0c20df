// Windowed reads of fuzzed TIFF images at full size and reduced by whole factors,
// whose blocks plain TIFFs give straight from libtiff: the image opened for
// windowed reads is read at 1:1, 1:2 and 1:4, whole and from an offset. A read
// either succeeds or fails with a reason. Images over 4 megapixels are left at
// their header.
#include "platform/gdal/Gdal_raster.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t Maximo_Pixeles = 1 << 22;

struct Carpeta {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zarvo_fuzz_medias_tiff_" + std::to_string(::getpid()));
    Carpeta() { std::filesystem::create_directories(dir); }
    ~Carpeta() { std::filesystem::remove_all(dir); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    static const Carpeta carpeta;
    const std::string nombre = (carpeta.dir / "imagen.tif").string();
    std::ofstream(nombre, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(datos), std::streamsize(n));
    std::string error;
    auto raster = gdal::Raster_Ventanas::Abre(nombre.c_str(), error);
    if (!raster) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const int ancho = raster->Info().ancho, alto = raster->Info().alto, bytes = raster->Bytes_Pixel();
    if (int64_t(ancho) * alto > Maximo_Pixeles) return 0;
    for (int f : {1, 2, 4})
        for (int desde : {0, 1}) {
            const int bw = (ancho - desde) / f, bh = (alto - desde) / f;
            if (bw < 1 || bh < 1) continue;
            std::vector<uint8_t> pixeles(size_t(bw) * size_t(bh) * size_t(bytes));
            error.clear();
            if (!raster->Lee_Ventana(desde, desde, bw * f, bh * f, pixeles.data(), bw, bh,
                                     int64_t(bw) * bytes, error) &&
                error.empty())
                __builtin_trap();
        }
    return 0;
}
