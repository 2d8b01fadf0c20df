#pragma once
// TVisor_ZarvoGPS_Comun: the window-independent half of the 2-D viewer. It holds
// the view's selection and pointer state, the zoom history, the keyboard cursor and
// the text-input delegation, closes everything, fills the common part of the map's
// context menu and runs the two lowest levels of the command chain: commands on an
// element, then general commands. It reaches the concrete viewer and the user
// interface through its virtual operations; the document through Visor.

#include "app/view/Indice_pantalla.h"
#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "drawing/Cursor_flechas.h"
#include "drawing/Rect4_ig.h"

#include <cstdint>
#include <vector>

class IDC_ZarvoGPS;
class TBalizas;
class TBalizasBase;
class TCjtoPolilineasCoords;
class TElementoGPS;
class TInterfazMapa;
class TInterfazMovil;
class TInterfazRelieve;
class TMonitorProc;
class TPerfil;
class TPintorMiniatura;
class TProyeccion;
class TRuta;
class TRectCoord;
class TVectorComandas;
class TVideoActual;
class TVisor_ZarvoGPS;
class TVolGPS;
struct TModoRepintado;

// The keyboard cursor that command 130 shows and hides; the main form moves it with
// the keys and the painting draws it.
class TCursorTeclas : public TCursorFlechas {};

// One entry of the zoom history: the view centre and the drawing context's scale.
struct TVistaZoomPrevio {
    TPuntoCoord Centro;
    double Escala = 0;
};

// The zoom history: every zoom pushes the view it leaves; command 127 goes back.
// It never holds more than Maximo entries: a push onto a full history drops the
// oldest first.
class TPilaZoomsPrevios : public Vector<TVistaZoomPrevio> {
public:
    static constexpr int Maximo = 101;
    TPilaZoomsPrevios() : Vector<TVistaZoomPrevio>(10, 10) {}
    void Empuja(const TVistaZoomPrevio& vista);
    // Removes the newest entry into vista; false when the history is empty.
    bool Saca(TVistaZoomPrevio& vista);
};

// What a handler of the command tables is given.
struct TComandaComun {
    int Id = 0;
    TElementoGPS* Elemento = nullptr;
    uint8_t Paso = 0;
    const char* Parametro = nullptr;
};

// What a command chain does with an id: it has no row for it, runs it, answers that
// it is not available, or takes it without any effect.
enum class TRespuestaTabla { Ausente, Ejecuta, No_Disponible, Sin_Efecto };

class TVisor_ZarvoGPS_Comun {
public:
    // Host callbacks: code and the object it is called with.
    struct TCallbackAux {
        void (*Codigo)(void* objeto, int codigo) = nullptr;
        void* Objeto = nullptr;
    };
    // Asks the host for a text (question, title, current value); the answer comes
    // back later through the host.
    struct TCallbackPideTexto {
        void (*Codigo)(void* objeto, const char* pregunta, const char* titulo, const DString& valor) = nullptr;
        void* Objeto = nullptr;
    };

    explicit TVisor_ZarvoGPS_Comun(IDC_ZarvoGPS* idc);
    TVisor_ZarvoGPS_Comun(const TVisor_ZarvoGPS_Comun&) = delete;
    TVisor_ZarvoGPS_Comun& operator=(const TVisor_ZarvoGPS_Comun&) = delete;

