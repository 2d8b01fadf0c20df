// World files and INF files from outside: any bytes as the world file and as the
// INF file beside a small GIF image, read into a chart of the Lat/Long plane; what
// reads must hold its points at finite positions and fit or refuse its matrix.
#include "base/Dstring.h"
#include "drawing/Dib_ig.h"
#include "drawing/Gif.h"
#include "maps/raster/Mapa.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

std::string Path(const char* extension)
{
    return "/tmp/fuzz_world_file_" + std::to_string(::getpid()) + "." + extension;
}

// The image whose companions are read, made once.
const std::string& Imagen()
{
    static const std::string gif = [] {
        TDibIG dib;
        DString error;
        Check(dib.Crea(40, 20, 8, 256, nullptr) && Graba_GIF(Path("gif").c_str(), dib, error));
        return Path("gif");
    }();
    return gif;
}

void Lee_Como(const char* extension, const uint8_t* data, size_t size)
{
    const std::string companero = Path(extension);
    std::ofstream(companero, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TMapa m(nullptr);
    Check(m.proyeccion.Set_Tipo(1));
    DString error;
    bool calibrado;
    if (m.Lee_Georreferencia(Imagen().c_str(), error, calibrado)) {
        Check(m.puntos.Num() == (std::string(extension) == "tfw" ? 3 : 2));
        for (int i = 0; i < m.puntos.Num(); i++)
            Check(std::isfinite(m.puntos[i].proyectado.x) && std::isfinite(m.puntos[i].proyectado.y));
        vector2D pixel;
        m.Proy_a_Pixel(m.puntos[0].proyectado, pixel);
    } else {
        Check(!error.Es_Vacia());
    }
    std::filesystem::remove(companero);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    Lee_Como("tfw", data, size);
    Lee_Como("inf", data, size);
    return 0;
}
