#pragma once
// TVisor_ZarvoGPS: the main 2-D viewer, the document extended with what the map view
// needs that is not window-specific: the root of the data tree, the selection, the
// pointer position, the compass, colouring by a field, the undo history, the images
// of the painting, the magnifier thread, route alternatives and the replay. It
// reaches the user interface only through its hooks, which stay abstract here: the
// window binding (or a headless one) implements them.
// TElementoRaiz: the root element (type 24) whose table answers through the viewer.
// TEventoDatos: the event sink handed to device and worker code.

#include "app/view/Datos_zarvogps.h"
#include "app/view/Alarma_campo.h"
#include "app/view/Linea_medicion.h"
#include "app/view/Selector_rect.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Visor_zarvogps_comun.h"
#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "data/Elemento_gps.h"
#include "data/Undo.h"
#include "drawing/Brujula.h"
#include "drawing/Color_variable.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Repintado_lupa.h"
#include "tracks/Seleccion_track.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IDC;
namespace gdi {
class Paginas;
}
class IDC_ZarvoGPS;
class TBaliza;
class TBalizasBase;
class TCampos;
class TDibIG;
class TInterfazAlternativasRuta;
class TInterfazRecalculoRuta;
class TInterfazAnimador;
class TInterfazMapa;
class TInterfazMovil;
class TMarcosPaginasPrint;
class TMonitorProc;
class TRectCoord;
class TRuta;
class TThreadRepintadoLupa;
class TValCampo;
class TVectorComandas;
class TVisor_ZarvoGPS;
class TVolGPS;

class TElementoRaiz : public TElementoGPS {
public:
    explicit TElementoRaiz(TVisor_ZarvoGPS& visor);

    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    bool Admite_Guardar() override;
    void Retorna_Campos(TCampos& campos) override;
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    int Tipo_Hijos() override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

private:
    TVisor_ZarvoGPS& visor_;

public:
    // --- Clipboard commands ---
    // Paste only.
    int Comandas_Extra() override;
};

class TEventoDatos {
public:
    explicit TEventoDatos(TVisor_ZarvoGPS& visor) : visor_(visor) {}
    virtual ~TEventoDatos() = default;
    // Both may be called from any thread: the window side only posts.
    virtual void Envia(int codigo, intptr_t wparam, intptr_t lparam);
    virtual void Envia_Si_No_Pendiente(int codigo, intptr_t wparam, intptr_t lparam);

private:
    TVisor_ZarvoGPS& visor_;
};

// A position shown with a cross while a context menu is open.
struct TMarcaPopup {
    TPuntoCoord Posicion;
    bool Visible = false;
};

// A callback set by another window: the function and its data.
struct TCallbackForm {
    void (*Zoom_A_Coord)(void* datos, const TPuntoCoord& c, int valor) = nullptr;
    void* Datos_Zoom = nullptr;
    bool (*Punto_Track)(void* datos) = nullptr;
    void* Datos_Punto = nullptr;
};

// The element history's view of the viewer as the holder of the elements.
class TPropietarioUndoVisor : public TPropietarioUndo {
public:
    explicit TPropietarioUndoVisor(TVisor_ZarvoGPS& visor) : visor_(visor) {}
    bool Contiene_Elemento(const TElementoGPS* elemento) override;
    void Borra_Elemento(TElementoGPS* elemento) override;
    TElementoGPS* Crea_Elemento(int tipo, TElementoGPS* padre) override;

private:
    TVisor_ZarvoGPS& visor_;
};

// The part of the tracks selected in a graph: a range of the graphs' horizontal
// axis (the points' cumulative distance) or, when not by value, a time interval.
struct TSeleccionGrafica {
    bool Por_Valor = false;
    double Minimo = 0, Maximo = 0;
    TTempsUTC Inicio, Fin;
};

class TVisor_ZarvoGPS : public TDatos_ZarvoGPS, public TVisor_ZarvoGPS_Comun, public TVisorRepintable {
public:
    // The drawing context belongs to the subclass and may be built after the viewer:
    // only its address is kept.
    explicit TVisor_ZarvoGPS(IDC_ZarvoGPS* idc);
    ~TVisor_ZarvoGPS() override;

    // --- Operations shared by the document and the common part ---
    // Keeps the current view (or fits it with ajusta) after a data change, keeping
    // the element in view.
    void Actualiza_Vista(int ajusta, void* elemento) override;
    void Repinta(TModoRepintado* modo) override;
    // The document's test, or the root element.
    bool Contiene_Elemento(const TElementoGPS* elemento) override;