    // --- Virtual operations, in their table order ---
    virtual ~TVisor_ZarvoGPS_Comun();
    // Sets the element under the pointer (null = none) and repaints the overlays.
    virtual void Pon_Objeto_Senyalado(TElementoGPS* elemento) = 0;
    // Sets the selected element (null = none) and clears the pointed one.
    virtual void Pon_Objeto_Seleccionado(TElementoGPS* elemento) = 0;
    // Closes every open data set, after writing the session when guarda_sesion is
    // set; false when the user cancelled.
    virtual bool Cierra_Todo(bool guarda_sesion);
    // Fills the map view's context command list: the common entries unless
    // sin_comunes, then the element's own (elemento may be null).
    virtual void Popup_Comandas(TVectorComandas& lista, bool reducido, bool sin_comunes, TElementoGPS* elemento);
    // General commands; true = handled.
    virtual bool Ejecuta_Comanda(int id, uint8_t paso, const char* parametro);
    // Commands on an element; a null element or an id of no element command goes
    // to Ejecuta_Comanda. True = handled.
    virtual bool Ejecuta_Comanda_Elemento(int id, TElementoGPS* elemento, uint8_t paso, const char* parametro);
    // What Ejecuta_Comanda_Elemento, or Ejecuta_Comanda, would do with the id: run
    // it, take it without effect, have no handler, or only answer that it is not
    // available on this platform (menus and bars show such commands disabled).
    virtual TRespuestaTabla Respuesta_Comanda(int id, TElementoGPS* elemento) const;
    virtual TRespuestaTabla Respuesta_Comanda_General(int id) const;
    bool Comanda_Pendiente(int id, TElementoGPS* elemento) const
    {
        return Respuesta_Comanda(id, elemento) == TRespuestaTabla::No_Disponible;
    }
    // Removes one element from the document and deletes it.
    virtual bool Cierra_Elemento(TElementoGPS* elemento) = 0;
    // Stops a background render of the data before they change (opening files).
    virtual void Para_Render_Lupa() {}
    // Shows the files attached to an element, fichero first when given.
    virtual void Muestra_Asociado(TElementoGPS* elemento, const char* fichero, int modo);
    // Asks to save every modified element; false = the user cancelled.
    virtual bool Dialogo_Guardar_Todo(int flag);
    // The property editor of an element; false here.
    virtual bool Edita_Propiedades(TElementoGPS* elemento, bool flag, int indice);
    // A track to link to the followed mobile; cancelado tells that the user cancelled.
    virtual TVolGPS* Elige_Track_Moving_Map(bool& cancelado);
    // Refreshes the replay caption.
    virtual void Actualiza_Animacion();
    // Moves the replay to a time for a track index.
    virtual bool Pon_Tiempo_Animacion(const TTempsUTC& tiempo, int indice);
    // The host sets the perspective tilt itself; false applies the defaults.
    virtual bool Inclinacion_Propia();
    // Starts the moving map before a mobile follows a track (handheld host only).
    virtual void Arranca_Moving_Map();
    // The current video object; none here.
    virtual TVideoActual* Video_Actual();
    // Handles a relayed real-time message.
    virtual void MsgTiempoReal(intptr_t wparam, intptr_t lparam);
    // Resumes the moving-map reception after a device transfer (handheld host only).
    virtual void Reanuda_Moving_Map();
    // Pushes the current view on the zoom history.
    virtual void Guarda_Zoom_Previo();
    // The element under a view point with its sub-index; none here.
    virtual TElementoGPS* Objeto_En_Punto(const TPointIG& punto, int64_t* subindice);
    // Writes the data-field overlay on the current video.
    virtual void Campos_Video();
    // Ends the interactive track editor, keeping its result.
    virtual void Acaba_Edicion_Track();
    // Applies the view's pending offsets.
    virtual void Aplica_Margenes();
    // Clears the track time selection and recomputes the view state.
    virtual void Recalcula_Vista();
    // Rebuilds the status text of the view.
    virtual void Actualiza_Titulo_Datos();
    // Shows or hides the colour legend.
    virtual void Estado_Colorv();
    // Tells the host that the selection or the data changed.
    virtual void Cambio_Seleccion(TElementoGPS* elemento);
    // Makes the host refresh the enabled and checked state of every command.
    virtual void Actualiza_Estado_Comandas() = 0;
    // Paints the view.
    virtual void Pinta() = 0;
    // Ends the current pointer mode of the map frame.
    virtual void Herramienta_Seleccion();
    // Opens the flight logbook that a profile names.
    virtual int Abre_Libro_Perfil() = 0;

    // Asks for an asynchronous repaint: null repaints the overlays only, a record
    // with its first flag set the base image too. With Forzar_Repintado every
    // request first marks the base for a full redraw.
    virtual void Repinta(TModoRepintado* modo);

