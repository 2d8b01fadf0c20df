/*
 * Draws the kilometre grid and the graticule over a map view. For each grid the view's border
 * points are converted to coordinates, their extent is widened to whole steps, and one line per
 * step is sampled in map coordinates. TLinea turns the samples into pixels, strokes them, records
 * them if a trace is wanted and passes them to TGestorTags, which looks for crossings near the
 * view's edges. Labels are written after the lines of their grid, so that their opaque background
 * covers the strokes. An exception ends the grid being drawn quietly, and what was already stroked
 * stays.
 */
#include "drawing/Rejillas.h"

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Polilinea_2d.h"
#include "base/Segmentos.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyeccion.h"
#include "coords/Proyecciones.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/Punto_utm.h"
#include "coords/Utm_tm.h"
#include "drawing/Idc_coord.h"

#include <cmath>
#include <vector>

namespace {

// Buffers of one grid line: the screen points of the positions that convert.
class TLinea {
public:
    explicit TLinea(IDCcoord& dc) : dc_(dc) {}
    // A position that does not convert is left out, so its neighbours are joined by a straight
    // stroke.
    void Anyade(const TPuntoCoord& c)
    {
        TPointIG p;
        if (dc_.Coord_a_Pixel(c, p)) puntos_.push_back(p);
    }
    // Draws the line, records it and offers it to the label collector.
    void Acaba(char tipo, int zona, double valor, TGestorTags* tags, const char* texto,
               TTrazasRejilla* trazas)
    {
        // A line with fewer than two points is not stroked but is still recorded. The buffer is
        // emptied at the end, so one TLinea serves many lines in turn.
        if (puntos_.size() >= 2) dc_.Polyline(puntos_.data(), int(puntos_.size()));
        if (tags) tags->Anyade_Cortes(puntos_.data(), int(puntos_.size()), texto);
        if (trazas) trazas->push_back({tipo, zona, valor, DString(texto), puntos_});
        puntos_.clear();
    }

private:
    IDCcoord& dc_;
    std::vector<TPointIG> puntos_;
};

DString Texto_Entero(double v)
{
    DString t;
    // Truncates first because the format alone would round: 4523999.7 gives 4523999.
    t.Formatea("%.0lf", std::trunc(v));
    return t;
}

TPuntoCoord Posicion_UTM(double x, double y, int zona, int datum)
{
    TPuntoCoord c;
    // The northing is counted from the equator and is negative south of it; the band letter stays
    // T, a northern one, for both hemispheres.
    c.Set_UTM(TPuntoUTM(x, y, zona, 'T'));
    c.Cambia_Datum(datum, -1);
    return c;
}

TPuntoCoord Posicion_Grados(double lon, double lat, int datum)
{
    TPuntoCoord c{float(lon), float(lat)};
    c.Cambia_Datum(datum, -1);
    return c;
}

// The western (oeste) or eastern easting of an extent, given its south-western or
// north-eastern corner p in UTM: the outer easting of p and the other corner of
// that side, when both lie in one zone.
double Easting_Exterior(const TRectCoord& extension, bool oeste, const TPuntoUTM& p, int datum)
{
    TPuntoCoord c;
    if (oeste)
        extension.Esquina_NO(c);
    else
        extension.Esquina_SE(c);
    TPuntoUTM n;
    if (!c.Get_UTM(n, datum) || n.zona != p.zona) return p.x;
    // Eastings of different zones cannot be compared, hence the return of p.x above. Western
    // corners at 300000 and 310000 give 300000; as eastern corners they give 310000.
    return oeste ? std::min(p.x, n.x) : std::max(p.x, n.x);
}

TColorIG Color(TintConfig& item)
{
    return TColorIG(uint32_t(item.Valor()));
}

} // namespace

TPointIG Rect_Medio_Izq(const TRect& r)
{
    return {r.left, (r.top + r.bottom) / 2};
}

// ---- labels ----

TGestorTags::TGestorTags(const TRect& vista, const char* muestra, IDCcoord& dc)
    : left_(vista.left), top_(vista.top), right_(vista.right), bottom_(vista.bottom)
{
    // The font has to be set before the sample is measured, as the margins depend on it.
    Prepara_Fuente(dc);
    const TSizeIG s = dc.GetTextExtent(muestra);
    // Half a label plus 2 pixels, so a label centred on the margin line stays inside the view. A
    // sample of 40 by 12 pixels gives margins of 22 and 8.
    margen_h_ = s.cx / 2 + 2;
    margen_v_ = s.cy / 2 + 2;
}

