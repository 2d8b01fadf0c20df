#pragma once
// TGrabador: a save-under image. It keeps the area of the surface under an overlay
// so that the overlay is removed by painting the area back.

#include "drawing/Imagen_ig.h"

class IDC;

class TGrabador : public TImagenIG {
public:
    // Copies the area (normalised and kept) of the context's surface.
    bool Graba(const TRect& r, IDC& dc);
    // Paints the kept area back; false when nothing is kept.
    bool Restaura(IDC& dc);
    void Libera() { bitmap.Libera(); }
};
