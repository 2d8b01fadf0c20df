/*
 * Lets the user resize a rectangle on the map by dragging its corners and edges, and draws it with
 * its area and cost. Pon sets the state first; Pulsado stores the handle under the pointer in
 * Handle_Agarrado, Movido moves the sides that handle holds, and Soltado clears it. Hit test and
 * drawing both go through Esquinas, which takes the corners from projection to coordinates to
 * pixels, while dragging runs that path backwards. Sides are in projection units, with top greater
 * than bottom.
 */
#include "app/view/Selector_rect.h"

#include "base/Idioma_zarvogps.h"
#include "app/view/Linea_medicion.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_coord.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double Radio_Esquina = 15.0;
constexpr double Distancia_Borde = 3.0;

// Distance from p to the segment a-b; -1 when the foot of the perpendicular falls
// outside it.
double Distancia_Segmento(const vector2D& p, const vector2D& a, const vector2D& b)
{
    const vector2D d = b - a;
    const double l2 = d.Modulo2();
    // A segment of no length would divide by zero below, so the distance to its one point is
    // taken.
    if (l2 <= 0) return (p - a).Modulo();
    // t places the foot along the segment, 0 at a and 1 at b. With a (0,0), b (10,0) and p (4,3),
    // t = 40/100 = 0.4 and the distance is 30/10 = 3.
    const double t = (p - a).Producto_Escalar(d) / l2;
    if (t < 0 || t > 1) return -1;
    return std::fabs(d.Producto_Vectorial(p - a)) / std::sqrt(l2);
}

void Numero(DString& texto, const char* clave, double valor)
{
    char s[64];
    std::snprintf(s, sizeof s, "%s%.7f", clave, valor);
    texto << s;
}

}  // namespace

void TRectSelector::Pon(const TRectDouble& limites, const TRectDouble& rect, const TProyeccion& proyeccion,
                        double precio, const char* texto_precio)
{
    Limites = limites;
    Rect = rect;
    Copia(&proyeccion);
    Precio = precio;
    Texto_Precio = texto_precio ? texto_precio : "";
    // A drag begun on the old rectangle must not go on with the new one.
    Handle_Agarrado = -1;
}

bool TRectSelector::Esquinas(IDCcoord& dc, TPointIG esquinas[4])
{
    // This order fixes the handle numbers: corner i is handle i + 1, and the edge from it to the
    // next corner is i + 5, so 5 is the top, 6 the right, 7 the bottom and 8 the left. The cursor
    // table and the switch in Movido rely on it.
    const vector2D v[4] = {{Rect.left, Rect.top}, {Rect.right, Rect.top}, {Rect.right, Rect.bottom},
                           {Rect.left, Rect.bottom}};
    for (int i = 0; i < 4; i++) {
        TPuntoCoord c;
        if (!XY_a_Coord(v[i], c, -1) || !dc.Coord_a_Pixel(c, esquinas[i])) return false;
    }
    return true;
}

int TRectSelector::Handle_En_Punto(IDCcoord& dc, const TPointIG& punto)
{
    TPointIG e[4];
    if (!Esquinas(dc, e)) return -1;
    const vector2D p(punto);
    // Corners are tried before edges, because the ends of two edges lie inside each corner's
    // radius and the corner must win there.
    for (int i = 0; i < 4; i++)
        if (std::lround((vector2D(e[i]) - p).Modulo()) < Radio_Esquina) return i + 1;
    for (int i = 0; i < 4; i++) {
        const double d = Distancia_Segmento(p, vector2D(e[i]), vector2D(e[(i + 1) % 4]));
        // The lower bound drops the -1 of a foot outside the edge and keeps 0, a point exactly on
        // it.
        if (d > -0.1 && d < Distancia_Borde) return i + 5;
    }
    return -1;
}

bool TRectSelector::Pulsado(IDCcoord& dc, const TPointIG& punto)
{
    const int h = Handle_En_Punto(dc, punto);
    if (h < 0) return false;
    Handle_Agarrado = h;
    return true;
}

