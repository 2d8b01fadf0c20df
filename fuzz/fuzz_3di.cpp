// 3DI model texts from outside (model files, attached files): a read ends, with or
// without a message, its elements give whole triangles, and an unbalanced read
// that fails says why (a PUSH left open, or the line it stopped at).
#include "base/Fichero_ulx.h"
#include "base/Matrix3.h"
#include "view3d/Objetos_3d.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536) return 0;
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
    TObjeto3D o;
    DString mensaje;
    const bool bien = o.Lee_3DI(f, mensaje);
    if (!bien && o.profundidad > 0 && mensaje.Es_Vacia()) std::abort();
    std::vector<vector3D> t;
    o.Triangulos(t);
    if (t.size() % 3 != 0) std::abort();
    for (const vector3D& p : t) (void)o.Punto_Modelo(p);
    return 0;
}
