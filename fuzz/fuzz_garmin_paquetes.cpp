// Garmin packets as they come off the line: the first byte chooses the serial frame
// (completeness test, unstuffing and decoding) or the USB packet. Every failure is a
// protocol error; a decoded packet holds exactly the data its size announced.
#include "devices/Paquete_garmin.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    TPaqueteRx rx;
    try {
        if (data[0] & 1) {
            rx.Lee_Trama_USB(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
            if (size_t(rx.Datos.Len()) + 12 != bytes.size()) std::abort();
            return 0;
        }
        int faltan = 0;
        if (!Trama_Completa(bytes, faltan) && faltan > 0) return 0;
        const std::string plano = Quita_DLE_Dobles(bytes);
        rx.Lee_Trama_Serie(reinterpret_cast<const uint8_t*>(plano.data()), int(plano.size()));
        if (rx.Datos.Len() + 6 != int(plano.size())) std::abort();
        // What was decoded frames back to the same bytes.
        if (Quita_DLE_Dobles(Dobla_DLE(rx.Trama_Serie())) != rx.Trama_Serie()) std::abort();
    } catch (const TErrorPr&) {
    }
    return 0;
}
