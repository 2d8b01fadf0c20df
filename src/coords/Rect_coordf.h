#pragma once
// TRectCoordf: the compact extent of a list of points, four floats in degrees on the
// working datum; empty (every value -1000) until the first point is added.

class TPuntoCoord;
class TRectCoord;

class TRectCoordf {
public:
    TRectCoordf() { Vacia(); }

    void Vacia() { lon_min = lat_min = lon_max = lat_max = -1000.0f; }
    bool Es_Valido() const { return lat_min >= -200.0f; }
    void Anyadir_Punto(const TPuntoCoord& c);
    // Strictly inside the extent grown by the tolerance (degrees).
    bool Contiene(const TPuntoCoord& c, double tolerancia) const;
    // Touching extents intersect.
    bool Intersecta(const TRectCoordf& otro) const;
    bool Centro(TPuntoCoord& c) const;
    void Esquina_Max(TPuntoCoord& c) const;
    void A_RectCoord(TRectCoord& r) const;

    float lon_min, lat_min, lon_max, lat_max;
};