    // --- The common part's operations that the viewer answers ---
    void Pon_Objeto_Senyalado(TElementoGPS* elemento) override;
    void Pon_Objeto_Seleccionado(TElementoGPS* elemento) override;
    bool Cierra_Todo(bool guarda_sesion) override;
    void Pinta() override;
    void Actualiza_Animacion() override;
    bool Pon_Tiempo_Animacion(const TTempsUTC& tiempo, int indice) override;
    void Recalcula_Vista() override;
    void Aplica_Margenes() override;
    int Abre_Libro_Perfil() override;
    void Estado_Colorv() override;
    bool Cierra_Elemento(TElementoGPS* elemento) override;
    void Actualiza_Titulo_Datos() override;
    void Acaba_Edicion_Track() override;
    TVolGPS* Elige_Track_Moving_Map(bool& cancelado) override;

    // --- Downloads from the GPS of port 0 (each through the device facade) ---
    // Into a new waypoint file added to the document.
    void Descarga_Balizas();
    // Into the transfer list; the tracks with points are added to the document.
    void Descarga_Tracks();
    // Shows the new points of a track that is arriving (dibujados: the points shown
    // so far, updated): gives the view a reference around the track when it has
    // none, keeps the newest point in view and repaints.
    void Pinta_Track_Descarga(TVolGPS& track, int& dibujados);
    // The arriving track is no longer shown (its owner ends the download).
    void Fin_Track_Descarga();
    // The track being downloaded, painted over the document's tracks; not owned.
    TVolGPS* Track_Descarga = nullptr;
    // Into a temporary list whose routes join the document's routes.
    void Descarga_Rutas();

