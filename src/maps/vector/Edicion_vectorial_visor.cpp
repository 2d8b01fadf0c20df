/*
 * Turns the mouse events and edit commands of a view into changes to the polyline set in its
 * Poligonos_Editados, and paints the drag and the freehand stroke. A press picks a vertex or
 * starts a stroke, a move records the magnet target and the band in banda_, and the release
 * decides between moving, selecting, inserting and appending. The outcome hangs on Modo_Edicion
 * and on the set's linea_sel, punto_sel and punto_fin, so code that removes lines must put these
 * right. A change to an existing line is registered in the view's history before it is made.
 * Edita_Cjto opens and closes a session, ending the edit on the old set first.
 */
#include "maps/vector/Edicion_vectorial_visor.h"

#include "app/settings/Config.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Dialogos_visor.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Proyeccion.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "maps/vector/Polilineas.h"
#include "maps/vector/Undo_lineas.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

// A grabbed point moves only when released farther than this (Manhattan pixels).
constexpr int Umbral_Mover = 10;
// The search radius in pixels; in raw longitude/latitude views turned into metres
// with this many metres a degree.
constexpr double Radio_Pixels = 10;
// One degree of arc on a sphere of 6500000 metres radius, about 113446 metres.
constexpr double Metros_Grado_Crudo = 6500000 * std::numbers::pi / 180;
// Yes of a Yes/No box; its style.
constexpr int Respuesta_Si = 6, Estilo_Si_No = 4;
// Read from IdiomaRelieves, while the stroke's questions come from IdiomaMapas.
constexpr int Mensaje_Borrar_Linea = 39;
// The freehand stroke takes a new point when the pointer is farther than this from
// the last one (Manhattan pixels). Its question: Yes/No/Cancel, and for polygons
// the three ways of applying it (add, cut, clip).
constexpr int Paso_Trazo = 30;
constexpr int Estilo_Si_No_Cancelar = 3;
// The second number is the first of three texts in a row: Acaba_Trazo adds 0, 1 and 2 to it and
// reads 194, 195 and 196.
constexpr int Pregunta_Trazo = 133, Opciones_Trazo_Poligono = 194;
// Values of Modo_Edicion. The lower ones are written as plain numbers below: on release, 0 selects
// what was clicked, 1 appends a point and 2 inserts one into the current line.
constexpr int Modo_Mano_Alzada = 3, Modo_Carretera = 4;

TCjtoPolilineasCoords* Editado(TVisor_ZarvoGPS& v)
{
    return v.Poligonos_Editados;
}

// With no configuration loaded the magnet counts as on.
bool Iman()
{
    return !ConfigGPS || ConfigGPS->Magnet_EditPoliline.Valor();
}

} // namespace

// The history is made on first use and belongs to the view. The cast is unchecked, so nothing but
// a TUndoEditLineas may ever be stored in Undo_Lineas.
TUndoEditLineas& TEdicionVectorialVisor::Historia(TVisor_ZarvoGPS& v)
{
    if (!v.Undo_Lineas) v.Undo_Lineas = std::make_unique<TUndoEditLineas>();
    return static_cast<TUndoEditLineas&>(*v.Undo_Lineas);
}

// Call this before changing the current line, since the history needs its former state. The flags
// are all false for a plain change; elsewhere the first is true for a line about to be deleted and
// the second for one just added. With no current line nothing is registered.
void TEdicionVectorialVisor::Registra_Actual(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (c && c->Existe(c->linea_sel)) Historia(v).Registra(*c, c->Polilinea(c->linea_sel), false, false, false);
}

// Hit test shared by the mouse handlers. With no set, or a pixel that has no coordinate, the
// result stays as TImpacto starts it.
TEdicionVectorialVisor::TImpacto TEdicionVectorialVisor::Impacto(TVisor_ZarvoGPS& v, const TPointIG& punto)
{
    TImpacto r;
    TCjtoPolilineasCoords* c = Editado(v);
    IDC_ZarvoGPS& dc = *v.IDC_Vista;
    TPuntoCoord coord;
    if (!c || !dc.Pixel_a_Coord(punto, coord)) return r;
    TDatosBuscaPolilinea b;
    b.proyeccion = dc.Retorna_Proyeccion();
    const double metros_pixel = dc.Retorna_Metros_Pixel();
    // In a raw degree view the pixel size is in degrees: at 0.0001 a pixel the radius is 10 *
    // 0.0001 * 113446, about 113 metres. Other views pass -1 in place of a radius.
    const double radio = dc.modo_grados ? Radio_Pixels * metros_pixel * Metros_Grado_Crudo : -1;
    r.linea = c->Busca_Polilinea_Punto(coord, b, radio, metros_pixel);
    if (r.linea < 0) return r;
    r.vertice = b.vertice;
    // Negative when the line was hit between two vertices; callers use it to tell a vertex from a
    // segment and then turn to tramo.
    r.real = b.vertice_real;
    r.tramo = b.tramo;
    return r;
}

