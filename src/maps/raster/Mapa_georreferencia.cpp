// (being written)
#include "maps/raster/Mapa.h"

bool TMapa::Guarda_World_File(const TStringNomFitx&, DString& error)
{
    error = "not built";
    return false;
}

bool TMapa::Lee_Georreferencia(const TStringNomFitx&, DString& error, bool& calibrado)
{
    calibrado = false;
    error = "not built";
    return false;
}
