#pragma once
// Contour cells for the tests: a polygon from its corners, moved away from the
// plane's origin as cells of a landscape are (the inside test casts its ray from
// there).

#include "terrain/Contornos.h"

#include <memory>
#include <vector>

inline const vector3D Celda_Lejos(1000, 2000, 0);

// A cell whose polygon holds the corners and the first one again.
inline std::unique_ptr<TContorno> Celda(const std::vector<vector3D>& esquinas)
{
    auto c = std::make_unique<TContorno>();
    for (const vector3D& p : esquinas) c->poligono.Anyade_Punto(new vector3D(p + Celda_Lejos));
    c->poligono.Anyade_Punto(new vector3D(esquinas.front() + Celda_Lejos));
    for (int i = 0; i < c->poligono.Num(); i++) c->nodos.Anyadir(false);
    return c;
}
