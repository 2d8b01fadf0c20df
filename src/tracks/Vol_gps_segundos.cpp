// The points' times as seconds since 1970, taken once when a recalculation starts
// and dropped when it ends, so that its passes need no calendar conversions.
#include "tracks/Segundos_puntos.h"
#include "tracks/Vol_gps.h"

TVolGPS::TSegundosRecalculo::TSegundosRecalculo(TVolGPS& t) : track(t)
{
    const int n = t.Puntos.Num();
    t.Segundos_Recalculo.resize(n);
    for (int i = 0; i < n; i++) t.Segundos_Recalculo[i] = Segundos_1970(t.Puntos.Elem(i).Hora);
}

TVolGPS::TSegundosRecalculo::~TSegundosRecalculo()
{
    std::vector<double>().swap(track.Segundos_Recalculo);
}

double TVolGPS::Segundos_Punto(int i) const
{
    if (Segundos_Recalculo.size() == size_t(Puntos.Num())) return Segundos_Recalculo[i];
    return Segundos_1970(Puntos.Elem(i).Hora);
}

double TVolGPS::Segundos_Entre_Puntos(int a, int b) const
{
    if (Segundos_Recalculo.size() == size_t(Puntos.Num()))
        return Diferencia_Segundos(Segundos_Recalculo[a], Segundos_Recalculo[b]);
    return TTemps::Diferencia(Puntos.Elem(a).Hora, Puntos.Elem(b).Hora).Segundos;
}
