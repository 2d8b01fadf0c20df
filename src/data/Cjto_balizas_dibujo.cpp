// Drawing of a waypoint set: culling against the drawing rectangle, the load limits
// of moving and quick drawing, labels dropped above 100 visible waypoints and single
// pixels above 5000; and the pages of the printed waypoint list.

#include "data/Cjto_balizas.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "drawing/Idc.h"
#include "drawing/Idc_coord.h"

namespace {

// The moving and quick limits compare with Num_Balizas(), so they end the drawing before a single
// point is converted. The label limit compares with that count while moving and with the visible
// count in the other cases; the 5000 limit looks at the visible count alone.
constexpr int Max_Balizas_Moviendo = 500;
constexpr int Max_Balizas_Rapido = 20;
constexpr int Max_Balizas_Etiquetas = 100;
constexpr int Max_Balizas_Completas = 5000;
constexpr int Y_Invisible = -10000;

// Language texts of the printed list: the datum label (options section), the
// titles of the name and description columns (waypoints section) and of the
// position column (Pentaloc section).
constexpr int Texto_Datum = 15;
constexpr int Texto_Columna_Nombre = 6;
constexpr int Texto_Columna_Descripcion = 600;
constexpr int Texto_Columna_Posicion = 21;

DString Sin_Marca(const char* texto)
{
    DString t(texto);
    t.Sin_Ampersand();
    return t;
}

} // namespace

// Fills one point for each index, empty places included, so puntos must have room for
// Num_Balizas() entries. A waypoint refused by its flag, the projection, the scale or the
// rectangle gets Y_Invisible as its row.
int TBalizas::Puntos_Visibles(IDCcoord& c, TPointIG* puntos)
{
    const TRect rect = c.GetRect();
    int visibles = 0;
    for (int i = 0; i < Num_Balizas(); i++) {
        TPointIG& p = puntos[i];
        bool visible = false;
        if (Existe_Baliza(i)) {
            TBaliza& b = Retorna_Baliza(i);
            if (b.Tiene_Flag(Flag_Visible) && c.Coord_a_Pixel(b.coord, p)) {
                const double ppm = c.Pixels_Metro_Fila(p.y);
                if (b.Visible_Escala(ppm)) {
                    // Half the side of the waypoint's box in pixels: a radius of 30 at 0.5 pixels
                    // per metre gives m = 15. With m of 2 or less the point itself must lie
                    // inside, the right and bottom edges excluded.
                    const int m = Entero_Acotado(b.Radio_Dibujo() * ppm);
                    visible =
                        m > 2 ? Rects_Intersectan(TRect(p.x - m, p.y - m, p.x + m, p.y + m), rect)
                              : p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
                }
            }
        }
        if (visible)
            visibles++;
        else
            p.y = Y_Invisible;
    }
    return visibles;
}

void TBalizas::Pinta_Balizas(IDCcoord& c, bool rapido)
{
    const int n = Num_Balizas();
    if (!Tiene_Flag(Flag_Visible) || n == 0 || (c.moviendo && n > Max_Balizas_Moviendo) ||
        (rapido && n > Max_Balizas_Rapido))
        return;
    bool etiquetas = !rapido && !(c.moviendo && n > Max_Balizas_Etiquetas);
    TPointIG* puntos = c.Buffer_Puntos(n);
    const int visibles = Puntos_Visibles(c, puntos);
    if (visibles > Max_Balizas_Etiquetas) etiquetas = false;
    const bool completo = visibles <= Max_Balizas_Completas;
    // Puntos_Visibles gave empty places the invisible row, so Retorna_Baliza is reached only for
    // waypoints that exist.
    for (int i = 0; i < n; i++)
        if (puntos[i].y >= Y_Invisible + 2)
            Retorna_Baliza(i).Pinta_En_Punto(c, puntos[i], Entero_Acotado(Retorna_Baliza(i).Radio_Dibujo()),
                                             etiquetas, etiquetas, 0, completo);
}

void TBalizas::Anyade_Baliza_En(IDCcoord& c, const TPuntoCoord& posicion, const char* simbolo)
{
    auto* b = new TBaliza(this);
    Nombre_Baliza_Defecto(*b, nullptr);
    b->coord = posicion;
    if (simbolo && *simbolo) b->simbolo = simbolo;
    Anyadir_Baliza(b, -1, true);
    b->Pinta_Baliza(c, true, true, 0, true);
}

// Prints one page from indice on and returns whether places remain. The caller keeps indice
// between pages and starts it at 0, the value that also prints the headings.
bool TBalizas::Pinta_Lista(IDC& c, const TRect& pagina, int& indice)
{
    // The columns follow the width of sample texts plus a fifth: widths of 100 and 250 put x1 at
    // 120 and x2 at 420.
    const TSizeIG w1 = c.GetTextExtent("wwwwwwwwwww");
    const TSizeIG w2 = c.GetTextExtent("31T x=432100 y=4654321 XX");
    const int h = int(1.1 * w1.cy);
    const int x1 = int(1.2 * w1.cx);
    const int x2 = int(1.2 * w2.cx + x1);
    int y = h;
    if (indice == 0) {
        c.TextOut(0, y, fichero.Nombre().c_str());
        y += 2 * h;
        DString datum = Sin_Marca(IdiomaOpciones.Texto(Texto_Datum));
        datum << ": " << Lista_Datums().Nombre_Actual();
        c.TextOut(0, y, datum.c_str());
        y += 2 * h;
        c.TextOut(0, y, Sin_Marca(IdiomaBalizas.Texto(Texto_Columna_Nombre)).c_str());
        c.TextOut(x1, y, Sin_Marca(IdiomaGPS.Texto(Texto_Columna_Posicion)).c_str());
        c.TextOut(x2, y, Sin_Marca(IdiomaBalizas.Texto(Texto_Columna_Descripcion)).c_str());
        y += 2 * h;
    }
    for (; y < pagina.bottom && indice < Num_Balizas(); y += h, indice++)
        if (Existe_Baliza(indice)) Retorna_Baliza(indice).Pinta_Fila_Lista(c, TPointIG(0, y), x1, x2);
    return indice < Num_Balizas();
}
