// The viewer's side of the mouse on the map: presses, moves and releases become
// pans, zoom rectangles, rotation and tilt drags (through the zoom and scroll
// control), picks, element drags, measuring, waypoints by click and deletion of a
// track point.

#include "app/view/Visor_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Restorer_idc.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "app/view/Servicio_mapas_raster.h"
#include "data/Elemento_gps.h"
#include "drawing/Idc_zarvogps.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cstdlib>

namespace {

// Turns mouse events into actions on the map. A gesture lives in members between calls: the press
// stores Punto_Pulsado and marks a possible pan, a grabbed route point or a dragged element; moves
// act on these marks; the release clears them and tells a drag from a click. The handlers try
// special uses first and the plain pick last, so the order of their tests sets the priority. Picks
// go through Selecciona_En_Punto, which keeps selection, highlight and sub-index in step.
int Manhattan(const TPointIG& a, const TPointIG& b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Pixels a press must travel before a plain drag becomes a pan; a release farther
// than Limite_Click from its press is a drag, not a click.
constexpr int Umbral_Desplazamiento = 2, Limite_Click = 4;
// An element drag moves only beyond this many pixels along x or y.
constexpr int Umbral_Arrastre = 10;
// Route points are grabbed within this Euclidean distance in pixels.
constexpr double Radio_Punto_Ruta = 5.0;
// A grabbed route point moves only when released farther than this from it.
constexpr int Distancia_Mover_Punto_Ruta = 20;

}  // namespace

int TVisor_ZarvoGPS::Herramienta() const
{
    // The tool is kept in the drawing context alone, so there is no second copy that could
    // disagree with it.
    return IDC_Vista->modo;
}

void TVisor_ZarvoGPS::Pon_Herramienta(int herramienta)
{
    IDC_Vista->modo = herramienta;
    // The brush keeps any edit mode, the select tool keeps only mode 4, and every other tool
    // resets it. From mode 4, a change to the hand tool gives 0 and a change to the select tool
    // leaves 4.
    if (herramienta != Herramienta_Selecciona && herramienta != Herramienta_Pincel) Modo_Edicion = 0;
    else if (herramienta == Herramienta_Selecciona && Modo_Edicion != 4) Modo_Edicion = 0;
}

// --- Presses ---

void TVisor_ZarvoGPS::Raton_Pulsado(const TPointIG& punto)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    TRestorerIDC restorer(dc);
    // The marks of the previous gesture are cleared before the first early return, which would
    // otherwise leave them standing.
    Arrastre_Posible = false;
    Punto_Agarrado = false;
    Punto_Pulsado = punto;
    if (Selector_Rect && Selector_Rect->Pulsado(dc, punto)) return;
    if (Edita_Polilineas() && Herramienta() == Herramienta_Selecciona) {
        Servicio_Edicion_Vectorial().Pulsado(*this, punto);
        return;
    }
    if (Modo_Raton == Modo_Edita_Ruta) {
        // A grabbed route point keeps the press from the drawing context, so the tool does not
        // start a gesture of its own while the point is dragged.
        if (Busca_Punto_Ruta(punto)) Punto_Agarrado = true;
        else dc.MouseDown(punto);
        return;
    }
    if (Herramienta() == Herramienta_Selecciona) {
        Selecciona_En_Punto(punto);
        const int tipo = Seleccionado ? Seleccionado->Tipo() : -1;
        // A drag may become a pan only from the background: nothing pointed, or a map, relief or
        // map index selected. A press on a waypoint or a track never turns into one.
        Arrastre_Posible = !Senyalado || tipo == Tipo_Mapa || tipo == Tipo_Relieve || tipo == Tipo_Indice_Mapas;
    }
    dc.MouseDown(punto);
}

void TVisor_ZarvoGPS::Raton_Pulsado_Mover(const TPointIG& punto)
{
    Pulsado_Arrastre(punto, false);
}

void TVisor_ZarvoGPS::Raton_Pulsado_Copiar(const TPointIG& punto)
{
    Pulsado_Arrastre(punto, true);
}

