// Text from Brauniger IQ-Compeo and Galileo instruments: the input as received
// lines (PBR waypoint, route and flight-list sentences) and as a flight's IGC text
// with flow-control bytes; readers fail cleanly or give finite positions.
#include "data/Baliza.h"
#include "data/Comanda_nmea.h"
#include "devices/protocols/Protocolo_galileo.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Entorno_fuzz_balizas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    const std::string texto = Quita_Control_Flujo(std::string(reinterpret_cast<const char*>(data), size));
    if (texto.find('\x11') != std::string::npos || texto.find('\x13') != std::string::npos) std::abort();
    std::istringstream lineas(texto);
    for (std::string linea; std::getline(lineas, linea);) {
        TComandaNMEA s;
        DString error;
        if (!s.Lee(linea.c_str(), error)) continue;
        TBaliza b(nullptr);
        if (s.Lee_WPR_Galileo(b, error) && (!std::isfinite(b.coord.latitud) || !std::isfinite(b.coord.longitud)))
            std::abort();
    }
    TVolGPS t(nullptr);
    DString error;
    if (Lee_Vuelo_Galileo(texto, t, nullptr, error))
        for (int i = 0; i < t.Num(); i++)
            if (!std::isfinite(t.Punto(i).Posicion.latitud)) std::abort();
    return 0;
}
