// Editing the polylines of a set in the map view: new polylines, points added,
// inserted and moved with snapping, splits, joins at the ends and the selection of
// points, with the edited polyline and the rubber band drawn over the view.

#include "maps/vector/Polilineas.h"

#include "data/Atributos_lineas.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_coord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Ends of other polylines farther than this are not joined on.
constexpr double Distancia_Union_Metros = 5.0;
// A foot this close to the first point inserts before it.
constexpr double Distancia_Primer_Punto_Metros = 0.00001;

// Tests in this order so that an index of -1, used for no snap target, is refused before any
// polyline is accessed.
bool Punto_Valido(const TCjtoPolilineasCoords& c, int linea, int punto)
{
    return linea >= 0 && punto >= 0 && c.Existe(linea) && c.Polilinea(linea).puntos.Existe(punto);
}

} // namespace

// Closes the previous edit, then leaves the new polyline selected at point 0. Without an initial
// point that index refers to nothing yet: Anyade_Punto lowers it to -1, inserts at 0 and selects 0
// again. `nivel` matters only for level lines.
void TCjtoPolilineasCoords::Nueva_Polilinea(const TPuntoCoord& punto, bool con_punto, IDCcoord& dc, double nivel,
                                            int tipo)
{
    Fin_Edicion(dc);
    auto* p = new TPolilineaCoords(this);
    p->tipo = int8_t(tipo);
    if (con_punto) p->puntos.Nuevo() = punto;
    if (tipo == Polilinea_Nivel) {
        p->Crea_Atributos();
        p->atributos->nivel = float(nivel);
    }
    p->Calcula_Extremos();
    p->Marca_Modificado();
    polilineas.Inserta(p);
    // Counts on Inserta having put the new polyline last.
    linea_sel = polilineas.Num() - 1;
    punto_sel = 0;
    punto_ancla = -1;
    Pinta_Edicion(dc, 1);
    Marca_Modificado();
}

// The repaint is asked for only while a polyline is selected, so it has to come before the indices
// are cleared.
void TCjtoPolilineasCoords::Fin_Edicion(IDCcoord& dc)
{
    if (Existe(linea_sel)) dc.Repinta(nullptr);
    linea_marcada = punto_marcado = linea_sel = punto_sel = punto_fin = punto_ancla = -1;
}

// The polyline stays selected and only its points are released. With punto_sel at -1, the next
// point added goes before the first one.
void TCjtoPolilineasCoords::Deselecciona_Puntos(IDCcoord& dc)
{
    punto_sel = punto_fin = punto_ancla = linea_marcada = punto_marcado = -1;
    Pinta_Edicion(dc, 1);
}

// Fin_Edicion clears the selection, so it must run before the new indices are set. The point also
// becomes the anchor from which Selecciona_Rango extends.
void TCjtoPolilineasCoords::Selecciona(int linea, int punto, IDCcoord& dc)
{
    Fin_Edicion(dc);
    linea_sel = linea;
    punto_sel = punto_ancla = punto;
    punto_fin = -1;
    Pinta_Edicion(dc, 1);
}

// The anchor stays put while the other end moves: with the anchor at 5, choosing 2 selects 2 to 5,
// and choosing 8 next selects 5 to 8. Choosing a point of another polyline starts a new selection
// there.
void TCjtoPolilineasCoords::Selecciona_Rango(int linea, int punto, IDCcoord& dc)
{
    if (linea != linea_sel) {
        Selecciona(linea, punto, dc);
        return;
    }
    punto_sel = std::min(punto_ancla, punto);
    punto_fin = std::max(punto_ancla, punto);
    Pinta_Edicion(dc, 1);
}

// Returns a new polyline that the caller must delete, or null unless two different points bound
// the selection. It is created without a parent set.
TPolilineaCoords* TCjtoPolilineasCoords::Copia_Rango_Seleccionado()
{
    if (!Existe(linea_sel) || punto_sel < 0 || punto_fin < 0 || punto_fin == punto_sel) return nullptr;
    auto* copia = new TPolilineaCoords;
    copia->Copia_Tramo(Polilinea(linea_sel), std::min(punto_sel, punto_fin), std::max(punto_sel, punto_fin));
    return copia;
}

