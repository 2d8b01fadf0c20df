#include "tracks/Vol_gps.h"

#include <algorithm>
#include <vector>

// The flight mark lives in memory only: no track file stores it, and a copy of a
// stretch does not carry it.
int TVolGPS::Estado_Vuelo() const
{
    if (Sin_Hora || Puntos.Num() < 2) return 0;
    bool altitudes = false;
    for (int i = 0; i < Puntos.Num() && !altitudes; i++) altitudes = Punto(i).Tiene_Altitudes();
    if (!altitudes) return 0;
    return Vuelo_Marcado ? 1 : 2;
}

