// Drawing of a decoded cell: areas, lines cut into visible runs of screen points
// with their road styles and decorations, point features with symbols and names,
// labels, and the name and one-way arrow along a line. A packed cell draws
// through its cell-to-map matrix pushed onto the context's transform.

#include "maps/vector/Tdibvect.h"

#include "app/settings/Config.h"
#include "base/Log_font.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc_coord.h"
#include "drawing/Tdibigymask.h"
#include "maps/vector/Capas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

// Colours carry red in the low byte and blue in the third.
constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Rojo = 0x0000FF, Azul = 0xFF0000;
constexpr uint32_t Magenta = 0xFF00FF, Verde = 0x00FF00;
constexpr int Opcion_Camiones = 0x40;
// Kept points of a run lie at least this far apart (Manhattan, pixels).
constexpr int Paso_Minimo = 10;

// The style an element draws with: its layer's, else the defaults.
struct TEstiloFast {
    // The -1 defaults switch a feature off: negative metres always lose to the minimum width in
    // pixels, and a negative opacity selects the solid polygon.
    uint32_t pluma = Negro, segundo = Blanco;
    int estilo = 0, estilo_relleno = 0;
    double metros = -1, minimo = 1, opacidad = -1;
};

// Undefined colours and widths below one pixel leave the defaults in place, so a layer may set
// only part of its style.
TEstiloFast Estilo_De(const TCapaPolilineas* capa)
{
    TEstiloFast e;
    if (!capa) return e;
    const TAttrLines& a = capa->atributos;
    if (TAttrLines::Color_Definido(a.color_linea)) e.pluma = a.color_linea;
    if (TAttrLines::Color_Definido(a.color_relleno)) e.segundo = a.color_relleno;
    e.estilo = a.estilo_linea;
    e.estilo_relleno = std::max<int>(a.estilo_relleno, 0);
    e.metros = a.ancho_metros;
    if (a.ancho_pixels >= 1) e.minimo = a.ancho_pixels;
    e.opacidad = a.opacidad;
    return e;
}

// Packed points win when t is not null. Their units reach the screen correctly only while the
// caller has the cell-to-map matrix pushed. False means that the point has no usable pixel.
bool A_Pantalla(IDCcoord& dc, const TPuntoFloat* f, const TTriplet* t, int i, TPointIG& p)
{
    return t ? dc.Mundo_a_Pixel(vector2D(t[i].X(), t[i].Y()), p) : dc.Mundo_a_Pixel(f[i], p);
}

// Points exactly on an edge count as outside; the rectangle is taken to start at 0,0.
bool Dentro(const TPointIG& p, const TRect& r)
{
    return 0 < p.x && p.x < r.right && 0 < p.y && p.y < r.bottom;
}