void TVisor_ZarvoGPS::Pulsado_Arrastre(const TPointIG& punto, bool copia)
{
    TRestorerIDC restorer(*IDC_Vista);
    Punto_Pulsado = punto;
    // The pick and the drag that follow belong to the select tool, whichever tool was active.
    Pon_Herramienta(Herramienta_Selecciona);
    Actualiza_Cursor();
    // Copying by drag is not offered while lines or a route are being edited.
    if (copia && (Edita_Polilineas() || Modo_Raton == Modo_Edita_Ruta)) return;
    Selecciona_En_Punto(punto);
    if (!Seleccionado || !Seleccionado->Modos_Arrastre(1)) return;
    // From here on a non-null Elemento_Arrastrado marks the drag: Raton_Movido previews it and
    // Soltado_Arrastre ends it. The part index and the choice between move and copy are fixed at
    // the press.
    Elemento_Arrastrado = Seleccionado;
    Indice_Arrastrado = Indice_Seleccion[0];
    Tipo_Arrastre = copia;
}

// --- Moves ---

void TVisor_ZarvoGPS::Raton_Movido(const TPointIG& punto, bool izquierdo, bool control, int& cursor)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    TRestorerIDC restorer(dc);
    Punto_Cursor = punto;
    if (!Cjto_Charts->Hay_Charts()) return;
    if (Selector_Rect) {
        // A grabbed handle takes the move for itself. Without the button the rectangle only gets
        // to adjust the cursor, and the move goes on below.
        if (izquierdo && Selector_Rect->Handle_Agarrado >= 0) {
            Selector_Rect->Movido(dc, punto, true, cursor);
            return;
        }
        if (!izquierdo) Selector_Rect->Movido(dc, punto, false, cursor);
    }
    // The distance is the sum of both axes: 1 + 1 pixels still counts as a still hand, 2 + 1
    // starts the pan.
    if (Arrastre_Posible && izquierdo && Manhattan(punto, Punto_Pulsado) > Umbral_Desplazamiento) {
        Pon_Herramienta(Herramienta_Mano);
        Actualiza_Estado_Comandas();
        Arrastre_Posible = false;
        // The pan starts at the press and takes this first step at once, so that the
        // grabbed point stays under the pointer.
        const TPointIG pulsado = Punto_Pulsado;
        // The tool must be changed before this call. Replayed under the hand tool, the press skips
        // the pick and goes to the drawing context.
        Raton_Pulsado(pulsado);
        dc.MouseMove(punto, true);
        return;
    }
    // The element may have left the view since the press, so the pointer is checked again before
    // it is used.
    if (Elemento_Arrastrado && !Contiene_Elemento(Elemento_Arrastrado)) Elemento_Arrastrado = nullptr;
    if (izquierdo && Elemento_Arrastrado) {
        // The repaint wipes the preview of the previous move before the next one is drawn.
        Repinta(nullptr);
        Elemento_Arrastrado->Pinta_Arrastre(dc, punto, Indice_Arrastrado);
        return;
    }
    // With control held the drawing context does not get the move at all, so movido stays false
    // and line editing receives it.
    const bool movido = !control && dc.MouseMove(punto, izquierdo);
    if (Edita_Polilineas() && !movido) Servicio_Edicion_Vectorial().Movido(*this, punto, control);
    if ((Modo_Raton == Modo_Normal || Modo_Raton == Modo_Edita_Ruta || Modo_Raton == Modo_Edita_Vectorial) &&
        ConfigGPS && ConfigGPS->Ver_Hints_Mapa) {
        int64_t sub = -1;
        TElementoGPS* e = Objeto_En_Punto(Punto_Cursor, &sub);
        // The sub-index counts too: moving along one track from point to point refreshes the
        // highlight although the element stays the same.
        if (e != Senyalado || sub != Subindice_Senyalado) {
            Pon_Objeto_Senyalado(nullptr);
            // Changed between the two calls, so that the old highlight is dropped with its own
            // sub-index and the new one is set with the right one.
            Subindice_Senyalado = sub;
            Pon_Objeto_Senyalado(e);
        }
    }
    Cursor_En(punto);
    Actualiza_Status();
    if (Linea_Medicion.Estado == TLineaMedicionDistancia::Midiendo) Linea_Medicion.Arrastra_Goma(dc, punto);
}

// --- Releases ---

