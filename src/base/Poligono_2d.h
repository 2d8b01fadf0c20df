#pragma once
// TPoligono2D: a plain list of 2-D vertices (the last joins the first), with
// clipping against an axis-parallel rectangle, the outward direction at a vertex
// and the point-in-polygon test, which work on any point list.

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"

class TRectDouble;

class TPoligono2D : public Vector<vector2D> {
public:
    TPoligono2D() : Vector<vector2D>(1000, 1000) {}
    // The four corners in array order.
    explicit TPoligono2D(const vector2D (&esquinas)[4]);
    TPoligono2D(const TPoligono2D& o) = default;
    TPoligono2D& operator=(const TPoligono2D& o) = default;

    // Empties the polygon and appends copies of every present point.
    void Copia(const VectorI<vector2D>& puntos);
};

// Clips the polygon to r (a vertex on a minimum side counts as outside, one on a
// maximum side as inside); true when at least one polygon results.
bool Recorta_Rectangulo(const VectorI<vector2D>& puntos, const TRectDouble& r, VectorP<TPoligono2D>& salida);
// The unit direction at vertex k: the bisector of its edges, or the perpendicular
// of the incoming edge where the polygon is nearly straight or turns the other way.
bool Direccion_Vertice(const VectorI<vector2D>& puntos, int k, vector2D& d);
// The same made to point out of the polygon.
void Normal_Exterior(const VectorI<vector2D>& puntos, int k, vector2D& d);
// Even-odd ray test; false for fewer than 3 vertices.
bool Contiene_Punto(const VectorI<vector2D>& puntos, const vector2D& p);
