// GPX time texts from outside through the reader; a time it reads and writes back
// reads again as the same time.
#include "base/Dstring.h"
#include "base/Temps.h"
#include "data/Gpx_documento.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TTemps t;
    if (!Lee_Tiempo_GPX(text.c_str(), t)) return 0;
    DString out;
    Texto_Tiempo_GPX(t, out);
    // Years below 100 would read back as 19xx or 20xx.
    if (t.Anyo < 100 || t.Hora < 0 || t.Minuto < 0 || t.Segundos < 0) return 0;
    TTemps again;
    if (!Lee_Tiempo_GPX(out.c_str(), again)) std::abort();
    t.Segundos = std::trunc(t.Segundos);
    if (!(again == t)) std::abort();
    return 0;
}