void TVisor_ZarvoGPS::Raton_Soltado(const TPointIG& punto)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    TRestorerIDC restorer(dc);
    Punto_Raton = punto;
    // The flag is copied and then cleared, because the tests below still need it while any return
    // must leave it reset.
    const bool agarrado = Punto_Agarrado;
    Punto_Agarrado = false;
    Arrastre_Posible = false;
    if (Selector_Rect && Selector_Rect->Soltado(dc, punto)) return;
    if (Elemento_Arrastrado) {
        Soltado_Arrastre(punto);
        return;
    }
    // True means the drawing context took the release as the end of its own gesture, so no click
    // follows.
    if (dc.MouseUp(punto)) return;
    // A release 3 + 2 pixels away is a drag and ends here, 2 + 2 is still a click. A grabbed route
    // point and line editing are exempt, since their drags are finished further down.
    if (Manhattan(punto, Punto_Pulsado) > Limite_Click && !agarrado && !Edita_Polilineas()) return;

    if (Modo_Raton == Modo_Crea_Balizas) {
        Pon_Objeto_Seleccionado(Balizas_Activas());
        Crea_Baliza_Aqui();
    }
    if (Modo_Raton == Modo_Medicion || Modo_Raton == Modo_Midiendo) {
        // Read before the call, because Click_Medicion changes the mode. The first click returns
        // below, while the closing click goes on to the later tests.
        const bool termina = Modo_Raton == Modo_Midiendo;
        Click_Medicion(punto);
        if (!termina) return;
    }
    if (Modo_Raton == Modo_Borra_Punto_Track) {
        Click_Borra_Punto(punto);
        return;
    }
    if (Edita_Polilineas()) {
        Servicio_Edicion_Vectorial().Soltado(*this, punto, agarrado);
        return;
    }
    // A click on an arrow of the route alternatives continues the edited route along
    // that road, and picks nothing.
    TRuta* editada = Contiene_Elemento(Ruta_Editada) ? Ruta_Editada : nullptr;
    const int alternativa = Modo_Raton == Modo_Edita_Ruta && editada && editada->Num_Balizas() > 0 && !agarrado &&
                                    Alternativas_Ruta
                                ? Alternativas_Ruta->Busca_Punto(*IDC_Vista, punto)
                                : -1;
    if (alternativa >= 0) {
        Inserta_Baliza_Ruta(editada, punto, editada->Num_Balizas() - 1, alternativa);
        return;
    }
    if (Modo_Raton == Modo_Edita_Ruta) Click_Ruta(punto, agarrado);
    // When the press has already picked the same object, Selecciona_En_Punto finds nothing changed
    // and returns at once.
    if (Modo_Raton == Modo_Normal || Modo_Raton == Modo_Edita_Ruta) Selecciona_En_Punto(punto);
}

// A click on the route being edited: its first point on an empty route, or the
// grabbed point moved when released away from it.
void TVisor_ZarvoGPS::Click_Ruta(const TPointIG& punto, bool agarrado)
{
    TRuta* ruta = Contiene_Elemento(Ruta_Editada) ? Ruta_Editada : nullptr;
    if (!ruta) return;
    if (ruta->Num_Balizas() == 0) {
        Inserta_Baliza_Ruta(ruta, punto, -1, -1);
        return;
    }
    // This is the index that Busca_Punto_Ruta stored when the press grabbed the point.
    const int i = Indice_Seleccion[0];
    TPointIG p;
    TPuntoCoord c;
    if (!agarrado || !ruta->Existe_Baliza(i) || !IDC_Vista->Coord_a_Pixel(ruta->Retorna_Baliza(i).coord, p)) return;
    const int dx = p.x - punto.x, dy = p.y - punto.y;
    // Squares are compared, which spares the root: an offset of 12 and 16 gives 400 and stays, 13
    // and 16 gives 425 and moves.
    if (dx * dx + dy * dy <= Distancia_Mover_Punto_Ruta * Distancia_Mover_Punto_Ruta) return;
    // The conversion is tried before the undo entry is made, so a failure leaves neither an entry
    // nor a change.
    if (!IDC_Vista->Pixel_a_Coord(punto, c)) return;
    // Registered while the route still has its old coordinate; after the assignment there would be
    // nothing to go back to.
    Undo_Elementos.Registra(ruta, TUnUndoEditElementoGPS::Cambiado);
    ruta->Retorna_Baliza(i).coord = c;
    ruta->Marca_Modificado();
    Actualiza_Vista(0, ruta);
}

