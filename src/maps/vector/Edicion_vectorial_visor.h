#pragma once
// The view's editing of polyline sets (the vector part of a chart, the lines of a
// terrain model, a track or a border polygon edited as a set): the mouse gestures,
// the edited polyline and rubber band over the map, the undo history of line edits,
// vector-map editing and the commands on layers and on the edited set.

#include "app/view/Servicio_edicion_vectorial.h"

#include <memory>

class TCjtoPolilineasCoords;
class TUndoEditLineas;

class TEdicionVectorialVisor : public TServicioEdicionVectorial {
public:
    TEdicionVectorialVisor();
    ~TEdicionVectorialVisor() override;
    bool Pulsado(TVisor_ZarvoGPS& visor, const TPointIG& punto) override;
    void Movido(TVisor_ZarvoGPS& visor, const TPointIG& punto, bool control) override;
    void Soltado(TVisor_ZarvoGPS& visor, const TPointIG& punto, bool agarrado) override;
    void Soltado_Mayus(TVisor_ZarvoGPS& visor, const TPointIG& punto) override;
    void Soltado_Control(TVisor_ZarvoGPS& visor, const TPointIG& punto) override;
    bool Selecciona_Vertice_En_Punto(TVisor_ZarvoGPS& visor, const TPointIG& punto, bool borra) override;
    void Deselecciona_Lineas(TVisor_ZarvoGPS& visor) override;
    // The rectangle selection of vertices (installed for the view).
    static void Selecciona_Vertices_Rect(TVisor_ZarvoGPS& visor, const TRect& rect);
    void Pinta(TVisor_ZarvoGPS& visor, IDC_ZarvoGPS& dc) override;
    bool Deshacer(TVisor_ZarvoGPS& visor) override;
    bool Rehacer(TVisor_ZarvoGPS& visor) override;
    void Polilinea_En_Punto(TVisor_ZarvoGPS& visor, const TPointIG& punto, int& linea, int& vertice,
                            int& tramo) override;
    void Borra_Polilinea(TVisor_ZarvoGPS& visor) override;
    bool Cierra_Polilinea(TVisor_ZarvoGPS& visor, TElementoGPS* polilinea) override;
    bool Edita_Mapa_Vectorial(TVisor_ZarvoGPS& visor, bool activa, TElementoGPS* chart) override;
    bool Edita_Lineas_Relieve(TVisor_ZarvoGPS& visor, TCjtoPolilineasCoords* lineas) override;
    bool Edita_Marco_Calibracion(TVisor_ZarvoGPS& visor, const TPolilineaCoords& marco) override;
    bool Termina_Marco_Calibracion(TVisor_ZarvoGPS& visor, TPolilineaCoords& marco) override;
    void Nueva_Linea(TVisor_ZarvoGPS& visor, int tipo, double altitud, const TPuntoCoord* inicio) override
    {
        Nuevo_Objeto(visor, tipo, altitud, inicio);
    }
    bool Ejecuta_Comanda(TVisor_ZarvoGPS& visor, int id, TElementoGPS* elemento, const char* parametro) override;
    void Empieza_Edicion_Track(TVisor_ZarvoGPS& visor, TVolGPS& track, int vertice) override;
    bool Termina_Edicion_Track(TVisor_ZarvoGPS& visor) override;
    TVolGPS* Track_Editado(TVisor_ZarvoGPS& visor) override;
    void Actualiza_Alternativas(TVisor_ZarvoGPS& visor) override;
    void Adopta_Alternativa(TVisor_ZarvoGPS& visor, int indice) override;
    bool Anyade_Tramo_Carretera(TVisor_ZarvoGPS& visor, const TPuntoCoord& destino) override;
    void Conmuta_Dibujo_Carretera(TVisor_ZarvoGPS& visor) override;
    TPolilineaCoords* Linea_Editada(TVisor_ZarvoGPS& visor, int& linea, int& vertice, bool registra) override;
    TElementoGPS* Nueva_Capa(TVisor_ZarvoGPS& visor, TElementoGPS* elemento) override;
    void Quita_Capa(TVisor_ZarvoGPS& visor, TElementoGPS* capa) override;

    // The viewer's history of line edits, made on first use.
    static TUndoEditLineas& Historia(TVisor_ZarvoGPS& visor);
    // Records the current polyline (a change) before an edit.
    static void Registra_Actual(TVisor_ZarvoGPS& visor);

private:
    // The hit under the point: polyline, selection vertex (vertex 0 reads -1), the
    // vertex itself (-1 on a segment) and the segment.
    struct TImpacto {
        int linea = -1, vertice = -1, real = -1, tramo = -1;
    };
    TImpacto Impacto(TVisor_ZarvoGPS& visor, const TPointIG& punto);
    // The snap target under the point, when the magnet is on and the levels agree.
    TImpacto Objetivo(TVisor_ZarvoGPS& visor, const TPointIG& punto);
    void Selecciona_Vertice(TVisor_ZarvoGPS& visor, int linea, int vertice);
    // One undo or redo step of the history, then the repaint.
    bool Paso_Historia(TVisor_ZarvoGPS& visor, bool rehacer);
    void Corta_Linea(TVisor_ZarvoGPS& visor);
    void Une_Lineas(TVisor_ZarvoGPS& visor, bool repite);
    void Borra_Vertices(TVisor_ZarvoGPS& visor);
    // A new polyline of the kind in the active layer becomes the current line, from
    // its first point when one is given; the clicks that follow draw it, except for
    // a point object that got its point and an auxiliary vector.
    void Nuevo_Objeto(TVisor_ZarvoGPS& visor, int tipo, double nivel = 0, const TPuntoCoord* inicio = nullptr);
    // The current line reversed; a track being edited is reversed itself.
    void Invierte_Edicion(TVisor_ZarvoGPS& visor);
    // The current line first (drawn under the others) or last in the drawing order.
    void Cambia_Orden(TVisor_ZarvoGPS& visor, bool atras);
    // The points between the ends of the selected run replaced by a screw.
    void Crea_Tornillo(TVisor_ZarvoGPS& visor);
    // The whole set moved by the transform its auxiliary vectors define.
    void Desplaza_Matriz(TVisor_ZarvoGPS& visor);
    // Deleted with its polylines after the user's Yes when it is in use, where its
    // map allows deleting layers.
    void Borra_Capa(TVisor_ZarvoGPS& visor, TElementoGPS* capa);
    // The set edited in the tool mode, or none (tool mode 0).
    bool Edita_Cjto(TVisor_ZarvoGPS& visor, TCjtoPolilineasCoords* cjto, int modo);
    void Vectoriza(TVisor_ZarvoGPS& visor);
    // The freehand stroke (sub-mode 3): its points in screen pixels with the ground
    // altitude, then, on release, applied to the current line when the user agrees.
    void Anyade_Trazo(TVisor_ZarvoGPS& visor, const TPointIG& punto);
    void Acaba_Trazo(TVisor_ZarvoGPS& visor, const TPointIG& punto);
    void Pinta_Trazo(TVisor_ZarvoGPS& visor, IDC_ZarvoGPS& dc);

    // The set that holds the frame polygon while the view edits it (tool mode 18).
    std::unique_ptr<TCjtoPolilineasCoords> marco_calibracion_;

    // The rubber band the last move drew, repainted with the overlay.
    struct TBanda {
        const TVisor_ZarvoGPS* visor = nullptr;
        TPointIG raton{0, 0};
        bool con_linea = false;
        bool mover = false;
    } banda_;
};
