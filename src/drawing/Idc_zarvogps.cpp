/*
 * Keeps the map view's state and turns it into the matrices that convert between world and device.
 * Zooming, rotating, tilting and centring change the zoom, angles or offset first;
 * Calcula_Matrices then rebuilds the matrices and the pixels per metre, and only after that are
 * the scroll bars, the repaint and the notified scale brought up to date. Centring measures where
 * a position falls with the present matrix, corrects the offset and rebuilds. Saving and restoring
 * a view copies the same state in either direction.
 */
#include "drawing/Idc_zarvogps.h"

#include "coords/Punt_coords.h"

#include <algorithm>
#include <cmath>

namespace {

TMatriz3 Diagonal(double a, double b)
{
    TMatriz3 m;
    m.m[0][0] = a;
    m.m[1][1] = b;
    return m;
}

// The view state that a saved view and the map context share, copied either way.
template <class De, class A> void Copia_Estado_Vista(const De& de, A& a)
{
    // Both classes must have these members under the same names. A new piece of view state has to
    // be added here as well, or it is lost when a view is saved and restored.
    a.extension = de.extension;
    a.zoom = de.zoom;
    a.factor_escala = de.factor_escala;
    a.rotacion_usuario = de.rotacion_usuario;
    a.rotacion = de.rotacion;
    a.rotacion_referencia = de.rotacion_referencia;
    a.pan = de.pan;
    a.rect_datos = de.rect_datos;
    a.desplazamiento = de.desplazamiento;
    a.centro_mundo = de.centro_mundo;
    a.viewport = de.viewport;
    a.rect_seleccion = de.rect_seleccion;
}

} // namespace

IDC_ZarvoGPS::IDC_ZarvoGPS()
{
    // The second axis is negated because world y grows upwards and device y downwards.
    matriz_base = Diagonal(1, -1);
    propietario = this;
    moviendo = 0;
    modo_grados = 0;
    proyectivo = 0;
}

void IDC_ZarvoGPS::GetSize(int32_t& ancho, int32_t& alto)
{
    ancho = rect_viewport.Width();
    alto = rect_viewport.Height();
}

TRect IDC_ZarvoGPS::GetRect()
{
    return viewport_explicito ? rect_viewport : IDCcoord::GetRect();
}

bool IDC_ZarvoGPS::Calcula_Matrices()
{
    enteros_validos = 0;
    const TRect r = GetRect();
    const TPointIG centro = Rect_Centro(r);
    const int cx = centro.x, cy = centro.y;
    TMatriz3 V;
    // V takes normalised coordinates, with the origin at the centre and the edges at 1 and -1, to
    // pixels: (0, 0) goes to (cx, cy) and (1, 1) to (2cx, 0). A surface of no size has no inverse,
    // so the identity replaces it.
    V.m[0][0] = cx, V.m[0][2] = cx;
    V.m[1][1] = -cy, V.m[1][2] = cy;
    TMatriz3 Vi;
    if (!V.Inversa(Vi)) Vi.Identidad();
    TMatriz3 P;
    if (proyectivo) {
        const double t = inclinacion;
        // At a tilt of 0 these become 1, 1 and 0 and add no perspective. With more tilt the
        // divisor grows towards the top of the screen, which draws the far part smaller.
        P.m[0][0] = std::cos(t);
        P.m[1][1] = std::cos(t) * std::cos(t);
        P.m[2][1] = std::sin(t) / 2.414213562373095;
        // Up to a tilt of 0.5 the horizon row is 0; at 0.87 k is about 1 and the row lies about a
        // tenth of the way down.
        double k = (t - 0.5) * 2.7027027027027026;
        if (k < 0) k = 0;
        Fila_Horizonte = int((r.bottom - r.top) * 0.1 * k);
    }
    rotacion = rotacion_usuario - rotacion_referencia;
    // The factors act from right to left. The zoom comes before the translation, so pan and
    // desplazamiento are in pixels. Without perspective V and Vi cancel: with zoom 2, no rotation
    // and no offsets, world (10, 5) falls on pixel (20, -10).
    TMatriz3 N = Vi * Matriz_Traslacion(pan - desplazamiento) * Matriz_Escala(zoom) *
                 Matriz_Rotacion(rotacion) * matriz_base;
    if (proyectivo) N = P * N;
    normalizada = N;
    directa = V * N;
    // The measuring below goes from pixels to positions and so needs the new inverse. On failure
    // the earlier pixels per metre stay.
    if (!Recalcula_Inversa()) return false;

    const int cy_medida = cy < 1 ? 1 : cy;
    // Two pairs of points 100 pixels apart, on the bottom and top rows, show how many metres the
    // same width covers near and far.
    const vector2D d[4] = {
        {double(cx), 2.0 * cy_medida}, {cx + 100.0, 2.0 * cy_medida}, {double(cx), 0}, {cx + 100.0, 0}};
    TPuntoCoord c[4];
    bool todas = true;
    for (int i = 0; i < 4; i++) todas = Pixel_a_Coord(d[i], c[i]) && todas;
    double abajo = todas ? c[0].Distancia(c[1], 1) : 0, arriba = todas ? c[2].Distancia(c[3], 1) : 0;
    // When a point does not convert, the zoom alone gives the measure: at zoom 2, 100 pixels are
    // 50 metres and the gradient is 0.
    if (!(todas && abajo > 0.000001 && arriba > 0.000001)) abajo = arriba = 100 / zoom;
    pixels_metro_arriba = 100 / arriba;
    // The scale is taken as linear in the row. With 200 metres at the top and 50 at the bottom of
    // 600 rows, it goes from 0.5 to 2 pixels per metre, 0.0025 more per row.
    gradiente_pixels_metro = (100 / abajo - 100 / arriba) / (2.0 * cy_medida);
    return true;
}

