// Fuzz target of the polyline stream: the first byte picks the record version (18
// to 26) and the point form, the rest is the record; a standalone element stream is
// read from the same bytes too. What reads is measured and written back. UTM points
// are placed on the program's datum list, as in the program.
#include "Entorno_fuzz_balizas.h"

#include "base/Fichero_ulx.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20)) return 0;
    Prepara_Fuzz_Balizas();
    const int version = 18 + data[0] % 9;
    const bool grados = (data[0] & 0x80) == 0;
    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data + 1, static_cast<int32_t>(size - 1));
    TPolilineaCoords p;
    if (p.Lee(in, grados, version)) {
        TProyeccion g;
        g.Set_Tipo(1);
        p.Calcula_Proyectados(&g, false);
        p.Area();
        TFicheroULXdatos out(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        p.Graba(out, grados, version);
    }
    TFicheroULXdatos elemento(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    TPolilineaCoords q;
    DString error;
    q.LeeStream(elemento, nullptr, error, nullptr);
    return 0;
}