// Gives the first point in polyline and point order that falls in the rectangle, edges included.
// Points that cannot be converted to pixels are skipped, and both indices stay at -1 when nothing
// is found.
void TCjtoPolilineasCoords::Busca_Punto_Rect(const TRect& rect, int& linea, int& punto, IDCcoord& dc)
{
    linea = punto = -1;
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        const TPolilineaCoords& p = Polilinea(i);
        for (int k = 0; k < p.puntos.Num(); k++) {
            TPointIG s;
            if (!dc.Coord_a_Pixel(p.puntos.Elem(k), s)) continue;
            if (s.x >= rect.left && s.x <= rect.right && s.y >= rect.top && s.y <= rect.bottom) {
                linea = i;
                punto = k;
                return;
            }
        }
    }
}

// With nothing selected, the rectangle picks a polyline by its first point found inside. With a
// polyline already selected, it only changes the range of points within that one.
void TCjtoPolilineasCoords::Selecciona_Rect(const TRect& rect, IDCcoord& dc)
{
    if (!Existe(linea_sel)) {
        int linea = -1, punto = -1;
        Busca_Punto_Rect(rect, linea, punto, dc);
        if (linea < 0) return;
        linea_sel = linea;
        punto_sel = punto_fin = punto;
    } else {
        int a = -1, b = -1;
        Polilinea(linea_sel).Indices_en_Rect(rect, a, b, dc);
        punto_sel = std::min(a, b);
        punto_fin = std::max(a, b);
        punto_ancla = -1;
    }
    Pinta_Edicion(dc, 1);
}

void TCjtoPolilineasCoords::Pinta_Edicion(IDCcoord& dc, int modo)
{
    if (!Existe(linea_sel) || !dc.Retorna_HDC()) return;
    dc.SetFontIG(fuente);
    dc.SetTextColor(ColorIG_Black());
    dc.SetBkColor(ColorIG_White());
    dc.SetPen(ColorIG_Black(), 1, 0);
    TPolilineaCoords& p = Polilinea(linea_sel);
    TAttrLines estilo;
    if (Capas_Globales().Estilo_Capa(0, p.id_capa, estilo)) capas.Estilo_Capa(0, p.id_capa, estilo);
    p.Pinta_Ex(dc, modo, punto_sel, punto_fin, &estilo, true);
    // The pen and font chosen here belong to this drawing: the surface may be
    // replaced before the next one.
    dc.Libera_Objetos_GDI();
}

// Draws the rubber band in XOR mode, so drawing the same band again over itself restores the view.
// When moving, the band shows the shifted points between their fixed neighbours; otherwise it runs
// through the mouse position, where the new point would go. It can also change punto_sel and
// punto_agarre.
void TCjtoPolilineasCoords::Pinta_Arrastre(IDCcoord& dc, const TPointIG& raton, bool con_linea, int linea_destino,
                                           int punto_destino, bool mover)
{
    if (!Existe(linea_sel) || !dc.Retorna_HDC()) return;
    TPolilineaCoords& p = Polilinea(linea_sel);
    const int n = p.puntos.Num();
    if (!p.puntos.Existe(punto_sel)) punto_sel = -1;
    // A lone point has no neighbours to stretch a band from, so it is treated as the start of a
    // new segment.
    mover = mover && n > 1;
    const bool con_banda = n == 1 || con_linea || mover;
    TPointIG desplazamiento(0, 0);
    if (con_banda) {
        TPointIG agarre;
        if (mover && p.puntos.Existe(punto_agarre) && dc.Coord_a_Pixel(p.puntos.Elem(punto_agarre), agarre)) {
            // The shift is measured from the grabbed point, not from the first selected one:
            // grabbed at pixel (100, 80) with the mouse at (110, 75), every moved point shifts by
            // (10, -5).
            desplazamiento = TPointIG(raton.x - agarre.x, raton.y - agarre.y);
        } else {
            mover = false;
            // Without a usable grab point the band falls back to adding, and the selected point
            // becomes the grab point for later calls and for Mueve_Puntos.
            punto_agarre = punto_sel;
        }
    }
    const bool cerrada = p.tipo == Polilinea_Poligono || p.tipo == Polilinea_Cerrada;
    dc.Inicia_Pintar_XOR();
    dc.SetPen(ColorIG_Black(), 1, 0);
    if (con_banda) {
        std::vector<TPointIG> banda;
        const auto anyade = [&](int i, bool desplaza) {
            TPointIG s;
            if (!p.puntos.Existe(i) || !dc.Coord_a_Pixel(p.puntos.Elem(i), s)) return;
            if (desplaza) s = TPointIG(s.x + desplazamiento.x, s.y + desplazamiento.y);
            banda.push_back(s);
        };
        int primero = std::max(mover ? punto_sel - 1 : punto_sel, -1);
        if (!p.puntos.Existe(primero)) primero = -1;
        // First point after the selection. Moving point 3 alone gives primero 2 and fin 4, so the
        // band is 2, shifted 3, 4. Adding after point 3 gives primero 3 and fin 4, so the band is
        // 3, mouse, 4.
        const int fin = punto_fin > 0 ? punto_fin + 1 : punto_sel + 1;
        if (primero >= 0) {
            anyade(primero, false);
            for (int i = primero + 1; i < fin; i++) anyade(i, true);
        } else if (cerrada && n > 1) {
            // In a closed outline with no point selected, the new point would fall on the edge
            // from the last point to the first, so the band begins at the last one.
            anyade(n - 1, false);
        }
        if (!mover) banda.push_back(raton);
        // Past the last point of a closed outline the band returns to point 0: with four points
        // and point 3 selected, fin is 4, which does not exist.
        if (p.puntos.Existe(fin)) anyade(fin, false);
        else if (fin == n && cerrada && fin > 1) anyade(0, false);
        if (banda.size() > 1) dc.Polyline(banda.data(), int(banda.size()));
    }
    TPointIG marca;
    if (n > 0 && Punto_Valido(*this, linea_destino, punto_destino) &&
        dc.Coord_a_Pixel(Polilinea(linea_destino).puntos.Elem(punto_destino), marca)) {
        // Two nested frames mark the vertex that the point would snap to.
        for (int r : {4, 5}) dc.Marco_Rect(TRect(marca.x - r, marca.y - r, marca.x + r, marca.y + r));
    }
    dc.Acaba_Pintar_XOR();
    dc.Libera_Objetos_GDI();
}

