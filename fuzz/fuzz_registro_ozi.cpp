// OziExplorer waypoint records: every line of the input read as a record, and the
// input read as an OziExplorer waypoint file.
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "data/Cjto_balizas.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Entorno_fuzz_balizas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    const std::string texto(reinterpret_cast<const char*>(data), size);
    DString e;
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        TBaliza b(nullptr);
        if (b.Lee_Linea_OziExplorer(texto.substr(inicio, fin - inicio).c_str(), 0, e) && !b.Posicion_Finita())
            std::abort();
        inicio = fin + 1;
    }
    const std::string fichero = "OziExplorer Waypoint File Version 1.1\r\nWGS 84\r\nR\r\nR\r\n" + texto;
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, fichero.data(), int32_t(fichero.size()));
    TBalizas conjunto(nullptr);
    conjunto.LeeStream(f, "WPT", e, nullptr);
    return 0;
}