// Runs before measuring and again before writing, so both use the same font. Night vision swaps
// the black and the white of text and background.
void TGestorTags::Prepara_Fuente(IDCcoord& dc)
{
    dc.Set_Fuente_Estandar(2);
    dc.SetTextAlign(Alinea_Izquierda);
    dc.SetBkMode(Fondo_Opaco);
    const bool noche = Config_Base().Vision_Nocturna.Valor();
    dc.SetTextColor(noche ? 0xFFFFFF : 0x000000);
    dc.SetBkColor(noche ? 0x000000 : 0xFFFFFF);
}

void TGestorTags::Cortes_Linea_Horizontal(const TPointIG* p, int n, const char* texto, int a)
{
    for (int i = 1; i < n; i++) {
        const double y1 = p[i - 1].y, y2 = p[i].y, x1 = p[i - 1].x, x2 = p[i].x;
        // A product of zero or more means that both ends lie on one side or that an end lies
        // exactly on a; neither counts as a crossing. Past this test y2 - y1 cannot be zero, so
        // the division below holds.
        if ((y1 - a) * (y2 - a) >= 0) continue;
        // Linear interpolation: for a = 10, the segment from (0, 0) to (20, 40) is crossed at x =
        // 5.
        const int x = int(x1 - (y1 - a) * (x2 - x1) / (y2 - y1));
        if (x > 0 && x < right_) labels_.Inserta(new TLabelsTag{x, a, DString(texto)});
    }
}

void TGestorTags::Cortes_Linea_Vertical(const TPointIG* p, int n, const char* texto, int a)
{
    for (int i = 1; i < n; i++) {
        const double y1 = p[i - 1].y, y2 = p[i].y, x1 = p[i - 1].x, x2 = p[i].x;
        // The same test with the axes exchanged; here it keeps x2 - x1 from being zero.
        if ((x1 - a) * (x2 - a) >= 0) continue;
        const int y = int(y1 - (x1 - a) * (y2 - y1) / (x2 - x1));
        if (y > 0 && y < bottom_) labels_.Inserta(new TLabelsTag{a, y, DString(texto)});
    }
}

void TGestorTags::Anyade_Cortes(const TPointIG* p, int n, const char* texto)
{
    // Crossings are sought on four lines set in from the edges. With a view of 800 by 600 and
    // margins of 22 and 8 these are y = 8 and 592, x = 22 and 778. One grid line can get a label
    // on several of them.
    Cortes_Linea_Horizontal(p, n, texto, int(top_ + margen_v_));
    Cortes_Linea_Horizontal(p, n, texto, int(bottom_ - margen_v_));
    Cortes_Linea_Vertical(p, n, texto, int(left_ + margen_h_));
    Cortes_Linea_Vertical(p, n, texto, int(right_ - margen_h_));
}

void TGestorTags::Dibuja(IDCcoord& dc)
{
    Prepara_Fuente(dc);
    if (labels_.Num() >= 40) return;
    for (int i = 0; i < labels_.Num(); i++) {
        const TLabelsTag& l = labels_.Elem(i);
        const TSizeIG s = dc.GetTextExtent(l.texto.c_str());
        // The text is aligned left, so half its own size is taken off to centre it on the
        // crossing.
        dc.TextOut(l.x - s.cx / 2, l.y - s.cy / 2, l.texto.c_str());
    }
}

// ---- kilometre grid ----

void Dibuja_Rejillas(IDCcoord& dc, int datum, TTrazasRejilla* trazas)
{
    TConfigBase& c = Config_Base();
    // A step must be above 0, because the grid functions divide by it.
    if (c.Escala_Rejilla_UTM.Valor() > 0 && c.Pinta_Rejilla_UTM.Valor())
        Dibuja_Rejilla_UTM(dc, datum, trazas);
    if (c.Escala_Rejilla_Grados.Valor() > 0 && c.Pinta_Rejilla_Grados.Valor())
        Dibuja_Rejilla_Grados(dc, datum, trazas);
}