// Inserts after the selected point in one of four ways: free at `coord`, snapped to a vertex of
// another polyline, closing the polyline on its own opposite end, or on another of its own points
// if `unir_propia` allows it. Returns false without changing the geometry when no polyline is
// selected, when a point polyline already has its point, or when that own point is not allowed.
bool TCjtoPolilineasCoords::Anyade_Punto(const TPuntoCoord& coord, int linea_destino, int punto_destino,
                                         IDCcoord& dc, bool unir_propia)
{
    if (!Existe(linea_sel) || punto_sel < -1) return false;
    TPolilineaCoords& p = Polilinea(linea_sel);
    const int n = p.puntos.Num();
    if (p.tipo == Polilinea_Punto && n > 0) return false;
    // An index past the end is brought back to the last point, and to -1 in an empty polyline.
    if (punto_sel >= n) punto_sel = n - 1;
    TPuntoCoord nuevo = coord;
    bool repinta = false;
    // After `punto_sel`, which then follows the new point.
    const auto inserta_tras_seleccion = [&] {
        // With points A B C and point 1 selected, the new one goes to index 2 and the selection
        // follows to 2. With -1 it goes to index 0 and the selection stays at -1, so further
        // points keep going in at the front.
        p.Inserta_Vertice(punto_sel + 1, nuevo, Sin_Altitud_Polilinea);
        if (punto_sel >= 0) punto_sel++;
    };
    if (linea_destino < 0) {
        if (n > 0) {
            inserta_tras_seleccion();
            // A point in the middle replaces a segment that is already on screen, and only a full
            // repaint removes it. Extending the end just adds a segment, which Pinta_Edicion
            // draws.
            repinta = punto_sel >= 0 && punto_sel != p.puntos.Num() - 1;
            // The second point of a polygon brings a closing copy of the first: A B becomes A B A.
            // The selection remains on B, so the next point C goes in before the closing copy and
            // gives A B C A.
            if (p.puntos.Num() == 2 && p.tipo == Polilinea_Poligono) {
                const TPuntoCoord primero = p.puntos.Elem(0);
                p.Inserta_Vertice(2, primero, p.Altitud(0));
            }
        } else {
            p.Inserta_Vertice(0, nuevo, Sin_Altitud_Polilinea);
            punto_sel = 0;
        }
    } else if (linea_destino != linea_sel) {
        if (Punto_Valido(*this, linea_destino, punto_destino))
            nuevo = Polilinea(linea_destino).puntos.Elem(punto_destino);
        inserta_tras_seleccion();
        repinta = true;
    } else if (punto_sel == -1 && punto_destino == n - 1) {
        // Closes from the front: A B C becomes C A B C, with the altitude of the last point. The
        // coordinate is copied first because the insertion alters the array it comes from.
        const TPuntoCoord ultimo = p.puntos.Elem(n - 1);
        p.Inserta_Vertice(0, ultimo, p.Altitud(n - 1));
    } else if (punto_sel == n - 1 && punto_destino < 1) {
        // Closes from the end: A B C becomes A B C A. The selection stays on C, just before the
        // closing point.
        const TPuntoCoord primero = p.puntos.Elem(0);
        p.Inserta_Vertice(n, primero, p.Altitud(0));
    } else {
        if (!unir_propia) return false;
        if (p.puntos.Existe(punto_destino)) nuevo = p.puntos.Elem(punto_destino);
        inserta_tras_seleccion();
        repinta = true;
    }
    // Projected points and extents derive from the coordinates and must follow every change to
    // them; Busca_Polilinea_Punto discards polylines by their extents.
    p.Borra_Proyectados();
    p.Calcula_Extremos();
    p.Marca_Modificado();
    Pinta_Edicion(dc, 1);
    if (repinta) dc.Repinta(nullptr);
    return true;
}

