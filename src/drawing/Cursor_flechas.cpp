/*
 * Keeps a crosshair as a view pixel together with the map position it converts to. Activa centres
 * it and decides whether Pinta draws; Mueve shifts the pixel and converts it again.
 */
#include "drawing/Cursor_flechas.h"

#include "drawing/Colores_idc.h"
#include "drawing/Idc_coord.h"

bool TCursorFlechas::Activa(IDCcoord& dc)
{
    const TRect r = dc.GetRect();
    pixel = TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    activo = dc.Pixel_a_Coord(pixel, posicion);
    return activo;
}

void TCursorFlechas::Pinta(IDC& dc)
{
    if (!activo) return;
    const TRect r = dc.GetRect();
    dc.SetPen(ColorIG_DarkGray(), 1, 0);
    dc.Linea(r.left, pixel.y, r.right, pixel.y);
    dc.Linea(pixel.x, r.top, pixel.x, r.bottom);
    dc.SetPen(ColorIG_Black(), 1, 0);
    dc.SetBrush(ColorIG_Black());
    dc.Rectangle(TRect(pixel.x - 1, pixel.y - 1, pixel.x + 2, pixel.y + 2));
}

bool TCursorFlechas::Mueve(IDCcoord& dc, int tecla)
{
    switch (tecla) {
    case 0x25:
        pixel.x -= 5;
        break;
    case 0x26:
        pixel.y -= 5;
        break;
    case 0x27:
        pixel.x += 5;
        break;
    case 0x28:
        pixel.y += 5;
        break;
    default:
        return false;
    }
    // Unlike in Activa, the result is not stored in activo, so moving the point neither shows nor
    // hides the crosshair.
    dc.Pixel_a_Coord(pixel, posicion);
    return true;
}
