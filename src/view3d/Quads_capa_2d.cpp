// The chain of terrain layers drawn over the 2-D map: where the 3-D view looks and
// which ground each layer holds.
#include "view3d/Quads_capa_total.h"

#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "drawing/Idc_zarvogps.h"

namespace {

// Colours as 0x00BBGGRR.
constexpr uint32_t Rojo = 0x0000FF, Azul = 0xFF0000, Cian = 0xFFFF00;

// A point of the chain's plane (metres) as a pixel of the 2-D map.
bool Metros_a_Pixel(const TProyeccion* proyeccion, IDC_ZarvoGPS& dc, const vector2D& m, TPointIG& p)
{
    TPuntoCoord c;
    return proyeccion && proyeccion->Proy_a_Coord(vector3D(m.x, m.y, 0), c, -1) && dc.Coord_a_Pixel(c, p);
}

void Pinta_Rect(const TProyeccion* proyeccion, IDC_ZarvoGPS& dc, const TRectDouble& r, TColorIG color)
{
    const vector2D esquinas[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                                  {r.left, r.top}};
    TPointIG p[5];
    for (int i = 0; i < 5; ++i)
        if (!Metros_a_Pixel(proyeccion, dc, esquinas[i], p[i])) return;
    dc.SetPen(color, 1, 0);
    dc.Polyline(p, 5);
}

} // namespace

void TQuadsCapa::Pinta_Rects_2D(IDC_ZarvoGPS& dc) const
{
    Pinta_Rect(proyeccion, dc, extension, Azul);
    Pinta_Rect(proyeccion, dc, interior, Cian);
}

void TQuadsCapaTotal::Pinta_2D(IDC_ZarvoGPS& dc) const
{
    if (!valido) return;
    const TGeometriaVista3D& g = geometria;
    TPointIG a, b;
    if (g.valida && g.izquierda_ok && g.derecha_ok) {
        dc.SetPen(Rojo, 1, 0);
        if (Metros_a_Pixel(proyeccion, dc, g.izquierda, a) && Metros_a_Pixel(proyeccion, dc, g.derecha, b))
            dc.Linea(a, b);
        if (Metros_a_Pixel(proyeccion, dc, g.centro, a) && Metros_a_Pixel(proyeccion, dc, g.ojo, b)) dc.Linea(a, b);
    }
    for (const TQuadsCapa* c = this; c; c = c->hija)
        if (c->valido) c->Pinta_Rects_2D(dc);
}
