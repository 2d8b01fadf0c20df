// Fuzz target of the NTv2 grid reader: any bytes as a grid file, then shifts of a few
// points in both directions through whatever sub-grids were read.

#include "base/Dstring.h"
#include "coords/Datum_ntv2.h"
#include "coords/Punto_grados.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TDatumFileNTV2 rejilla;
    DString error;
    if (!rejilla.Lee_Datos(data, size, error)) return 0;
    for (int i = 0; i < rejilla.Subrejillas().Num(); i++) {
        const TDatumSubRejilla& s = rejilla.Subrejillas()[i];
        double lon = -(s.este + s.oeste) / 2 / 3600, lat = (s.sur + s.norte) / 2 / 3600;
        for (bool directa : {true, false}) {
            TPuntoGrados p(lon, lat);
            rejilla.Transforma(p, directa);
            TPuntoGrados esquina(-s.oeste / 3600, s.norte / 3600);
            rejilla.Transforma(esquina, directa);
        }
    }
    return 0;
}
