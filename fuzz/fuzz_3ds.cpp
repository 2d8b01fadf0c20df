// 3DS meshes from outside: a load that fails leaves the model empty with a reason;
// one that succeeds holds triangles whose corners came from the file's vertices.
#include "view3d/Elementos_3d.h"
#include "view3d/Objetos_3d.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string ruta =
        (std::filesystem::temp_directory_path() / ("zarvo-fuzz-3ds-" + std::to_string(::getpid()) + ".3ds")).string();
    std::ofstream(ruta, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TObjeto3D o;
    DString mensaje;
    if (!o.Abre(ruta.c_str(), mensaje)) {
        if (o.Num_Elementos() != 0 || mensaje.Es_Vacia()) std::abort();
        return 0;
    }
    // Each face is six bytes of indexes and flags at least.
    if (int64_t(o.Num_Elementos()) * 8 > int64_t(size)) std::abort();
    for (int i = 0; i < o.Num_Elementos(); ++i)
        if (o.Elemento(i)->puntos.size() != 3) std::abort();
    return 0;
}
