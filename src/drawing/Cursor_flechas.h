#pragma once
// TCursorFlechas: the crosshair of the map view that the arrow keys move in steps of
// 5 pixels, a cross over the whole view with a small square at its point.

#include "coords/Punt_coords.h"
#include "drawing/Rect4_ig.h"

class IDC;
class IDCcoord;

class TCursorFlechas {
public:
    bool activo = false;
    TPuntoCoord posicion;
    TPointIG pixel{0, 0};

    // At the centre of the view; active when that pixel has a position.
    bool Activa(IDCcoord& dc);
    void Pinta(IDC& dc);
    // Left, up, right and down (virtual keys 0x25 to 0x28) move the point; other
    // keys are not taken (false).
    bool Mueve(IDCcoord& dc, int tecla);
    bool Accion() { return false; }
};
