/*
 * Computes the geometry of an overview picture and paints it with the current view marked on top.
 * The functions share no state: each works from its arguments alone.
 */
#include "app/view/Vista_total.h"

#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"

#include <algorithm>

namespace {

constexpr int Lado_Minimo = 150, Lado_Maximo = 600;

} // namespace

bool Rect_Vista_Valido(const TRect& imagen, const TRect& vista)
{
    return !(imagen.Width() < vista.Width() && imagen.Height() < vista.Height());
}

void Dibuja_Vista_Total(IDC& dc, TImagenIG& imagen, const TRect& caja, const TRect* vista)
{
    dc.SetPen(ColorIG_White(), 1, 0);
    dc.SetBrush(ColorIG_White());
    dc.Rectangle(caja);
    if (imagen.Creada()) dc.Pinta_Imagen(imagen, imagen.rect);
    if (!vista) return;
    dc.SetPen(Color_RGB(255, 0, 0), 1, 0);
    dc.Marco_Rect(*vista);
}

TRect Centra_Rect(const TRect& r, const TPointIG& c)
{
    const int mw = int(r.Width() * 0.5), mh = int(r.Height() * 0.5);
    return TRect(c.x - mw, c.y - mh, c.x + mw, c.y + mh);
}

double Factor_Rueda(int delta)
{
    return delta > 0 ? 1.3 : 1 / 1.3;
}

TRect Caja_Redimensionada(int w, int h, const TRect& anterior)
{
    w = std::clamp(w, Lado_Minimo, Lado_Maximo);
    h = std::clamp(h, Lado_Minimo, Lado_Maximo);
    // The aspect is restored after the clamp by enlarging the side that falls short, so the result
    // can exceed 600. With a previous room of 300 x 100, a request for 700 x 400 is clamped to 600
    // x 400 and the width then grows to 1200.
    if (anterior.Width() > 0 && anterior.Height() > 0) {
        const double aspecto = double(anterior.Width()) / anterior.Height();
        if (w < h * aspecto)
            w = int(h * aspecto + 0.5);
        else
            h = int(w / aspecto + 0.5);
    }
    return TRect(0, 0, w, h);
}