// Selects the vertex found for the nearest place on the line, then lets Anyade_Punto insert after
// it. The point inserted is `coord` itself, not its foot on the line. If no nearest place is
// found, the selection is left as it was.
bool TCjtoPolilineasCoords::Inserta_Punto_Cercano(const TPuntoCoord& coord, int linea, IDCcoord& dc,
                                                  bool unir_propia)
{
    if (!Existe(linea)) return false;
    TPolilineaCoords& p = Polilinea(linea);
    int indice = -1;
    TPuntoCoord pie;
    if (!p.Punto_Mas_Cercano(coord, indice, dc.Retorna_Proyeccion(), &pie)) return false;
    linea_sel = linea;
    punto_sel = indice;
    // Selecting -1 makes Anyade_Punto insert at index 0, ahead of the first point.
    if (p.puntos.Num() > 0 && pie.Distancia(p.puntos.Elem(0), 1) < Distancia_Primer_Punto_Metros) punto_sel = -1;
    return Anyade_Punto(coord, -1, -1, dc, unir_propia);
}

// Moves the selected point or range by the pixel distance between the grab point and the mouse.
// Ends of parts are handled apart, because each is tied to a partner that must keep the same
// coordinates. False means that no coordinate has changed.
bool TCjtoPolilineasCoords::Mueve_Puntos(const TPointIG& raton, int linea_destino, int punto_destino, IDCcoord& dc,
                                         bool unir_propia)
{
    if (punto_sel == -1) punto_sel = 0;
    if (!Existe(linea_sel) || punto_sel < 0) return false;
    TPolilineaCoords& p = Polilinea(linea_sel);
    const int n = p.puntos.Num();
    if (punto_sel >= n) return false;
    // A punto_fin below 1 means a single point, and a range reaching past the end is cut at the
    // last point.
    const int a = punto_sel, b = punto_fin >= 1 ? std::min<int>(punto_fin, n - 1) : punto_sel;
    bool extremo = false;
    for (int i = a; i <= b && !extremo; i++) {
        int pareja = -1;
        extremo = p.Es_Extremo_Parte(i, pareja);
    }
    if (extremo) {
        int pareja = -1;
        TPuntoCoord c;
        // An end of a part moves only on its own: a range that includes one is refused. It goes
        // straight to the mouse position, with neither grab offset nor snapping.
        if (a != b || !p.Es_Extremo_Parte(a, pareja) || !p.puntos.Existe(pareja) || !dc.Pixel_a_Coord(raton, c))
            return false;
        p.puntos.Elem(a) = c;
        // The partner receives the same coordinates, so the two ends stay together.
        p.puntos.Elem(pareja) = c;
    } else {
        TPointIG agarre;
        if (!p.puntos.Existe(punto_agarre) || !dc.Coord_a_Pixel(p.puntos.Elem(punto_agarre), agarre)) return false;
        const int dx = raton.x - agarre.x, dy = raton.y - agarre.y;
        // All points convert before any moves, so that a refusal changes nothing.
        std::vector<TPuntoCoord> movidos;
        for (int i = a; i <= b; i++) {
            TPointIG s;
            TPuntoCoord c;
            if (!dc.Coord_a_Pixel(p.puntos.Elem(i), s) || !dc.Pixel_a_Coord(TPointIG(s.x + dx, s.y + dy), c))
                return false;
            movidos.push_back(c);
        }
        // Only a single point snaps, taking the exact coordinates of the target vertex in place of
        // the shifted ones. A vertex of the same polyline counts only with `unir_propia`.
        if (a == b && Punto_Valido(*this, linea_destino, punto_destino) &&
            (linea_destino != linea_sel || unir_propia))
            movidos[0] = Polilinea(linea_destino).puntos.Elem(punto_destino);
        for (int i = a; i <= b; i++) p.puntos.Elem(i) = movidos[size_t(i - a)];
    }
    p.Borra_Proyectados();
    p.Calcula_Extremos();
    p.Marca_Modificado();
    Pinta_Edicion(dc, 1);
    return true;
}