void IDC_ZarvoGPS::Zoom(double factor, TModoRepintado* modo)
{
    zoom *= factor;
    if (limita_zoom) {
        if (zoom < 0.00001) zoom = 0.00001;
        if (zoom > 5000) zoom = 5000;
    }
    const int32_t era_proyectivo = proyectivo;
    // Recentring and scroll bars work on the flat view, so the perspective is off meanwhile and
    // needs one more rebuild when it returns. The matrices are computed before Recentra and again
    // after it, to take in what it moved.
    proyectivo = 0;
    Calcula_Matrices();
    Recentra();
    Calcula_Matrices();
    Actualiza_Barras();
    if (era_proyectivo) {
        proyectivo = era_proyectivo;
        Calcula_Matrices();
    }
    repintado_total = 1;
    Repinta(modo);
    Set_Escala(zoom);
}

void IDC_ZarvoGPS::Vista_Desplazada()
{
    Calcula_Matrices();
    moviendo = 1;
    dibujo_rapido = 1;
    const vector2D d = ultimo_arrastre - inicio_arrastre;
    // An incremental move hands the painter the whole-pixel shift since the drag began; otherwise
    // everything is repainted.
    if (movimiento_incremental)
        delta_movimiento = {Trunca_Dispositivo(d.x), Trunca_Dispositivo(d.y)};
    else
        repintado_total = 1;
    Repinta(nullptr);
}

void IDC_ZarvoGPS::Rota(const vector2D& d)
{
    rotacion_usuario += 0.01 * d.x;
    // A factor of 1 leaves the scale alone but runs the whole sequence of rebuilding, recentring
    // and repainting.
    Zoom(1.0, nullptr);
}

void IDC_ZarvoGPS::Inclina(const vector2D& d)
{
    if (!proyectivo) return;
    inclinacion += 0.001 * d.y;
    if (inclinacion > Inclinacion_Maxima) inclinacion = Inclinacion_Maxima;
    if (inclinacion < 0) inclinacion = 0;
    Zoom(1.0, nullptr);
}

void IDC_ZarvoGPS::Fin_Desplazamiento(bool repinta)
{
    // Every pan by hand ends here; the program's own centring does not come this way.
    if (repinta) centro_desplazado = true;
    // With repinta false the drag still ends, and the full repaint stays marked for whoever paints
    // next.
    moviendo = 0;
    dibujo_rapido = 0;
    repintado_total = 1;
    delta_movimiento = {0, 0};
    if (repinta) Repinta(nullptr);
}

