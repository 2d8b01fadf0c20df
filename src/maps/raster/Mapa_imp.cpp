// (being written)
#include "maps/raster/Mapa.h"

bool TMapa::Abre_IMP(const TStringNomFitx&, DString& error)
{
    error = "not built";
    return false;
}

bool TMapa::Guarda_IMP(const TStringNomFitx&, DString& error)
{
    error = "not built";
    return false;
}

