// 3DI model texts from outside (model files, attached files): a read ends, one that
// fails says why (an unbalanced one "POPs needed!", one stopped at a damaged line
// that line), and its elements give whole triangles.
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
    if (!bien && mensaje.Es_Vacia()) std::abort();
    std::vector<vector3D> t;
    o.Triangulos(t);
    if (t.size() % 3 != 0) std::abort();
    for (const vector3D& p : t) (void)o.Punto_Modelo(p);
    return 0;
}
