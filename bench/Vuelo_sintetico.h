#pragma once
// What the track benchmarks share: a winding flight of n points, one a second,
// across about 19 x 11 km around 2°E 41.5°N.

#include "tracks/Vol_gps.h"

#include <cmath>
#include <random>

inline void Llena_Vuelo_Sintetico(TVolGPS& t, int n)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> paso(-0.5, 0.5);
    double lon = 1.9, lat = 41.45, rumbo = 0.3;
    TTempsUTC hora(2024, 7, 3, 8, 0, 0);
    t.Puntos.Reserva(n, true);
    for (int i = 0; i < n; i++) {
        rumbo += paso(rng) * 0.4;
        lon += 0.000025 * std::cos(rumbo);
        lat += 0.0000125 * std::sin(rumbo);
        if (lon > 2.11 || lon < 1.89) rumbo = M_PI - rumbo;
        if (lat > 41.54 || lat < 41.46) rumbo = -rumbo;
        TPuntVol& p = t.Puntos.Nuevo();
        p.Pon_Padre(&t);
        p.Posicion = TPuntoCoord(float(lon), float(lat));
        p.Hora = hora;
        p.Pon_Altitudes(800 + 300 * std::sin(i * 0.001));
        hora.Suma_Segundos(TDifTemps(1.0));
    }
    t.Recalculate();
}