// Narrows a hit to what the magnet may join: a real vertex on a line of the same level as the
// current one. Movido and Soltado_Control both use it, so the band shows the same target the click
// will take. The set is read only after a hit, which Impacto cannot give without a set.
TEdicionVectorialVisor::TImpacto TEdicionVectorialVisor::Objetivo(TVisor_ZarvoGPS& v, const TPointIG& punto)
{
    TCjtoPolilineasCoords* c = Editado(v);
    TImpacto r = Iman() ? Impacto(v, punto) : TImpacto();
    if (r.linea >= 0 && (r.real < 0 || !c->Mismo_Nivel(r.linea, c->linea_sel))) r = TImpacto();
    return r;
}

void TEdicionVectorialVisor::Polilinea_En_Punto(TVisor_ZarvoGPS& v, const TPointIG& punto, int& linea,
                                                int& vertice, int& tramo)
{
    const TImpacto r = Impacto(v, punto);
    linea = r.linea;
    vertice = r.linea >= 0 ? r.vertice : -1;
    tramo = r.tramo;
}

// The caller must already know that the view has a set. The line index may be invalid: the view's
// selected object is then left alone.
void TEdicionVectorialVisor::Selecciona_Vertice(TVisor_ZarvoGPS& v, int linea, int vertice)
{
    TCjtoPolilineasCoords* c = Editado(v);
    c->Selecciona(linea, vertice, *v.IDC_Vista);
    if (c->Existe(linea)) v.Pon_Objeto_Seleccionado(&c->Polilinea(linea));
    v.Repinta(nullptr);
}

// Returns true when a line was grabbed. A miss hands the press on to the drawing context and, with
// borra, also drops the selection.
bool TEdicionVectorialVisor::Selecciona_Vertice_En_Punto(TVisor_ZarvoGPS& v, const TPointIG& punto, bool borra)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (!c) return false;
    const TImpacto r = Impacto(v, punto);
    if (r.linea < 0) {
        if (borra) Deselecciona_Lineas(v);
        v.IDC_Vista->MouseDown(punto);
        return false;
    }
    // -2 marks a press on the line away from its vertices.
    const int vertice = r.real >= 0 ? r.real : -2;
    // With no range, punto_fin is negative and the selection is the single point punto_sel.
    const int fin = c->punto_fin >= 0 ? c->punto_fin : c->punto_sel;
    // A press inside the selected range keeps it, so the range can be dragged whole. With points 3
    // to 6 selected, pressing 5 changes nothing, while pressing 8 selects 8 alone and makes it the
    // new anchor.
    if (r.linea != c->linea_sel || vertice < c->punto_sel || vertice > fin) {
        Selecciona_Vertice(v, r.linea, vertice);
        c->punto_ancla = vertice;
    }
    // Set even when the range is kept, because the grabbed point may differ from the first
    // selected one.
    c->punto_agarre = vertice;
    TPolilineaCoords* p = &c->Polilinea(r.linea);
    v.Pon_Objeto_Senyalado(p);
    v.Pon_Objeto_Seleccionado(p);
    v.Punto_Agarrado = true;
    return true;
}

void TEdicionVectorialVisor::Deselecciona_Lineas(TVisor_ZarvoGPS& v)
{
    if (TCjtoPolilineasCoords* c = Editado(v)) c->Deselecciona_Puntos(*v.IDC_Vista);
    v.Repinta(nullptr);
}

void TEdicionVectorialVisor::Selecciona_Vertices_Rect(TVisor_ZarvoGPS& v, const TRect& rect)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (!c) return;
    c->Selecciona_Rect(rect, *v.IDC_Vista);
    if (c->Existe(c->linea_sel)) v.Pon_Objeto_Seleccionado(&c->Polilinea(c->linea_sel));
    v.Repinta(nullptr);
}