void Dibuja_Rejilla_UTM(IDCcoord& dc, int datum, TTrazasRejilla* trazas)
{
    try {
        const TRect r = dc.GetRect();
        const TPointIG esquinas[4] = {
            {r.left, r.bottom}, {r.right, r.bottom}, {r.left, r.top}, {r.right, r.top}};
        TRectCoord extension;
        for (const TPointIG& e : esquinas) {
            TPuntoCoord c;
            // One corner without a valid position is enough to drop the whole kilometre grid.
            if (!dc.Pixel_a_Coord(e, c) || !c.Grados_Validos()) return;
            extension.Anyadir_Punto(c, 0, true);
        }
        TPuntoCoord so, ne;
        extension.Esquina_SO(so);
        extension.Esquina_NE(ne);
        if (so.Distancia(ne, 1) > 700000) return;
        // The setting is in kilometres, the step h in metres.
        const double h = Config_Base().Escala_Rejilla_UTM.Valor() * 1000;
        // Leaves out a grid that would be too dense: a step of 1000 at a scale of 0.01 gives 10,
        // and nothing is drawn.
        if (h * dc.Retorna_Escala() < 20) return;
        const int sistema = Config_Base().Sistema.Valor();
        if (sistema != Sistema_UTM && sistema != Sistema_Grados) {
            Dibuja_Rejilla_Proyeccion(dc, extension, datum, trazas);
            return;
        }
        TPuntoUTM a, b;
        if (!so.Get_UTM(a, datum) || !ne.Get_UTM(b, datum)) return;
        // Takes off the false northing of the southern hemisphere, so that northings run on
        // through the equator: 9900000 becomes -100000. Without it a view across the equator would
        // have its bottom above its top.
        if (a.Banda_Sur()) a.y -= 10000000;
        if (b.Banda_Sur()) b.y -= 10000000;
        const int z1 = a.zona, z2 = b.zona;
        // A meridian's easting shrinks northward east of the central meridian and
        // grows west of it: the view's eastings lie between the outer eastings of
        // the two western and the two eastern corners.
        const double x1 = Easting_Exterior(extension, true, a, datum);
        const double x2 = Easting_Exterior(extension, false, b, datum);
        if (z1 == z2) {
            Dibuja_Zona_UTM(dc, z1, a.y, b.y, x1, x2, datum, trazas);
            return;
        }
        // Every zone the view spans, each limited to its part of the view.
        Dibuja_Zona_UTM(dc, z1, a.y, b.y, x1, 900000, datum, trazas);
        // For zones 29 to 31, zone 29 runs from x1 to 900000, zone 30 takes the full range and
        // zone 31 runs from 100000 to x2.
        for (int z = z1 + 1; z < z2; z++) Dibuja_Zona_UTM(dc, z, a.y, b.y, 100000, 900000, datum, trazas);
        Dibuja_Zona_UTM(dc, z2, a.y, b.y, 100000, x2, datum, trazas);
    } catch (...) {
    }
}