// The segment a-b passes through the rectangle (Liang-Barsky).
bool Cruza(const TPointIG& a, const TPointIG& b, const TRect& r)
{
    // t0 to t1 is the part of the segment still inside after each edge: left, right, top, bottom.
    // From (-10,50) to (110,50) on a 100 by 100 screen, left raises t0 to 0.083 and right lowers
    // t1 to 0.917, so it crosses.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(a.x), double(r.right - a.x), double(a.y), double(r.bottom - a.y)};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            // Parallel to this edge: it can't cut the segment, which is either wholly beyond it or
            // unaffected.
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

void Corrige_Perspectiva(std::vector<TPointIG>& puntos, int limite)
{
    for (TPointIG& p : puntos) p.y = std::min(p.y, limite);
}

// Gives an odd pen width of at least 1: 8 becomes 7, and 12 with reduction 2 and factor 0.7 gives
// 7. A result of 0 drops to -1 and is raised to 1.
int Ajuste_Ancho(double w, double reduccion, double factor)
{
    int u = int(int(w - reduccion) * factor);
    if (u % 2 == 0) u--;
    return std::max(u, 1);
}

// Without a configuration the symbols are shown, whereas the option read by Opcion_Camion counts
// as off.
bool Mostrar_POIs()
{
    return !ConfigGPS || ConfigGPS->ShowPOIs_on_Map.Valor();
}

bool Opcion_Camion()
{
    return ConfigGPS && (ConfigGPS->Params_Shortest_Route.Valor() & Opcion_Camiones);
}

TLogFont Fuente_Nombres()
{
    return ConfigGPS ? ConfigGPS->Graficas_Fuente.LogFont() : TFontConfig::Lee_Texto_Fuente("@");
}

// What one element's line drawing needs besides its points.
struct TTrazo {
    TEstiloFast estilo;
    double ancho = 0; // w
    int pluma = 1;    // u
    // Both stay neutral except for the inner line of a double road, which they make narrower than
    // ancho.
    double reduccion = 0, factor = 1;
};

// Perspective: segments of widths varying with the row, capped by discs where wide.
void Pinta_Perspectiva(IDCcoord& dc, std::vector<TPointIG>& run, const TTrazo& t, TCapaPolilineas* capa,
                       const TRect& pantalla)
{
    // Rows are capped before any width is computed, so the widths also come from the capped rows.
    Corrige_Perspectiva(run, 2 * pantalla.bottom);
    auto ancho = [&](const TPointIG& p) {
        double w = std::max(t.estilo.metros * dc.Pixels_Metro_Fila(p.y), t.estilo.minimo);
        w = (w - t.reduccion) * t.factor;
        return w < 1 ? 0 : int(w);
    };
    // True when the previous segment was drawn. Its end disc already covers this segment's start,
    // so a start disc is needed only where a visible stretch begins.
    bool anterior = false;
    for (size_t k = 1; k < run.size(); k++) {
        const TPointIG &a = run[k - 1], &b = run[k];
        const double ppm = std::max(dc.Pixels_Metro_Fila(a.y), dc.Pixels_Metro_Fila(b.y));
        // The scale is judged at the end with more pixels per metre, so a segment stays while its
        // nearer end is visible. Without a layer, one end below the horizon is enough.
        const bool visible = capa ? ppm > 0 && capa->Visible_Escala(2 / ppm) : std::max(a.y, b.y) > dc.Fila_Horizonte;
        if (!visible) {
            anterior = false;
            continue;
        }
        const int wa = ancho(a), wb = ancho(b);
        dc.Linea_Ancho_Variable(a, wa, b, wb);
        dc.SetBrush(t.estilo.pluma);
        if (wa > 8 && !anterior) dc.Circulo(a, wa / 3.0);
        if (wb > 8) dc.Circulo(b, wb / 3.0);
        anterior = true;
    }
}

// A run of screen points: the lanes' centre line and the name and arrow along it.
void Pinta_Run(IDCcoord& dc, std::vector<TPointIG>& run, const TTrazo& t, const TPolilineaFast& e, int pasada,
               const char* nombre, const TRect& pantalla, int code_page)
{
    if (run.empty()) return;
    if (dc.proyectivo) return Pinta_Perspectiva(dc, run, t, e.capa, pantalla);
    const int n = int(run.size());
    dc.Pinta_Polilinea(run.data(), n, nullptr, t.pluma);
    // Lane line, arrow and name need a road wider than 10 pixels.
    if (n < 2 || t.ancho <= 10) return;
    if (e.carriles > 1) {
        dc.SetPen(Negro, 1, Linea_Rayas);
        dc.SetBrush(Blanco);
        dc.Pinta_Polilinea(run.data(), n, nullptr, 1);
        // Pinta sets the pen once for the whole element, so the road's pen must come back before
        // its next run.
        dc.SetPen(t.estilo.pluma, t.pluma, t.estilo.estilo);
    }
    const bool con_nombre = nombre && *nombre;
    if (pasada != 1 || !(e.sentido_unico || con_nombre)) return;
    // Straight distance between the ends, not the length along the run: a run that returns near
    // its start gets no text.
    const double largo = std::hypot(run[n - 1].x - run[0].x, run[n - 1].y - run[0].y);
    if (largo > 20)
        Pinta_Texto_Polilinea(dc, run.data(), n, int(t.ancho), int(largo), Negro, e.sentido_unico, nombre, code_page);
}

} // namespace

void Pon_Texto_Estandar(IDCcoord& dc)
{
    dc.Set_Fuente_Estandar(2);
    dc.SetTextColor(Negro);
    dc.SetBkColor(Blanco);
    dc.SetBkMode(Fondo_Transparente);
}

