#include "maps/vector/Redes_mapa_mpv.h"

#include "base/Fichero_ulx.h"

bool TRedesMapaMPV::Lee(TFicheroULX& f, int, int, DString& error)
{
    uint32_t marca = 0;
    int32_t version = 0, redes = 0;
    f >> marca >> version >> redes;
    if (f.Hay_Fallo() || marca != Marca) {
        error = "Road network section damaged";
        return false;
    }
    if (redes != 0) {
        error = "Road networks of vector maps cannot be read yet";
        return false;
    }
    return true;
}

void TRedesMapaMPV::Graba(TFicheroULX& f, int) const
{
    f << Marca << int32_t(1) << int32_t(0);
}