// The stroke is kept in view pixels, with the height as the third value. The height is -1 when
// relief lines are being edited or the pixel has no coordinate.
void TEdicionVectorialVisor::Anyade_Trazo(TVisor_ZarvoGPS& v, const TPointIG& punto)
{
    double altura = -1;
    TPuntoCoord coord;
    if (v.Modo_Raton != TVisor_ZarvoGPS::Modo_Lineas_Relieve && v.IDC_Vista->Pixel_a_Coord(punto, coord))
        altura = v.Altura(coord, -1);
    v.Puntos_Mano_Alzada.Inserta(new vector3D(punto.x, punto.y, altura));
    v.Repinta(nullptr);
}

// Asks whether to apply the stroke and then discards its points in either case. The caller must
// have checked that there is a set.
void TEdicionVectorialVisor::Acaba_Trazo(TVisor_ZarvoGPS& v, const TPointIG& punto)
{
    TCjtoPolilineasCoords* c = Editado(v);
    bool aplicado = false;
    if (v.Puntos_Mano_Alzada.Num() >= 2 && c->Existe(c->linea_sel)) {
        // Stays 0 for lines that are not polygons, as their question offers no choice of method.
        int opcion = 0;
        bool acepta = false;
        if (c->Polilinea(c->linea_sel).tipo == Polilinea_Poligono) {
            auto* datos = dynamic_cast<TDatos_Ruvarovevov*>(&v);
            Vector<DString> opciones;
            for (int i = 0; i < 3; i++) opciones.Anyadir(DString(IdiomaMapas.Texto(Opciones_Trazo_Poligono + i)));
            acepta = datos && datos->Dialogos &&
                     datos->Dialogos->Pregunta_Radios(opciones, opcion, IdiomaGPS.Texto(1), nullptr);
        } else {
            // No and Cancel have the same effect here: the stroke is dropped.
            acepta = v.Mensaje(IdiomaMapas.Texto(Pregunta_Trazo), IdiomaGPS.Texto(1), Estilo_Si_No_Cancelar, 0) ==
                     Respuesta_Si;
        }
        if (acepta) {
            std::vector<vector3D> trazo;
            for (int i = 0; i < v.Puntos_Mano_Alzada.Num(); i++) trazo.push_back(v.Puntos_Mano_Alzada.Elem(i));
            // Registered only after the answer, so a refused stroke leaves no step in the history.
            Registra_Actual(v);
            c->Aplica_Trazo_Seleccionada(trazo, *v.IDC_Vista, punto, opcion);
            v.Actualiza_Vista(0, c);
            aplicado = true;
        }
    }
    v.Puntos_Mano_Alzada.Vacia();
    v.Dibujando_Mano_Alzada = false;
    // An applied stroke keeps the freehand mode, ready for another; a refused or too short one
    // goes back to mode 0.
    if (!aplicado) {
        v.Modo_Edicion = 0;
        v.Actualiza_Estado_Comandas();
    }
    v.Repinta(&Modo_Repintado_Total);
}

void TEdicionVectorialVisor::Pinta_Trazo(TVisor_ZarvoGPS& v, IDC_ZarvoGPS& dc)
{
    const VectorP<vector3D>& trazo = v.Puntos_Mano_Alzada;
    TCjtoPolilineasCoords* c = Editado(v);
    if (!v.Dibujando_Mano_Alzada || trazo.Num() < 2 || !c->Existe(c->linea_sel)) return;
    const TPolilineaCoords& p = c->Polilinea(c->linea_sel);
    uint32_t color = 0;
    // Without a defined line colour the stroke is drawn with colour 0.
    if (p.atributos && TAttrLines::Color_Definido(p.atributos->color_linea)) color = p.atributos->color_linea;
    dc.SetPen(TColorIG(color), 2, Linea_Solida);
    std::vector<TPointIG> puntos;
    for (int i = 0; i < trazo.Num(); i++)
        puntos.emplace_back(int(std::lround(trazo.Elem(i).x)), int(std::lround(trazo.Elem(i).y)));
    // A polygon's stroke shows the edge that will close it.
    if (p.tipo == Polilinea_Poligono && trazo.Num() > 2) puntos.push_back(puntos.front());
    dc.Polyline(puntos.data(), int(puntos.size()));
}

