// Magellan waypoint sentences: every line parsed and read into a waypoint; the
// sentence composed from it parses with a good checksum, and composing again from
// its reading gives the same sentence from the second round on.
#include "base/Dstring.h"
#include "data/Baliza.h"
#include "data/Comanda_nmea.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Entorno_fuzz_balizas.h"

namespace {

DString Vuelta(const DString& sentencia)
{
    TComandaNMEA_Rx r;
    DString e;
    if (!r.Lee(sentencia.c_str(), e) || !r.Checksum_Ok) std::abort();
    TBaliza b(nullptr);
    if (!r.Lee_WPL_Magellan(b, e)) std::abort();
    TComandaNMEA s;
    s.Escribe_WPL_Magellan(b);
    DString t;
    s.Compone(t);
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    const std::string texto(reinterpret_cast<const char*>(data), size);
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        TComandaNMEA_Rx r;
        DString e;
        TBaliza b(nullptr);
        if (r.Lee(texto.substr(inicio, fin - inicio).c_str(), e) && r.Lee_WPL_Magellan(b, e) &&
            b.Posicion_Finita() && b.coord.Es_Valido()) {
            TComandaNMEA s;
            s.Escribe_WPL_Magellan(b);
            DString t;
            s.Compone(t);
            const DString segunda = Vuelta(t);
            if (Vuelta(segunda) != segunda) std::abort();
        }
        inicio = fin + 1;
    }
    return 0;
}