bool TVisor_ZarvoGPS::Soltado_Arrastre(const TPointIG& punto)
{
    TElementoGPS* e = Elemento_Arrastrado;
    // Cleared before the tests, so that every way out of this method ends the drag.
    Elemento_Arrastrado = nullptr;
    // Each axis is tested by itself: 10 pixels along both still does nothing, 11 along one is
    // enough.
    if (std::abs(punto.x - Punto_Pulsado.x) <= Umbral_Arrastre && std::abs(punto.y - Punto_Pulsado.y) <= Umbral_Arrastre)
        return false;
    TPuntoCoord c;
    if (!Contiene_Elemento(e) || !IDC_Vista->Pixel_a_Coord(punto, c)) return false;
    bool hecho = false;
    if (Tipo_Arrastre) {
        TElementoGPS* padre = e->Retorna_Padre();
        TElementoGPS* copia = padre ? Crea_Elemento(e->Tipo(), padre) : nullptr;
        if (copia && e->Copia_En(2, copia)) {
            copia->Mueve_a(c, -1);
            DString error;
            if (padre->Anyade_Elemento(copia, 0, error)) {
                Undo_Elementos.Registra(copia, TUnUndoEditElementoGPS::Anyadido);
                Actualiza_Vista(0, padre);
                // The parent has taken the copy over, so the pointer is emptied to keep the delete
                // below from destroying it.
                copia = nullptr;
                hecho = true;
            }
        }
        // Frees a copy that could not be filled or that the parent refused; after a success the
        // pointer is null and this does nothing.
        delete copia;
    } else {
        // The undo entry comes before the move, while the element still has its old position.
        Undo_Elementos.Registra(e, TUnUndoEditElementoGPS::Cambiado);
        e->Mueve_a(c, Indice_Arrastrado);
        Actualiza_Vista(0, e);
        hecho = true;
    }
    // Also removes the drag preview when a copy has failed.
    Repinta(nullptr);
    return hecho;
}

void TVisor_ZarvoGPS::Click_Medicion(const TPointIG& punto)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    TPuntoCoord c;
    TElementoGPS* referencia = nullptr;
    int indice = -1;
    Punto_Raton = punto;
    if (Modo_Raton == Modo_Medicion) {
        Repinta(nullptr);
        // Without a reference position the mode stays as it is, so the user can simply click
        // again. The same holds for the closing click below.
        if (!Posicion_Referencia(c, referencia, indice)) return;
        Modo_Raton = Modo_Midiendo;
        Linea_Medicion.Inicia(dc, c);
        return;
    }
    if (!Posicion_Referencia(c, referencia, indice)) return;
    DString texto;
    Linea_Medicion.Termina(dc, c, texto);
    Fin_Medicion();
    Modo_Raton = Modo_Normal;
    Cancela_Modo();
    Repinta(nullptr);
}

void TVisor_ZarvoGPS::Click_Borra_Punto(const TPointIG& punto)
{
    int track = -1, indice = -1;
    if (Busca_Punto_Track_Cercano(punto, track, indice) >= 0 && Vuelos.Vuelos.Existe(track))
        Borra_Punto_De_Track(&Vuelos.Vuelo(track), indice);
    // The mode ends after one click, whether or not a point was found or deleted.
    Modo_Raton = Modo_Normal;
}

bool TVisor_ZarvoGPS::Borra_Punto_De_Track(TVolGPS* track, int indice)
{
    // Nothing is touched unless the point exists and Confirma_Modificar_Firmado agrees.
    if (!track->Existe_Punto(indice) || !Confirma_Modificar_Firmado(track, true)) return false;
    track->Borra_Punto(indice, true);
    Actualiza_Vista(0, nullptr);
    Repinta(&Modo_Repintado_Total);
    return true;
}

void TVisor_ZarvoGPS::Raton_Soltado_Mayus(const TPointIG& punto)
{
    TRestorerIDC restorer(*IDC_Vista);
    if (Edita_Polilineas()) {
        Servicio_Edicion_Vectorial().Soltado_Mayus(*this, punto);
        return;
    }
    if (Herramienta() != Herramienta_Selecciona) return;
    int track = -1, indice = -1;
    if (Busca_Punto_Track_Cercano(punto, track, indice) < 0 || !Vuelos.Vuelos.Existe(track)) return;
    TVolGPS& vol = Vuelos.Vuelo(track);
    if (!vol.Existe_Punto(indice)) return;
    // A first mark starts the selected part, the next one ends it.
    const TTempsUTC& hora = vol.Punto(indice).Hora;
    TSeleccionTrack& s = Seleccion_Track;
    s.Por_Distancia = false;
    // Both times valid means a finished part, so a third mark drops it and starts anew.
    if (!s.Hora_Inicio.Es_Valido() || s.Hora_Final.Es_Valido()) {
        s.Hora_Inicio = hora;
        s.Hora_Final = TTempsUTC();
    } else if (hora < s.Hora_Inicio) {
        // The old start must move to the end before it is overwritten. Marks at 10:20 and then
        // 10:05 give a part from 10:05 to 10:20, so the marks may come in either order.
        s.Hora_Final = s.Hora_Inicio;
        s.Hora_Inicio = hora;
    } else {
        s.Hora_Final = hora;
    }
    Aviso_Track_Modificado();
    Repinta(nullptr);
}

