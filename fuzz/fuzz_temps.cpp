// Date and time texts from outside (settings values, track and log files) through
// every reader, then the arithmetic and text forms on whatever they left; a value
// read from the settings form must read back the same from its own text.
#include "base/Dstring.h"
#include "base/Temps.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* t = text.c_str();
    DString out;
    for (int lector = 0; lector < 6; lector++) {
        TTemps v;
        bool ok = false;
        switch (lector) {
        case 0:
            ok = v.Lee_Hora(t);
            break;
        case 1:
            ok = v.Lee_Fecha(t);
            break;
        case 2:
            ok = v.Lee_Fecha_ISO(t);
            break;
        case 3:
            ok = v.Lee_Texto(t);
            break;
        case 4:
            ok = v.Lee_Fecha_Mes(t);
            break;
        case 5:
            ok = v.Lee_Texto_Config(t);
            break;
        }
        v.Texto_Config(out);
        v.Hora_a_Texto(out, true, true, true, true);
        v.Texto_Fecha_Hora_Largo(out);
        v.A_TDateTime();
        v.A_Fecha_Double();
        TTemps w = v;
        w.Siguiente_Periodo(TTemps::Periodo_Semana);
        w.Suma_Segundos(3600);
        TTemps::Diferencia(v, w).Texto_HMS(out);
        if (lector == 5 && ok && v.Es_Valido()) {
            v.Segundos = static_cast<float>(static_cast<int>(v.Segundos));
            v.Texto_Config(out);
            TTemps again;
            if (!again.Lee_Texto_Config(out) || !(again == v)) std::abort();
        }
    }
    TDifTemps d;
    d.Lee_Texto(t);
    d.Texto_HMS(out);
    return 0;
}