void IDC_ZarvoGPS::Actualiza_Rect()
{
    viewport = viewport_explicito ? rect_viewport : IDCcoord::GetRect();
    // This uses the matrices as they stand, so they must be current. Retorna_Centro answers from
    // the value stored here.
    IDCcoord::Pixel_a_Mundo(Rect_Centro(viewport), centro_mundo);
}

void IDC_ZarvoGPS::Calcula_Rect_Pantalla()
{
    if (!extension.Es_Valido()) return;
    TPuntoCoord e[4];
    extension.Esquinas(e[0], e[1], e[2], e[3]);
    TPointIG p[4];
    // All four corners are needed: once the view is rotated, two opposite ones no longer bound the
    // extent.
    for (int i = 0; i < 4; i++) Coord_a_Pixel(e[i], p[i]);
    rect_datos = Rect_de_Puntos(p[0], p[1]);
    for (int i = 2; i < 4; i++) Anyade_Punto_Rect(rect_datos, p[i]);
}

// The rectangle's corners on the view's plane: its size there and the position of
// its middle. False when a corner does not convert. The zoom counts pixels per unit
// of the plane, which is a ground metre only near the middle of a conformal
// projection's zone (never far from the equator on Mercator), so a fit measures
// there.
bool IDC_ZarvoGPS::Rect_En_Plano(const TRectCoord& r, double& w, double& h, TPuntoCoord& centro)
{
    const TProyeccion* p = Retorna_Proyeccion();
    if (!p || modo_grados) return false;
    TPuntoCoord e[4];
    r.Esquinas(e[0], e[1], e[2], e[3]);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int i = 0; i < 4; i++) {
        vector3D m;
        if (!Coord_a_Mundo(e[i], m)) return false;
        x1 = i ? std::min(x1, m.x) : m.x, x2 = i ? std::max(x2, m.x) : m.x;
        y1 = i ? std::min(y1, m.y) : m.y, y2 = i ? std::max(y2, m.y) : m.y;
    }
    w = x2 - x1;
    h = y2 - y1;
    return p->XY_a_Coord(vector2D((x1 + x2) / 2, (y1 + y2) / 2), centro, -1);
}

void IDC_ZarvoGPS::Zoom_a_Rect(const TRectCoord& r, bool margen)
{
    TPuntoCoord centro;
    if (!r.Centro(centro)) return;
    double w, h;
    if (modo_grados) {
        w = std::fabs(r.p1.x - r.p2.x);
        h = std::fabs(r.p1.y - r.p2.y);
    } else if (!Rect_En_Plano(r, w, h, centro)) {
        w = r.Ancho_Metros();
        h = r.Alto_Metros();
    }
    Actualiza_Rect();
    double W = viewport.Width(), H = viewport.Height();
    if (W < 1) W = 1;
    if (H < 1) H = 1;
    // Sizes under 1 count as none: with both there is nothing to fit, and with one the other side
    // alone decides. A 400 by 100 area in an 800 by 600 viewport gives min(2, 6) = 2, or 1.8 with
    // the margin.
    if (w < 1 && h < 1) return;
    double escala = w < 1 ? H / h : h < 1 ? W / w : std::min(W / w, H / h);
    if (margen) escala *= 0.9;
    Centra_Coord_Escala(centro, escala);
    Repinta(nullptr);
}

TPointIG IDC_ZarvoGPS::Corrige_Hacia(const TPuntoCoord& c, const TPointIG& q)
{
    // The integer pixel of the position (0, 0 when it does not convert), truncated
    // in doubles: the device clamp would stop a far view short of the position.
    vector2D p(0, 0);
    if (!Coord_a_Pixel(c, p)) p = vector2D(0, 0);
    const vector2D d(std::trunc(p.x) - q.x, std::trunc(p.y) - q.y);
    // The matrix subtracts desplazamiento, so a position at x 500 that should be at 400 adds 100
    // and moves left by 100. Nothing moves until Calcula_Matrices runs again.
    desplazamiento = desplazamiento + d;
    return {Trunca_Dispositivo(d.x), Trunca_Dispositivo(d.y)};
}

