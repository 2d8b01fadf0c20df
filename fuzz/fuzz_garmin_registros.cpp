// Garmin data records from a device: the first byte picks the record kind, the rest
// is the record. Every reader of that kind runs; a record it cannot take is a
// protocol error, never a read past its bytes.
#include "Entorno_fuzz_balizas.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "devices/Error_pr.h"
#include "devices/Objeto_garmin.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    if (size < 1) return 0;
    static constexpr int tipos[] = {100, 103, 104, 107, 108, 109, 110, 150, 151, 152, 154, 155, 201, 202, 300,
                                    301, 302, 303, 304, 310, 311, 312, 500, 600, 601, 800, TObjetoGarmin::Tipo_Satelites};
    const int tipo = tipos[data[0] % (sizeof tipos / sizeof tipos[0])];
    const TObjetoGarmin r(tipo, TDatosLen(data + 1, int(size - 1)));
    auto prueba = [](auto&& lee) {
        try {
            lee();
        } catch (const TErrorPr&) {
        }
    };
    TBaliza b(nullptr);
    TRuta ruta(nullptr);
    TPuntVol p;
    TVolGPS t(nullptr);
    TTemps hora;
    TDatosGPSActual d;
    prueba([&] { r.A_Baliza(b); });
    prueba([&] { r.A_Ruta(ruta); });
    prueba([&] { r.A_Punto_Track(p); });
    prueba([&] { r.A_Cabecera_Track(t); });
    prueba([&] { r.A_Fecha(hora); });
    prueba([&] { r.A_Almanaque(); });
    prueba([&] { r.A_Datos_GPS_Actual(d); });
    return 0;
}
