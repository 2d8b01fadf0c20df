/*
 * Measures between two map coordinates and draws the result, with Estado deciding what is drawn
 * and what can be picked. Inicia fixes the first end, Arrastra_Goma redraws the band at each move
 * using the recording in Grabador, and Termina drops that recording and places the label. From
 * then on Pinta works from the stored coordinates, so the line follows the view. Measuring the
 * label's box also stores its half sizes, which Handle_En_Punto needs to pick the label.
 */
#include "app/view/Linea_medicion.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "data/Catalogo_campos.h"
#include "drawing/Idc.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_coord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Magnitud_Angulo = 6;
constexpr int Campo_Rumbo = 20;

void Fuente_Medicion(IDC& dc)
{
    dc.SetFont("Arial", 14, 0, 0, 0, 400);
    dc.SetBkMode(Fondo_Opaco);
}

}  // namespace

TSizeIG Tamano_Texto_Lineas(IDC& dc, const char* texto)
{
    TSizeIG total;
    for (const char* s = texto; *s;) {
        const char* fin = s;
        while (*fin && *fin != '\n' && *fin != '\r') ++fin;
        const TSizeIG t = dc.GetTextExtent(s, int(fin - s));
        total.cx = std::max(total.cx, t.cx);
        total.cy += t.cy;
        // A "\r\n" pair is one break; taken as two it would add the height of an empty line.
        if (*fin == '\r' && fin[1] == '\n') ++fin;
        s = *fin ? fin + 1 : fin;
    }
    return total;
}

void Texto_Distancia_Rumbo(const TPuntoCoord& a, const TPuntoCoord& b, DString& texto)
{
    double distancia = a.Distancia(b, 1);
    const int rumbo = int(std::lround(TUnidades::Convierte_a_Usuario(a.Rumbo(b), Magnitud_Angulo)));
    TEnumUnidades unidad = -1;
    DString valor;
    Texto_Distancia(distancia, unidad, valor, true, 0, true);
    DString nombre_rumbo;
    Retorna_Nombre_Corto_Campo(Campo_Rumbo, nombre_rumbo);
    char grados[16];
    // Padded to three digits, so 45.3 is shown as 045.
    std::snprintf(grados, sizeof grados, "%03d", rumbo);
    texto << IdiomaGPS.Texto(7) << "= " << valor << "\r\n" << nombre_rumbo << "=" << grados << IdiomaGPS.Texto(97);
}

TLineaMedicionDistancia::TLineaMedicionDistancia() : TElementoGPS(Tipo_Auxiliar, nullptr) {}

void TLineaMedicionDistancia::Texto(DString& texto, bool con_coordenadas)
{
    // Cleared first because Texto_Distancia_Rumbo appends. An exception stops here and leaves
    // whatever had been added by then.
    texto = "";
    try {
        if (con_coordenadas) {
            DString c1, c2;
            Inicio.Texto(c1, false);
            Fin.Texto(c2, false);
            texto << IdiomaGPS.Texto(6) << " 1: " << c1 << "\n" << IdiomaGPS.Texto(6) << " 2: " << c2 << "\n";
        }
        Texto_Distancia_Rumbo(Inicio, Fin, texto);
    } catch (...) {
    }
}

void TLineaMedicionDistancia::Inicia(IDCcoord& dc, const TPuntoCoord& c)
{
    Inicio = c;
    // Measuring starts even if the view cannot place the point; only the dot is left out.
    Estado = Midiendo;
    TPointIG p;
    if (dc.Coord_a_Pixel(c, p)) Pinta_Punto(dc, p);
}

void TLineaMedicionDistancia::Termina(IDCcoord& dc, const TPuntoCoord& c, DString& texto)
{
    Fin = c;
    TPointIG a, b;
    // b is filled only if Inicio could be placed, so both pixels may be used only when visibles is
    // true.
    const bool visibles = dc.Coord_a_Pixel(Inicio, a) && dc.Coord_a_Pixel(Fin, b);
    if (visibles) Pinta_Punto(dc, b);
    dc.Cancela_Metafile();
    Grabador.Libera();
    Estado = Acabada;
    Texto(texto, true);
    // The label starts halfway along the line as seen on screen, stored as a coordinate so that it
    // moves with the map; Inicio is the fallback when an end or the middle cannot be converted.
    TPuntoCoord medio;
    if (visibles && dc.Pixel_a_Coord(TPointIG((a.x + b.x) / 2, (a.y + b.y) / 2), medio)) Posicion_Etiqueta = medio;
    else Posicion_Etiqueta = Inicio;
}

