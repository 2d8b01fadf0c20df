#pragma once
// Times as seconds since 1970, taken once for a pass over many points so that the
// time steps in its loops need no calendar conversion. An unset time is NaN.

#include "base/Temps.h"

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
