// Brauniger Competition transfers: the first 36 bytes are the header, the rest the
// flight block; a header that passes and any block decode without reading past the
// block, a block shorter than its fixed fields is refused, and a block that decodes
// gives a point for every whole record.
#include "devices/protocols/Protocolo_brauniger.h"
#include "tracks/Vol_gps.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Entorno_fuzz_balizas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    const std::string todo(reinterpret_cast<const char*>(data), size);
    const std::string cabecera = todo.substr(0, TProtocoloBrauniger::Largo_Cabecera);
    const std::string bloque = size > cabecera.size() ? todo.substr(cabecera.size()) : std::string();
    int numero = 0, longitud = 0;
    DString serie, piloto;
    TErrorPr error;
    TProtocoloBrauniger::Lee_Cabecera(cabecera, numero, longitud, serie, piloto, error);
    TVolGPS t(nullptr);
    DString texto;
    const bool ok = TProtocoloBrauniger::Decodifica_Vuelo(bloque, numero, "fuzz", t, texto);
    if (ok && bloque.size() < size_t(TProtocoloBrauniger::Largo_Datos_Vuelo)) std::abort();
    const size_t registros = ok ? (bloque.size() - TProtocoloBrauniger::Largo_Datos_Vuelo) / 3 : 0;
    if (ok && size_t(t.Num()) != (registros ? registros : 2)) std::abort();
    return 0;
}
