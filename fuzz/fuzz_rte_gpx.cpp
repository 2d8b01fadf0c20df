// GPX routes: the input read as XML, its first "rte" element read as the route and
// every "rte" element read into a route of its own, as a GPX file's routes are.
#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "data/Ruta.h"

#include <cstddef>
#include <cstdint>

#include "Entorno_fuzz_rutas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("gpx");
    DString e;
    if (!Lee_XML(estado, f, raiz, e, nullptr)) return 0;
    TRuta r(nullptr);
    r.Lee_Rutas_GPX(raiz, e);
    Comprueba_Ruta(r);
    for (int i = raiz.Primero(); i < raiz.Num_Hijos(); i++) {
        if (raiz.Hijo(i)->Nombre != "rte") continue;
        TRuta s(nullptr);
        s.Lee_Rte_GPX(*raiz.Hijo(i), e);
        Comprueba_Ruta(s);
    }
    return 0;
}