    // --- Root element operations ---
    void Hijos_Raiz(VectorP<TElementoGPS>& hijos);
    bool Es_Raiz_Editable() { return true; }
    void Campos_Raiz(TCampos& campos);
    // Adds a loose element to the document set of its kind; false (error kept
    // empty) for a kind no set takes.
    bool Anyade_Elemento_Raiz(TElementoGPS* elemento, const char* nombre, DString& error);
    int Tipo_Raiz() { return 4; }
    void Comandas_Raiz(TVectorComandas& comandas);
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad);
    // Every set follows the datum change; the view re-adopts the last chart's
    // projection and repaints.
    void Cambia_Datum(int datum_anterior, int datum_nuevo);

    // --- Hooks: what the window binding does for the viewer ---
    void Repinta_Todo(TModoRepintado* modo) override = 0;
    virtual void Envia_Evento(int codigo, intptr_t wparam, intptr_t lparam) = 0;
    virtual void Texto_Status(TColorIG color, const char* texto) = 0;
    virtual void Texto_Status2(const char* texto) = 0;
    virtual void Actualiza_Paneles() = 0;
    virtual void Actualiza_Titulo() = 0;
    virtual void Animacion_Cambia_Tiempo() = 0;
    virtual void Animacion_Parada() = 0;
    virtual void Animacion_Avanza() = 0;
    virtual void Aviso_Datos_Cambiados() = 0;
    // The binding takes the text and frees it.
    virtual void Aviso_Fichero(DString* texto) = 0;
    virtual bool Permite_Accion() = 0;
    virtual void Cancela_Modo() = 0;
    virtual void Muestra_Leyenda_Colorv(bool mostrar) = 0;
    void Cambio_Seleccion(TElementoGPS* elemento) override = 0;
    virtual void Aviso_Seleccionado() = 0;
    virtual void Aviso_Seleccion_Cambiada() = 0;
    virtual void Aviso_Senyalado() = 0;
    // The properties dialog of a waypoint; false when cancelled.
    virtual bool Edita_Baliza(TBaliza* baliza, int modo) = 0;
    // The dialog of the moving map's variable or fixed rings; true when accepted.
    virtual bool Edita_Anillo(bool variable) = 0;
    // The waypoint picker over a set: true on OK with indice the chosen slot.
    virtual bool Elige_Baliza(TBalizasBase& /*balizas*/, int& /*indice*/) { return false; }
    // The chooser of an open route or track; null when cancelled.
    virtual TElementoGPS* Elige_Ruta_o_Track() { return nullptr; }
    virtual void Actualiza_Vista_Total() = 0;
    virtual void Fin_Medicion() = 0;
    virtual void Aviso_Comandas_Vista() = 0;
    virtual void Aviso_Track_Modificado() = 0;
    virtual void Repinta_Lupa() = 0;
    virtual void Muestra_Alternativas_Ruta(bool mostrar) = 0;
    virtual void Actualiza_Cursor() = 0;
    virtual TPointIG Pantalla_a_Cliente(const TPointIG& punto) = 0;
    virtual void Pon_Cursor(int cursor) = 0;

    // --- Operations ---
    // Validates the pointed and selected elements, clearing a stale one; true when a
    // valid pointed element remains.
    bool Objeto_Senyalado();

    // Chart closing.
    void Cierra_Charts();
    void Cierra_Charts_Nombre(const char* nombre);
    void Cierra_Chart_Seleccionado();
    void Cierra_Chart(TInterfazMapa* chart);

    // Replay.
    // Binds the animator to the flights and its events to the viewer.
    void Enlaza_Animador();
    // Play or resume (706); false when there is no flight.
    bool Avanza_Animacion();
    // The replay commands 706 to 708, 714 to 717 and 761; true when the play timer
    // must run.
    bool Comanda_Animacion(int comanda);
    // 761: the replay starts at the track point nearest to the last mouse press;
    // false when no track point is near.
    bool Anima_Desde_Punto();
    void Para_Animacion();
    // 3 no replay; 1, 2, 4 or 5 by the animator's running and paused flags.
    int Estado_Animacion();

    // Colouring of tracks by a data field (-1: none).
    void Pon_Colorv(int campo);

    // Pointer position and status texts.
    void Cursor_En(const TPointIG& punto);
    void Cursor_En_Tiempo(int track, const TTempsUTC& tiempo);
    void Actualiza_Status();
    // Appends the texts of a field list at a position (with the track point's values
    // when en_track): label style 0 none, 1 long names, 2 short names.
    void Texto_Campos_Cursor(DString& texto, const TCampos& campos, const TPuntoCoord& c, int track, int punto,
                             bool en_track, int etiquetas, const char* separador);

    // Route editing: inserts a waypoint at the view's route-edit position, from the
    // alternative of that index (0 or more) or at the point.
    void Inserta_Baliza_Ruta(TRuta* ruta, const TPointIG& punto, int indice, int alternativa);
    // The route alternatives within 20 px of a coordinate, shown; with ajusta the
    // coordinate becomes the snapped position. False when there are none.
    bool Calcula_Alternativas(TPuntoCoord& c, bool ajusta);
    // Drawing along the roads (sub-mode 4 of track editing, the edited set's tools).
    // Track editing (tool mode 17) of the track from the vertex: the track selected
    // and shown, the view repainted.
    void Empieza_Edicion_Track(TVolGPS* track, int vertice);
    // The track being edited, or null.
    TVolGPS* Track_Editado();
    // A new track "NewTrackEditingN.trk" of the tracks folder (the first N whose
    // file does not exist), new and 4 pixels wide, with one point at the position
    // when one is given, added and edited.
    TVolGPS* Crea_Track(const TPuntoCoord* posicion, double altitud);
    void Actualiza_Alternativas();
    void Adopta_Alternativa(int indice);

    // A new chart holding an empty editable vector map over the view, added to the
    // chart set; null (the error shown) when it cannot be made or without projection.
    TInterfazMapa* Nuevo_Mapa_Vectorial(const char* fichero);

    // Element names in the current language.
    void Textos_Idioma();

    // Services for the main form.
    // Opens track files; with zoom the view fits what was opened.
    void Abre_Lista_Vuelos(const Vector<DString>& ficheros, bool zoom);
    // Opens map files (mode 1 at once, 2 in the loading thread); true when every
    // file opened.
    bool Abre_Lista_Mapas(const Vector<DString>& ficheros, int modo, bool zoom);
    // Switches real time on the GPS port of that slot: a running port stops whatever
    // the flag; otherwise it starts with the flag. False when preparing the device
    // failed.
    bool Activa_Tiempo_Real(bool arranca, int puerto);
    void Quita_Movil(TInterfazMovil* movil);
    // Removes the mobile of that name (nothing when none), closing its track first.
    void Quita_Movil_Nombre(const char* nombre);
    // One step of the replay and of the track simulator with the elapsed
    // milliseconds (below 0: measured).
    void Paso_Reproduccion(double milisegundos);
    // Hides both scroll bars of the view.
    void Oculta_Scrolls();

    // Element type families.
    static bool Es_Tipo_Polilinea(int tipo);
    static bool Es_Tipo_Track(int tipo);
    // pi/2 minus the angle (a bearing from a math angle and back).
    static double Complementario(double angulo);

    // --- Members, in declaration order ---
    TElementoRaiz Elemento_Raiz;
    std::unique_ptr<TImagenIG> Imagen_Base;
    TPointIG Punto_Pulsado;
    TPointIG Punto_Cursor;
    VectorP<TElementoGPS> Seleccion{10, 10, false};
    TSeleccionTrack Seleccion_Track;
    // Tool mode: 0 normal, 1 map calibration, 5 and 6 measuring, 7 deleting a track
    // point, 14 relief lines, 15 route editing, 17 track editing, 18 calibration
    // border, 19 vector-map editing, 21 waypoints by click.
    int32_t Modo_Raton = 0;
    bool Pintar_Rejillas = true;
    DString Titulo_Datos;
    TBrujulaEscala Brujula_Escala;
    int32_t Cursor_Pixel[2] = {0, 0};
    TPuntoCoord Cursor_Coord;
    bool Cursor_En_Track = false;
    int32_t Cursor_Track = 0;
    int32_t Cursor_Punto = 0;
    TMarcaPopup Marca_Popup;
    // Freehand points (screen x, y, altitude or -1) and whether one is being drawn.
    VectorP<vector3D> Puntos_Mano_Alzada{100, 100, true};
    bool Dibujando_Mano_Alzada = false;
    TColorVariableParams Params_Colorv;
    std::unique_ptr<TInterfazAlternativasRuta> Alternativas_Ruta;
    // The background re-routing of the followed road route, made at its first request.
    std::unique_ptr<TInterfazRecalculoRuta> Recalculo_Ruta;
    TRuta* Ruta_Editada = nullptr;
    std::unique_ptr<TMarcosPaginasPrint> Paginas_Impresion;
    TPropietarioUndoVisor Propietario_Undo{*this};
    TUndoEditElementoGPS Undo_Elementos{Propietario_Undo};
    // The history of line edits, made by the vector-map editing on first use.
    std::unique_ptr<THistoriaLineas> Undo_Lineas;
    // The track editor's state, made by the vector-map library on first use.
    std::unique_ptr<TElementoGPS> Editor_Track;
    // The number Crea_Track tries first for a new track's name.
    int Numero_Track_Nuevo = 1;
    // Below -32999 the brush height has not been asked yet.
    double Altura_Pincel = -33000.0;
    // The undo group of the brush stroke under way, or null between strokes.
    std::unique_ptr<TUndoVirtual> Grupo_Pincel;
    TRectCoord Rect_Seleccion;
    std::unique_ptr<TInterfazAnimador> Animador;
    TCallbackForm Callback_Form;
    TImagenIG Imagen_Vista_Total;
    TRect Rect_Vista_Total;
    TImagenIG* Imagen_Base_Anterior = nullptr;
    TImagenIG Imagen_Lupa;
    std::unique_ptr<TThreadRepintadoLupa> Hilo_Lupa;
    double Zoom_Lupa = 2.0;
    bool Repintar_Lupa = true;
    int32_t Margenes_Exportacion[4] = {0, 0, 0, 0};
    int32_t Indices_Edicion_Linea[3] = {-1, -1, -1};
    bool Pintura_Suspendida = false;
    bool Arrastre_Posible = false;
    // Drawn over the view at the end of every paint (a dialog's preview), when set.
    std::function<void(IDC_ZarvoGPS& dc)> Pinta_Extra;
    // The ground of an open 3-D view, drawn before the preview.
    std::function<void(IDC_ZarvoGPS& dc)> Pinta_Zona_3D;