// Splits at `punto`: the original keeps its index, the new polyline joins the set, and its index
// is returned, or -1 if the line or point does not exist.
int TCjtoPolilineasCoords::Divide_Polilinea(int linea, int punto)
{
    if (!Existe(linea) || !Polilinea(linea).puntos.Existe(punto)) return -1;
    auto* nueva = new TPolilineaCoords(this);
    Polilinea(linea).Divide(punto, *nueva);
    const int i = Anyade_Polilinea(nueva);
    Marca_Modificado();
    return i;
}

// Joins onto the given end the polyline whose own end lies nearest, within five metres. Returns
// the index of the joined polyline, or -1 if there is nothing to join. With `solo_buscar` it
// changes nothing and returns the index of the candidate instead.
int TCjtoPolilineasCoords::Une_Polilinea_Extremo(int linea, int punto, bool solo_buscar)
{
    if (!Existe(linea)) return -1;
    TPolilineaCoords& p = Polilinea(linea);
    const int n = p.puntos.Num();
    if (n == 0 || (punto != 0 && punto != n - 1)) return -1;
    const TPuntoCoord q = p.puntos.Elem(punto);
    int otra = -1;
    bool en_ultimo = false;
    double minima = std::numeric_limits<double>::max();
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (i == linea || !Existe(i) || Polilinea(i).puntos.Num() < 2) continue;
        const TPolilineaCoords& o = Polilinea(i);
        for (bool ultimo : {false, true}) {
            const double d = q.Distancia(o.puntos.Elem(ultimo ? o.puntos.Num() - 1 : 0), 1);
            // Being strict, the comparison keeps the first of two equal distances: the lower
            // index, and the first point before the last.
            if (d < minima) {
                minima = d;
                otra = i;
                en_ultimo = ultimo;
            }
        }
    }
    if (otra < 0 || minima > Distancia_Union_Metros) return -1;
    if (solo_buscar) return otra;
    TPolilineaCoords& o = Polilinea(otra);
    // The other polyline is turned to start at the join and this one to end there, so one append
    // covers the four combinations. Joining A B C at A with X Y, where Y is near A: they become Y
    // X and C B A, appending gives C B A X, and turning back gives X A B C.
    if (en_ultimo) o.Invierte();
    const bool invertida = punto == 0;
    if (invertida) p.Invierte();
    // Starts at 1 because the near end of the other polyline would almost repeat the end already
    // present.
    for (int k = 1; k < o.puntos.Num(); k++) p.Inserta_Vertice(p.puntos.Num(), o.puntos.Elem(k), o.Altitud(k));
    if (invertida) p.Invierte();
    p.Borra_Proyectados();
    p.Calcula_Extremos();
    p.Marca_Modificado();
    // Only after its points have been copied, as `o` refers to the polyline deleted here.
    Borra_Polilinea(otra);
    Asigna_Capas();
    // Deleting a lower index moves this polyline down by one: joining 2 onto 5 returns 4.
    return otra < linea ? linea - 1 : linea;
}

// Only two level lines are really compared; any other pair of existing polylines counts as equal.
// The difference is truncated, so 100 and 100.9 are the same level while 100 and 101 are not.
bool TCjtoPolilineasCoords::Mismo_Nivel(int linea1, int linea2) const
{
    if (!Existe(linea1) || !Existe(linea2)) return false;
    const TPolilineaCoords& a = Polilinea(linea1);
    const TPolilineaCoords& b = Polilinea(linea2);
    if (a.tipo != Polilinea_Nivel || b.tipo != Polilinea_Nivel) return true;
    return int(a.Retorna_Nivel() - b.Retorna_Nivel()) == 0;
}

void TCjtoPolilineasCoords::Aplica_Trazo_Seleccionada(const std::vector<vector3D>& trazo, IDCcoord& dc,
                                                      const TPointIG& raton, int modo)
{
    if (Existe(linea_sel)) Polilinea(linea_sel).Aplica_Trazo(trazo, dc, punto_sel, raton, modo);
}
