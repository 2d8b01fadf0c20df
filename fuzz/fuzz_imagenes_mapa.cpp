// Chart pictures opened by extension: the input written under the names of a
// JPEG, a PNG and a TIFF and opened as a chart image, and read from memory. A
// picture that opens has a depth of 8, 24 or 32 bits and the size its header
// gives; one that fails leaves no image. Pictures over 16 megapixels only try the
// allocator and are left at their header.
#include "drawing/Dibig_format.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct Carpeta {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zarvo_fuzz_imagenes_" + std::to_string(::getpid()));
    Carpeta() { std::filesystem::create_directories(dir); }
    ~Carpeta() { std::filesystem::remove_all(dir); }
};

constexpr int64_t Maximo_Pixeles = 1 << 24;

void Comprueba(const TDibIGformat& dib, bool ok, int32_t ancho, int32_t alto, bool con_tamano)
{
    if (!ok) {
        if (!dib.Vacio()) __builtin_trap();
        return;
    }
    const int bits = dib.Retorna_Bits_Pixel();
    if (bits != 8 && bits != 24 && bits != 32) __builtin_trap();
    if (con_tamano && (dib.Retorna_Ancho() != ancho || dib.Retorna_Alto() != alto)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Carpeta carpeta;
    for (const char* ext : {".jpg", ".png", ".tif"}) {
        const std::string nombre = (carpeta.dir / (std::string("imagen") + ext)).string();
        std::ofstream(nombre, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
        int32_t ancho = 0, alto = 0;
        const bool con_tamano = Lee_Tamano_Imagen(nombre.c_str(), ancho, alto);
        if (con_tamano && int64_t(ancho) * alto > Maximo_Pixeles) continue;
        TDibIGformat dib;
        DString error;
        Comprueba(dib, dib.Abre(nombre.c_str(), error), ancho, alto, con_tamano);
        if (ext == std::string(".jpg")) {
            TDibIGformat memoria;
            Comprueba(memoria, memoria.Lee_Imagen(data, size, "fuzz", error), ancho, alto, con_tamano);
        }
    }
    return 0;
}