    // --- Operations ---
    // Fits all data into the view (command 106).
    void Zoom_Todo();
    // Centres the view on the element's extent at scale 1/escala, or, with escala
    // not above 0.00001, zooms to the extent; false when the element has none.
    bool Zoom_A_Elemento(TElementoGPS* elemento, double escala);
    // Gives the view a projection, keeping its centre and scale.
    void Cambia_Proyeccion_Vista(const TProyeccion& proyeccion);
    // Fits a coordinate rectangle into the view with the 90 % margin, enlarging one
    // under 50 m on both sides by margen metres on every side; partial repaint.
    void Zoom_A_Rect(const TRectCoord& rect, double margen);
    // The position that commands acting at the pointer use: the pointer's, or the
    // selected waypoint's or selected track point's (elemento then receives the
    // selection). indice is always -1. False without a reference.
    bool Posicion_Referencia(TPuntoCoord& posicion, TElementoGPS*& elemento, int& indice);
    // The same for commands of the context menu: the last click's position in
    // place of the pointer's.
    bool Posicion_Click(TPuntoCoord& posicion, TElementoGPS*& elemento);
    // Asks the user for a text. With Callback_Pide_Texto the host answers later:
    // diferido becomes true and the result is true.
    bool Pide_Texto(const char* pregunta, const char* titulo, DString& valor, bool& diferido);
    // Goes back to the newest view of the zoom history (command 127); false when it
    // is empty.
    bool Recupera_Zoom_Previo();
    // Scrolls the view so that the position lies at its centre, and repaints.
    void Centra_en_Posicion(const TPuntoCoord& posicion);
    // The mobile becomes the fleet's selected one and the view's selection; a change
    // of mobile brings the view to its position. Plain repaint; false when the fleet
    // does not hold it.
    bool Selecciona_Movil_Visor(TInterfazMovil* movil);
    // Enough time has passed since the last paint for another one (Toca_Repintar).
    bool Puede_Repintar() const;
    bool Seleccion_Es_Track() const;
    bool Seleccion_Es_Baliza() const;
    bool Seleccion_Es_Ruta() const;
    // The selected route, or null when the selection is not a route.
    TRuta* Ruta_Seleccionada() const;
    // Examines a stopped position-sending worker: a failure switches sending off and
    // is shown.
    void Fin_Envio_Posiciones();

    // --- Members, in declaration order ---
    IDC_ZarvoGPS* IDC_Vista;
    TVisor_ZarvoGPS* Visor = nullptr;
    // Tracks of a device transfer in progress (owned).
    VectorP<TVolGPS> Tracks_Transferencia;
    TStringNomFitx Archivo_Sesion;
    // Seconds of the last base paint and of the last hit test, three spare.
    double Tiempos[5] = {0, 0, 0, 0, 0};
    // The device positions of the visible tracks' points at the painted view.
    TIndicePantalla Pantalla_Tracks;
    TEstadoPantalla Estado_Pantalla_Tracks;
    TTempsUTC Ultimo_Pintado;
    bool Vista_Total_Pendiente = false;
    bool Forzar_Repintado = false;
    // The command states were refreshed for a view the user moved away from the
    // followed mobile (they offer to recentre it).
    bool Recentrado_Ofrecido = false;
    double Velocidad_Inclinacion = 0.1;
    TElementoGPS* Senyalado = nullptr;
    TElementoGPS* Seleccionado = nullptr;
    TElementoGPS* Elemento_Arrastrado = nullptr;
    bool Tipo_Arrastre = false;
    int Indice_Punto_Ruta = -1;
    int Indice_Tramo_Ruta = -1;
    int Indice_Seleccion[2] = {-1, -1};
    int Indice_Arrastrado = -1;
    TPointIG Punto_Raton;
    TPointIG Punto_Raton_Popup;
    uint8_t Estado_Tiempo_Real = 0;
    void* Dato_Tiempo_Real = nullptr;
    TCursorTeclas* Cursor_Teclas;
    bool Tiempo_Real_Permitido = true;
    TCallbackAux Callback_Aux;
    TCallbackPideTexto Callback_Pide_Texto;
    // Operation waiting for the host's text answer: 10 point reduction, 11 track
    // to route.
    int Operacion_Pendiente = 0;
    TBalizasBase* Elemento_Pendiente = nullptr;
    DString Texto_Tiempo_Real1;
    DString Texto_Tiempo_Real2;
    TPilaZoomsPrevios Zooms_Previos;
    // Polyline-editing sub-mode: 0 select or move, 1 continue the line, 2 insert
    // vertices, 3 freehand, 4 along roads.
    int Modo_Edicion = 0;
    TCjtoPolilineasCoords* Poligonos_Editados = nullptr;
    bool Pintado_Lento = false;
    DString Texto_Tiempo_Real3;

