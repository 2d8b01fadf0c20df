#pragma once
// TApuntadorMapa: a marked map position (the point clicked for a context menu or a
// command), drawn as a black cross.

#include "coords/Punt_coords.h"
#include "drawing/Rect4_ig.h"

#include <cstdint>

class IDCcoord;

class TApuntadorMapa {
public:
    TPuntoCoord posicion;
    uint8_t visible = 0;

    void Pon(const TPuntoCoord& p);
    // The same, drawn at once.
    void Pon(const TPuntoCoord& p, IDCcoord& dc);
    // The position under the pixel, drawn; hidden when the pixel has no position.
    void Pon_Pixel(const TPointIG& p, IDCcoord& dc);
    void Oculta() { visible = 0; }
    void Pinta(IDCcoord& dc);
};
