/*
 * Draws the alternative roads of a route, each with an arrow at its start, and lets a point near
 * an arrow's tip select one. Puntos_Flecha computes the arrow for both painting and hit testing,
 * so what is seen and what can be picked agree. The selection is an index into the list, -1 for
 * none. The last function registers this class, the manoeuvre functions and the routing thread as
 * the makers for road routes.
 */
#include "routing/Alternativas_ruta.h"
#include "routing/Thread_routing.h"

#include "data/Atributos_lineas.h"
#include "data/Ruta.h"
#include "routing/Ruta_maniobras.h"
#include "routing/Simbolos_navegacion.h"
#include "drawing/Idc_zarvogps.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <tuple>

namespace {

// Red is in the low byte: 0x0000FF is red and 0x770000 dark blue.
constexpr uint32_t Rojo = 0x0000FF, Verde_Oscuro = 0x007700, Azul_Oscuro = 0x770000, Negro = 0, Blanco = 0xFFFFFF;

} // namespace

bool TAlternativaRuta::Puntos_Flecha(IDCcoord& dc, TPointIG& inicio, TPointIG& fin_flecha)
{
    const int n = geometria.puntos.Num();
    if (n < 2) return false;
    dc.Coord_a_Pixel(geometria.puntos.Elem(0), inicio);
    double metros = 0;
    TPointIG q = inicio;
    for (int i = 1; i < n; i++) {
        metros += geometria.puntos.Elem(i - 1).Distancia(geometria.puntos.Elem(i), 1);
        dc.Coord_a_Pixel(geometria.puntos.Elem(i), q);
        // Goes on until the point is 100 metres along the line and 100 pixels away on screen, so
        // that a small bend at the start does not set the arrow's direction. A shorter line uses
        // its last point.
        if (metros >= 100 && std::hypot(q.x - inicio.x, q.y - inicio.y) >= 100) break;
    }
    const double d = std::hypot(q.x - inicio.x, q.y - inicio.y);
    // Avoids dividing by almost zero when the points fall on one pixel; the arrow then has no
    // length but still counts as found.
    if (d < 0.1) {
        fin_flecha = q;
        return true;
    }
    // Keeps the direction and fixes the length at 40 pixels: from (10, 10) towards (130, 170) d is
    // 200 and the tip falls at (34, 42).
    fin_flecha = TPointIG(int(inicio.x + 40 * (q.x - inicio.x) / d), int(inicio.y + 40 * (q.y - inicio.y) / d));
    return true;
}

void TAlternativaRuta::Pinta(IDCcoord& dc, bool seleccionada)
{
    if (geometria.puntos.Num() < 2) return;
    // Painting changes the geometry itself: missing attributes are created, the pixel width is
    // raised to at least 1 and the metre width is overwritten.
    if (!geometria.atributos) geometria.Crea_Atributos();
    TAttrLines& a = *geometria.atributos;
    if (a.ancho_pixels < 1) a.ancho_pixels = 1;
    a.ancho_metros = 0.1f;
    geometria.Pinta_Ex(dc, seleccionada ? 2 : 0, -1, -1, nullptr, true);
    // Selection outranks bifurcacion, which outranks continuacion, so an unselected alternative
    // with both flags is dark green.
    const uint32_t color = seleccionada ? Rojo : bifurcacion ? Verde_Oscuro : continuacion ? Azul_Oscuro : Negro;
    TPointIG a0, a1;
    if (!Puntos_Flecha(dc, a0, a1)) return;
    // The arrow is drawn twice, white with a pen of 5 and then coloured with a pen of 3, which
    // leaves a thin white rim.
    for (const auto& [pluma, ancho, relleno] : {std::tuple{Blanco, 5, Negro}, std::tuple{color, 3, color}}) {
        dc.SetPen(TColorIG(pluma), ancho, 0);
        dc.SetBrush(TColorIG(relleno));
        dc.Pinta_Flecha(a0, a1, 15, 0, true, false, 0, std::numbers::pi / 8);
    }
}

