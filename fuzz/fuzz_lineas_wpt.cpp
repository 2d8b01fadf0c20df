// Own waypoint files: the input read as a whole file (header, template, waypoint,
// display, font, attachment and marked lines) and every line read by each line
// reader; each waypoint read must write a "W" line that reads back at the same
// position (to the 1e-10 degrees that the line writes, and the float's precision).
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "data/Cjto_balizas.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Entorno_fuzz_balizas.h"

namespace {

void Comprueba_Vuelta(const TBaliza& b)
{
    DString t;
    b.Texto_WPT(t, 1, -1, true);
    TBaliza c(nullptr);
    DString e;
    if (!c.Lee_Texto_WPT(t.c_str(), -1, e, 1)) std::abort();
    const auto igual = [](float a, float b) {
        return std::fabs(double(a) - b) <= 1e-9 + 1e-7 * std::fabs(double(a));
    };
    if (!igual(c.coord.longitud, b.coord.longitud) || !igual(c.coord.latitud, b.coord.latitud)) std::abort();
    if (b.Tiene_Altitud() != c.Tiene_Altitud()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    TBalizas conjunto(nullptr);
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
    DString e;
    conjunto.LeeStream(f, "WPT", e, nullptr);
    for (int i = 0; i < conjunto.Num_Balizas(); i++) Comprueba_Vuelta(conjunto.Retorna_Baliza(i));

    const std::string texto(reinterpret_cast<const char*>(data), size);
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        const std::string linea = texto.substr(inicio, fin - inicio);
        TBaliza b(nullptr);
        for (int sistema : {0, 1}) {
            if (b.Lee_Linea_WPT(linea.c_str(), -1, e, sistema)) Comprueba_Vuelta(b);
            if (b.Lee_Linea_Marca(linea.c_str(), -1, e, sistema)) Comprueba_Vuelta(b);
        }
        b.Lee_Linea_Presentacion(linea.c_str());
        b.Lee_Linea_Adjunto(linea.c_str());
        DString salida;
        b.Texto_WPT(salida, 0, 0, true);
        inicio = fin + 1;
    }
    return 0;
}
