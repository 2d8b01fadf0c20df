// SiRF binary streams: the input is read as packets until the reader refuses it or
// it runs dry; every packet is within the size limit, navigation messages decode to
// a position on the globe or leave the record unchanged, and tracker messages give a
// sentence only when long enough.
#include "devices/protocols/Protocolo_sirf.h"
#include "tracks/Datos_gps_actual.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Entorno_fuzz_balizas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    std::string resto(reinterpret_cast<const char*>(data), size);
    auto fuente = [&resto](int n) {
        std::string r = resto.substr(0, size_t(n));
        resto.erase(0, r.size());
        return r;
    };
    while (!resto.empty()) {
        TPaqueteSirf p;
        TErrorPr error;
        if (!p.Lee(fuente, error)) return 0;
        if (p.Datos.empty() || p.Datos.size() > size_t(TPaqueteSirf::Maximo)) std::abort();
        TDatosGPSActual r;
        if (p.Id() == 2 && Decodifica_Navegacion_Sirf(p.Datos, r, 1.8e9) &&
            !(std::fabs(r.Coord.latitud) <= 90.0f && std::fabs(r.Coord.longitud) <= 180.0f))
            std::abort();
        if (p.Id() == 4 && Sentencia_Satelites_Sirf(p.Datos).Es_Vacia() != (p.Datos.size() < 185)) std::abort();
    }
    return 0;
}