void TAlternativasRuta::Vacia()
{
    alternativas.Vacia();
    seleccionada = -1;
}

void TAlternativasRuta::Anyade(TAlternativaRuta* a, int indice)
{
    alternativas.Inserta(a, indice);
}

void TAlternativasRuta::Pinta(IDC_ZarvoGPS& dc)
{
    for (int i = 0; i < alternativas.Num(); i++)
        if (i != seleccionada) alternativas.Elem(i).Pinta(dc, false);
    // The selected alternative is painted after the others so that they cannot cover it, and the
    // position circle goes over them all.
    if (alternativas.Existe(seleccionada)) alternativas.Elem(seleccionada).Pinta(dc, true);
    TPointIG p;
    if (!dc.Coord_a_Pixel(posicion, p)) return;
    dc.SetPen(TColorIG(Blanco), 1, 0);
    dc.SetBrush(TColorIG(Negro));
    dc.Circulo(p, 7);
}

int TAlternativasRuta::Busca_Punto(IDC_ZarvoGPS& dc, const TPointIG& punto)
{
    for (int i = 0; i < alternativas.Num(); i++) {
        TPointIG a, b;
        // Distance to the tip is the sum of both axes: 12 across and 7 down is 19 and hits, 10 and
        // 10 is 20 and misses. Where arrows overlap, the lowest index wins.
        if (alternativas.Elem(i).Puntos_Flecha(dc, a, b) && std::abs(b.x - punto.x) + std::abs(b.y - punto.y) < 20)
            return i;
    }
    return -1;
}

bool TAlternativasRuta::Selecciona_Punto(IDC_ZarvoGPS& dc, const TPointIG& punto)
{
    const int a = Busca_Punto(dc, punto);
    // A point away from the arrows gives -1 and so clears an existing selection. When neither
    // index exists nothing changes, and the result is true only for a changed selection.
    if (a == seleccionada || (!alternativas.Existe(a) && !alternativas.Existe(seleccionada))) return false;
    seleccionada = a;
    return true;
}

void TAlternativasRuta::Cambia_Datum(int origen, int destino)
{
    // The position, the lines and their end points are converted together, as they are drawn and
    // returned side by side and must share one datum.
    posicion.Cambia_Datum(origen, destino);
    for (int i = 0; i < alternativas.Num(); i++) {
        TAlternativaRuta& a = alternativas.Elem(i);
        a.geometria.Cambia_Datum(origen, destino);
        a.fin.Cambia_Datum(origen, destino);
    }
}

DString TAlternativasRuta::Texto(int i)
{
    return alternativas.Existe(i) ? alternativas.Elem(i).nombre : DString();
}

bool TAlternativasRuta::Alternativa(int i, TPuntoCoord& p, DString& nombre, TPolilineaCoords*& carretera)
{
    if (!alternativas.Existe(i)) return false;
    TAlternativaRuta& a = alternativas.Elem(i);
    p = a.fin;
    nombre = a.geometria.nombre;
    // Points into the list's own element, so the caller must not free it or use it once that
    // alternative is gone.
    carretera = &a.geometria;
    return true;
}

bool TAlternativasRuta::Origen(TPuntoCoord& p)
{
    if (Es_Vacia()) return false;
    p = posicion;
    return true;
}

bool TAlternativasRuta::Extremo(int i, TPuntoCoord& fin, int32_t& nodo)
{
    if (!alternativas.Existe(i)) return false;
    fin = alternativas.Elem(i).fin;
    nodo = alternativas.Elem(i).nodo_destino;
    return true;
}

void Instala_Alternativas_Ruta()
{
    Instala_Fabrica_Rutas_Carretera(
        {[]() -> TInterfazAlternativasRuta* { return new TAlternativasRuta(); }, &Calcula_Lote_Maniobras,
         &Sonidos_Maniobra, &Sonidos_Distancia,
         [](TCalculoRuta calculo, TFalloRuta al_fallar) -> TInterfazRecalculoRuta* {
             return new TThreadRouting(std::move(calculo), std::move(al_fallar));
         }});
}
