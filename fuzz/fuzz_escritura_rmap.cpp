// The tiled raster writer over fuzzed pictures: the first byte chooses the
// extension (TIFF, PNG or JPEG), the rest is the file. The picture is saved once
// read whole and once read by strips through its viewer; a save that succeeds
// leaves a file whose first layer has the picture's size, one that fails gives a
// reason and leaves nothing. Pictures over 4 megapixels are left at their header.
#include "drawing/Dibig_format.h"
#include "maps/raster/Visor_gdal.h"
#include "maps/raster/Visor_rmap.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int64_t Maximo_Pixeles = 1 << 22;

struct Carpeta {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zarvo_fuzz_escritura_rmap_" + std::to_string(::getpid()));
    Carpeta() { std::filesystem::create_directories(dir); }
    ~Carpeta() { std::filesystem::remove_all(dir); }
};

// The picture's reader, never read whole, so that the writer reads it by strips.
class TVisorPorTiras : public TVisorGDAL {
public:
    bool Abre(const char* nombre, DString& error, uint8_t flag) override
    {
        if (!TVisorGDAL::Abre(nombre, error, flag)) return false;
        if (int64_t(ancho) * -int64_t(alto) <= Maximo_Pixeles) return true;
        error = "too large";
        return false;
    }
    bool Se_Puede_Cargar_Entero() override { return false; }
};

void Guarda(TDibIGformat& imagen, int32_t ancho, int32_t alto, const std::string& salida)
{
    DString error;
    if (TVisorZarvoGPSFormat().Guarda_Dib(imagen, salida.c_str(), error, nullptr, 2)) {
        TVisorZarvoGPSFormat v;
        if (!v.Abre(salida.c_str(), error, true) || !v.Capa(0) || v.Capa(0)->ancho != ancho ||
            v.Capa(0)->alto != -std::abs(alto))
            __builtin_trap();
    } else if (error.Es_Vacia() || std::filesystem::exists(salida) || std::filesystem::exists(salida + ".part")) {
        __builtin_trap();
    }
    std::filesystem::remove(salida);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    if (n < 1) return 0;
    static const Carpeta carpeta;
    static const char* const extensiones[] = {".tif", ".png", ".jpg"};
    const std::string nombre = (carpeta.dir / (std::string("imagen") + extensiones[datos[0] % 3])).string();
    const std::string salida = (carpeta.dir / "salida.rmap").string();
    std::ofstream(nombre, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(datos + 1), std::streamsize(n - 1));
    DString error;
    TDibIGformat tiras;
    if (tiras.Carga_De_Visor(std::make_unique<TVisorPorTiras>(), nombre.c_str(), error, nullptr))
        Guarda(tiras, tiras.Visor()->ancho, tiras.Visor()->alto, salida);
    int32_t ancho = 0, alto = 0;
    if (Lee_Tamano_Imagen(nombre.c_str(), ancho, alto) && int64_t(ancho) * alto > Maximo_Pixeles) return 0;
    TDibIGformat entera;
    if (entera.Abre(nombre.c_str(), error) && !entera.Tiene_Visor())
        Guarda(entera, entera.Retorna_Ancho(), entera.Retorna_Alto(), salida);
    return 0;
}
