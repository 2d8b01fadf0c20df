#pragma once
// TRutaOnRoad: the road route that route search attaches to a route, one
// TPuntRutaOnRoad record per leg with its manoeuvre, road distance, speed and time.

#include "base/Vectores_dg.h"

#include <cstdint>

class TPuntRutaOnRoad {
public:
    TPuntRutaOnRoad() = default;
    // The speed is held at 1 m/s at least; the time is distance / speed.
    TPuntRutaOnRoad(int32_t maniobra, float distancia, float velocidad);

    int32_t maniobra = 0;
    int32_t dato = 0;
    // Metres of road of the leg.
    float distancia = 0;
    int32_t reservado = -1;
    // Metres a second.
    float velocidad = 1;
    // Seconds.
    float tiempo = 0;
};

class TRutaOnRoad {
public:
    // Appends a record; the cached total goes.
    void Anyade(const TPuntRutaOnRoad& punto);
    // Metres, summed once and kept.
    double Distancia_Total();
    // Seconds.
    double Tiempo_Total() const;

    Vector<TPuntRutaOnRoad> puntos{200, 200};

private:
    double distancia_total_ = -1.0;
};