// Returns true whenever a set is being edited, even if the press hit nothing.
bool TEdicionVectorialVisor::Pulsado(TVisor_ZarvoGPS& v, const TPointIG& punto)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (!c) return false;
    banda_.visor = nullptr;
    // In these two modes the press does nothing, as the point is added on release.
    if (v.Modo_Edicion == 1 || v.Modo_Edicion == Modo_Carretera) return true;
    const bool mano_alzada = v.Modo_Edicion == Modo_Mano_Alzada;
    // Read before the press can change the current line.
    const bool poligono = c->Existe(c->linea_sel) && c->Polilinea(c->linea_sel).tipo == Polilinea_Poligono;
    // In freehand mode a press on empty ground drops the selection of an open line but keeps a
    // polygon's, whose stroke may start away from it.
    bool agarrado = Selecciona_Vertice_En_Punto(v, punto, mano_alzada && !poligono);
    // A lone line with no points cannot be hit, so it is taken as grabbed; otherwise its first
    // stroke could not begin.
    if (!agarrado && c->Num_Polilineas() == 1 && c->Existe(0) && c->Polilinea(0).puntos.Num() == 0) {
        c->linea_sel = 0;
        v.Punto_Agarrado = agarrado = true;
    }
    if (mano_alzada && (agarrado || poligono)) {
        v.Dibujando_Mano_Alzada = true;
        v.Puntos_Mano_Alzada.Vacia();
        Anyade_Trazo(v, punto);
    }
    return true;
}

void TEdicionVectorialVisor::Movido(TVisor_ZarvoGPS& v, const TPointIG& punto, bool control)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (c && v.Dibujando_Mano_Alzada && c->Existe(c->linea_sel)) {
        // A stroke is not a drag, so the grab made by the press is released.
        v.Punto_Agarrado = false;
        // There is always a last point here, because Pulsado stores the first one as it starts the
        // stroke.
        const vector3D& ultimo = v.Puntos_Mano_Alzada.Elem(v.Puntos_Mano_Alzada.Num() - 1);
        const int recorrido = std::abs(punto.x - int(std::lround(ultimo.x))) +
                              std::abs(punto.y - int(std::lround(ultimo.y)));
        // From (100, 100), a move to (120, 112) adds up to 32 and takes a point; one to (115, 115)
        // adds up to 30 and does not.
        if (recorrido > Paso_Trazo) Anyade_Trazo(v, punto);
        return;
    }
    if (v.Modo_Raton == TVisor_ZarvoGPS::Modo_Edita_Track && v.Modo_Edicion == Modo_Carretera &&
        v.Alternativas_Ruta && v.Alternativas_Ruta->Selecciona_Punto(*v.IDC_Vista, punto))
        v.Muestra_Alternativas_Ruta(false);
    if (!c || !c->Existe(c->linea_sel) || !(control || v.Punto_Agarrado)) return;
    const TImpacto objetivo = Objetivo(v, punto);
    // Kept in the view for Pinta, which passes them on when it draws the band.
    v.Indices_Edicion_Linea[0] = objetivo.linea;
    v.Indices_Edicion_Linea[1] = objetivo.real;
    // The view is stored with the band so that Pinta draws it in that view and no other. Setting
    // banda_.visor to null is how the other handlers remove it.
    banda_ = {&v, punto, control, v.Punto_Agarrado};
    v.Repinta(nullptr);
}

void TEdicionVectorialVisor::Pinta(TVisor_ZarvoGPS& v, IDC_ZarvoGPS& dc)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (!c || !c->Existe(c->linea_sel)) return;
    c->Pinta_Edicion(dc, 1);
    Pinta_Trazo(v, dc);
    if (banda_.visor == &v)
        c->Pinta_Arrastre(dc, banda_.raton, banda_.con_linea, v.Indices_Edicion_Linea[0], v.Indices_Edicion_Linea[1],
                          banda_.mover);
}

