#pragma once
// TPolilinea3D: a 3-D polyline of projected points (x, y and altitude), an owning
// list with one value per point for the terrain operations and a flag raised
// whenever points are added; it answers the nearest point in x and y.
// TPolilinea3Drel: the triangulation builder's form, which also carries the kind of
// the coordinate polyline it was made from.

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"

#include <cstdint>

class TPolilinea3D : public VectorP<vector3D> {
public:
    TPolilinea3D() : VectorP<vector3D>(1000, 1000, true) {}

    // Takes ownership of the point, stored at the position (-1: at the end).
    void Anyade_Punto(vector3D* p, int posicion = -1)
    {
        modificada = 1;
        Inserta(p, posicion);
    }

    // Distance in x and y from q to the line, -1 when it has no point (index left
    // alone) or the mask leaves nothing. `indice`: the segment whose inner foot is
    // nearest, or, when a vertex is nearer, the segment on that vertex's nearer side
    // (a first or last vertex gives its own index). `pie` (may be null) gets the
    // point found. Entry i of the mask false hides segment i and vertex i; a mask
    // shorter than the line (or none) allows the rest.
    double Punto_Mas_Cercano(const vector2D& q, int& indice, const VectorF<bool>* mascara,
                             vector2D* pie) const;

    Vector<double> valores{1000, 1000};
    uint8_t modificada = 1;
};

class TPolilinea3Drel : public TPolilinea3D {
public:
    // The kind of the coordinate polyline.
    int8_t tipo = 0;
};
