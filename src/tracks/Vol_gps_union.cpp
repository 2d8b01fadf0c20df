#include "tracks/Vol_gps.h"

#include <algorithm>
#include <vector>

TTempsUTC TVolGPS::Retorna_Hora_Inicio() const
{
    if (Puntos.Num() == 0) return TTempsUTC();
    return Hora_Primer_Punto.Es_Valido() ? Hora_Primer_Punto : Punto(0).Hora;
}

TTempsUTC TVolGPS::Retorna_Hora_Final() const
{
    return Puntos.Num() == 0 ? TTempsUTC() : Punto(Puntos.Num() - 1).Hora;
}

int TVolGPS::Estado_Vuelo() const
{
    if (Sin_Hora || Puntos.Num() < 2) return 0;
    bool altitudes = false;
    for (int i = 0; i < Puntos.Num() && !altitudes; i++) altitudes = Punto(i).Tiene_Altitudes();
    if (!altitudes) return 0;
    return Vuelo_Marcado ? 1 : 2;
}