void IDC_ZarvoGPS::Centra_Coord_Escala(const TPuntoCoord& c, double escala)
{
    if (proyectivo) {
        // In perspective the requested scale is not applied; the position is only centred.
        Centra_en_Punto(c, Rect_Centro(GetRect()), nullptr);
        return;
    }
    // A negative scale tells the host that the view shows none (everything was
    // closed): the context's own zoom is then the one to start from.
    double actual = Retorna_Escala();
    if (actual < 0) actual = zoom;
    if (actual == 0) return;
    // Zoom takes a factor and not a scale: going from 2 to 4 passes 2. The offset is corrected
    // afterwards, because zooming moves the position on the screen.
    Zoom(escala / actual, nullptr);
    Corrige_Hacia(c, Rect_Centro(viewport));
    Calcula_Matrices();
    Calcula_Rect_Pantalla();
    Actualiza_Barras();
    Repinta(nullptr);
    Set_Escala(zoom);
}

void IDC_ZarvoGPS::Centra_en_Punto(const TPuntoCoord& c, const TPointIG& q, TModoRepintado* modo)
{
    // In perspective a shift of the offset does not move the screen by the same pixels, so the
    // correction is repeated up to 10 times. If a difference remains, the position is first placed
    // with the flat view and the passes start again. After two such restarts the result is taken
    // as it is, so the loop always ends.
    for (int correcciones = 0;; correcciones++) {
        TPointIG diferencia;
        for (int pasada = 0; pasada < 10; pasada++) {
            Calcula_Matrices();
            diferencia = Corrige_Hacia(c, q);
            Calcula_Matrices();
            if (diferencia.x == 0 && diferencia.y == 0) break;
        }
        if ((diferencia.x == 0 && diferencia.y == 0) || correcciones >= 2) break;
        const int32_t era_proyectivo = proyectivo;
        proyectivo = 0;
        Calcula_Matrices();
        Corrige_Hacia(c, q);
        Calcula_Matrices();
        proyectivo = era_proyectivo;
        Calcula_Matrices();
        Corrige_Hacia(c, q);
        Calcula_Matrices();
    }
    Calcula_Rect_Pantalla();
    Actualiza_Barras();
    Repinta(modo);
    Set_Escala(zoom);
}

bool IDC_ZarvoGPS::Retorna_Centro(TPuntoCoord& c, double& escala)
{
    escala = 0;
    TProyeccion* p = Retorna_Proyeccion();
    if (!p || modo_grados) return false;
    escala = Retorna_Escala();
    return p->XY_a_Coord(centro_mundo, c, -1);
}

void IDC_ZarvoGPS::Asegura_Visible(const TPuntoCoord& c)
{
    TPointIG p(0, 0);
    Coord_a_Pixel(c, p);
    // A position already in view leaves the map where it is.
    if (Circulo_Visible(p, 0)) return;
    Centra_Coord_Escala(c, Retorna_Escala());
}

void IDC_ZarvoGPS::Asigna_Vista(const TVistaIDC& vista)
{
    TInterfaceGraficoCVAR::Asigna_Vista(vista);
    // A view of another class gives only what the base class takes from it.
    const auto* v = dynamic_cast<const TVistaIDZadu*>(&vista);
    if (!v) return;
    Copia_Estado_Vista(*v, *this);
    // The scale the context answers is the view's it took, so that a zoom from it
    // starts at the right scale.
    escala_notificada = zoom;
}

void IDC_ZarvoGPS::Retorna_Vista(TVistaIDC& vista)
{
    TInterfaceGraficoCVAR::Retorna_Vista(vista);
    auto* v = dynamic_cast<TVistaIDZadu*>(&vista);
    if (!v) return;
    Copia_Estado_Vista(*this, *v);
    if (const TProyeccion* p = Retorna_Proyeccion())
        v->proyeccion.Copia(p);
    else
        v->proyeccion.Vacia();
}