// Draws the symbol centred on the point and the name beside it. In perspective the layer's scale
// is checked here, since it depends on the point's row.
void Pinta_Punto_Fast(IDCcoord& dc, const TPointIG& punto, const char* nombre, TCapaPolilineas* capa, bool resaltado,
                      int code_page)
{
    TPointIG p = punto;
    TDibIGyMask* icono = nullptr;
    bool nombres = true;
    if (capa) {
        if (dc.proyectivo) {
            const double ppm = dc.Pixels_Metro_Fila(p.y);
            if (ppm <= 0 || !capa->Visible_Escala(1 / ppm)) return;
        }
        icono = capa->atributos.icono;
        nombres = capa->mostrar_nombres;
        // The POI setting governs only layers that have a symbol and hide their names.
        if (icono && !nombres && !Mostrar_POIs()) return;
    }
    if (resaltado) {
        dc.SetPen(Rojo, 1, Linea_Solida);
        dc.Circunferencia(p, 15);
    }
    if (icono) {
        const int k = std::max(1, dc.escala_fuentes);
        const int w = icono->Retorna_Ancho(), h = icono->Retorna_Alto();
        // The far edges are computed from the near ones so that odd sizes keep their full width:
        // with w = 15 and k = 1 the symbol runs from p.x - 7 to p.x + 8.
        const TRect destino(p.x - w * k / 2, p.y - h * k / 2, p.x - w * k / 2 + w * k, p.y - h * k / 2 + h * k);
        dc.Pinta_DibYMask(destino, TRect(0, 0, w, h), *icono);
        p.x += w / 2;
    }
    if (nombres && nombre && *nombre) {
        Pon_Texto_Estandar(dc);
        dc.TextOut(p, nombre, code_page);
    }
}

// Places the arrow on the segment about a third of the way along, then the name on what follows
// it. longitud is the distance between the run's ends and ancho the road's width, both in pixels.
void Pinta_Texto_Polilinea(IDCcoord& dc, const TPointIG* puntos, int n, int ancho, int longitud, uint32_t color_texto,
                           bool sentido_unico, const char* nombre, int code_page)
{
    if (n < 2) return;
    int i = n / 3;
    if (i + 1 >= n) i = n - 2;
    vector2D a = puntos[i], b = puntos[i + 1];
    if (sentido_unico) {
        // The arrow is as large as the road is wide, or half the run when that is short: with
        // length 30 and width 20, 30 < 40 gives 15.
        const int tam = longitud < 2 * ancho ? int(longitud * 0.5) : ancho;
        if (tam > 2) {
            const TPointIG fin(n == 2 ? (a + b) * 0.5 : b);
            dc.SetPen(Negro, std::max(tam / 10, 1), Linea_Solida);
            dc.SetBrush(Negro);
            dc.Pinta_Flecha(TPointIG(a), fin, tam, tam, true, false, -1, 0.25);
            // The name moves on to the next segment, or to the arrow's end if there is none, so
            // that the two don't start at the same place.
            if (i + 2 < n) {
                a = puntos[i + 1];
                b = puntos[i + 2];
            } else {
                a = fin;
            }
        }
    }
    const TPointIG &primero = puntos[0], &ultimo = puntos[n - 1];
    if (!nombre || !*nombre || longitud <= 70) return;
    // Ends that nearly coincide give no useful direction for the text.
    if (std::abs(ultimo.x - primero.x) <= 4 && std::abs(ultimo.y - primero.y) <= 4) return;
    TLogFont lf = Fuente_Nombres();
    lf.lfHeight *= std::max(1, dc.escala_fuentes);
    dc.SetFontIndirect(lf);
    TSizeIG t = dc.GetTextExtent(nombre);
    double alto = t.cy, largo = t.cx, escala = 1;
    // For two points the limit is the run's own length; each further point loosens it by another
    // longitud.
    if (alto <= 4 || largo > double(n - 1) * longitud) return;
    // Text lower than the road's width / 1.2 is enlarged to that height: width 24 and height 10
    // give scale 2 and height 20. Larger text is never shrunk.
    if (alto < ancho * 0.8333333333333334) {
        escala = ancho / (alto * 1.2);
        alto *= escala;
        largo *= escala;
    }
    // Screen rows grow downwards, so the difference in y is negated to get a counterclockwise
    // angle.
    double angulo = std::atan2(-(ultimo.y - primero.y), ultimo.x - primero.x);
    vector2D ancla = a;
    // Beyond 90 degrees the text would be upside down. It is turned by half a turn, 150 becoming
    // -30, and starts from the segment's other end.
    if (std::fabs(angulo) > std::numbers::pi / 2) {
        angulo += angulo > 0 ? -std::numbers::pi : std::numbers::pi;
        ancla = b;
    }
    if (n < 3) ancla = (a + b) * 0.5;
    // Shifts the baseline at right angles to the text, downwards for a level line. 0.4 of the
    // height roughly centres the letters on the road; on a road narrower than that the full height
    // puts the name beside it.
    double o = 0.4 * alto;
    if (ancho < o && escala < 1.1) o = alto;
    ancla.y -= std::sin(angulo - std::numbers::pi / 2) * o;
    ancla.x += std::cos(angulo - std::numbers::pi / 2) * o;
    // The anchor is the middle of the segment here, so the text steps back by half its length to
    // be centred.
    if (n == 2) {
        ancla.y += std::sin(angulo) * largo / 2;
        ancla.x -= std::cos(angulo) * largo / 2;
    }
    lf.lfHeight = int32_t(lf.lfHeight * escala);
    // The font takes tenths of a degree, so an angle of pi / 6 becomes 300. The rotation is set
    // only now because the extent was measured on level text.
    lf.lfEscapement = lf.lfOrientation = int32_t(angulo * 1800 / std::numbers::pi);
    dc.SetFontIndirect(lf);
    dc.SetTextColor(color_texto);
    dc.SetBkMode(Fondo_Transparente);
    dc.SetTextAlign(Alinea_Izquierda | Alinea_Base);
    dc.TextOut(TPointIG(ancla), nombre, code_page);
    // Pon_Texto_Estandar makes no alignment call of its own, so the top-left alignment is put back
    // here for later texts.
    dc.SetTextAlign(Alinea_Izquierda | Alinea_Arriba);
}

