// A route on the map and its editing with the mouse: legs as arrows, as road lines
// or as their geometry, the labelled legs of an FAI triangle, the scored contest
// triangle, waypoint markers, the rubber band while a point is dragged, placing
// the point, inserting into the nearest leg and the selected waypoint's marker.

#include "data/Ruta.h"

#include "base/Config_base.h"
#include "base/Segmentos.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_utm.h"
#include "coords/Rect_coordf.h"
#include "coords/Unidades.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta_on_road.h"
#include "drawing/Idc_coord.h"

#include <cmath>
#include <vector>

namespace {

// Colours carry red in the low byte and blue in the high one, so 0x0000FF is red.
constexpr uint32_t Negro = 0x000000, Rojo = 0x0000FF, Verde = 0x00AA00, Blanco = 0xFFFFFF;
// Below this FAI distance the legs are drawn as plain arrows.
constexpr double Min_Distancia_FAI = 2.0;
// A leg shorter than this share of the FAI distance gets a red label.
constexpr double Tramo_FAI_Corto = 0.28;
// Road routes are drawn with a waypoint about every this many pixels.
constexpr double Pixels_Por_Segmento = 10;
// Limits only the search along leg geometries; straight legs are compared at any distance.
constexpr double Radio_Busqueda_Tramo = 1000;
// The rubber band is not drawn while the pointer is this close (squared pixels).
constexpr int Cerca_Goma = 400;

bool Proyecta(IDCcoord& dc, const TPuntoCoord& c, TPointIG& p)
{
    return dc.Coord_a_Pixel(c, p);
}

// A UTM plane in the zone of the position, for searches near it.
bool Plano_Local(const TPuntoCoord& posicion, TProyeccion& plano)
{
    TPuntoUTM u;
    if (!posicion.Get_UTM(u, -1) || u.zona <= 0) return false;
    DString nombre;
    // Zone 30 in the north gives "UTM30N". The plane counts as usable only when the name is
    // accepted and the calculation succeeds.
    nombre.Formatea("UTM%d%c", int(u.zona), u.Banda_Sur() ? 'S' : 'N');
    return plano.Set_Nombre(nombre.c_str()) && plano.Calcula();
}

} // namespace

void TRuta::Pinta_Flecha_Tramo(IDCcoord& dc, const TPointIG& p, const TPointIG& q)
{
    const int s = dc.escala_fuentes;
    // The leg's length is taken as |dx| + |dy|, which needs no square root. At scale 1, a leg of
    // 12 by 7 pixels gives 19 and the small size 10, while 12 by 8 gives 20 and the full size 20.
    const int d = std::abs(q.x - p.x) + std::abs(q.y - p.y);
    dc.Pinta_Flecha(p, q, d < 20 * s ? 10 * s : 20 * s, 0, false, false, -1, 0.25);
}

