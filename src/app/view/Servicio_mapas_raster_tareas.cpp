// The chart operations of the sub-map and image tasks for a chart that has no image
// of its own: the raster-map library's charts override them.
#include "app/view/Servicio_mapas_raster.h"

bool TInterfazMapa::Crea_Submapa(TInterfazMapa&, TDibIG&, const TRectCoord&, TMonitorProc*, DString& error)
{
    error = "Error creating submap, (no dib)";
    return false;
}

bool TInterfazMapa::Guarda_ECW(const char* fichero, DString& error, TMonitorProc*, int)
{
    error = "No ECW writer is available: ";
    error += fichero ? fichero : "";
    return false;
}

bool TInterfazMapa::Recorta_Submapa(TInterfazMapa&, const TRectCoord&, TMonitorProc*, DString& error)
{
    error = "Error creating submap, (no dib)";
    return false;
}
