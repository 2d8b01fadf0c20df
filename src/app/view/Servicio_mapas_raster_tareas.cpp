// The chart operations of the sub-map and image tasks until the raster-map library
// gives a chart its own: neither can be done without it.
#include "app/view/Servicio_mapas_raster.h"

bool TInterfazMapa::Crea_Submapa(TInterfazMapa&, TDibIG&, const TRectCoord&, TMonitorProc*, DString& error)
{
    error = "Sub-maps are not available: the raster maps are not installed";
    return false;
}

bool TInterfazMapa::Guarda_ECW(const char* fichero, DString& error, TMonitorProc*, int)
{
    error = "No ECW writer is available: ";
    error += fichero ? fichero : "";
    return false;
}