// Closes the outline by repeating its first point, then fills it with the layer's second colour
// and borders it with the first.
void TPolilineaFast::Pinta_Area(IDCcoord& dc, const TPuntoFloat* flotantes, const TTriplet* empaquetados,
                                const TRect& pantalla, bool resaltado)
{
    std::vector<TPointIG> p(num_puntos + 1);
    for (int k = 0; k < num_puntos; k++) A_Pantalla(dc, flotantes, empaquetados, primer_punto + k, p[k]);
    p[num_puntos] = p[0];
    if (dc.proyectivo) {
        // In perspective the row of the first point alone decides whether the whole area is
        // visible.
        const double ppm = dc.Pixels_Metro_Fila(p[0].y);
        if (capa && (ppm <= 0 || !capa->Visible_Escala(2 / ppm))) return;
        Corrige_Perspectiva(p, 10 * pantalla.bottom);
    }
    const TEstiloFast e = Estilo_De(capa);
    dc.SetPen(resaltado ? Rojo : e.pluma, 1, Linea_Solida);
    dc.SetBrushStyle(e.segundo, e.estilo_relleno);
    const int n = int(p.size());
    // Only opacities strictly between the limits blend; the default -1 and a full 1 draw the solid
    // polygon.
    if (e.opacidad > 0.0001 && e.opacidad < 0.999 && n > 2)
        dc.Pinta_Poligono_Transparente(p.data(), n, e.opacidad);
    else
        dc.Polygon(p.data(), n);
}