// Works in three stages: the zone's two boundary meridians, then the lines of constant northing
// cut at them, then the lines of constant easting cut by the outline they form. The northings y1
// and y2 are signed from the equator, and x1 and x2 are the part of the zone in view.
void Dibuja_Zona_UTM(IDCcoord& dc, int zona, double y1, double y2, double x1, double x2, int datum,
                     TTrazasRejilla* trazas)
{
    const char codigo[3] = {char(zona), 'T', 0};
    TPoliLinea2D oeste, este;
    TLinea borde_o(dc), borde_e(dc);
    DString error;
    for (int lat = 60; lat >= -59; lat--) {
        TPuntoUTM uo, ue;
        // Zone 30 lies between (30 - 31) * 6 = -6 and (30 - 30) * 6 = 0 degrees. A failed
        // conversion gives up the zone before anything is stroked.
        if (!Grados_a_TM(TPuntoGrados((zona - 31) * 6.0, lat), uo, datum, -1, error, codigo) ||
            !Grados_a_TM(TPuntoGrados((zona - 30) * 6.0, lat), ue, datum, -1, error, codigo))
            return;
        oeste.Anyadir(uo);
        este.Anyadir(ue);
        borde_o.Anyade(Posicion_UTM(uo.x, uo.y, zona, -1));
        borde_e.Anyade(Posicion_UTM(ue.x, ue.y, zona, -1));
    }
    // Has to come before Acaba, which strokes; the same pen serves all lines of the zone.
    dc.SetPen(Color(Config_Base().Color_Malla_UTM), 1, 0);
    borde_o.Acaba('B', zona, (zona - 31) * 6.0, nullptr, "", trazas);
    borde_e.Acaba('B', zona, (zona - 30) * 6.0, nullptr, "", trazas);

    const double h = Config_Base().Escala_Rejilla_UTM.Valor() * 1000;
    // Truncation goes toward zero, so the extra step down is what puts the start below the view in
    // the south too: with h = 1000, y1 = -1500 gives -2000 and y1 = 4523400 gives 4522000.
    const double ys = (std::trunc(y1 / h) - 1) * h, ye = y2 + h;
    // Both start at the central meridian's easting and are widened by each northing line.
    double e_min = 500000, e_max = 500000;
    TGestorTags tags(dc.GetRect(), "4524000", dc);
    const bool labels = Config_Base().Pinta_Labels_Rejilla_Proy.Valor();
    TLinea linea(dc);

    for (double N = std::trunc(ys); N <= ye; N = std::trunc(N + h)) {
        const TSegmento2D s(vector2D(100000, N), vector2D(900000, N));
        vector2D po, pe;
        if (!oeste.Corta_Segmento(s, po) || !este.Corta_Segmento(s, pe)) return;
        // The order of the cuts must be west, east before the ends are limited to the view.
        if (po.x > pe.x) std::swap(po, pe);
        if (po.x < x1) po.x = x1;
        if (pe.x > x2) pe.x = x2;
        e_min = std::min(e_min, po.x);
        e_max = std::max(e_max, pe.x);
        // Two ends are enough here: the line is stroked as one straight segment.
        linea.Anyade(Posicion_UTM(po.x, N, zona, datum));
        linea.Anyade(Posicion_UTM(pe.x, N, zona, datum));
        // The label gets the false northing back: -100000 reads 9900000.
        const DString texto = Texto_Entero(N < 0 ? N + 10000000 : N);
        linea.Acaba('N', zona, N, labels ? &tags : nullptr, texto.c_str(), trazas);
    }

    // Undoes the start at 500000 when the view lies to one side of it: with x1 = 600000, e_min
    // becomes 600000.
    e_min = std::max(e_min, x1);
    e_max = std::min(e_max, x2);
    const double es = (std::trunc(e_min / h) - 1) * h;
    TPoliLinea2D contorno;
    contorno.Anyadir_Todos(oeste);
    // The western boundary runs south and the eastern one is added in reverse, so the points go
    // round the zone as one closed ring.
    for (int i = este.Num() - 1; i >= 0; i--) contorno.Anyadir(este.Elem(i));
    contorno.Cierra();
    // The density limit counts the eastings the view shows in this zone: a zone cut
    // at the view's edge spans up to 800 km of its own eastings.
    if (std::trunc((e_max - e_min) / h) > 50) return;

    for (double E = std::trunc(es); E < e_max; E = std::trunc(E + h)) {
        vector2D P, Q;
        // Fewer than two cuts means that this easting lies outside the zone.
        if (contorno.Puntos_Corte(TSegmento2D(vector2D(E, -10000000), vector2D(E, 10000000)), P, Q) < 2)
            continue;
        if (P.y > Q.y) std::swap(P, Q);
        double n_lo = std::max(std::trunc(P.y), std::trunc(ys - h));
        // The first whole step above the start. With h = 1000 and ys = 4522000, the lower limit
        // 4521000 gives 4522000, unless the zone's edge P lies further north.
        n_lo = (std::trunc(n_lo / h) + 1) * h;
        double n_hi = std::min(std::trunc(Q.y), std::trunc(ye));
        n_hi = std::trunc(std::trunc(n_hi / h) * h) + h;
        // The line starts and ends on the zone's outline; the points between them let it follow
        // its curve within the view.
        linea.Anyade(Posicion_UTM(E, P.y, zona, datum));
        // Kilometre points strictly inside the zone; the last step would overshoot Q.
        for (double n = n_lo; n <= n_hi && n < Q.y; n += h) linea.Anyade(Posicion_UTM(E, n, zona, datum));
        linea.Anyade(Posicion_UTM(E, Q.y, zona, datum));
        linea.Acaba('E', zona, E, labels ? &tags : nullptr, Texto_Entero(E).c_str(), trazas);
    }
    if (labels) tags.Dibuja(dc);
}

