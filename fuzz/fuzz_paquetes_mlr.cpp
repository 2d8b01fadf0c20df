// Binary MLR dumps: the input is read as a stream of packets until the reader
// refuses it or it runs dry; every data packet holds whole records of its type,
// which decode to finite positions.
#include "data/Baliza.h"
#include "devices/protocols/Protocolo_mlr.h"
#include "tracks/Punt_vol.h"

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
    for (bool primera = true; !resto.empty(); primera = false) {
        TPaqueteMLR p;
        try {
            p.Lee(fuente, nullptr, primera);
        } catch (const TErrorPr&) {
            return 0;
        }
        for (const TDatoMLR& d : p.Registros) {
            if (d.Bytes.size() != size_t(TPaqueteMLR::Tam_Registro(p.Tipo))) std::abort();
            TPuntVol punto;
            TBaliza baliza(nullptr);
            if (p.Tipo == 'T') d.A_Punto(punto, false);
            else d.A_Baliza(baliza);
            if (!std::isfinite(punto.Posicion.latitud) || !std::isfinite(baliza.coord.longitud)) std::abort();
        }
    }
    return 0;
}