private:
    // Takes a waypoint out of the waypoint file, chart or route that holds it.
    bool Quita_Baliza(TBaliza* baliza);

public:
    // --- Opening files into the view ---
    // True when nothing is open but a new blank chart: no track, route, elevation
    // model, photo group or waypoint (nor a named waypoint file), real time off.
    bool Documento_Vacio();

    // --- Photo groups ---
    // A photo group made under the photo set and opened from the file (a folder, a
    // group file or one photo), the view refitted; with elegidas (the paths of photos
    // chosen in the folder, one a line) of those alone. Null, after showing the
    // error, when it cannot be opened.
    TElementoGPS* Abre_Fotos(const char* fichero, DString& error, const char* elegidas = nullptr);
    // Command 2350: the photo's file in the viewer of attached files.
    void Abre_Foto(TElementoGPS* foto);
    // Command 2351: the group taken out of the photo set and destroyed once the
    // modified photos of every group were offered for saving; false when that was
    // cancelled, a save failed or the set does not hold the group.
    bool Cierra_Fotos(TElementoGPS* grupo);
    // Command 2355: the group closed as by 2351 and opened again from its file.
    void Recarga_Fotos(TElementoGPS* grupo);
    // The save-changes question over the listed elements, all ticked: false on
    // Cancel, else true with only the elements to save left in the list. Without a
    // window each element is asked about in a Yes/No/Cancel message.
    virtual bool Pregunta_Guardar_Lista(VectorP<TElementoGPS>& lista);

    // --- Command dispatch ---
    // The view's own element and view commands, then the shared element commands,
    // the viewer's general commands and the shared general commands. The view's own
    // commands answer false, so that the form does not refresh the command states
    // for them.
    bool Ejecuta_Comanda_Elemento(int id, TElementoGPS* elemento, uint8_t paso, const char* parametro) override;
    // The viewer's general commands (true), else the shared ones.
    bool Ejecuta_Comanda(int id, uint8_t paso, const char* parametro) override;
    TRespuestaTabla Respuesta_Comanda(int id, TElementoGPS* elemento) const override;
    TRespuestaTabla Respuesta_Comanda_General(int id) const override;
    // The context command list: the editing list of the tool mode or the shared
    // list, then the clipboard commands of the selected element.
    void Popup_Comandas(TVectorComandas& lista, bool reducido, bool sin_comunes, TElementoGPS* elemento) override;
    // Commands on the multiple selection; false when it is empty or the id is not one.
    bool Ejecuta_Comanda_Seleccion(int id);

    // --- Sessions and closing ---
    // Command 901: a session file chosen in the dialog replaces everything open.
    void Pide_Abrir_Sesion();
    // Command 902: saves the open data as a session file chosen in the dialog.
    void Pide_Guardar_Sesion();
    // The form's close query: everything closed after the save questions; false
    // when the user cancelled.
    bool Cierra_Todo_Al_Salir();
    // Command 605: closes every chart and elevation model.
    void Cierra_Mapas_Relieves();
    // Contour editing (tool mode 14) of the only model's lines on or off; on needs
    // exactly one model built from contour lines, off always ends the mode.
    bool Edita_Relieve(bool activa);
    // Command 606 without a model: after the save questions (false on Cancel) the
    // models are closed and an empty landscape "New Landscape.3dr" is edited.
    bool Nuevo_Relieve();

