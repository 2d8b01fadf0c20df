/*
 * Saves and repaints an area by passing itself to the context.
 */
#include "drawing/Grabador.h"

#include "drawing/Idc.h"

bool TGrabador::Graba(const TRect& r, IDC& dc)
{
    return dc.Captura_Imagen(*this, r);
}

bool TGrabador::Restaura(IDC& dc)
{
    return Creada() && dc.Pinta_Imagen(*this);
}
