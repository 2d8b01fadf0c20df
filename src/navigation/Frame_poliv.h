#pragma once
// TFramePoliv: a frame drawn inside a tile of the live data-field panel (the
// altitude profile, the thermal-centring circle). The panel stores its viewer right
// after making it, then asks it to update at every refresh of the tile and to paint
// itself into the tile's value area.

#include "drawing/Rect4_ig.h"

#include <functional>
#include <memory>

class IDC;
class TDatos_ZarvoGPS;

class TFramePoliv {
public:
    virtual ~TFramePoliv() = default;
    virtual void Pinta(IDC& dc, const TRect& r) = 0;
    virtual void Actualiza() = 0;
    // The viewer whose document and fleet are read.
    virtual void Pon_Datos(TDatos_ZarvoGPS* visor) = 0;
};

// The frames of the pseudo-fields, made by the libraries that draw them.
using TCreaFramePoliv = std::function<std::unique_ptr<TFramePoliv>()>;
void Instala_Frame_Campo(int id, TCreaFramePoliv crea);
// The frame of the field, one for the whole run, made on first use and given the
// viewer then; null when no library drew that field.
TFramePoliv* Frame_Campo(int id, TDatos_ZarvoGPS* visor);
