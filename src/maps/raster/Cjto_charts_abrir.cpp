/*
 * Moves a chart of the set to the last place, the one Retorna_Ultimo_Chart answers.
 */
#include "maps/raster/Cjto_charts.h"

void TCjtoCharts::Mueve_Al_Final(TInterfazMapa* chart)
{
    const int i = charts.Indice(dynamic_cast<TMapa*>(chart));
    if (i < 0) return;
    charts.Quita(i);
    charts.Inserta(static_cast<TMapa*>(chart));
}