public:
    // --- Painting of the view ---
    // The base layers onto any drawing context: con_tracks is handed to the tracks,
    // vista_general marks the small overview (no index frames, no compass),
    // con_brujula allows the scale bar and the compass.
    void Pinta_Base(TMonitorProc* monitor, IDC_ZarvoGPS& dc, bool con_tracks, bool vista_general, bool con_brujula);
    // The base through Imagen_Base (painted only when dirty), copied to the window.
    void Pinta_Fondo();
    // Sizes the image to the rectangle and paints the base into it.
    void Pinta_Imagen_Base(TImagenIG& imagen, const TRect& rect, IDC_ZarvoGPS& dc, bool con_tracks);
    // The mode text of the tool mode and the status boxes of the base.
    void Textos_Modo(IDC_ZarvoGPS& dc);
    // While the re-routing searches: "Recalc... " with its state text, and its progress
    // as a bar below.
    void Pinta_Recalculo(IDC_ZarvoGPS& dc);
    void Pinta_Puntos_Calibracion(IDC_ZarvoGPS& dc);
    // The highlights of the pointed element and of the selection.
    void Resalta_Senyalado();
    void Pinta_Seleccion(IDC_ZarvoGPS& dc);
    // The picture of the view as the screen shows it, saved by the name's extension.
    bool Guarda_Imagen_Vista(const TStringNomFitx& nombre, DString& error);
    // Command 505: asks for a file name; an HTML name gets the replay web page
    // (which keeps the name's case) with the view's JPEG beside it, any other
    // extension a picture of the view. False when cancelled or failed (shown).
    bool Crea_Pagina_Web(TStringNomFitx& nombre);
    bool Escribe_Pagina_Web(const TStringNomFitx& pagina);
    // The full paint of the view into an image of the window's size, as the screen
    // shows it; false when the image cannot be made.
    bool Pinta_Imagen_Vista(TImagenIG& imagen, DString& error);
    // An image converted to 24 bits and saved by the name's extension.
    static bool Guarda_Imagen(const TImagenIG& imagen, const TStringNomFitx& nombre, DString& error);
    // Times the base image was reused instead of repainted.
    int32_t Reusos_Base = 0;
    // Set while the view is painted into a picture: nothing meant for the screen
    // alone is drawn then.
    bool Pintando_Imagen = false;

    // --- Painting of tracks, colouring by a field, routes ---
    void Pinta_Tracks(IDC_ZarvoGPS& dc, bool con_tracks);
    bool Track_Visible(int slot);
    void Calcula_Rangos_Colorv(TColorVariableParams& params);
    void Pinta_Leyenda_Colorv(IDC_ZarvoGPS& dc, const TRect& rect);
    // The selected part of every track; false when the selection is empty.
    bool Pinta_Seleccion_Track(IDC_ZarvoGPS& dc);
    // XOR drawing of a selection while it is dragged: drawing it twice removes it.
    void Pinta_Seleccion_Track_XOR(const TSeleccionTrack& seleccion);
    void Acaba_Seleccion_Track_XOR();
    void Pinta_Rutas(IDC_ZarvoGPS& dc);
    void Pinta_Alternativas(IDC_ZarvoGPS& dc);
    TAlarmaCampo Alarma_Colorv{"Colorv"};

private:
    void Pinta_Vista_Total(IDC_ZarvoGPS& dc);
    void Pinta_Rejillas(IDC_ZarvoGPS& dc);
    // The durations of the last base paint and hit test (prototype mode, screen only).
    void Pinta_Tiempos(IDC_ZarvoGPS& dc);