bool TLineaMedicionDistancia::Arrastra_Goma(IDCcoord& dc, const TPointIG& punto)
{
    if (Estado != Midiendo) return false;
    TPointIG a;
    TPuntoCoord fin;
    if (!dc.Coord_a_Pixel(Inicio, a) || !dc.Pixel_a_Coord(punto, fin)) return false;
    // Set only once both conversions have succeeded, so a failed move keeps the previous end. It
    // comes before the device check, so the measurement stays current even with nothing to draw
    // on.
    Fin = fin;
    if (!dc.Retorna_HDC()) return true;
    // The previous band is erased by playing its XOR recording again, and the area
    // under its label painted back.
    dc.Acaba_Metafile();
    Grabador.Restaura(dc);
    // The font must be selected before the box is measured, or the saved area would not fit the
    // label painted below.
    Fuente_Medicion(dc);
    DString texto;
    Texto(texto, false);
    const TPointIG medio((a.x + punto.x) / 2, (a.y + punto.y) / 2);
    TRect caja;
    Caja_Etiqueta(dc, medio, texto, caja);
    // Saved before anything new is drawn. The 5 pixels of border cover the label's frame, which
    // Pinta_Etiqueta draws 2 pixels outside the box.
    Grabador.Graba(TRect(caja.left - 5, caja.top - 5, caja.right + 5, caja.bottom + 5), dc);
    dc.Inicia_Pintar_XOR();
    dc.SetPen(ColorIG_Black(), 1, 0);
    dc.Linea(a, punto);
    dc.Acaba_Pintar_XOR();
    Pinta_Etiqueta(dc, medio, texto);
    return true;
}

bool TLineaMedicionDistancia::Handle_En_Punto(IDCcoord& dc, const TPointIG& punto, int64_t& subindice)
{
    if (Estado == Borrada) return false;
    // Within 2 pixels on each axis.
    const auto cerca = [&](const TPuntoCoord& c) {
        TPointIG p;
        return dc.Coord_a_Pixel(c, p) && std::abs(p.x - punto.x) < 3 && std::abs(p.y - punto.y) < 3;
    };
    // The ends are tried before the label, so an end lying under the label can still be picked.
    // While measuring, Fin follows the pointer and is not offered.
    if (Estado >= Midiendo && cerca(Inicio)) subindice = 1;
    else if (Estado == Acabada && cerca(Fin)) subindice = 2;
    else {
        TPointIG e;
        if (!Etiqueta_Visible || !dc.Coord_a_Pixel(Posicion_Etiqueta, e)) return false;
        if (std::abs(punto.x - e.x) > Medio_Ancho_Etiqueta || std::abs(punto.y - e.y) > Medio_Alto_Etiqueta)
            return false;
        subindice = 3;
    }
    return true;
}

void TLineaMedicionDistancia::Pinta(IDC& dc, int modo, int64_t, int64_t, void*)
{
    auto* vista = dynamic_cast<IDCcoord*>(&dc);
    if (!vista || Estado <= Armada) return;
    TPointIG a, b;
    if (!vista->Coord_a_Pixel(Inicio, a)) return;
    if (Estado == Midiendo) {
        Pinta_Punto(dc, a);
        // The recording belongs to the picture before this repaint; replaying it at the next move
        // would draw the old band instead of erasing it.
        dc.Cancela_Metafile();
        Grabador.Libera();
        return;
    }
    if (!vista->Coord_a_Pixel(Fin, b)) return;
    const bool resaltada = modo & 2, gruesa = modo & 1;
    dc.SetPen(resaltada ? ColorIG_Red() : ColorIG_Black(), gruesa ? 3 : 1, 0);
    const int f = std::max(1, dc.escala_fuentes);
    dc.Pinta_Flecha_Doble(a, b, 10 * f, 5 * f, false);
    Pinta_Punto(dc, a);
    Pinta_Punto(dc, b);
    Pinta_Etiqueta_Guia(*vista, a, b, true);
}