void TRuta::Pinta_Tramos(IDCcoord& dc, bool resaltada, int completa, int primera, int ultima, bool marcas)
{
    const int n = Num_Balizas();
    if (!Tiene_Flag(Flag_Visible) || n == 0) return;
    // A negative first or last index means the whole route. Only a negative first index is
    // replaced, so the caller must otherwise pass an existing one.
    if (primera < 0) primera = 0;
    if (ultima < 0 || ultima >= n) ultima = n - 1;
    const int s = dc.escala_fuentes;
    const int w = (ancho_linea + (resaltada ? 2 : 0)) * s;
    const bool fai = tipo_ruta == Ruta_FAI;
    const double T = fai ? Distancia_FAI() : 0;
    const bool orientacion = fai ? Area() < 0 : true;
    const TColorIG color(Color_Ruta);

    int paso = 1;
    if (ruta_carretera) {
        // The road route's length in pixels.
        const double metros_pixel = dc.Retorna_Metros_Pixel();
        const double L = metros_pixel > 0 ? ruta_carretera->Longitud_Total() / metros_pixel : 0;
        if (L <= 1) return;
        // Waypoints to advance per drawn segment. With 1000 waypoints on 500 pixels each takes
        // half a pixel, so the step is 20; with 100 on 2000 pixels the quotient truncates to 0 and
        // is raised to 1.
        paso = std::max(1, int(Pixels_Por_Segmento / (L / n)));
    }

    TRectCoordf vista;
    dc.Calcula_Extension(vista);
    const TRect superficie = dc.GetRect();
    vector3D anterior;
    // The converted end of one leg is kept as the start of the next, so each visited waypoint is
    // converted once.
    bool anterior_ok = dc.Coord_a_Homogeneo(Retorna_Baliza(primera).coord, anterior);
    for (int i = primera + 1; i <= ultima;) {
        vector3D actual;
        const bool actual_ok = dc.Coord_a_Homogeneo(Retorna_Baliza(i).coord, actual);
        TPointIG P, C;
        if (anterior_ok && actual_ok && dc.Recorta_Segmento(anterior, actual, P, C)) {
            TBaliza& previa = Retorna_Baliza(i - 1);
            TBaliza& esta = Retorna_Baliza(i);
            // A leg's own geometry takes precedence over both the triangle and the road style.
            if (TPolilineaCoords* g = previa.polilinea_tramo.get()) {
                if (!g->extremos.Es_Valido()) g->Calcula_Extremos();
                if (g->extremos.Intersecta(vista)) {
                    g->Crea_Atributos();
                    // The widths are replaced just for this painting and then restored, so
                    // highlighting does not stay in the leg's stored style. Crea_Atributos comes
                    // first because the attributes are dereferenced here.
                    const TAttrLines guardados = *g->atributos;
                    g->atributos->ancho_pixels = ancho_linea + (resaltada ? 2 : 0);
                    g->atributos->ancho_metros = ancho_real;
                    g->Pinta_Ex(dc, 0, -1, -1, nullptr, true);
                    *g->atributos = guardados;
                }
            } else if (fai && T >= Min_Distancia_FAI) {
                dc.SetPen(color, 1, 0);
                // A thin line joins the two centres; the thick arrow drawn later covers only the
                // part between the cylinders.
                dc.Linea(C, P);
                const double az = previa.coord.Rumbo(esta.coord);
                TPuntoCoord A, B;
                // The azimuth plus half a turn looks back from the end waypoint, so A lies on the
                // edge of its cylinder and B on the edge of the starting one. A 10000 m leg with
                // two radii of 400 m measures 9200 m from B to A.
                esta.coord.Punto_a_Distancia(A, az + M_PI, esta.radio);
                previa.coord.Punto_a_Distancia(B, az, previa.radio);
                TPointIG pa, pb;
                Proyecta(dc, A, pa);
                Proyecta(dc, B, pb);
                dc.SetPen(color, w + 2, 0);
                Pinta_Flecha_Tramo(dc, pb, pa);
                double l = A.Distancia(B, 1);
                // The share of the FAI distance, which also excludes the cylinders. 9200 m of
                // 30000 m is 0.306, shown in black as 30% because the conversion truncates; 8100 m
                // is 0.27 and turns red.
                const double r = l / T;
                const TColorIG etiqueta(r < Tramo_FAI_Corto ? Rojo : Negro);
                dc.SetFont("Arial", 14 * s, 0, 0, 0, 400);
                dc.SetPen(etiqueta, 1, 0);
                dc.SetBrush(etiqueta);
                dc.SetTextColor(etiqueta);
                dc.SetBkColor(TColorIG(Blanco));
                dc.SetBkMode(Fondo_Opaco);
                DString texto;
                TEnumUnidades unidad;
                Texto_Distancia(l, unidad, texto, true, 0, true);
                texto << " (" << int(r * 100) << "%)";
                dc.Pinta_Cota(pa, pb, 20 * s, 10 * s, true, texto.c_str(), 50 * s, orientacion);
            } else {
                dc.SetPen(color, w, 0);
                if (ruta_carretera)
                    dc.Linea(P, C);
                else
                    Pinta_Flecha_Tramo(dc, P, C);
            }
            if (marcas) {
                auto marca = [&](TBaliza& b, const TPointIG& p) {
                    if (Punto_en_Rect(superficie, p) && (!b.simbolo.Es_Vacia() || !b.nombre.Es_Vacia()))
                        b.Pinta_En_Punto(dc, p, -1, true, true, 0, true);
                };
                // A leg marks its starting waypoint and the last leg also its end, so with a step
                // of 1 no waypoint is marked twice.
                marca(previa, P);
                if (i == ultima) marca(esta, C);
            }
        }
        anterior = actual;
        anterior_ok = actual_ok;
        // Without this exit the loop would not end, since the next index is capped at the last
        // one. With step 20 and last index 50 the visited indices are 1, 21, 41 and 50.
        if (i == ultima) break;
        i = std::min(i + paso, ultima);
    }
    // Painted after the legs so that they do not cover it; an index that does not exist means no
    // such waypoint.
    if (marcas && Existe_Baliza(completa)) Retorna_Baliza(completa).Pinta_Baliza(dc, true, false, 1, true);

    // The scored triangle: the turnpoints in green, start to finish in red.
    if (triangulo_concurso && n >= 4) {
        std::vector<TPointIG> p(static_cast<size_t>(n));
        for (int k = 0; k < n; k++) Proyecta(dc, Retorna_Baliza(k).coord, p[size_t(k)]);
        dc.SetPen(TColorIG(Verde), w + 2, 0);
        // The first and last waypoints are start and finish, those between are the turnpoints.
        // With n = 5 the arrows go 1 to 2 and 2 to 3, the next one closes 3 to 1, and the red line
        // joins 0 and 4.
        for (int k = 1; k <= n - 3; k++) Pinta_Flecha_Tramo(dc, p[size_t(k)], p[size_t(k + 1)]);
        Pinta_Flecha_Tramo(dc, p[size_t(n - 2)], p[1]);
        dc.SetPen(TColorIG(Rojo), w + 1, 0);
        dc.Linea(p[0], p[size_t(n - 1)]);
    }
}

