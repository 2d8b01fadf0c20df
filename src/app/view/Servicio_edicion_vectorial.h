#pragma once
// What the view reaches of the editing of polyline sets: the mouse gestures while a
// set is edited, the edited set drawn over the map, its undo history, the vector-map
// editing mode and the commands on layers and on the edited set. The vector-map
// library installs its form at start; until then nothing is edited.

#include "drawing/Rect4_ig.h"

class IDC_ZarvoGPS;
class TCjtoPolilineasCoords;
class TPolilineaCoords;
class TElementoGPS;
class TPolilineaCoords;
class TPuntoCoord;
class TVisor_ZarvoGPS;
class TVolGPS;

// The viewer's history of line edits, made by the installed form on first use.
class THistoriaLineas {
public:
    virtual ~THistoriaLineas() = default;
};

class TServicioEdicionVectorial {
public:
    virtual ~TServicioEdicionVectorial() = default;

    // Gestures on the map while a set is edited; false when the gesture was not
    // taken (the view's own handling goes on).
    virtual bool Pulsado(TVisor_ZarvoGPS& visor, const TPointIG& punto);
    virtual void Movido(TVisor_ZarvoGPS& visor, const TPointIG& punto, bool control);
    virtual void Soltado(TVisor_ZarvoGPS& visor, const TPointIG& punto, bool agarrado);
    virtual void Soltado_Mayus(TVisor_ZarvoGPS& visor, const TPointIG& punto);
    virtual void Soltado_Control(TVisor_ZarvoGPS& visor, const TPointIG& punto);
    // Grabs the vertex under the point; false on a miss (then, with `borra`, the
    // selection is cleared).
    virtual bool Selecciona_Vertice_En_Punto(TVisor_ZarvoGPS& visor, const TPointIG& punto, bool borra);
    virtual void Deselecciona_Lineas(TVisor_ZarvoGPS& visor);
    // The edited polyline and the rubber band, over the map.
    virtual void Pinta(TVisor_ZarvoGPS& visor, IDC_ZarvoGPS& dc);
    // Undo and redo of line edits; false when nothing was there.
    virtual bool Deshacer(TVisor_ZarvoGPS& visor);
    virtual bool Rehacer(TVisor_ZarvoGPS& visor);
    // The edited set's polyline, vertex and segment under the point, -1 for none.
    virtual void Polilinea_En_Punto(TVisor_ZarvoGPS& visor, const TPointIG& punto, int& linea, int& vertice,
                                    int& tramo);
    // The current polyline deleted after the user's Yes.
    virtual void Borra_Polilinea(TVisor_ZarvoGPS& visor);
    // A polyline of a polyline set taken out of it (recorded for undo) and deleted;
    // false for other elements.
    virtual bool Cierra_Polilinea(TVisor_ZarvoGPS& visor, TElementoGPS* polilinea);
    // Vector-map editing (tool mode 19) of the chart's vector part on or off.
    virtual bool Edita_Mapa_Vectorial(TVisor_ZarvoGPS& visor, bool activa, TElementoGPS* chart);
    // Contour editing (tool mode 14) of a terrain model's lines on, or off with null.
    virtual bool Edita_Lineas_Relieve(TVisor_ZarvoGPS& visor, TCjtoPolilineasCoords* lineas);
    // Editing (tool mode 18) of a copy of a chart's frame polygon, drawn as a closed
    // red polygon; false when the view cannot edit it (the least form).
    virtual bool Edita_Marco_Calibracion(TVisor_ZarvoGPS& visor, const TPolilineaCoords& marco);
    // Ends that editing: the edited polygon in marco, true when there was one.
    virtual bool Termina_Marco_Calibracion(TVisor_ZarvoGPS& visor, TPolilineaCoords& marco);
    // A new line of the kind (a level line at the altitude in metres) becomes the
    // edited set's current line, its first point the position when one is given;
    // the clicks that follow draw it. Nothing without an edited set.
    virtual void Nueva_Linea(TVisor_ZarvoGPS& visor, int tipo, double altitud, const TPuntoCoord* inicio);
    // A command on a layer, a layer tree, a map or the edited set; false when the
    // command is not one of these.
    virtual bool Ejecuta_Comanda(TVisor_ZarvoGPS& visor, int id, TElementoGPS* elemento, const char* parametro);

    // Track editing (tool mode 17): the track becomes the edited set's one line,
    // the vertex its current one.
    virtual void Empieza_Edicion_Track(TVisor_ZarvoGPS& /*visor*/, TVolGPS& /*track*/, int /*vertice*/) {}
    // The editing ends, the line's edits written into the track; true when the
    // track changed.
    virtual bool Termina_Edicion_Track(TVisor_ZarvoGPS& /*visor*/) { return false; }
    // The track being edited, or null.
    virtual TVolGPS* Track_Editado(TVisor_ZarvoGPS& /*visor*/) { return nullptr; }

    // Drawing along the roads (sub-mode 4 of track editing).
    // The roads offered at the current line's last point; without them, or outside
    // the sub-mode, the sub-mode ends and none are offered.
    virtual void Actualiza_Alternativas(TVisor_ZarvoGPS& /*visor*/) {}
    // The current line continues along that road, and on by itself while the way on
    // is plain (at most 20 roads).
    virtual void Adopta_Alternativa(TVisor_ZarvoGPS& /*visor*/, int /*indice*/) {}
    // The road route from the line's last point to the position is appended; false
    // when none was found.
    virtual bool Anyade_Tramo_Carretera(TVisor_ZarvoGPS& /*visor*/, const TPuntoCoord& /*destino*/) { return false; }
    // The sub-mode on (with a road network open) or off.
    virtual void Conmuta_Dibujo_Carretera(TVisor_ZarvoGPS& /*visor*/) {}

    // The edited set's current line, its index and its current vertex (-1 read as
    // 0), for editing them by hand; null without a current line. With `registra`
    // the line is first recorded for undo as changed.
    virtual TPolilineaCoords* Linea_Editada(TVisor_ZarvoGPS& /*visor*/, int& linea, int& vertice,
                                            bool /*registra*/)
    {
        linea = vertice = -1;
        return nullptr;
    }
    // A layer named "New Layer" with the next free id, in the layer tree or among
    // the sub-layers of the layer (made when it has none); null for other elements.
    virtual TElementoGPS* Nueva_Capa(TVisor_ZarvoGPS& /*visor*/, TElementoGPS* /*elemento*/)
    {
        return nullptr;
    }
    // A layer out of its tree; its polylines stay and lose their link to it.
    virtual void Quita_Capa(TVisor_ZarvoGPS& /*visor*/, TElementoGPS* /*capa*/) {}
};

void Instala_Servicio_Edicion_Vectorial(TServicioEdicionVectorial* servicio);
TServicioEdicionVectorial& Servicio_Edicion_Vectorial();

// The layer manager of a chart's vector part, modal; the vector-map forms install
// it, until then nothing is shown.
using TDialogoCapas = void (*)(TVisor_ZarvoGPS& visor, TElementoGPS* mapa);
void Instala_Dialogo_Capas(TDialogoCapas dialogo);
void Muestra_Dialogo_Capas(TVisor_ZarvoGPS& visor, TElementoGPS* mapa);
