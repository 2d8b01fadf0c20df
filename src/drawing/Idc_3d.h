#pragma once
// IDC3D: the surface on which a data element draws itself in the 3-D view.
// Positions become world points (with the view's vertical exaggeration), lines and
// faces take the current colour, and a colour is lit for a face's normal. The 3-D
// view hands one over its camera.

#include "drawing/Objetos_idc.h"

class TPuntoCoord;
class vector3D;

class IDC3D {
public:
    virtual ~IDC3D() = default;
    // The world point of a position at an altitude in metres; false when the
    // position has none in the view.
    virtual bool Coord_a_Mundo(const TPuntoCoord& c, double altitud, vector3D& p) const = 0;
    virtual void SetColor(TColorIG c) = 0;
    virtual void Pinta_Linea_Strip(const vector3D* p, int n) = 0;
    // A filled polygon in the current colour.
    virtual void Pinta_Poligono(const vector3D* p, int n) = 0;
    // The colour as the view's light shows a face of that normal.
    virtual TColorIG Color_Iluminado(TColorIG c, const vector3D& normal) const = 0;
};