// The order of the tests matters: a finished stroke comes first, then a drag, and only then the
// click according to mode.
void TEdicionVectorialVisor::Soltado(TVisor_ZarvoGPS& v, const TPointIG& punto, bool agarrado)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (!c) return;
    banda_.visor = nullptr;
    if (v.Dibujando_Mano_Alzada) {
        Acaba_Trazo(v, punto);
        return;
    }
    IDC_ZarvoGPS& dc = *v.IDC_Vista;
    // Drawing along the roads: a click on an offered road's arrow follows it.
    if (v.Modo_Edicion == Modo_Carretera && v.Alternativas_Ruta && !v.Alternativas_Ruta->Es_Vacia()) {
        const int a = v.Alternativas_Ruta->Busca_Punto(dc, punto);
        if (a >= 0) Adopta_Alternativa(v, a);
    }
    TImpacto r = Impacto(v, punto);
    const int recorrido = std::abs(punto.x - v.Punto_Pulsado.x) + std::abs(punto.y - v.Punto_Pulsado.y);
    // Pressed at (50, 50) and released at (56, 55) the distance is 11 and the points move;
    // released at (55, 55) it is 10 and counts as a click.
    if (agarrado && recorrido > Umbral_Mover) {
        Registra_Actual(v);
        if (c->Mueve_Puntos(punto, r.linea, r.real, dc, false)) v.Actualiza_Vista(0, c);
        v.Repinta(nullptr);
        return;
    }
    if (v.Modo_Edicion == 2 && r.linea == c->linea_sel && r.real < 0) r.linea = -1;
    if (r.linea >= 0 && v.Modo_Edicion == 0) {
        Selecciona_Vertice(v, r.linea, r.vertice);
    } else if (c->Existe(c->linea_sel) && c->punto_fin >= 0 && c->punto_fin != c->punto_sel) {
        // This branch comes before modes 1 and 2, so while a range is selected a click adds no
        // point. The rectangle tool keeps the range.
        if (v.Herramienta() != TVisor_ZarvoGPS::Herramienta_Rect) Deselecciona_Lineas(v);
    } else if (v.Modo_Edicion == 1) {
        Soltado_Control(v, punto);
    } else if (v.Modo_Edicion == 2 && c->Existe(c->linea_sel)) {
        TPuntoCoord coord;
        // With the magnet on, the new point takes the exact coordinate of the vertex clicked.
        // Unlike Objetivo, this does not compare the levels of the two lines.
        if (r.linea >= 0 && Iman() && c->Polilinea(r.linea).puntos.Existe(r.real))
            coord = c->Polilinea(r.linea).puntos.Elem(r.real);
        else if (!dc.Pixel_a_Coord(punto, coord))
            return;
        Registra_Actual(v);
        if (c->Inserta_Punto_Cercano(coord, c->linea_sel, dc, false)) {
            v.Actualiza_Vista(0, c);
            v.Actualiza_Estado_Comandas();
        }
    }
    v.Repinta(nullptr);
}

// Extends the selection to the clicked vertex, or to the segment's index when the hit falls
// between vertices. A miss deselects.
void TEdicionVectorialVisor::Soltado_Mayus(TVisor_ZarvoGPS& v, const TPointIG& punto)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (!c) return;
    const TImpacto r = Impacto(v, punto);
    if (r.linea < 0) {
        Deselecciona_Lineas(v);
        return;
    }
    c->Selecciona_Rango(r.linea, r.real >= 0 ? r.real : r.tramo, *v.IDC_Vista);
    v.Repinta(nullptr);
}

// Appends a point to the current line. Soltado also comes here for a plain click in mode 1.
void TEdicionVectorialVisor::Soltado_Control(TVisor_ZarvoGPS& v, const TPointIG& punto)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (!c) return;
    banda_.visor = nullptr;
    const TImpacto objetivo = Objetivo(v, punto);
    if (!c->Existe(c->linea_sel)) return;
    IDC_ZarvoGPS& dc = *v.IDC_Vista;
    TPuntoCoord coord;
    if (!dc.Pixel_a_Coord(punto, coord)) return;
    // The road mode leaves before Registra_Actual, so this method registers nothing for it.
    if (v.Modo_Edicion == Modo_Carretera) {
        Anyade_Tramo_Carretera(v, coord);
        return;
    }
    Registra_Actual(v);
    TPolilineaCoords& actual = c->Polilinea(c->linea_sel);
    if (c->Anyade_Punto(coord, objetivo.linea, objetivo.real, dc, false)) {
        // A point object is complete with its first point, so the view goes back to the selection
        // tool and mode 0.
        if (actual.tipo == Polilinea_Punto) {
            v.Pon_Herramienta(TVisor_ZarvoGPS::Herramienta_Selecciona);
            v.Modo_Edicion = 0;
            v.Actualiza_Cursor();
        }
        v.Actualiza_Vista(0, c);
    } else if (actual.tipo == Polilinea_Punto && actual.puntos.Num() > 0) {
        // A point object holds one point: the click makes the next one.
        auto* p = new TPolilineaCoords(c);
        p->Copia_Atributos(actual);
        p->puntos.Nuevo() = coord;
        p->Calcula_Extremos();
        p->Marca_Modificado();
        // The line goes in with its attributes, point and extents already set, and the index
        // returned is the one to select.
        const int i = c->Anyade_Polilinea(p);
        // Registered after it has joined the set, with the flag for an added line.
        Historia(v).Registra(*c, *p, false, true, false);
        c->Selecciona(i, 0, dc);
        v.Actualiza_Vista(0, c);
    }
    v.Repinta(nullptr);
}