void TVisor_ZarvoGPS::Raton_Soltado_Control(const TPointIG& punto)
{
    if (Elemento_Arrastrado) {
        // A drag in progress ends like a plain release; whether it copies was settled at the
        // press, not by the key held now.
        Raton_Soltado(punto);
        return;
    }
    if (Edita_Polilineas()) {
        TRestorerIDC restorer(*IDC_Vista);
        Servicio_Edicion_Vectorial().Soltado_Control(*this, punto);
        return;
    }
    // Route editing: the click adds a point after the selected one (none: after the
    // last), which the new point becomes, so that clicks in a row extend the route
    // in their order.
    TRuta* ruta = Modo_Raton == Modo_Edita_Ruta ? Ruta_Seleccionada() : nullptr;
    if (!ruta) return;
    const int antes = ruta->Num_Balizas();
    const int seleccionado = Indice_Seleccion[0];
    // With five points and point 2 selected the new one goes in after 2; with none selected, after
    // 4. An empty route gives -1, so its first point becomes index 0.
    const int despues_de = seleccionado >= 0 && seleccionado < antes ? seleccionado : antes - 1;
    Inserta_Baliza_Ruta(ruta, punto, despues_de, -1);
    // An unchanged count means that no point was added, so the selection must not advance.
    if (ruta->Num_Balizas() == antes) return;
    Indice_Seleccion[0] = despues_de + 1;
    Aviso_Seleccion_Cambiada();
}

// --- Picking ---

bool TVisor_ZarvoGPS::Selecciona_En_Punto(const TPointIG& punto)
{
    int64_t sub = -1;
    TElementoGPS* e = Objeto_En_Punto(punto, &sub);
    // Selection, highlight and part are all the same, so nothing is announced; callers may repeat
    // a pick freely.
    if (e == Seleccionado && e == Senyalado && sub == Indice_Seleccion[0]) return false;
    const bool misma = e && e == Seleccionado;
    // The indices are set before the objects, so that whatever reacts to the new object already
    // finds its matching part.
    Indice_Seleccion[0] = int(sub);
    Subindice_Senyalado = sub;
    Pon_Objeto_Seleccionado(e);
    Pon_Objeto_Senyalado(e);
    // The selected element has not changed, only its part or its highlight, so the change is
    // announced here.
    if (misma) Aviso_Seleccion_Cambiada();
    return true;
}

bool TVisor_ZarvoGPS::Selecciona_Vertice_En_Punto(const TPointIG& punto, bool borra_si_nada)
{
    return Edita_Polilineas() && Servicio_Edicion_Vectorial().Selecciona_Vertice_En_Punto(*this, punto, borra_si_nada);
}

void TVisor_ZarvoGPS::Deselecciona_Lineas()
{
    if (Edita_Polilineas()) Servicio_Edicion_Vectorial().Deselecciona_Lineas(*this);
}

void TVisor_ZarvoGPS::Polilinea_En_Punto(const TPointIG& punto, int& linea, int& vertice, int& tramo)
{
    // Outside line editing the outputs still get a defined answer, -1 for nothing found.
    linea = vertice = tramo = -1;
    if (Edita_Polilineas()) Servicio_Edicion_Vectorial().Polilinea_En_Punto(*this, punto, linea, vertice, tramo);
}

void TVisor_ZarvoGPS::Borra_Polilinea()
{
    if (Edita_Polilineas()) Servicio_Edicion_Vectorial().Borra_Polilinea(*this);
}

bool TVisor_ZarvoGPS::Busca_Punto_Ruta(const TPointIG& punto)
{
    TRuta* ruta = Busca_Ruta(Seleccionado);
    if (!ruta) return false;
    int indice = -1;
    const int primera = ruta->Primera_Baliza();
    // The loop stops at the first point within reach, not the nearest, so of two overlapping
    // points the earlier one in the route is grabbed.
    for (int i = primera; i < primera + ruta->Num_Balizas() && indice < 0; i++) {
        vector2D p;
        if (ruta->Existe_Baliza(i) && IDC_Vista->Coord_a_Pixel(ruta->Retorna_Baliza(i).coord, p) &&
            (p - vector2D(punto)).Modulo() < Radio_Punto_Ruta)
            indice = i;
    }
    if (indice < 0) return false;
    // Click_Ruta reads this index at the release to know which point to move.
    Indice_Seleccion[0] = indice;
    Aviso_Seleccion_Cambiada();
    Repinta(nullptr);
    return true;
}
