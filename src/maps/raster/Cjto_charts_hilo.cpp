// What the loading monitor reads of a chart's loading thread and of its last paint.

#include "maps/raster/Cjto_charts.h"

#include "maps/raster/Thread_girar_chart.h"

bool Progreso_Hilo_Chart(TMapa& chart, double& porcentaje, DString& estado)
{
    if (!chart.hilo || !chart.hilo->Ocupado()) return false;
    porcentaje = chart.hilo->Porcentaje();
    chart.hilo->Estado(estado);
    return true;
}

void Completitud_Chart(const TMapa&, double& primera, double& segunda)
{
    // Paints read their zones whole.
    primera = segunda = 1;
}