bool TRectSelector::Movido(IDCcoord& dc, const TPointIG& punto, bool izquierdo, int& cursor)
{
    if (!izquierdo) {
        // A move with the button up ends the drag even when no release reached Soltado.
        Handle_Agarrado = -1;
        static constexpr int cursores[8] = {Cursor_NO_SE, Cursor_NE_SO, Cursor_NO_SE, Cursor_NE_SO,
                                            Cursor_N_S,   Cursor_O_E,   Cursor_N_S,   Cursor_O_E};
        const int h = Handle_En_Punto(dc, punto);
        if (h > 0) cursor = cursores[h - 1];
        return false;
    }
    if (Handle_Agarrado < 0) return false;
    TPuntoCoord c;
    vector2D q;
    // A point that cannot be converted or lies outside the limits still consumes the move, but the
    // rectangle keeps its last accepted sides.
    if (!dc.Pixel_a_Coord(punto, c) || !Coord_a_XY(c, q, -1) || !Limites.Contiene(q)) return true;
    const double x = q.x, y = q.y;
    TRectDouble& r = Rect;
    bool cambia = false;
    const auto pon = [&](double& lado, double valor, bool condicion) {
        if (!condicion) return;
        lado = valor;
        cambia = true;
    };
    switch (Handle_Agarrado) {
    case 1:
        // Both tests must pass before either side moves, so the corner cannot cross the opposite
        // one. With right = 500 and bottom = 100, the point (600, 300) changes nothing, though its
        // y alone would do.
        if (x < r.right && y > r.bottom) pon(r.left, x, true), pon(r.top, y, true);
        break;
    case 2:
        if (x > r.left && y > r.bottom) pon(r.right, x, true), pon(r.top, y, true);
        break;
    case 3:
        if (x > r.left && y < r.top) pon(r.right, x, true), pon(r.bottom, y, true);
        break;
    case 4:
        if (x < r.right && y < r.top) pon(r.left, x, true), pon(r.bottom, y, true);
        break;
    case 5: pon(r.top, y, y > r.bottom); break;
    case 6: pon(r.right, x, x > r.left); break;
    case 7: pon(r.bottom, y, y < r.top); break;
    case 8: pon(r.left, x, x < r.right); break;
    default: break;
    }
    if (cambia) dc.Repinta(nullptr);
    return true;
}

bool TRectSelector::Soltado(IDCcoord&, const TPointIG&)
{
    if (Handle_Agarrado < 0) return false;
    Handle_Agarrado = -1;
    return true;
}

void TRectSelector::Texto(DString& texto) const
{
    // Sides in metres give km2 after the division: 5000 by 4000 is 20.0 km2, which at a price of
    // 2.5 costs 50.0. The cost uses the area before rounding.
    const double km2 = std::fabs(Rect.right - Rect.left) * std::fabs(Rect.top - Rect.bottom) / 1e6;
    char area[64], coste[64];
    std::snprintf(area, sizeof area, "%.1f", km2);
    std::snprintf(coste, sizeof coste, "%.1f", km2 * Precio);
    texto << IdiomaGPS.Texto(109) << ": " << area << " Km2\n" << IdiomaGPS.Texto(139) << ": " << coste << " "
          << Texto_Precio;
}

void TRectSelector::Texto_Rect(DString& texto) const
{
    Numero(texto, "x1=", Rect.left);
    Numero(texto, "&y1=", Rect.bottom);
    Numero(texto, "&x2=", Rect.right);
    Numero(texto, "&y2=", Rect.top);
}

void TRectSelector::Pinta(IDCcoord& dc)
{
    TPointIG e[5];
    if (!Esquinas(dc, e)) return;
    // The fifth point repeats the first, so that the polyline closes.
    e[4] = e[0];
    dc.SetPen(ColorIG_Red(), 3, 0);
    dc.SetBrush(ColorIG_Red());
    dc.Pinta_Poligono_Transparente(e, 5, 0.2);
    dc.Polyline(e, 5);
    DString texto;
    Texto(texto);
    dc.SetFont("Arial", 14, 0, 0, 0, 400);
    dc.SetBkMode(Fondo_Opaco);
    const TSizeIG t = Tamano_Texto_Lineas(dc, texto.c_str());
    const int ancho = t.cx, alto = t.cy;
    // The mean of the corners keeps the label in the middle even when the projection shows the
    // rectangle turned or skewed.
    const TPointIG centro((e[0].x + e[1].x + e[2].x + e[3].x) / 4, (e[0].y + e[1].y + e[2].y + e[3].y) / 4);
    TRect caja(centro.x - ancho / 2, centro.y - alto / 2, centro.x + ancho / 2, centro.y + alto / 2);
    dc.SetBrush(ColorIG_White());
    dc.Rectangle(TRect(caja.left - 4, caja.top - 2, caja.right + 4, caja.bottom + 2));
    dc.SetTextColor(ColorIG_Red());
    dc.SetBkColor(ColorIG_White());
    dc.DrawText(texto.c_str(), caja, Alinea_Abajo);
}