void TRuta::Pinta_Goma(IDCcoord& dc, int indice, const TPointIG& raton, TBaliza* enganche, bool insertando,
                       bool moviendo)
{
    const int n = Num_Balizas();
    // While inserting, index 0 of a route with several waypoints becomes -1: the new point goes
    // ahead of the first, and the band joins the pointer to waypoint 0 alone. Edita_Punto applies
    // the same rule, so the band shows what will be placed.
    if ((indice == 0 && n > 1 && !moviendo) || !Existe_Baliza(indice)) indice = -1;
    dc.Acaba_Metafile();
    if (!insertando && !moviendo) return;
    TPointIG p;
    if (moviendo) {
        if (indice < 0) return;
        if (Proyecta(dc, Retorna_Baliza(indice).coord, p)) {
            const int dx = raton.x - p.x, dy = raton.y - p.y;
            // An offset of 12 by 16 pixels gives exactly 400 and is already drawn.
            if (dx * dx + dy * dy < Cerca_Goma) return;
        }
    }
    TPointIG objetivo = raton;
    if (enganche) Proyecta(dc, enganche->coord, objetivo);
    // XOR drawing lets a second call with the same arguments erase the band.
    dc.Inicia_Pintar_XOR();
    dc.SetPen(TColorIG(Negro), 1, 0);
    // A moved waypoint is joined to its neighbours on both sides; an inserted one lies between the
    // given waypoint and the following one.
    const int anterior = moviendo ? indice - 1 : indice;
    if (Existe_Baliza(anterior) && Proyecta(dc, Retorna_Baliza(anterior).coord, p)) dc.Linea(objetivo, p);
    if (Existe_Baliza(indice + 1) && Proyecta(dc, Retorna_Baliza(indice + 1).coord, p)) dc.Linea(objetivo, p);
    if (enganche) {
        dc.Marco_Rect(TRect(objetivo.x - 4, objetivo.y - 4, objetivo.x + 4, objetivo.y + 4));
        dc.Marco_Rect(TRect(objetivo.x - 5, objetivo.y - 5, objetivo.x + 5, objetivo.y + 5));
    }
    dc.Acaba_Pintar_XOR();
}

bool TRuta::Edita_Punto(IDCcoord& dc, int64_t& indice, const TPuntoCoord& posicion, TBaliza* copia, bool moviendo)
{
    dc.Acaba_Metafile();
    const int n = Num_Balizas();
    int i = indice >= 0 && indice < n ? int(indice) : -1;
    if (i == 0 && n > 1 && !moviendo) i = -1;
    if (moviendo) {
        if (i < 0) return false;
        TBaliza& b = Retorna_Baliza(i);
        // Moving onto another waypoint takes only its position; the name and the rest stay.
        b.coord = copia ? copia->coord : posicion;
        // Both legs that touch the waypoint lose their geometry, which ended at the old position.
        b.Borra_Polilinea_Tramo();
        if (Existe_Baliza(i - 1)) Retorna_Baliza(i - 1).Borra_Polilinea_Tramo();
        Marca_Modificado();
        return true;
    }
    TBaliza* b;
    if (copia) {
        b = new TBaliza(this);
        b->Copia(*copia);
        Nombra_Baliza(*b);
    } else {
        b = Nueva_Baliza(posicion);
    }
    // An empty or one-point route grows at its end. Otherwise the point goes after i: with i = 2
    // it becomes 3, and with i = -1 it becomes 0, the new start.
    const int donde = n < 2 ? n : i + 1;
    Anyadir_Baliza(b, donde, false);
    if (Existe_Baliza(donde - 1)) Retorna_Baliza(donde - 1).Borra_Polilinea_Tramo();
    // The caller gets the new waypoint's index, so passing it back places the next point after
    // this one.
    indice = donde;
    Marca_Modificado();
    return true;
}