bool TEdicionVectorialVisor::Deshacer(TVisor_ZarvoGPS& v)
{
    return Paso_Historia(v, false);
}

bool TEdicionVectorialVisor::Rehacer(TVisor_ZarvoGPS& v)
{
    return Paso_Historia(v, true);
}

// Common path of undo and redo. Returns true when there was a step to take.
bool TEdicionVectorialVisor::Paso_Historia(TVisor_ZarvoGPS& v, bool rehacer)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (!c) return false;
    TUndoEditLineas& h = Historia(v);
    // Counted beforehand, because taking the step alters the counts.
    const int antes = rehacer ? h.Num_Rehacer() : h.Num_Deshacer();
    if (rehacer) h.Rehaz(*c);
    else h.Deshaz(*c);
    // The step may have taken the edited polyline away.
    if (!c->Existe(c->linea_sel)) c->linea_sel = c->punto_sel = c->punto_fin = -1;
    Actualiza_Alternativas(v);
    v.Repinta(&Modo_Repintado_Total);
    v.Actualiza_Estado_Comandas();
    return antes > 0;
}

void TEdicionVectorialVisor::Borra_Polilinea(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = Editado(v);
    if (!c || !c->Existe(c->linea_sel)) return;
    if (v.Mensaje(IdiomaRelieves.Texto(Mensaje_Borrar_Linea), IdiomaGPS.Texto(1), Estilo_Si_No, 0) != Respuesta_Si)
        return;
    // The line must be registered while it still exists.
    Historia(v).Registra(*c, c->Polilinea(c->linea_sel), true, false, false);
    // The view lets go of the line before it is deleted, or it would keep pointers to a removed
    // object.
    v.Pon_Objeto_Senyalado(nullptr);
    v.Pon_Objeto_Seleccionado(nullptr);
    c->Borra_Polilinea(c->linea_sel);
    // The old index would now name another line or none.
    c->linea_sel = c->punto_sel = c->punto_fin = -1;
    c->Asigna_Capas();
    v.Repinta(&Modo_Repintado_Total);
    v.Cambio_Seleccion(nullptr);
    v.Actualiza_Vista(0, c);
}

// Deletes without asking. The set is the line's own parent, which need not be the one being
// edited, and false means the element is not a polyline of a set.
bool TEdicionVectorialVisor::Cierra_Polilinea(TVisor_ZarvoGPS& v, TElementoGPS* elemento)
{
    auto* p = dynamic_cast<TPolilineaCoords*>(elemento);
    auto* c = p ? dynamic_cast<TCjtoPolilineasCoords*>(p->Retorna_Padre()) : nullptr;
    const int i = c ? c->Indice_Polilinea(p) : -1;
    if (i < 0) return false;
    Historia(v).Registra(*c, *p, true, false, false);
    if (c->linea_sel == i) c->linea_sel = c->punto_sel = c->punto_fin = -1;
    else if (c->linea_sel > i) c->linea_sel--;
    c->Borra_Polilinea(i);
    c->Marca_Modificado();
    return true;
}