public:
    // --- Hit testing and pointer information ---
    // The object under a view point in the finders' order, with its sub-index (a
    // point index, -1 none, or the complement of a route leg's index); the
    // duration goes to the paint's timing line.
    TElementoGPS* Objeto_En_Punto(const TPointIG& punto, int64_t* subindice) override;
    // The fields of TiempoReal/Campos_MovingMap_Video at the pointer onto the
    // current video.
    void Campos_Video() override;
    // The hint of the pointed element; false when it is empty.
    bool Texto_Hint(DString& texto);
    // The base image on the window with markers at the listed points of the track;
    // the track's answer.
    int Marca_Puntos_Track(TVolGPS* track, int cuantos, const int* indices);

    // --- Rectangle selection and view helpers ---
    // The base image with the dragged zoom rectangle over it.
    void Repinta_Con_Rectangulo();
    // Replaces the selection with the waypoints, tracks, charts and elevation
    // models under a screen rectangle.
    void Selecciona_En_Rect(const TRect& rect);
    // Fits the view to the track points of the graph selection.
    void Zoom_A_Seleccion_Grafica();
    // Loads an elevation model of the map index for the view when none is loaded:
    // true only when one was loaded; sin_relieve when none could be found.
    bool Asegura_Relieve_Vista(bool& sin_relieve);
    TSeleccionGrafica Seleccion_Grafica;

    // --- Pictures of the view ---
    // The background, maps and layers of a coordinate area drawn off screen at
    // ancho x alto pixels into the image; the screen view is not touched.
    bool Exporta_Imagen_Ex(const TRectCoord& area, int ancho, int alto, TDibIG& imagen, DString& error);

private:
    // The finders' order behind Objeto_En_Punto.
    TElementoGPS* Busca_Objeto_En_Punto(const TPointIG& punto, int64_t* subindice);

public:
    // --- Commands on one track ---
    // Shifts the track by the offset dialog's values (command 2201).
    void Desplaza_Track(TElementoGPS* elemento);
    // Ground altitude from the elevation models into every point and its GPS and
    // barometric altitudes (command 2202).
    void Altitud_Suelo_Track(TElementoGPS* elemento);
    // Joins a track file (variant 1, command 2203) or heart-rate data (variant 2,
    // command 2204) into the track through the join dialog.
    void Une_Track(TElementoGPS* elemento, int variante);
    // New tracks split off at pauses, by number of points or by segments (command
    // 2205); the track itself stays as it was.
    void Divide_Track(TElementoGPS* elemento);
    // The start date, time and speed of the track (command 2208).
    void Corrige_Tiempos_Track(TElementoGPS* elemento);
    // Marks the track as signed by the program; debug builds only (command 2213).
    void Marca_Firma_Debug(TElementoGPS* elemento);
    // The track's thermals as waypoints of the active waypoint file, or of a new
    // file when the user keeps the one open apart (command 771).
    void Termicas_a_Balizas(TVolGPS* track);

    // --- Track tools and element conversions ---
    // Command 2210: the wind estimate on every point of the track; false when it is
    // not a track or a signed track was not to be changed.
    bool Calcula_Viento(TElementoGPS* elemento);
    // Command 2211: the averaged acceleration on every point, and the size of its
    // part across the course in the registered field "TrkPnt::normal".
    bool Calcula_Aceleracion_Lateral(TElementoGPS* elemento);
    // Command 2000: an attached file opened with the desktop's program after a Yes/No
    // question naming it; programs and desktop entries are refused.
    bool Abre_Fichero_Adjunto(TElementoGPS* elemento);
    // Command 2001: the attachment removed from its container; a track point's empty
    // container goes with it.
    bool Quita_Fichero_Adjunto(TElementoGPS* elemento);
    // Command 150: the files attached to the selected track point (else to its
    // segment) or waypoint; with a name, only that file when it is one of them.
    void Muestra_Adjuntos_Seleccion(const DString& fichero);
    // Plays or shows one attachment (indice >= 0) or every kind the container holds:
    // sounds play, pictures and videos that exist go to the media panel, documents
    // open with the desktop's program after a question; programs never start. Mode 6
    // plays the sound only.
    void Ejecuta_Archivos_Adjuntos(TContenedor& contenedor, int modo, int indice);
    // The subtrack's start or end at the track point nearest the last pointer
    // position: by distance when the track has no times, else by time.
    bool Inicio_Subtrack_Aqui();
    bool Final_Subtrack_Aqui();
    // The source converted for the target into the wanted kind: true when a row of
    // the conversion table applied; new elements go to nuevo for the caller to add
    // or destroy.
    bool Convierte_Elemento(TElementoGPS* origen, TElementoGPS* destino, int tipo, TElementoGPS*& nuevo);

private:
    bool Limite_Subtrack_Aqui(bool inicio);

