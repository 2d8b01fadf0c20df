#include "data/Ruta_on_road.h"

TPuntRutaOnRoad::TPuntRutaOnRoad(int32_t maniobra_, float distancia_, float velocidad_)
    : maniobra(maniobra_), distancia(distancia_), velocidad(velocidad_ < 1 ? 1.0f : velocidad_),
      tiempo(distancia_ / (velocidad_ < 1 ? 1.0f : velocidad_))
{
}

void TRutaOnRoad::Anyade(const TPuntRutaOnRoad& punto)
{
    puntos.Anyadir(punto);
    distancia_total_ = -1.0;
}

double TRutaOnRoad::Distancia_Total()
{
    if (distancia_total_ < 0) {
        double d = 0;
        for (int i = puntos.Primero(); i < puntos.Num(); i++)
            if (puntos.Existe(i)) d += puntos.Elem(i).distancia;
        distancia_total_ = d;
    }
    return distancia_total_;
}

double TRutaOnRoad::Tiempo_Total() const
{
    double t = 0;
    for (int i = puntos.Primero(); i < puntos.Num(); i++)
        if (puntos.Existe(i)) t += puntos.Elem(i).tiempo;
    return t;
}
