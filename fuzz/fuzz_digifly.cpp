// Digifly memory images and flights: the input's first byte picks the reader. As
// a memory image (end address from the next 3 bytes, the rest the image with its
// trailer) the chain walk either refuses it with a protocol error or decodes
// flights whose every read stayed inside the image; as a live flight (header and
// records) the decoder reads only the bytes it is given.
#include "devices/protocols/Protocolo_graviter.h"
#include "tracks/Vol_gps.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "Entorno_fuzz_balizas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    if (size < 4) return 0;
    const std::string entrada(reinterpret_cast<const char*>(data), size);
    try {
        if (data[0] & 1) {
            const uint32_t fin = uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3];
            VectorP<TVolGPS> tracks(4, 4, true);
            TProtocoloGraviter::Lee_Imagen(fin, entrada.substr(4), tracks, (data[0] & 2) != 0, nullptr, nullptr);
        } else {
            const std::string vuelo = entrada.substr(1);
            size_t leido = 0;
            TVolGPS track(nullptr);
            TProtocoloGraviter::Lee_Vuelo(
                [&](int n) {
                    const std::string r = vuelo.substr(leido, size_t(n));
                    leido += r.size();
                    return r;
                },
                int(vuelo.size()), track, nullptr, nullptr);
        }
    } catch (const TErrorPr&) {
    }
    return 0;
}
