// What the loading monitor reads of a chart's loading thread and of its last paint.

#include "maps/raster/Cjto_charts.h"

bool Progreso_Hilo_Chart(TMapa&, double&, DString&)
{
    // The loading thread reports no progress yet: loads run at once.
    return false;
}

void Completitud_Chart(const TMapa&, double& primera, double& segunda)
{
    // Paints read their zones whole.
    primera = segunda = 1;
}