void TRuta::Pinta_Seleccion(IDCcoord& dc, int i, TElementoGPS* alternativas)
{
    if (!Existe_Baliza(i)) return;
    TPointIG p;
    if (Proyecta(dc, Retorna_Baliza(i).coord, p)) {
        dc.SetPen(TColorIG(Rojo), 1, 0);
        for (int r : {3, 6, 9, 12}) dc.Circunferencia(p, r);
    }
    if (alternativas) alternativas->Pinta(dc, 4, -1, -1, nullptr);
    TPointIG q;
    // The leg leaving the waypoint is highlighted only for inner waypoints and only when it is
    // straight.
    if (i > 0 && i < Num_Balizas() - 1 && !Retorna_Baliza(i).polilinea_tramo &&
        Proyecta(dc, Retorna_Baliza(i + 1).coord, q)) {
        dc.SetPen(TColorIG(Color_Ruta), 3, 0);
        dc.Linea(p, q);
        // The gaps of the dots show the leg beneath, whatever background mode the
        // context was left in (an opaque one would fill them white).
        dc.SetBkMode(Fondo_Transparente);
        dc.SetPen(TColorIG(Blanco), 1, 2);
        dc.Linea(p, q);
    }
}

bool TRuta::Busca_Tramo_Cercano(const TPuntoCoord& posicion, int& tramo, int& vertice, int& vertice_siguiente)
{
    TProyeccion plano;
    const bool con_plano = Plano_Local(posicion, plano);
    bool hallado = false;
    double mejor = 0;
    for (int i = 0; i + 1 < Num_Balizas(); i++) {
        TBaliza& b = Retorna_Baliza(i);
        if (TPolilineaCoords* g = b.polilinea_tramo.get()) {
            TDatosBuscaPolilinea d;
            d.proyeccion = con_plano ? &plano : nullptr;
            d.opciones = Busca_Vertices | Busca_Segmentos;
            d.radio = Radio_Busqueda_Tramo;
            const bool hit = g->Busca_Cercano(posicion, d);
            // The plane is local to this function, so the geometry must not keep a pointer to it
            // after the return.
            g->proyeccion_cache = nullptr;
            if (hit) {
                hallado = true;
                // Zero stops straight legs from replacing a geometry hit, however near they are; a
                // later geometry hit does replace it.
                mejor = 0;
                tramo = i;
                // The vertex that was hit, or else the index of the segment that was hit.
                vertice = d.vertice_real >= 0 ? d.vertice_real : d.tramo;
                vertice_siguiente = vertice + 1;
            }
            continue;
        }
        vector2D a, c;
        if (!posicion.Vector_Metros(b.coord, a) || !posicion.Vector_Metros(Retorna_Baliza(i + 1).coord, c))
            continue;
        // Both ends are vectors from the position, which is therefore the origin. Ends at (-300,
        // 400) and (300, 400) give 400 m.
        const double d = Distancia_Punto_Extremos(vector2D(0, 0), TSegmento2D(a, c));
        if (d >= 0 && (!hallado || d < mejor)) {
            hallado = true;
            mejor = d;
            tramo = i;
            // Minus one tells the caller that the leg is straight and has no vertex to split at.
            vertice = vertice_siguiente = -1;
        }
    }
    return hallado;
}

bool TRuta::Inserta_Punto_Tramo(const TPuntoCoord& posicion)
{
    int i = -1, v = -1, v2 = -1;
    if (!Busca_Tramo_Cercano(posicion, i, v, v2)) return false;
    TBaliza* nueva = Nueva_Baliza(posicion);
    Anyadir_Baliza(nueva, i + 1, false);
    TPolilineaCoords* g = Retorna_Baliza(i).polilinea_tramo.get();
    if (g && v >= 0 && v < g->puntos.Num()) {
        // On a leg with geometry the waypoint moves from the given position onto the vertex found,
        // so it stays on the way.
        nueva->coord = g->puntos.Elem(v);
        auto parte = std::make_unique<TPolilineaCoords>(this);
        g->Divide(v, *parte);
        parte->puntos.Borra(0);
        parte->Borra_Proyectados();
        for (TPolilineaCoords* p : {g, parte.get()}) {
            // Dividing changes the vertices of both parts, so the extent, which Pinta_Tramos uses
            // to skip geometries out of view, and the length are worked out again.
            p->Calcula_Extremos();
            p->Calcula_Longitud();
        }
        // A geometry hangs on the waypoint where its leg starts: the first part stays on i and the
        // second goes to the new waypoint, which owns it from here on.
        nueva->polilinea_tramo = std::move(parte);
    }
    Marca_Modificado();
    return true;
}
