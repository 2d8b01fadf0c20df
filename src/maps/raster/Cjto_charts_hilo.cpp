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

void Completitud_Chart(const TMapa& chart, double& primera, double& segunda)
{
    // What the chart's last drawn zone reported: its completeness and source level.
    primera = chart.completitud;
    segunda = chart.nivel_origen;
}
