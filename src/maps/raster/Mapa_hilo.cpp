// The chart's loading thread: handing loads and turns to it, stopping it, and the
// events it reports through the chart.

#include "maps/raster/Mapa.h"

#include "maps/raster/Thread_girar_chart.h"

void TMapa::Destruye_Thread()
{
    hilo.reset();
}