public:
    // --- Mouse on the map, measuring line, rectangle selector, editing tools and
    // view animations ---
    // Mouse tools of the view's zoom and scroll control.
    static constexpr int Herramienta_Zoom = 0, Herramienta_Mano = 1, Herramienta_Selecciona = 2,
                         Herramienta_Rect = 3, Herramienta_Pincel = 4, Herramienta_Rota = 5,
                         Herramienta_Inclina = 6;
    // Tool modes (Modo_Raton).
    static constexpr int Modo_Normal = 0, Modo_Calibracion = 1, Modo_Medicion = 5, Modo_Midiendo = 6,
                         Modo_Borra_Punto_Track = 7, Modo_Lineas_Relieve = 14, Modo_Edita_Ruta = 15,
                         Modo_Edita_Track = 17, Modo_Borde_Calibracion = 18, Modo_Edita_Vectorial = 19,
                         Modo_Crea_Balizas = 21;
    // What the frame passes as the move's cursor output: no cursor asked for.
    static constexpr int Sin_Cursor = 0x7FFFFFF;

    int Herramienta() const;
    void Pon_Herramienta(int herramienta);
    bool Edita_Polilineas() const { return Poligonos_Editados != nullptr; }

    // The frame's mouse gestures, in paint-box pixels.
    void Raton_Pulsado(const TPointIG& punto);
    // Alt press: starts moving the object under the pointer.
    void Raton_Pulsado_Mover(const TPointIG& punto);
    // Ctrl press: starts copying the object under the pointer.
    void Raton_Pulsado_Copiar(const TPointIG& punto);
    // cursor stays as given unless the rectangle selector asks for a resize cursor.
    void Raton_Movido(const TPointIG& punto, bool izquierdo, bool control, int& cursor);
    void Raton_Soltado(const TPointIG& punto);
    void Raton_Soltado_Mayus(const TPointIG& punto);
    void Raton_Soltado_Control(const TPointIG& punto);
    // Picks the object under the point as selected and pointed; false when nothing
    // changed.
    bool Selecciona_En_Punto(const TPointIG& punto);
    // Grabs the edited set's vertex under the point; false without an edited set or
    // on a miss (the press then goes to the zoom and scroll control).
    bool Selecciona_Vertice_En_Punto(const TPointIG& punto, bool borra_si_nada);
    // Clears the vertex selection of the edited set.
    void Deselecciona_Lineas();
    // The edited set's polyline, vertex (vertex 0 reads -1) and segment under the
    // point; -1 for each without an edited set or on a miss.
    void Polilinea_En_Punto(const TPointIG& punto, int& linea, int& vertice, int& tramo);
    // The current polyline of the edited set deleted after the user's Yes.
    void Borra_Polilinea();

    // Rectangle selector: limits (x1, y1)-(x2, y2) in the projection of the text
    // (the program's projection text); false when it is not understood.
    bool Inicia_Selector_Rect(double x1, double y1, double x2, double y2, const char* proyeccion, double precio,
                              const char* texto_precio);
    // Ends it into "x1=..&y1=..&x2=..&y2=.."; false when none was started.
    bool Acaba_Selector_Rect(DString& texto);

    // Tool switches and editing commands.
    void Conmuta_Medicion();       // 103
    void Conmuta_Seleccion_Rect(); // 110
    void Conmuta_Pincel();         // 138
    // The elevation brush at a screen point: the grids under it take the brush
    // height inside the circle of that half size; the stroke's old values are kept.
    void Pincel_Dem(const TPointIG& punto, int medio_lado);
    // Ends the stroke: its edits become one undo step.
    void Fin_Pincel_Dem();
    // Elevation tools (Visor_zarvogps_relieves.cpp).
    void Exporta_Dem_BMP(TElementoGPS* elemento);      // 657
    void Arregla_Agujeros_Dem(TElementoGPS* elemento); // 658
    void Mueve_Relieve(TElementoGPS* elemento);        // 659
    // 660: the text's first field, up to a comma, names the merged file; without it
    // the name is asked for.
    void Une_Dems(const char* texto);
    // Every loaded grid fills its holes inside the zone; nothing is shown or repainted.
    void Arregla_Agujeros_Zona(const TRectCoord& zona);
    // The part of the only loaded grid under the zone with at most `maximo` nodes (0
    // or below: every node), saved under a name asked for.
    void Crea_SubDem(const TRectCoord& zona, int64_t maximo = 0);
    // The charts shown over the rectangle (null: all of them) merged into one new
    // map with the parameter text's options, which replaces them.
    void Unifica_Mapas(const char* parametro, const TRectCoord* rect);
    // 373: the only chart written again into another file through the merge.
    void Fusiona_Mapa_Unico(TElementoGPS* elemento);
    void Conmuta_Crea_Balizas();   // 1904
    void Borra_Punto_Track();      // 773, 798
    void Deshacer();               // 1901
    void Rehacer();                // 1902
    // Route editing: the selected route's point under the pointer becomes the
    // selection's sub-item.
    bool Busca_Punto_Ruta(const TPointIG& punto);
    bool Repinta_Si_Edicion();

    // Navigation and animations.
    void Crea_Baliza_Aqui();
    void Pide_Rotacion(); // 116
    // Zooms the last base image from the whole view into the target rectangle.
    void Anima_Zoom(const TRect& destino, IDC_ZarvoGPS& dc, const TRect& vista);
    // Pans smoothly so that the position comes to the view centre.
    void Desplaza_Animado(const TPuntoCoord& posicion, int duracion);
    void Asegura_Relieve_Tracks();
    // Loads the map index's elevation model for an area when no model is loaded:
    // true only when one was loaded; sin_relieve when the index has none.
    bool Asegura_Relieve_Rect(const TRectCoord& area, bool& sin_relieve);
    // Shows the frame just drawn by an animation; the window binding flips its buffer.
    virtual void Muestra_Marco_Animacion() {}

    std::unique_ptr<TRectSelector> Selector_Rect;
    TLineaMedicionDistancia Linea_Medicion;
    bool Punto_Agarrado = false;
    // Sub-index of the pointed element as the last hover found it.
    int64_t Subindice_Senyalado = -1;
    // Frames of the zoom animation; adapts so that it lasts about 500 ms.
    static int Marcos_Animacion;