    // --- Opening files, maps and sessions; the refit of the view ---
    // Opens a data file by the element type of its extension, after recording it
    // among the recent files. Maps load in the chart-loading thread when hilo_carga
    // is set and are interactive when no monitor is given. The element opened; null
    // for sessions and when nothing was opened.
    TElementoGPS* Abre_Archivo(const TStringNomFitx& fichero, bool hilo_carga, void* reservado, TMonitorProc* monitor,
                               const char* opcion);
    // Reads a track file into a new track of the document; null when it was not added.
    TVolGPS* Anyadir_Vuelo_GPS(const TStringNomFitx& fichero, TMonitorProc* monitor);
    // Adds a read track to the document and refits; false (the track not taken) when
    // a track of that file name is open.
    bool Anyadir_Track(TVolGPS* vol);
    TBalizas* Abre_Balizas(const TStringNomFitx& fichero);
    TInterfazRelieve* Anyadir_Relieve(const TStringNomFitx& fichero, bool muestra_errores, const char* opcion);
    // Opens the elevation models chosen in the file dialog; false at the first that
    // fails.
    bool Anyadir_Relieves_Dialogo(TPintorMiniatura* pintor);
    // Opens a chart (modo_carga 1 at once, 2 in the chart-loading thread); the file
    // name may be replaced by the map index's path or the imported map's.
    TInterfazMapa* Abre_Mapa(TStringNomFitx& fichero, int modo_carga, bool interactivo, TMonitorProc* monitor);
    // Opens the most detailed map of the map index that holds both positions, unless
    // it is the last chart already; false when the index has none.
    bool Abre_Mapa_Indice_Zona(const TPuntoCoord& a, const TPuntoCoord& b);
    // Opens a map chosen from the map index's list, unless it is the last chart already.
    void Abre_Mapa_Elegido(const TStringNomFitx& fichero);
    // Opens the indexed map that covers the position and is chosen by the index's mode
    // (2: the resolution nearest the view's), unless a chart of the document there is
    // more detailed already; the file comes back. An indexed map that no longer
    // opens is forgotten; false when nothing opened.
    bool Abre_Mapa_Punto(const TPuntoCoord& c, TStringNomFitx& fichero, int modo);
    // Opens a GPX, KML or KMZ session, or a workspace profile.
    bool Abre_Sesion(const TStringNomFitx& fichero, bool muestra_errores);
    // Refits the view to the data after it changed; ajusta asks to fit all data,
    // elemento (may be null) is handed to the selection notice.
    void Reencuadra(bool ajusta, TElementoGPS* elemento);
    // The refit after data were opened: without a reference map the view takes in
    // all the data, with one it stays where it is.
    void Reencuadra_Abierto(TElementoGPS* elemento);
    // Takes the view to the last chart after the chart set changed; with mantiene the
    // view before the change (its rectangle and scale) is restored.
    void Ajusta_Tras_Mapa(bool mantiene, const TRectCoord& vista, double escala);
    // The extent of the open data, stored as the drawing context's data rectangle;
    // restringe counts only the kinds the settings Vistas/Centrar_* name.
    bool Extension_Datos(TRectCoord& rect, bool restringe);
    // The view rectangle shrunk to a fraction of it (1 = whole view); false without charts.
    bool Extension_Vista(TRectCoord& rect, double fraccion);
    void Proyeccion_De_Ultimo_Mapa();
    bool Sin_Referencia();
    // No map fixes the view: no reference, or only the blank chart made around the
    // data (made again by every refit), with real time off.
    bool Sin_Mapa_Referencia();
    // Fits the view to a rectangle; a view without a reference first gets the blank
    // chart of that rectangle, and so a projection.
    void Ajusta_Vista(const TRectCoord& rect);
    // The view's pixels per metre over the last chart's; 0 without a reference.
    double Zoom_Relativo_Mapa();

