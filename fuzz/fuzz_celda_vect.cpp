// Fuzz target of one fast-map cell block: three leading bytes choose the storage
// mode, the format version and the coordinate bits, the rest is the block. A cell
// that reads is queried and written back.
#include "base/Fichero_ulx.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Tdibvect.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > (1u << 20)) return 0;
    static TCapasPolilineasMain capas(nullptr);
    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data + 3, static_cast<int32_t>(size - 3));
    TDibVect celda;
    if (!celda.Lee(in, data[0] % 3, &capas, int16_t(data[1] % 14), 10 + data[2] % 3)) return 0;
    for (int i = 0; i < celda.Num_Polilineas(); i++) {
        (void)celda.Nombre(i);
        (void)celda.Toca_Borde(i);
        (void)celda.Rect_Polilinea(i);
    }
    int indice;
    double vertice;
    celda.Busca_Polilinea_Cercana(celda.Punto(0), indice, vertice, 10, false);
    celda.Desempaqueta_Coords();
    TFicheroULXdatos out(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    DString error;
    celda.Escribe(out, 1, &capas, 12, 12, error);
    return 0;
}
