#pragma once
// The scene of "zarvo-3d primitives", which the 3-D benchmark draws too: a quad strip
// and its outline, a cone, a sphere, a ring, a textured face, axes and 3-D texts
// around a world point.

#include "view3d/Idc_3d_coords.h"

class TDibIG;

// A 300 x 200 picture of coloured quarters: it goes through the padded upload.
void Dibujo_Prueba(TDibIG& dib);
void Pinta_Primitivas(IDC_3D_Coords& dc, const vector3D& o, TTexturaIG& textura);
