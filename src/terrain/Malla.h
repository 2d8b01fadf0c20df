#pragma once
// TQuadProy: one quadrilateral of the mesh of an elevation grid in a view's
// projection, with a normal per corner for smooth shading, its face normal, centre
// and area, and flags for the cells on the mesh's outer edges, where walls close
// the terrain block.

#include "base/Matrix3.h"
#include "drawing/Objetos_idc.h"

#include <cstdint>

class TProyeccion;
class Tdem;

class TQuadProy {
public:
    enum : uint8_t { Primera_Fila = 1, Ultima_Fila = 2, Ultima_Columna = 4, Primera_Columna = 8 };

    struct TEsquina {
        vector3D posicion{0, 0, 0};
        vector3D normal{0, 0, 1};
        uint8_t valida = 1;
        TColorIG color;
    };

    TQuadProy() = default;

    // Corners (0 at node (x1, y1), 1 at (x0, y1), 2 at (x0, y0), 3 at (x1, y0)),
    // normals, centre, face normal and area; false when a corner has no position.
    bool Calcula(const TProyeccion& proyeccion, bool suave);
    void Calcula_Normal();
    void Pon_Bordes(bool primera_fila, bool ultima_fila, bool ultima_columna, bool primera_columna);
    void Borra_Bordes() { bordes = 0; }

    TEsquina esquinas[4];
    vector3D normal{0, 0, 1};
    vector3D centro{0, 0, 0};
    uint8_t bordes = 0;
    const Tdem* dem = nullptr;
    TColorIG color{0xFFFFFF};
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    double area = 1.0;
};
