#pragma once
// Small flights for the contest tests: tracks from lists of positions, a pseudo-random
// wandering flight, and the flights of the shared test data.

#include "base/Nom_fitx.h"
#include "coords/Punt_coords.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace flight_prueba {

// Points one second apart from 10:00 UTC on 1 May 2024.
inline std::unique_ptr<TVolGPS> Track(const std::vector<std::pair<double, double>>& lon_lat)
{
    auto t = std::make_unique<TVolGPS>(nullptr);
    for (size_t i = 0; i < lon_lat.size(); i++) {
        auto* p = new TPuntVol(t.get());
        p->Posicion = TPuntoCoord(float(lon_lat[i].first), float(lon_lat[i].second));
        p->Hora = TTempsUTC(2024, 5, 1, 10, 0, 0) + TDifTemps(double(i));
        p->Pon_Altitudes(1000);
        t->Anyadir_Punto(p, -1, false);
    }
    t->Recalculate();
    return t;
}

// A wandering flight of n points near 46 N 7 E (a fixed linear congruential walk).
inline std::unique_ptr<TVolGPS> Track_Aleatorio(int n, unsigned semilla)
{
    std::vector<std::pair<double, double>> p;
    double lon = 7.0, lat = 46.0, rumbo = 0;
    unsigned x = semilla;
    auto azar = [&x] {
        x = x * 1103515245u + 12345u;
        return double((x >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < n; i++) {
        rumbo += (azar() - 0.5) * 1.6;
        const double paso = 0.002 + 0.01 * azar();
        lon += paso * std::sin(rumbo) / std::cos(lat * M_PI / 180);
        lat += paso * std::cos(rumbo);
        p.emplace_back(lon, lat);
    }
    return Track(p);
}

// A lap of n points around a triangle of about 8 km sides near 46 N 7 E, each
// point pushed in or out of its side by up to 600 m (a fixed pseudo-random walk),
// so that some quadrilaterals through it turn both ways.
inline std::unique_ptr<TVolGPS> Vuelta_Triangulo(int n, unsigned semilla)
{
    const double v[4][2] = {{7.0, 46.0}, {7.1, 46.02}, {7.04, 46.08}, {7.0, 46.0}};
    std::vector<std::pair<double, double>> p;
    unsigned x = semilla;
    double desvio = 0;
    for (int i = 0; i < n; i++) {
        x = x * 1103515245u + 12345u;
        desvio = std::clamp(desvio + (double((x >> 8) & 0xFFFF) / 65535.0 - 0.5) * 0.004, -0.0055, 0.0055);
        const double f = 3.0 * i / n;
        const int lado = std::min(2, int(f));
        const double t = f - lado;
        const double dx = v[lado + 1][0] - v[lado][0], dy = v[lado + 1][1] - v[lado][1];
        const double largo = std::hypot(dx, dy);
        p.emplace_back(v[lado][0] + t * dx - desvio * dy / largo, v[lado][1] + t * dy + desvio * dx / largo);
    }
    return Track(p);
}

inline std::unique_ptr<TVolGPS> Vuelo_Compartido(const char* nombre)
{
    auto t = std::make_unique<TVolGPS>(nullptr);
    DString error;
    const std::string ruta = std::string(ZARVO_TESTDATA) + "/flights/" + nombre;
    if (!t->Abre(TStringNomFitx(ruta.c_str()), error, nullptr)) return nullptr;
    return t;
}

} // namespace flight_prueba