void Dibuja_Rejilla_Proyeccion(IDCcoord& dc, const TRectCoord& extension, int datum, TTrazasRejilla* trazas)
{
    try {
        TProyeccionVirtual* plantilla = ListaProyecciones.Busca_Tipo(Config_Base().Sistema.Valor());
        if (!plantilla) return;
        TPuntoCoord so, ne;
        extension.Esquina_SO(so);
        extension.Esquina_NE(ne);
        // The corners must be on the grid's datum before they are projected; Posicion_UTM and
        // Posicion_Grados shift the other way.
        so.Cambia_Datum(-1, datum);
        ne.Cambia_Datum(-1, datum);
        vector3D a, b;
        if (!plantilla->Grados_a_Proyeccion_Zona(TPuntoProy(so), a, datum) ||
            !plantilla->Grados_a_Proyeccion_Zona(TPuntoProy(ne), b, datum))
            return;
        // The south-western corner need not have the smaller projected values, so both axes are
        // put in order.
        const double x_min = std::min(a.x, b.x), x_max = std::max(a.x, b.x);
        const double y_min = std::min(a.y, b.y), y_max = std::max(a.y, b.y);
        const double h = Config_Base().Escala_Rejilla_UTM.Valor() * 1000;
        const double xs = (std::trunc(x_min / h) - 1) * h, ys = (std::trunc(y_min / h) - 1) * h;
        dc.SetPen(Color(Config_Base().Color_Malla_UTM), 1, 0);
        TGestorTags tags(dc.GetRect(), "4231000", dc);
        const bool labels = Config_Base().Pinta_Labels_Rejilla_Proy.Valor();
        TLinea linea(dc);
        // A line of constant v sampled from a to b: at most 30 km (or a tenth) apart.
        auto traza = [&](char tipo, double v, double a0, double b0) {
            // A span of 200 km is sampled every 30 km, one of 1000 km every 100 km.
            const double s = std::max(30000.0, (b0 - a0) * 0.1);
            // Runs up to one step past b0, so the end is covered: 0 to 100000 by 30000 ends at
            // 120000.
            for (double t = a0; t < b0 + s; t += s) {
                TPuntoProy p;
                const vector3D xy = tipo == 'N' ? vector3D(t, v, 0) : vector3D(v, t, 0);
                if (!plantilla->Proyeccion_Zona_a_Grados(xy, p, datum)) continue;
                TPuntoCoord c;
                if (c.Set_Proy(p, datum)) linea.Anyade(c);
            }
            linea.Acaba(tipo, 0, v, labels ? &tags : nullptr, Texto_Entero(v).c_str(), trazas);
        };
        for (double y = ys; y <= y_max; y += h) traza('N', y, xs, x_max);
        for (double x = xs; x <= x_max; x += h) traza('E', x, ys, y_max);
        if (labels) tags.Dibuja(dc);
    } catch (...) {
    }
}

// ---- graticule ----

namespace {

DString Texto_Grados(double v, bool paralelo)
{
    DString t;
    // A value between whole degrees shows its minutes alone: 40.5 gives 30'. The 0.01 added before
    // truncation keeps a product just below a whole minute from losing one.
    if (std::fabs(v - std::trunc(v)) >= 0.01) {
        t.Formatea("%d'", int(std::trunc(std::fabs(v) * 60 + 0.01)) % 60);
        return t;
    }
    t.Formatea("%d", int(std::fabs(std::trunc(v))));
    t += IdiomaGPS.Texto(97);
    // Zero gets no letter, as it belongs to neither side.
    if (v > 0) t += paralelo ? "N" : "E";
    if (v < 0) t += paralelo ? "S" : "W";
    return t;
}

} // namespace

