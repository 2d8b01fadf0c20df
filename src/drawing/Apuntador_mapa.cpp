/*
 * Holds a map position with a visibility flag and converts it to pixels afresh at each paint, so
 * that the cross keeps its place on the ground when the view moves.
 */
#include "drawing/Apuntador_mapa.h"

#include "drawing/Idc_coord.h"

void TApuntadorMapa::Pon(const TPuntoCoord& p)
{
    posicion = p;
    visible = 1;
}

void TApuntadorMapa::Pon(const TPuntoCoord& p, IDCcoord& dc)
{
    Pon(p);
    Pinta(dc);
}

void TApuntadorMapa::Pon_Pixel(const TPointIG& p, IDCcoord& dc)
{
    TPuntoCoord c;
    if (!dc.Pixel_a_Coord(p, c)) return Oculta();
    Pon(c, dc);
}

void TApuntadorMapa::Pinta(IDCcoord& dc)
{
    if (!visible) return;
    TPointIG p(0, 0);
    dc.Coord_a_Pixel(posicion, p);
    dc.SetPen(TColorIG(0), 1, 0);
    dc.Linea(p.x - 10, p.y, p.x + 10, p.y);
    dc.Linea(p.x, p.y - 10, p.x, p.y + 10);
}
