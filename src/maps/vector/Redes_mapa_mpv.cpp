/*
 * Reads and writes the road network section of a vector map, leaving it to the installed networks
 * or, without them, handling only an empty section made of mark, version and count.
 */
#include "maps/vector/Redes_mapa_mpv.h"

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"

bool TRedesMapaMPV::Lee(TFicheroULX& f, int, int datum, DString& error)
{
    if (redes) {
        if (redes->Lee(f, nullptr, false, datum, nullptr)) return true;
        error = "Error reading routing info";
        return false;
    }
    uint32_t marca = 0;
    int32_t version = 0, n = 0;
    f >> marca >> version >> n;
    // The mark is tested before the count, which means nothing in a damaged section.
    if (f.Hay_Fallo() || marca != Marca) {
        error = "Road network section damaged";
        return false;
    }
    if (n != 0) {
        error = "Road networks of vector maps cannot be read yet";
        return false;
    }
    return true;
}

void TRedesMapaMPV::Graba(TFicheroULX& f, int flag) const
{
    if (redes) redes->Escribe(f, flag);
    else f << Marca << int32_t(1) << int32_t(0);
}
