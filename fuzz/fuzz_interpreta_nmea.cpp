// NMEA logs from outside, line by line through the sentence interpreter into one
// record, as a device port feeds it (checksums not required, so that every reader is
// reached). The first byte chooses the device datum and whether WPL sentences count.
// A valid position on the globe written as GGA reads back as the same position.
#include "Entorno_fuzz_balizas.h"

#include "base/Config_base.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Interprete_nmea.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Comprueba_GGA(const TDatosGPSActual& r)
{
    if (!(std::fabs(r.Coord.latitud) <= 90 && std::fabs(r.Coord.longitud) <= 180)) return;
    TComandaNMEA_GPS escrita, leida;
    escrita.Escribe_GGA("GGA", r);
    DString texto, error;
    escrita.Compone(texto);
    TDatosGPSActual otro;
    if (!leida.Lee(texto.c_str(), error) || !leida.Checksum_Ok || !leida.Lee_GGA(otro, -1)) std::abort();
    if (std::fabs(otro.Coord.latitud - r.Coord.latitud) > 1e-4 ||
        std::fabs(otro.Coord.longitud - r.Coord.longitud) > 1e-4)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The waypoint targets' settings folder and datum list serve here too.
    Prepara_Fuzz_Balizas();
    static const bool sin_checksum = [] {
        Config_Base().Use_Checksum_NMEA = false;
        return true;
    }();
    (void)sin_checksum;
    if (size == 0) return 0;
    TInterpreteNMEA interprete;
    interprete.WPL_Permitido = data[0] & 4;
    const int datum = data[0] % 3 - 1;
    const std::string texto(reinterpret_cast<const char*>(data) + 1, size - 1);
    TDatosGPSActual r;
    int contador = 0;
    DString anterior, error;
    for (size_t inicio = 0; inicio < texto.size();) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        const std::string linea = texto.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (interprete.Interpreta(linea.c_str(), r, contador, anterior, datum, error) && r.Posicion_Valida)
            Comprueba_GGA(r);
    }
    return 0;
}
