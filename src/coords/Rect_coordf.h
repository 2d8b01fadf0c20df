#pragma once
// TRectCoordf: the compact extent of a list of points, four floats in degrees on the
// working datum; empty (every value -1000) until the first point is added.

#include "coords/Punt_coords.h"

class TRectCoord;

class TRectCoordf {
public:
    TRectCoordf() { Vacia(); }

    void Vacia() { lon_min = lat_min = lon_max = lat_max = -1000.0f; }
    bool Es_Valido() const { return lat_min >= -200.0f; }
    // Inline: the extent of a polyline is taken point by point.
    void Anyadir_Punto(const TPuntoCoord& c)
    {
        if (!Es_Valido()) {
            lon_min = lon_max = c.longitud;
            lat_min = lat_max = c.latitud;
            return;
        }
        if (c.longitud < lon_min) lon_min = c.longitud;
        if (c.latitud < lat_min) lat_min = c.latitud;
        if (c.longitud > lon_max) lon_max = c.longitud;
        if (c.latitud > lat_max) lat_max = c.latitud;
    }
    // Strictly inside the extent grown by the tolerance (degrees).
    bool Contiene(const TPuntoCoord& c, double tolerancia) const;
    // Touching extents intersect.
    bool Intersecta(const TRectCoordf& otro) const;
    bool Centro(TPuntoCoord& c) const;
    void Esquina_Max(TPuntoCoord& c) const;
    void A_RectCoord(TRectCoord& r) const;

    float lon_min, lat_min, lon_max, lat_max;
};