// Pass 0 draws areas and the outer line of double roads, pass 1 the other lines, the inner lines
// and the points. The style is settled first, then the line is cut into runs handed to Pinta_Run.
void TPolilineaFast::Pinta(IDCcoord& dc, const TPuntoFloat* flotantes, const TTriplet* empaquetados,
                           const TRect& pantalla, const TRectDouble& visible_mapa, const TRectCelda& visible_celda,
                           int pasada, const char* nombre, int modo_dibujo, bool resaltado, int code_page)
{
    (void)visible_mapa;
    if ((Es_Area() && pasada == 1) || (Es_Punto() && pasada == 0) || num_puntos == 0) return;
    // The boxes are in cell units, so they are compared with the visible part of the cell and not
    // with the map rectangle.
    if (caja_x2 < visible_celda.x1 || caja_x1 > visible_celda.x2 || caja_y2 < visible_celda.y1 ||
        caja_y1 > visible_celda.y2)
        return;
    TTrazo t;
    t.estilo = Estilo_De(capa);
    TEstiloFast& e = t.estilo;
    bool como_linea = !Es_Area();
    if (resaltado) {
        // Highlighting uses red, or blue where the element already has red. The negative metres
        // bring the line down to one pixel, and an area is drawn as its outline, as if in pass 1.
        const bool rojo = e.pluma == Rojo || e.segundo == Rojo;
        e.pluma = e.segundo = rojo ? Azul : Rojo;
        e.minimo = 1;
        e.metros = -1;
        e.estilo = 0;
        if (Es_Area()) {
            como_linea = true;
            pasada = 1;
        }
    }
    if (!como_linea) {
        // Mode 2 leaves out areas unless their layer has relleno_poligono set.
        if (modo_dibujo != 2 || (capa && capa->relleno_poligono != 0))
            Pinta_Area(dc, flotantes, empaquetados, pantalla, false);
        return;
    }
    // The layer's width stands for two lanes: 4 lanes at 7 metres give 14. A negative width stays
    // negative, so the minimum still applies.
    if (carriles != 0) e.metros = carriles * e.metros * 0.5;
    // Mode 1 stops here, after the areas have had their turn.
    if (modo_dibujo == 1) return;
    if (pasada == 0 && e.estilo != Linea_Doble && e.estilo != Linea_Doble_Gruesa) return;
    // In perspective the width changes with the row and Pinta_Perspectiva computes it, so only the
    // minimum is kept here.
    t.ancho = dc.proyectivo ? 0 : dc.Pixels_Metro_Fila(0) * e.metros;
    t.ancho = std::max(t.ancho, e.minimo);
    // Under 3 pixels a double road has no room for two lines. It becomes a plain one in its inner
    // colour, unless that is white.
    if (t.ancho < 3 && e.estilo > 5 && !dc.proyectivo) {
        if (e.estilo == Linea_Doble && e.segundo != Blanco) e.pluma = e.segundo;
        e.estilo = 0;
    }
    if (camion && Opcion_Camion()) e.pluma = e.segundo = Magenta;
    // Comes after the magenta, so green wins when both apply; either replaces the highlight
    // colours too.
    if (flag7) e.pluma = e.segundo = Verde;
    if (e.estilo < 0) e.estilo = 0;
    // Double roads: the outer line at full width in pass 0, the inner one narrower in
    // the second colour in pass 1. The outer line is solid (a dashed pen would break it).
    if (e.estilo == Linea_Doble || e.estilo == Linea_Doble_Gruesa) {
        // For a width of 12 the outer line is 11 pixels. The inner one is (12 - 2) * 0.9 = 9 for
        // Linea_Doble, or (12 - 2) * 0.7 = 7 for Linea_Doble_Gruesa, which leaves a thicker
        // border.
        if (pasada == 1) {
            e.pluma = e.segundo;
            t.reduccion = 2;
            t.factor = e.estilo == Linea_Doble_Gruesa ? 0.7 : t.ancho > 10 ? 0.9 : 1;
        } else {
            nombre = nullptr;
        }
        e.estilo = 0;
    }
    t.pluma = Ajuste_Ancho(t.ancho, t.reduccion, t.factor);
    dc.SetPen(e.pluma, t.pluma, e.estilo);
    if (e.estilo > 1 && !dc.Tiene_Rasterizador()) dc.SetBrush(e.segundo);
    TPointIG q;
    if (Es_Punto()) {
        if (A_Pantalla(dc, flotantes, empaquetados, primer_punto, q))
            Pinta_Punto_Fast(dc, q, nombre, capa, resaltado, code_page);
        return;
    }
    // Visible runs: points inside the screen or on segments crossing it, thinned to
    // one every few pixels; two points outside in a row end a run.
    const bool sin_recorte = dc.Tiene_Rasterizador();
    std::vector<TPointIG> run;
    // previo is the last point seen, kept or not; guardado is the one from which the thinning
    // measures.
    TPointIG previo, guardado;
    bool previo_ok = false, previo_dentro = false;
    for (int k = 0; k < num_puntos; k++) {
        const bool ok = A_Pantalla(dc, flotantes, empaquetados, primer_punto + k, q);
        bool dentro = ok && (sin_recorte || Dentro(q, pantalla) || (previo_ok && Cruza(previo, q, pantalla)));
        if (dentro) {
            if (run.empty()) {
                // Starts from the outside point before the entry, so that the line reaches the
                // screen's edge.
                if (previo_ok && !sin_recorte) run.push_back(previo);
                run.push_back(q);
                guardado = q;
            } else if (!(previo_dentro && std::abs(q.x - guardado.x) + std::abs(q.y - guardado.y) < Paso_Minimo &&
                         k != num_puntos - 1)) {
                // A step of (3,4) counts 7 and is dropped, one of (6,4) counts 10 and is kept. The
                // element's last point is kept whatever its distance, so the line reaches its end.
                run.push_back(q);
                guardado = q;
            }
        } else if (!run.empty()) {
            // The first point to miss the screen is still added and the run stays open, so a
            // segment that comes straight back continues it. A second miss, or a point without a
            // pixel, closes it.
            if (previo_dentro && ok) {
                run.push_back(q);
            } else {
                Pinta_Run(dc, run, t, *this, pasada, nombre, pantalla, code_page);
                run.clear();
            }
        }
        previo = q;
        previo_ok = ok;
        previo_dentro = dentro;
    }
    // Draws the run still open at the last point; an empty one returns at once.
    Pinta_Run(dc, run, t, *this, pasada, nombre, pantalla, code_page);
}

