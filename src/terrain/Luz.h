#pragma once
// The light of the terrain shading, and the wall pieces that close the sides of a
// terrain block down to the base plate. Both are plain geometry: the 3-D view draws
// them with its own context.

#include "base/Matrix3.h"
#include "drawing/Objetos_idc.h"

class TLuz {
public:
    TLuz() = default;
    TLuz(double ambiente_, double maximo_, const vector3D& direccion_);

    // The colour lit by the light on a face of the normal; two-sided faces turned
    // away are lit as if turned to it. Alpha is kept.
    TColorIG Color_Iluminado(TColorIG color, const vector3D& normal, bool dos_caras) const;

    double ambiente = 0.2;
    double maximo = 1.2;
    vector3D direccion{0, 0, 1};
};

// The light of the elevation shading of the 2-D view: half ambient, half direct,
// from the north and above.
const TLuz& Luz_Sombreado();

// One vertical wall from an edge of the terrain down to the base plate.
class TPartePared {
public:
    // From the two ends of its top edge, in the view's projected metres.
    TPartePared(const vector3D& a, const vector3D& b);

    // Top first end, top second end, bottom second end, bottom first end.
    vector3D esquinas[4];
    TColorIG color;
};