void Dibuja_Rejilla_Grados(IDCcoord& dc, int datum, TTrazasRejilla* trazas)
{
    try {
        TProyeccion* proyeccion = dc.Retorna_Proyeccion();
        if (!proyeccion) return;
        TRect r = dc.GetRect();
        const TRect vista = r;
        // Widened by 10 pixels so that the lines reach past the edges; vista keeps the real view
        // for the later tests.
        r.left -= 10, r.top -= 10, r.right += 10, r.bottom += 10;
        // The middles of the sides are needed as well as the corners, since on a curved map the
        // extreme latitude or longitude may fall there.
        const TPointIG puntos[8] = {{r.left, r.top},
                                    {r.right, r.top},
                                    {r.left, r.bottom},
                                    {r.right, r.bottom},
                                    Rect_Medio_Izq(r),
                                    {r.right, (r.top + r.bottom) / 2},
                                    {(r.left + r.right) / 2, r.top},
                                    {(r.left + r.right) / 2, r.bottom}};
        TRectCoord extension;
        for (const TPointIG& p : puntos) {
            TPuntoCoord c;
            // Unlike in the kilometre grid, a point off the map is just left out, and the others
            // still give an extent.
            if (!dc.Pixel_a_Coord(p, c)) continue;
            c.Limita_Latitud();
            c.Limita_Longitud();
            extension.Anyadir_Punto(c, 0, false);
        }
        auto en_vista = [&](double lon, double lat) {
            TPointIG p;
            return dc.Coord_a_Pixel(TPuntoCoord(float(lon), float(lat)), p) && p.x >= vista.left &&
                   p.x <= vista.right && p.y >= vista.top && p.y <= vista.bottom;
        };
        // Around a pole the extremes lie inside the view and not on its border, so the full circle
        // of longitudes is added by hand.
        if (en_vista(0, 88)) {
            extension.Anyadir_Punto(TPuntoCoord(-180, 88), 0, false);
            extension.Anyadir_Punto(TPuntoCoord(180, 88), 0, false);
        }
        if (en_vista(0, -90)) {
            extension.Anyadir_Punto(TPuntoCoord(-180, -90), 0, false);
            extension.Anyadir_Punto(TPuntoCoord(180, -90), 0, false);
        }
        if (!extension.Es_Valido()) return;
        proyeccion->Limita_Rectangulo(extension);
        double lon_min, lat_min, lon_max, lat_max;
        extension.Limites_Grados(lon_min, lat_min, lon_max, lat_max);

        double s = Config_Base().Escala_Rejilla_Grados.Valor();
        // Steps below one degree are kept for views of up to 5 degrees.
        if (s < 1 && std::max(lon_max - lon_min, lat_max - lat_min) > 5) s = 1;
        // Starts one step early, which also covers truncation toward zero: -3.5 with a step of 1
        // gives -4.
        const double lat_inicio = (std::trunc(lat_min / s) - 1) * s;
        const double lon_inicio = (std::trunc(lon_min / s) - 1) * s;
        // More lines than the view has pixels across would only fill it (and a tiny
        // step would take for ever): such a graticule is not drawn.
        if ((lat_max - lat_inicio) / s + (lon_max - lon_inicio) / s > vista.Width() + vista.Height()) return;
        const double L = proyeccion->Retorna_Tipo() == 2 ? 85 : 90;
        if (lat_max > L) lat_max = L;
        // The early start may pass the limits: from -181 the parallels are still drawn from -180.
        const double lon_desde = std::max(lon_inicio, -180.0), lat_desde = std::max(lat_inicio, -L);
        TGestorTags tags(dc.GetRect(), "129\xC2\xBA", dc);
        const bool labels = Config_Base().Pinta_Labels_Rejilla_Grad.Valor();
        TLinea linea(dc);
        auto pluma = [&](double v) {
            // The tolerance absorbs the error of repeated addition: ten steps of 0.1 do not add up
            // to exactly 1.
            const bool entero = std::fabs(v - std::round(v)) < 0.001;
            dc.SetPen(Color(entero ? Config_Base().Color_Malla_Grados : Config_Base().Color_Malla_Minutos), 1,
                      0);
        };
        auto traza = [&](bool paralelo, double v, double a, double b) {
            // At least half a degree apart: over 40 degrees a parallel is sampled every 2 degrees
            // and a meridian every 4.
            const double paso = std::max(0.5, (b - a) * (paralelo ? 0.05 : 0.1));
            for (double t = a; t < b + paso; t += paso)
                linea.Anyade(paralelo ? Posicion_Grados(t, v, datum) : Posicion_Grados(v, t, datum));
            // With labels off the recorded text is empty too.
            const DString texto = labels ? Texto_Grados(v, paralelo) : DString();
            linea.Acaba(paralelo ? 'P' : 'M', 0, v, labels ? &tags : nullptr, texto.c_str(), trazas);
        };
        for (double lat = lat_inicio; lat <= lat_max; lat += s) {
            // Skips steps below the limit; the small margin keeps a parallel that rounding has put
            // just under it.
            if (lat < -(L + 0.00001)) continue;
            pluma(lat);
            traza(true, lat, lon_desde, lon_max);
        }
        for (double lon = lon_inicio; lon <= lon_max; lon += s) {
            if (lon < -180.00001) continue;
            pluma(lon);
            traza(false, lon, lat_desde, lat_max);
        }
        if (labels) tags.Dibuja(dc);
    } catch (...) {
    }
}
