#pragma once
// TRectSelector: an adjustable rectangle over the map in a projection of its own,
// with a price per square kilometre. Its corners (handles 1 to 4) and edges (5 to
// 8) are dragged within fixed limits; the map shows the area and the price.

#include "base/Dstring.h"
#include "base/Rect_double.h"
#include "coords/Proyeccion.h"
#include "drawing/Rect4_ig.h"

class IDCcoord;

class TRectSelector : public TProyeccion {
public:
    // The resize cursors it answers (standard size cursors by number).
    static constexpr int Cursor_NO_SE = -8, Cursor_NE_SO = -6, Cursor_N_S = -7, Cursor_O_E = -9;

    void Pon(const TRectDouble& limites, const TRectDouble& rect, const TProyeccion& proyeccion, double precio,
             const char* texto_precio);
    // The handle under a screen point: 1 to 4 the corners, 5 to 8 the edges, -1 none.
    int Handle_En_Punto(IDCcoord& dc, const TPointIG& punto);
    // True when the press grabbed a handle.
    bool Pulsado(IDCcoord& dc, const TPointIG& punto);
    // True when the move was consumed (a grabbed handle with the button held); with
    // the button up, cursor gets the resize cursor of a handle under the point.
    bool Movido(IDCcoord& dc, const TPointIG& punto, bool izquierdo, int& cursor);
    // True when it ended a handle drag.
    bool Soltado(IDCcoord& dc, const TPointIG& punto);
    void Pinta(IDCcoord& dc);
    // The area's label: area in km2 and its cost, one decimal each.
    void Texto(DString& texto) const;
    // "x1=..&y1=..&x2=..&y2=.." with 7 decimals.
    void Texto_Rect(DString& texto) const;

    TRectDouble Limites;
    TRectDouble Rect;
    double Precio = 0;
    int Handle_Agarrado = -1;
    DString Texto_Precio;

private:
    // The four corners on screen: (min x, max y), (max x, max y), (max x, min y),
    // (min x, min y); false when one cannot be converted.
    bool Esquinas(IDCcoord& dc, TPointIG esquinas[4]);
};
