#pragma once
// TRutaOnRoad: the road route that route search attaches to a route, one
// TPuntRutaOnRoad per network node of the path with the link that leaves it toward
// the next node: its road, length, speed and time.

#include "base/Vectores_dg.h"

#include <cstdint>

class TPuntRutaOnRoad {
public:
    // Network node; -1 for a point that stands for an off-road leg.
    int32_t nodo = -1;
    // Road id of the link to the next point's node; -1 for none.
    int32_t carretera = -1;
    // Metres of that link.
    float distancia = 0;
    int32_t nodo_previo = -1;
    // Metres a second, never below 1.
    float velocidad = 1;
    // Seconds.
    float tiempo = 0;
};

class TRutaOnRoad {
public:
    // Appends a point (speed held at 1 m/s at least; time = length / speed).
    void Anyade_Punto(int32_t nodo, int32_t carretera, float longitud, float velocidad);
    // Inserts a blank point at the index (-1 = at the end); the caller fills it.
    TPuntRutaOnRoad& Inserta_Punto(int indice);
    // The points collected from the destination back to the start, each with the link
    // that reached it, into travel order with the link that leaves each.
    void Termina();
    // Merges point b into a when b follows a; nothing otherwise.
    void Une_Puntos(int a, int b);
    void Vacia();
    // Metres, summed once and kept until points are added or emptied.
    double Longitud_Total();
    // Seconds.
    double Tiempo_Total() const;
    int Num() const { return puntos.Num(); }
    TPuntRutaOnRoad& Punto(int i) { return puntos.Elem(i); }

    Vector<TPuntRutaOnRoad> puntos{200, 200};
    // One past the last waypoint whose manoeuvre is computed.
    int32_t resueltas = 0;
    // The network searched (a TRedMapa), kept for later manoeuvre batches.
    void* red = nullptr;

private:
    double longitud_total_ = -1.0;
};
