#pragma once
// What passes over many points take of each point once, so that their loops need
// no calendar conversion and no trigonometry of the positions: the time as seconds
// since 1970 (NaN when unset) and the position on the sphere of the great-circle
// distance.

#include "base/Temps.h"
#include "coords/Punt_coords.h"

#include <cmath>
#include <limits>

inline double Segundos_1970(const TTemps& t)
{
    return t.Es_Nulo() ? std::numeric_limits<double>::quiet_NaN() : t.A_Segundos_1970();
}

// What TTemps::Diferencia gives for the two times these seconds stand for.
inline double Diferencia_Segundos(double a, double b)
{
    const bool nulo_a = std::isnan(a), nulo_b = std::isnan(b);
    if (nulo_a && nulo_b) return 0.0;
    if (nulo_a) return TDifTemps::Primero_Nulo;
    if (nulo_b) return TDifTemps::Segundo_Nulo;
    return a - b;
}

struct TPosicionEsfera {
    double latitud = 0, longitud = 0; // radians
    double cos_latitud = 1;
};

TPosicionEsfera Posicion_Esfera(const TPuntoCoord& p);

// The great-circle distance in metres on the sphere of radius 6371000 m, by the
// haversine, which keeps legs of centimetres exact where the cosine law loses them.
double Distancia_Esfera(const TPosicionEsfera& a, const TPosicionEsfera& b);
