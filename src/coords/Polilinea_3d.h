#pragma once
// TPolilinea3D: a 3-D polyline, an owning list of points with a list of values per
// point and a flag raised whenever points are added.

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"

#include <cstdint>

class TPolilinea3D : public VectorP<vector3D> {
public:
    TPolilinea3D() : VectorP<vector3D>(30, 30, true) {}

    // Takes ownership of the point, stored at the position (-1: at the end).
    void Anyade_Punto(vector3D* p, int posicion = -1)
    {
        modificada = 1;
        Inserta(p, posicion);
    }

    Vector<double> valores;
    uint8_t modificada = 1;
};
