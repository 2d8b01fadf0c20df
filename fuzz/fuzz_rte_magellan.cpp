// Magellan route files: the input read as a route file (after a header line when it
// does not begin with a sentence); every waypoint of every route read is one that
// the file's waypoint sentences define.
#include "base/Fichero_ulx.h"
#include "data/Cjto_balizas.h"
#include "data/Comanda_nmea.h"
#include "data/Ruta.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "Entorno_fuzz_rutas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    std::string texto(reinterpret_cast<const char*>(data), size);
    if (texto.compare(0, 4, "$PMG") != 0) texto = "$PMGNFMT,%RTE\r\n" + texto;
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, reinterpret_cast<const uint8_t*>(texto.data()),
                       int32_t(texto.size()));
    TRuta r(nullptr);
    DString e;
    r.Lee_RTE(f, e, nullptr, false);
    Comprueba_Rutas(r);

    // Sentence by sentence: waypoints into a set, routes looked up in it.
    TBalizas puntos(nullptr);
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        TComandaNMEA_Rx s;
        if (s.Lee(texto.substr(inicio, fin - inicio).c_str(), e)) {
            if (s.Id == "PMGNWPL") {
                auto* b = new TBaliza(&puntos);
                if (s.Lee_WPL_Magellan(*b, e))
                    puntos.Anyadir_Baliza(b, -1, false);
                else
                    delete b;
            } else if (s.Id == "PMGNRTE") {
                TRuta ruta(nullptr);
                int total = 0, numero = 0;
                if (s.Lee_RTE_Magellan(ruta, puntos, total, numero, true, e))
                    for (int i = 0; i < ruta.Num_Balizas(); i++)
                        if (puntos.Busca_Baliza_Nombre(ruta.Retorna_Baliza(i).nombre.c_str()) < 0) std::abort();
            }
        }
        inicio = fin + 1;
    }
    return 0;
}
