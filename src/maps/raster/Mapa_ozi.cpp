// (being written)
#include "maps/raster/Mapa.h"

bool TMapa::Abre_MAP(const TStringNomFitx&, DString& error)
{
    error = "not built";
    return false;
}

bool TMapa::Graba_MAP(const TStringNomFitx&, DString& error)
{
    error = "not built";
    return false;
}

