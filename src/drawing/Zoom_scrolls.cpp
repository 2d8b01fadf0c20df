/*
 * Turns mouse, keyboard, scrollbar and thumbnail input into changes of the scroll offset and the
 * data rectangle, which move by opposite amounts because the content slides against the offset.
 * Pans are applied here and then announced through the hooks; a zoom box has its world centre
 * stored and the scaling left to the two-argument Zoom hook. Actualiza_Barras derives the bar
 * positions back from the data rectangle once the refresh hooks have run.
 */
#include "drawing/Zoom_scrolls.h"

#include "drawing/Colores_idc.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc_zarvogps.h"

#include <cmath>

namespace {

double Limita01(double v)
{
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// A zoom box this big is zoomed to and drawn shaded.
bool Caja_Grande(const TRect& r)
{
    return r.Width() >= 40 && r.Height() >= 40;
}

} // namespace

// Each axis has its own scale and shift: taking 0..200 onto 0..2000 gives ax = 10 and bx = 0, so x
// = 50 lands on 500.
TTransformacionRects::TTransformacionRects(const TRect& a, const TRect& b)
{
    Transformacion_Lineal(a.left, a.right, b.left, b.right, ax, bx);
    Transformacion_Lineal(a.top, a.bottom, b.top, b.bottom, ay, by);
}

TPointIG TTransformacionRects::Punto(const TPointIG& p) const
{
    return {Trunca_Dispositivo(ax * p.x + bx), Trunca_Dispositivo(ay * p.y + by)};
}

TRect TTransformacionRects::Rect(const TRect& r) const
{
    const TPointIG a = Punto({r.left, r.top}), b = Punto({r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

void TZoomScrolls::Acaba_Paso()
{
    Vista_Desplazada();
    Fin_Desplazamiento(true);
    Actualiza_Barras();
}

void TZoomScrolls::MouseDown(const TPointIG& p)
{
    if (modo == Modo_Desplaza || modo == Modo_Rota || modo == Modo_Inclina) {
        inicio_arrastre = ultimo_arrastre = vector2D(p.x, p.y);
    } else if (modo == Modo_Zoom_Caja || modo == Modo_Seleccion) {
        punto_pulsado = p;
        if (modo == Modo_Seleccion) rect_seleccion = Rect_de_Puntos(p, p);
    }
}

bool TZoomScrolls::MouseMove(const TPointIG& p, bool abajo)
{
    boton_abajo = abajo;
    if (!abajo) return false;
    const vector2D q(p.x, p.y), d = q - ultimo_arrastre;
    switch (modo) {
    case Modo_Desplaza:
        // An x of -10000 marks that MouseDown has begun no drag, so a stray move with the button
        // held is ignored.
        if (inicio_arrastre.x <= -10000) return false;
        desplazamiento = desplazamiento - d;
        Mueve_Rect(rect_datos, Trunca_Dispositivo(d.x), Trunca_Dispositivo(d.y));
        break;
    case Modo_Rota:
        if (inicio_arrastre.x <= -10000) return false;
        Rota(d);
        break;
    case Modo_Inclina:
        if (inicio_arrastre.y <= -10000) return false;
        Inclina(d);
        break;
    case Modo_Zoom_Caja:
        if (!propietario) return false;
        caja_zoom = Rect_de_Puntos(punto_pulsado, p);
        Caja_Zoom_Cambiada(caja_zoom, Caja_Grande(caja_zoom));
        return true;
    case Modo_Seleccion:
        if (!propietario) return false;
        rect_seleccion = Rect_de_Puntos(punto_pulsado, p);
        Seleccion_Cambiada();
        return true;
    default:
        return false;
    }
    ultimo_arrastre = q;
    Vista_Desplazada();
    Actualiza_Barras();
    return true;
}

bool TZoomScrolls::MouseUp(const TPointIG& p)
{
    boton_abajo = 0;
    const vector2D q(p.x, p.y);
    if (modo == Modo_Desplaza) {
        bool movida = false;
        if (inicio_arrastre.x > -10000) {
            const vector2D d = q - ultimo_arrastre, D = q - inicio_arrastre;
            if (d.x != 0 || d.y != 0) {
                desplazamiento = desplazamiento - d;
                Actualiza_Barras();
            }
            // The whole drag decides, not the last step: pressed at x = 100 and released at 130
            // counts as moved, even if the last move event was already at 130.
            movida = int(D.x) != 0 || int(D.y) != 0;
            Fin_Desplazamiento(movida);
        }
        inicio_arrastre.x = -10000;
        return movida;
    }
    if (modo == Modo_Zoom_Caja) {
        if (propietario) Acaba_Dibujo_XOR();
        const bool zoom = Zoom_Rect(Rect_de_Puntos(punto_pulsado, p), true, true, nullptr, true);
        Caja_Zoom_Acabada(zoom);
        return zoom;
    }
    if (modo == Modo_Seleccion) {
        if (propietario) Acaba_Dibujo_XOR();
        rect_seleccion = Rect_de_Puntos(punto_pulsado, p);
        Seleccion_Acabada(rect_seleccion, p);
    }
    return false;
}

bool TZoomScrolls::Zoom(double f, const TPointIG* q, bool guarda)
{
    Actualiza_Rect();
    if (!q) {
        if (guarda) Antes_de_Zoom();
        // Two arguments select the hook, not this method; it takes a magnification, so a box
        // factor of 0.8 becomes 1.25.
        Zoom(1 / f, nullptr);
        return true;
    }
    // The box is placed so that q keeps its relative position. In an 800 by 600 viewport at 0,0
    // with q = (200, 150) and f = 0.8, the centre becomes (360, 270) and the box spans 40 to 680
    // across; q is a quarter of the way along before and after.
    const TPointIG c = Rect_Centro(viewport);
    const int mw = int(f * viewport.Width() / 2), mh = int(f * viewport.Height() / 2);
    const int cx = Trunca_Dispositivo(q->x + f * (c.x - q->x)),
              cy = Trunca_Dispositivo(q->y + f * (c.y - q->y));
    return Zoom_Rect(TRect(cx - mw, cy - mh, cx + mw, cy + mh), false, false, nullptr, guarda);
}

bool TZoomScrolls::Zoom_Rect(TRect caja, bool comprueba, bool notifica, TModoRepintado* modo_repintado,
                             bool guarda)
{
    Actualiza_Rect();
    if (comprueba && !Caja_Grande(caja)) return false;
    Ajusta_Aspecto_Rect(caja, viewport);
    // Guards the division below, and comes before Antes_de_Zoom so that a rejected box does not
    // announce a zoom.
    if (caja.Width() <= 1) return false;
    if (guarda) Antes_de_Zoom();
    if (notifica) Caja_Zoom_Elegida(caja);
    const TPointIG c = Rect_Centro(caja);
    // The centre is converted while the old scale still holds; after the Zoom hook the same pixel
    // could mean another place.
    Dispositivo_a_Mundo(c, centro_mundo);
    Zoom(double(viewport.Width()) / caja.Width(), modo_repintado);
    return true;
}

// Shifts only the offset, by the gap between the world centre's present pixel and the viewport's
// middle: 450 against 400 adds 50. The data rectangle and the bars are not touched.
void TZoomScrolls::Recentra()
{
    vector2D p;
    Mundo_a_Dispositivo(centro_mundo, p);
    const TPointIG c = Rect_Centro(viewport);
    desplazamiento = desplazamiento - (vector2D(c.x, c.y) - p);
}

void TZoomScrolls::Desplaza(const TPointIG& d)
{
    desplazamiento = desplazamiento - vector2D(d.x, d.y);
    Mueve_Rect(rect_datos, d);
    Acaba_Paso();
}

// The data rectangle follows the content, which moves against the offset.
void TZoomScrolls::Desplaza_Vertical(double fraccion, int signo)
{
    Actualiza_Rect();
    // A negative fraction stands for a quarter of the viewport: a height of 600 gives 150 pixels.
    const int b = signo * int(viewport.Height() * (fraccion < 0 ? 0.25 : fraccion));
    desplazamiento.y += b;
    Mueve_Rect(rect_datos, 0, -b);
    Acaba_Paso();
}

void TZoomScrolls::Desplaza_Horizontal(double fraccion, int signo)
{
    Actualiza_Rect();
    const int b = signo * int(viewport.Width() * (fraccion < 0 ? 0.25 : fraccion));
    desplazamiento.x += b;
    Mueve_Rect(rect_datos, -b, 0);
    Acaba_Paso();
}

void TZoomScrolls::Centra_Pixel(const TPointIG& p)
{
    Actualiza_Rect();
    const vector2D v(p.x - viewport.Width() / 2.0, p.y - viewport.Height() / 2.0);
    desplazamiento = desplazamiento + v;
    Mueve_Rect(rect_datos, -Trunca_Dispositivo(v.x), -Trunca_Dispositivo(v.y));
    Acaba_Paso();
}

void TZoomScrolls::Barra_Horizontal(double f)
{
    // Setting a bar in Actualiza_Barras may call back here; the flag stops that from scrolling
    // again.
    if (actualizando) return;
    Actualiza_Rect();
    const int sobra = rect_datos.Width() - viewport.Width();
    const int c = Trunca_Dispositivo(f * (sobra > 0 ? sobra : 0));
    const int d = -c - rect_datos.left;
    desplazamiento.x -= d;
    Mueve_Rect(rect_datos, d, 0);
    Vista_Desplazada();
    Fin_Desplazamiento(true);
}

void TZoomScrolls::Barra_Vertical(double f)
{
    if (actualizando) return;
    Actualiza_Rect();
    // With data 3000 high, a viewport 600 high at top 0 and f = 0.5, the excess is 2400 and the
    // data's top goes to -1200. Data that fits has no excess and goes to the viewport's top.
    const int sobra = rect_datos.Height() - viewport.Height();
    const int c = Trunca_Dispositivo(f * (sobra > 0 ? sobra : 0));
    const int d = viewport.top - c - rect_datos.top;
    desplazamiento.y -= d;
    Mueve_Rect(rect_datos, 0, d);
    Vista_Desplazada();
    Fin_Desplazamiento(true);
}

void TZoomScrolls::Actualiza_Barras()
{
    Calcula_Rect_Pantalla();
    Actualiza_Rect();
    const double H = rect_datos.Height(), h = viewport.Height();
    if (H < 1) return;
    // The inverse of Barra_Vertical: a data top of -1200 gives 1200 / 2400 = 0.5, with a page of
    // 600 / 3000 = 0.2.
    const double pv = Limita01(H > h ? -(rect_datos.top - viewport.top) / (H - h) : 0);
    double W = rect_datos.Width();
    const double w = viewport.Width();
    if (W < 0.000001) W = 0.000001;
    const double ph = Limita01(W > w ? -(rect_datos.left - viewport.left) / (W - w) : 0);
    actualizando = 1;
    Barra_Vertical_Pon(pv, h / H);
    Barra_Horizontal_Pon(ph, w / W);
    actualizando = 0;
}

void TZoomScrolls::Oculta_Barras(int bits)
{
    if (bits & 1) Barra_Vertical_Pon(0, -1);
    if (bits & 2) Barra_Horizontal_Pon(0, -1);
}

void TZoomScrolls::Rect_Miniatura(const TRect& t, TRect& dispuesto, TRect& marco)
{
    dispuesto = t;
    if (rect_datos.Width() < 1 || rect_datos.Height() < 1 || t.Width() < 1 || t.Height() < 1) return;
    const double rw = double(t.Width()) / rect_datos.Width(), rh = double(t.Height()) / rect_datos.Height();
    // The smaller ratio wins so that the data fits both ways: 2000 by 1000 data in a 200 by 200
    // thumbnail at 0,0 gives 0.1 and 0.2, and the bottom comes to 100.
    if (rw > rh)
        dispuesto.right = Trunca_Dispositivo(rect_datos.Width() * rh);
    else
        dispuesto.bottom = Trunca_Dispositivo(rect_datos.Height() * rw);
    marco = TTransformacionRects(rect_datos, dispuesto).Rect(viewport);
}

void TZoomScrolls::Mueve_Desde_Miniatura(const TRect& dispuesto, const TRect& marco)
{
    const TRect m = TTransformacionRects(dispuesto, rect_datos).Rect(marco);
    // The frame mapped back to pixels is the part that should fill the viewport: with its left at
    // 500 and the viewport's at 0, the data moves by -500 and the offset by +500.
    const int dx = viewport.left - m.left, dy = viewport.top - m.top;
    desplazamiento = desplazamiento - vector2D(dx, dy);
    Mueve_Rect(rect_datos, dx, dy);
    Acaba_Paso();
}

bool TZoomScrolls::Punto_Desde_Miniatura(const TRect& dispuesto, const TPointIG& p, TPointIG& d)
{
    d = TTransformacionRects(dispuesto, rect_datos).Punto(p);
    return true;
}

void TZoomScrolls::Pinta_Rect_Zoom(TColorIG color)
{
    if (!boton_abajo || modo != Modo_Zoom_Caja || !propietario) return;
    IDC& dc = *propietario;
    // The same size test as Zoom_Rect makes on release, so the shading shows whether the box is
    // big enough to zoom.
    const bool grande = Caja_Grande(caja_zoom);
    if (grande) {
        TPointIG esquinas[4] = {{caja_zoom.left, caja_zoom.top},
                                {caja_zoom.right, caja_zoom.top},
                                {caja_zoom.right, caja_zoom.bottom},
                                {caja_zoom.left, caja_zoom.bottom}};
        dc.SetBrush(ColorIG_Blue());
        dc.Pinta_Poligono_Transparente(esquinas, 4, 0.2);
    }
    dc.SetPen(color, grande ? 2 : 1, Linea_Solida);
    dc.Marco_Rect(caja_zoom);
}