// Switching off passes null to Edita_Cjto, which leaves the session. Asking to edit a chart
// without a vector set only ends the current edit and returns false.
bool TEdicionVectorialVisor::Edita_Mapa_Vectorial(TVisor_ZarvoGPS& v, bool activa, TElementoGPS* chart)
{
    auto* interfaz = dynamic_cast<TInterfazMapa*>(chart);
    auto* mapa = interfaz ? dynamic_cast<TMapaVectorialBase*>(interfaz->Retorna_Mapa_Vectorial()) : nullptr;
    TCjtoPolilineasCoords* cjto = mapa ? mapa->Polilineas() : nullptr;
    if (activa && !cjto) {
        if (TCjtoPolilineasCoords* c = Editado(v)) c->Fin_Edicion(*v.IDC_Vista);
        return false;
    }
    return Edita_Cjto(v, activa ? cjto : nullptr, TVisor_ZarvoGPS::Modo_Edita_Vectorial);
}

// A null set ends the editing.
bool TEdicionVectorialVisor::Edita_Lineas_Relieve(TVisor_ZarvoGPS& v, TCjtoPolilineasCoords* lineas)
{
    return Edita_Cjto(v, lineas, TVisor_ZarvoGPS::Modo_Lineas_Relieve);
}

TEdicionVectorialVisor::TEdicionVectorialVisor() = default;
// Defined here, where the set's type is complete, because destroying marco_calibracion_ needs it.
TEdicionVectorialVisor::~TEdicionVectorialVisor() = default;

// The user edits a copy, so the caller's outline stays as it was until Termina_Marco_Calibracion
// copies the result back. The set is made once and emptied for each use.
bool TEdicionVectorialVisor::Edita_Marco_Calibracion(TVisor_ZarvoGPS& v, const TPolilineaCoords& marco)
{
    if (!marco_calibracion_) marco_calibracion_ = std::make_unique<TCjtoPolilineasCoords>();
    marco_calibracion_->Vacia();
    auto* p = new TPolilineaCoords;
    p->Copia(marco);
    // Drawn in the view's projection, whatever the chart's outline was last drawn in.
    p->Borra_Proyectados();
    p->tipo = Polilinea_Poligono;
    p->Pon_Flag(Flag_Visible, true);
    p->Crea_Atributos();
    p->atributos->color_linea = Color_RGB(255, 0, 0);
    p->Calcula_Extremos();
    marco_calibracion_->Anyade_Polilinea(p);
    // Must come before the selection, as it ends any edit on the set it receives.
    Edita_Cjto(v, marco_calibracion_.get(), TVisor_ZarvoGPS::Modo_Borde_Calibracion);
    // The polygon is the current line: the view draws it with its vertices to drag.
    marco_calibracion_->Selecciona(0, -1, *v.IDC_Vista);
    return true;
}

// Returns false, leaving marco untouched, when the frame is not what the view is editing or its
// polygon is gone.
bool TEdicionVectorialVisor::Termina_Marco_Calibracion(TVisor_ZarvoGPS& v, TPolilineaCoords& marco)
{
    if (!marco_calibracion_ || v.Poligonos_Editados != marco_calibracion_.get()) return false;
    // The edit is closed before the polygon is read, and the copy is taken before the set is
    // emptied.
    Edita_Cjto(v, nullptr, TVisor_ZarvoGPS::Modo_Normal);
    const bool hay = marco_calibracion_->Existe(0);
    if (hay) marco.Copia(marco_calibracion_->Polilinea(0));
    marco_calibracion_->Vacia();
    return hay;
}

// Enters a session with a set, or leaves it with null; the result is true in both cases.
bool TEdicionVectorialVisor::Edita_Cjto(TVisor_ZarvoGPS& v, TCjtoPolilineasCoords* cjto, int modo)
{
    // The outgoing set is closed while the view still refers to it.
    if (TCjtoPolilineasCoords* c = Editado(v)) c->Fin_Edicion(*v.IDC_Vista);
    if (cjto) {
        v.Acaba_Edicion_Track();
        v.Modo_Raton = modo;
        v.Poligonos_Editados = cjto;
        // The incoming set also starts without an edit left over from before.
        cjto->Fin_Edicion(*v.IDC_Vista);
    } else {
        v.Poligonos_Editados = nullptr;
        v.Modo_Raton = TVisor_ZarvoGPS::Modo_Normal;
        // Called once the set and mode are cleared, so it finds the view already out of the
        // session.
        v.Cancela_Modo();
    }
    // A band from the previous session would otherwise be painted over the new set.
    banda_.visor = nullptr;
    v.Repinta(&Modo_Repintado_Total);
    return true;
}
