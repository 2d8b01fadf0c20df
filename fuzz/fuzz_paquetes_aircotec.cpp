// Aircotec lines and messages: the input is cut at CR into lines, each read as the
// packet its length names (slow header, time and wind, position; fast header and
// packet) and as a @@WP message; a reader either refuses the line with a protocol
// error or stores points on the globe, and no reader reaches past the line.
#include "devices/protocols/Protocolo_aircotec.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Entorno_fuzz_balizas.h"

namespace {

template <class F> void Prueba(F lee)
{
    try {
        lee();
    } catch (const TErrorPr&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    static TProtocoloTOP top;
    static TProtocoloAircotec_XC_MXP xc;
    const std::string entrada(reinterpret_cast<const char*>(data), size);
    TVolGPS track(nullptr);
    TDescargaTOP d;
    d.Track = &track;
    for (size_t i = 0; i <= entrada.size();) {
        const size_t fin = std::min(entrada.find('\r', i), entrada.size());
        const std::string l = entrada.substr(i, fin - i);
        i = fin + 1;
        if (l.size() >= 77) Prueba([&] { top.Lee_Cabecera_Track(l, d); });
        if (l.size() == 33 || l.size() == 38 || l.size() == 39) Prueba([&] { xc.Lee_Cabecera_Rapida(l, d); });
        Prueba([&] { TProtocoloTOP::Lee_Paquete_Hora_Viento(l, d); });
        if (l.size() == 30) Prueba([&] { TProtocoloTOP::Lee_Paquete_Posicion(l, d); });
        Prueba([&] { TProtocoloTOP_Rapido::Lee_Paquete_Rapido(l, d); });
        Prueba([&] {
            const TBalizaTOP b = TProtocoloTOP::Lee_Mensaje_Baliza(l);
            if (!(std::fabs(b.Latitud) <= 90 && std::fabs(b.Longitud) <= 180)) std::abort();
        });
        if (track.Num() > 5000) break;
    }
    return 0;
}
