// IGC flight files: the input read as an IGC text, its security record checked when
// it is an own one; the track must then write again, and what it writes must read.
#include "base/Fichero_ulx.h"
#include "tracks/Vol_gps.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Entorno_fuzz_vuelos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    DString texto;
    texto.Asigna_N(reinterpret_cast<const char*>(data), int(size));
    TVolGPS v(nullptr);
    DString e;
    v.Lee_IGC_Texto(texto, e, nullptr);
    Comprueba_Vuelo(v);
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO, 0);
    if (!v.Guarda_IGC_2(f, e)) std::abort();
    int32_t n = 0;
    std::unique_ptr<char[]> escrito(f.Extrae_Datos(n));
    DString otra;
    otra.Asigna_N(escrito.get(), n);
    TVolGPS w(nullptr);
    // A track that has points written always has a date record before them.
    if (!w.Lee_IGC_Texto(otra, e, nullptr) || w.Num() != v.Num()) std::abort();
    return 0;
}