private:
    // The select tool, in the view and in the frame.
    void Vuelve_A_Seleccion();
    void Pulsado_Arrastre(const TPointIG& punto, bool copia);
    bool Soltado_Arrastre(const TPointIG& punto);
    void Click_Medicion(const TPointIG& punto);
    void Click_Ruta(const TPointIG& punto, bool agarrado);
    void Click_Borra_Punto(const TPointIG& punto);
    bool Borra_Punto_De_Track(TVolGPS* track, int indice);

public:
    // --- Magnifier and printing ---
    // Renders Imagen_Lupa: the whole view at Zoom_Lupa times its scale around the
    // same centre, into a drawing context of its own (on the repaint thread).
    void Genera_Imagen_Lupa(TMonitorProc& monitor);
    // The magnifier frame for the pointer p (view pixels) into the rectangle r of
    // dc: the magnified picture around p with a cross-hair at the centre, white
    // beyond the picture; the clock while no picture is ready.
    void Pinta_Lupa(const TPointIG& p, const TRect& r, IDC& dc);
    // Cancels a running magnifier render and waits for it: called before the data
    // it paints are closed, opened or changed.
    void Para_Render_Lupa() override;
    void Repinta_En_Segundo_Plano(uint8_t modo, TMonitorProc& monitor) override;
    void Repintado_Acabado() override;
    // Magnifier renders that saw their monitor cancelled.
    std::atomic<int> Lupas_Canceladas{0};
    // Rect_Lupa: the view window with right and bottom times Zoom_Lupa.
    TRect Rect_Lupa;
    // The overview picture painted now into Rect_Vista_Total (the whole extent).
    void Pinta_Imagen_Vista_Total();
    // The overview's picture and view rectangles for the room caja: the extent
    // fitted into it keeping its aspect, and the view window mapped onto that.
    void Rectangulos_Vista_Total(const TRect& caja, TRect& imagen, TRect& vista);

    // The printed map: a rectangle, the scale value (negative: fit the page) and
    // whether pages tile the rectangle at that scale.
    struct TPeticionImpresion {
        TRectCoord rect;
        double valor_escala = -1;
        bool varias = false;
    };
    // The rectangle clipped to the extent of the data (the rectangle itself when
    // that is empty); false when nothing can be printed.
    bool Rect_Impresion(const TRectCoord& pedido, TRectCoord& rect);
    // 2000 over the view's pixels a metre on the ground at its centre (over its scale
    // when that cannot be measured), or -1 when the view has no scale.
    double Valor_Escala_Impresion();
    // The page layout on a printer context: the screen's view with the page as its
    // window, one page or columns x rows of pages at the printer scale; false with
    // the error when the scale cannot be used.
    bool Maqueta_Paginas(IDC_ZarvoGPS& impresora, const TRect& pagina, TMarcosPaginasPrint& paginas,
                         const TPeticionImpresion& pedida, int& columnas, int& filas, DString& error);
    // The print job onto the paper's pages; false with the error (a cancel too).
    // Pages that threw while printed.
    int Errores_Impresion = 0;
    bool Imprime_Paginas(gdi::Paginas& papel, const TPeticionImpresion& pedida, TMonitorProc& monitor,
                         int& columnas, int& filas, DString& error);
    // The page frames that the view shows while the print setup is open: the layout
    // for a page of ancho x alto printer pixels at dpi, into Paginas_Impresion
    // (made when absent), drawing nothing on any printer.
    bool Previsualiza_Paginas(int ancho, int alto, int dpi, const TPeticionImpresion& pedida, DString& error);
};

// The printed list of a waypoint set: the font sized so that a sample row fills the
// page width, then page after page while rows remain. The pages printed (0: none).
int Imprime_Lista_Balizas(TBalizas& balizas, gdi::Paginas& papel);

// The frames of the zoom animation: n rectangles from the whole window into the
// zoom rectangle; none when the zoom rectangle lies beyond the window on every side.
std::vector<TRect> Marcos_Anima_Zoom(const TRect& zoom, const TRect& ventana, int n);
// The zoom animation's next frame count after one of marcos frames took segundos.
int Marcos_Tras_Animacion(int marcos, double segundos);
// The frames of a smooth pan of distancia pixels over duracion ms when a paint
// takes segundos_pintado; a slow pan (under half a pixel per ms) is shortened.
int Marcos_Desplazamiento(double distancia, int& duracion, double segundos_pintado);