int TLineaMedicionDistancia::Modos_Arrastre(int modo)
{
    return modo == 1 ? 1 : 0;
}

void TLineaMedicionDistancia::Mueve_a(const TPuntoCoord& posicion, int sub)
{
    // Sub-indices as Handle_En_Punto returns them; other values change nothing. Moving an end
    // leaves the label where it was.
    if (sub == 1) Inicio = posicion;
    else if (sub == 2) Fin = posicion;
    else if (sub == 3) Posicion_Etiqueta = posicion;
}

void TLineaMedicionDistancia::Pinta_Arrastre(IDC& dc, const TPointIG& punto, int sub)
{
    auto* vista = dynamic_cast<IDCcoord*>(&dc);
    TPuntoCoord c;
    // Only moves the dragged part; the drawing is left to Pinta.
    if (vista && vista->Pixel_a_Coord(punto, c)) Mueve_a(c, sub);
}

void TLineaMedicionDistancia::Pinta_Punto(IDC& dc, const TPointIG& p)
{
    // The dot a 5 px pen leaves for a line of no length.
    dc.SetPen(ColorIG_Green(), 1, 0);
    dc.SetBrush(ColorIG_Green());
    dc.Circulo(p, 2.5);
}

void TLineaMedicionDistancia::Caja_Etiqueta(IDC& dc, const TPointIG& p, const DString& texto, TRect& caja)
{
    const TSizeIG t = Tamano_Texto_Lineas(dc, texto.c_str());
    const int ancho = t.cx, alto = t.cy;
    Medio_Ancho_Etiqueta = ancho / 2;
    Medio_Alto_Etiqueta = alto / 2;
    caja = TRect(p.x - Medio_Ancho_Etiqueta, p.y - Medio_Alto_Etiqueta, p.x + Medio_Ancho_Etiqueta,
                 p.y + Medio_Alto_Etiqueta);
}

void TLineaMedicionDistancia::Pinta_Etiqueta(IDC& dc, const TPointIG& p, const DString& texto)
{
    Fuente_Medicion(dc);
    TRect caja;
    Caja_Etiqueta(dc, p, texto, caja);
    dc.SetPen(ColorIG_Black(), 1, 0);
    dc.SetBrush(ColorIG_White());
    dc.Rectangle(TRect(caja.left - 2, caja.top - 2, caja.right + 2, caja.bottom + 2));
    dc.SetTextColor(ColorIG_Black());
    dc.SetBkColor(ColorIG_White());
    dc.DrawText(texto.c_str(), caja, Alinea_Abajo);
}

void TLineaMedicionDistancia::Pinta_Etiqueta_Guia(IDCcoord& dc, const TPointIG& a, const TPointIG& b, bool acabada)
{
    TPointIG punto((a.x + b.x) / 2, (a.y + b.y) / 2);
    // One axis is enough: 101 by 0 pixels shows the label, while 100 by 100 does not, although its
    // diagonal is about 141.
    Etiqueta_Visible = std::abs(b.x - a.x) > Minimo_Etiqueta || std::abs(b.y - a.y) > Minimo_Etiqueta;
    if (!Etiqueta_Visible) return;
    if (acabada && dc.Coord_a_Pixel(Posicion_Etiqueta, punto)) {
        // The leader joins the foot of the perpendicular from the label onto the line.
        const vector2D d = vector2D(b) - vector2D(a);
        const double l2 = d.x * d.x + d.y * d.y;
        // Fraction of the way from a to b where the perpendicular falls. With a = (0, 0), b =
        // (200, 0) and the label at (50, 40), t = 10000 / 40000 = 0.25 and the foot is (50, 0).
        // Outside 0 to 1 the foot is off the segment and no leader is drawn; -1 gives the same
        // result for a line of no length.
        const double t = l2 > 0 ? (vector2D(punto) - vector2D(a)).Producto_Escalar(d) / l2 : -1;
        if (t >= 0 && t <= 1) {
            dc.SetPen(ColorIG_Black(), 1, 0);
            dc.Linea(TPointIG(vector2D(a) + d * t), punto);
        }
    }
    DString texto;
    Texto(texto, false);
    Pinta_Etiqueta(dc, punto, texto);
}
