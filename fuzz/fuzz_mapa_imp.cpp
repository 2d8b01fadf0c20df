// Fuzz target of the IMP calibration readers: the input read as calibration text held
// in memory and, when it reads, the chart written back as IMP text; then the input
// read in the older line form.
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "maps/raster/Mapa.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool preparado = [] {
        DString e;
        if (!Lista_Datums().Lee(e)) {
            std::fprintf(stderr, "%s\n", e.c_str());
            std::abort();
        }
        ListaProyecciones.Rellena();
        return true;
    }();
    (void)preparado;
    if (size > (1u << 16)) return 0;
    const TStringNomFitx referencia("/nonexistent/fuzz.imp");
    DString error;
    {
        TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
        TMapa m(nullptr);
        bool usable = false;
        if (m.Lee_IMP(referencia, f, error, usable) && usable) {
            TFicheroULXdatos salida(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
            m.Escribe_IMP(salida, error);
        }
    }
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
    TMapa m(nullptr);
    DString primera;
    f.Lee_Linea(primera, 0, false);
    m.Lee_IMP_Antiguo(referencia, f, primera, error);
    return 0;
}