    // --- Nearest track point ---
    // The point of a visible track nearest to a view point within the pick radius:
    // its distance in pixels with the track's index in Visor->Vuelos and the point's
    // index, or -1 when none is that near. Among equally near points the first track
    // and the first point win. Answered from the positions of the last paint while
    // the view and the tracks are as painted, else by projecting every point.
    double Busca_Punto_Track_Cercano(const TPointIG& punto, int& track, int& indice);
    // The same by projecting every point, whatever the paint left.
    double Busca_Punto_Track_Proyectando(const TPointIG& punto, int& track, int& indice);
    // False when the view or the visible tracks changed since the last paint.
    bool Busca_Punto_Track_Pintado(const TPointIG& punto, int& track, int& indice, double& distancia);
    // The paint of the view placed the visible tracks: their positions are indexed
    // at the first search that finds the view unchanged.
    void Tracks_Pintados();

    // --- Downloaded tracks ---
    // Takes the tracks of a device download (the list is emptied): each is backed up
    // as an IGC file, split at long pauses and trimmed of its ground parts when the
    // user agrees, named and added to the document. With ok false every track is
    // dropped.
    void Anyade_Tracks_Descargados(bool ok, VectorP<TVolGPS>& tracks);

    // --- Workspace profiles and sessions ---
    // Saves the open data as a session: a GPX, KML or KMZ name writes the waypoint
    // files, routes and tracks themselves; any other name writes a profile of the
    // open files and the view (false with an empty error text when no chart is open).
    bool Guarda_Sesion(const TStringNomFitx& fichero, DString& error);
    // Reopens the files of a read profile and fits the view to its area; false when
    // one of its maps could not be opened (the entries after it are not opened).
    bool Abre_Contenido_Perfil(TPerfil& perfil);

    // --- Track and route tools ---
    // A new track made from a route (command 861); nothing when a track of its name
    // is open.
    void Convierte_Ruta_En_Track(TElementoGPS* elemento);
    // A route of a track's points (command 754): asks the number of points (at
    // least 3), or leaves the question to the host (Operacion_Pendiente 11).
    void Convierte_Track_En_Ruta(TElementoGPS* elemento);
    void Convierte_Track_En_Ruta_Valor(TElementoGPS* elemento, const char* respuesta);
    // Thins a track to the number of points asked (command 2207); the host may
    // answer later (Operacion_Pendiente 10).
    void Reduce_Puntos(TElementoGPS* elemento);
    void Reduce_Puntos_Valor(TElementoGPS* elemento, const char* respuesta);
    // Cuts the ground parts at both ends of a flight (command 2206).
    void Corta_Suelo(TElementoGPS* elemento);
    // Removes the points with impossible times or jumps (command 2209).
    void Limpia_Puntos_Erroneos(TElementoGPS* elemento);
    // Reverses the order of the points (command 2215).
    void Invierte_Track(TElementoGPS* elemento);

    // --- Recording from the selected mobile into the vector map ---
    // Commands 265 (a line) and 267 (a road with kilometre points): the first call
    // starts the mobile's recording, the next saves it as a new line of the first
    // editable vector map and opens its properties.
    void Graba_Polilinea_Vectorial(int id);
    // Command 266: a point feature at the mobile's position; while a road records,
    // the kilometre value of its last recorded point instead.
    void Graba_Punto_Vectorial();
    // Set by 267 until the road it started is saved.
    static inline bool Modo_Carretera = false;

private:
    // Behind Posicion_Referencia and Posicion_Click, for a view point.
    bool Posicion_En(const TPointIG& punto, TPuntoCoord& posicion, TElementoGPS*& elemento);
};

// Whether the repaint interval after a paint that took `duracion` seconds has run
// out `transcurrido` seconds later: twice the duration, plus 1 s when that reaches
// 2 s, else plus 0.2 s.
bool Toca_Repintar(double duracion, double transcurrido);

// Pauses real-time reception for a device transfer: the constructor stops it when it
// runs, the destructor calls Reanuda_Moving_Map then. With reanuda the ports that were
// reading read again afterwards (a short device query, not a transfer).
class TParaMovingMapComm {
public:
    explicit TParaMovingMapComm(TVisor_ZarvoGPS_Comun& comun, bool reanuda = false);
    ~TParaMovingMapComm();
    TParaMovingMapComm(const TParaMovingMapComm&) = delete;
    TParaMovingMapComm& operator=(const TParaMovingMapComm&) = delete;

private:
    TVisor_ZarvoGPS_Comun& comun_;
    bool tiempo_real_;
    std::vector<int> puertos_;
};