// Draws one pass over the cell's elements in their stored order, then the labels. The matrix
// pushed for a packed cell stays on the context until the end, so an early return would have to
// pop it.
void TDibVect::Pinta(IDCcoord& dc, const TRect& pantalla, const TRectDouble& visible_mapa, int pasada, int modo_dibujo,
                     double metros_pixel, int code_page)
{
    const bool celda = empaquetados_ != nullptr;
    if (celda) dc.Push_Matriz(celda_a_mapa_, false, true);
    const vector2D a = mapa_a_celda_.Transforma(vector2D(visible_mapa.left, visible_mapa.bottom));
    const vector2D b = mapa_a_celda_.Transforma(vector2D(visible_mapa.right, visible_mapa.top));
    // Clamped before the conversion, because a double outside the range of int32_t has no defined
    // result.
    auto unidad = [](double v) { return int32_t(std::clamp(v, -1e9, 1e9)); };
    const TRectCelda visible{unidad(a.x), unidad(a.y), unidad(b.x), unidad(b.y)};
    for (int i = 0; i < polilineas.Num(); i++) {
        TPolilineaFast& p = polilineas.Elem(i);
        // In perspective there is no single scale for the cell, so this test is left to the
        // drawing of each element.
        if (!dc.proyectivo && p.capa && !p.capa->Visible_Escala(metros_pixel)) continue;
        p.Pinta(dc, flotantes_.get(), empaquetados_.get(), pantalla, visible_mapa, visible, pasada, Nombre(i),
                modo_dibujo, false, code_page);
    }
    if (labels.Num() > 0 && (pasada == 1 || pasada == -1) && !dc.proyectivo) {
        Pon_Texto_Estandar(dc);
        for (int i = 0; i < labels.Num(); i++) {
            const TLabelFast& l = labels.Elem(i);
            if (l.capa && !l.capa->Visible_Escala(metros_pixel)) continue;
            vector2D m(l.x, l.y);
            // Labels are kept in map coordinates even in a packed cell, and the pushed matrix
            // expects cell units.
            if (celda) m = mapa_a_celda_.Transforma(m);
            TPointIG q;
            if (dc.Mundo_a_Pixel(m, q)) Pinta_Punto_Fast(dc, q, l.texto.c_str(), l.capa, false, code_page);
        }
    }
    if (celda) dc.Pop_Matriz();
}

// Draws element i whatever its layer's scale, taking the whole cell as visible. The pass follows
// its type, and mode 3 avoids the exclusions of modes 1 and 2. The index is not checked here.
void TDibVect::Pinta_Polilinea(IDCcoord& dc, int i, bool resaltado, int code_page)
{
    const bool celda = empaquetados_ != nullptr;
    if (celda) dc.Push_Matriz(celda_a_mapa_, false, true);
    TPolilineaFast& p = polilineas.Elem(i);
    const TRectCelda todo{0, 0, maximo_, maximo_};
    p.Pinta(dc, flotantes_.get(), empaquetados_.get(), dc.GetRect(), rectangulo, todo, p.Es_Area() ? 0 : 1,
            Nombre(i), 3, resaltado, code_page);
    if (celda) dc.Pop_Matriz();
}
