#pragma once
// TAForm_Pentaloc: the program's one main window. Its creation builds the running
// system in a fixed order of numbered steps (errors name the last step reached);
// it stays hidden until ActivateSplash shows it; its close query asks about
// unsaved data and the exit question, and its close stops the workers. Workers and
// other windows reach it only through its numbered messages (Mensajes_pentaloc.h).
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Resuelve_apertura.h"
#include "app/view/Datos_ruvarovevov.h"
#include "base/Dstring.h"
#include "base/Window_ulx.h"
#include "platform/ui/Temporizador.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TAForm_Pentaloc;
}
namespace ui {
struct TMensajeVentana;
}
class QAction;
class TForm_Splash;
class TAviso_Inicio;
class TForm_Server;
class QMenuBar;
class QToolBar;
class TDateTimePicker2;
class TMapa;
class TVectorComandas;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QPoint;
class QToolButton;
class TMonitorProc;
struct TDatosAbrirArchivos;
struct TFramesOpciones;
class QLabel;
class QMenu;
class QSessionManager;
class TMenuRecientes;
class TMenuItemZarvo;
class TThreadZarvoAPI;
class TFrame_2D;
class TFrameListaPuntosBase;
class TVolGPS;
class TForm_Lupa;
class TForm_Vista_Total;
class TVisor_ZarvoGPS;
struct TContextoTeclas;
class TElementoGPS;
class TFrameAlojado;
class TFramePropiedadesBase;
class TFrame_Warnings;
class TFrame_Listas;
class TGestorFormsPpal;
class TVideoActual;
class TEditorRuta;
class TRuta;
class TBaliza;
class TPuntoCoord;
class TZarvoScript;

class TAForm_Pentaloc : public QMainWindow {
public:
    // How creation ended: every step ran; a step asked the form to close (the datum
    // list was not read); an exception stopped it (its report was shown).
    enum TResultadoCreacion { Creacion_Completa, Creacion_Cierra, Creacion_Fallida };

    explicit TAForm_Pentaloc(QWidget* padre = nullptr);
    ~TAForm_Pentaloc() override;

    // What the program installs after its application object and before it makes
    // the form: settings, the dialogs and wait window of the user interface, the
    // internet service and the language. The libraries above the main window (raster
    // charts) install themselves in the entry.
    static void Prepara_Servicios();
    // Creation, then the end of the start phase: the exit code when the program must
    // end now (1 after a failed creation, whose report was shown; 0 when creation
    // asked to close), else -1 with the form shown.
    int Arranca();
    // For tests: creation throws a text when it reaches that step (0 to 29; -1:
    // never).
    static void Falla_En_Paso(int paso);

    // Loads the language file of the setting num_idioma. The program loads it before
    // it makes the form, whose viewer names its data sets; creation then reports its
    // failure instead of loading again.
    static void Carga_Idioma();
    // Builds the running system; the form stays hidden.
    TResultadoCreacion FormCreate();
    // The language texts of the form's own controls, and the command files.
    void Pon_Textos();
    // Ends the start-up phase and shows the form; runs once.
    void ActivateSplash();
    // Sets puede_cerrar: false (nothing closed) while a slow task runs, when the
    // user answers No to the exit or switch-off question or cancels saving the
    // modified data; otherwise true once the data are closed.
    void FormCloseQuery(bool& puede_cerrar);
    void FormClose();
    // The program's arguments after its name, opened by the after-start sequence.
    void Pon_Linea_Comandos(std::vector<std::string> argumentos) { linea_comandos_ = std::move(argumentos); }
    // Message 17747: the after-start sequence with the command-state refresh held
    // off, then real time when the settings ask for it.
    void MsgInicioTrasSplash();
    // Opens the command-line files; without one, the automatic files, the last
    // session, the points of interest, the start page and the version question.
    void Inicio_Tras_Splash();
    // Whether the after-start sequence has run.
    bool Inicio_Terminado() const { return inicio_terminado_; }
    // Entry n (1 to 10) of PopupMenuRecent: opens entry n of the recent files.
    void Abre_Reciente(int n);
    // The answer of the version question (recibido false: no answer).
    void Respuesta_Version(bool recibido, const DString& texto);
    // Opens a file by name through the viewer; the element opened or null.
    TElementoGPS* Abre_Archivo_o_URL(const char* nombre);
    // One replay step of the map (every 200 ms while TimerPlay runs).
    void TimerPlayTimer();
    // One replay step of that many milliseconds (below 0: the time elapsed): the
    // time marker of the graphs follows; the timer stops once the replay is paused
    // or stopped (Unit_form_principal_animacion.cpp).
    void Paso_Animacion(double milisegundos = -1);
    // The step of a replay that the 3-D view plays, on its own timer: the play
    // timer stops, so that the replay moves once per step.
    void EvTimerPlay3D(double milisegundos);

    // The form's message box: the button that closed it (1 OK, 2 Cancel, 6 Yes, 7 No).
    int Muestra_Mensaje(const char* texto, const char* titulo, int estilo);
    // The warnings callback of the global sink; any thread.
    static void EvAviso(void* form, int32_t codigo, const char* texto, int32_t tipo);
    // The caption: program title, the version in prototype mode, the viewer's title.
    void Actualiza_Titulo();
    // The session manager asks whether the session may end: runs the close query.
    bool MsgQueryEndSession();
    // Handlers of 18210, 18211 and 17744.
    void MsgAviso(int32_t codigo, const DString& texto);
    void MsgError(const DString& texto);
    void Msg_Error_Texto(const DString& texto);

    // The viewer bound to the window, and the map frame (made in creation step 12).
    TDatos_Ruvarovevov Datos;
    TFrame_2D* Frame_2D = nullptr;
    // The hint over the map while nothing is open, once the start has ended.
    TAviso_Inicio* Aviso_Inicio = nullptr;
    // The viewer the form's own operations use: Datos unless replaced (null: none).
    void Pon_Visor(TVisor_ZarvoGPS* visor) { visor_ = visor; }
    TVisor_ZarvoGPS* Visor() const { return visor_; }

    // The step counter: -1 before creation, then the step that runs or ran last.
    static int Paso_Creacion();
    // Set once the window has started to close; from then warnings go to the trace
    // log only.
    static bool Cerrando_Ventana();

    QWidget* Panel_Map() const;
    // Popup menus of the status bar, the colour legend and the recent files (Rec1 to
    // Rec10, hidden until filled).
    QMenu* PopupMenuBarraStatus = nullptr;
    QMenu* PopupBarraSistemaCoords = nullptr;
    QMenu* PopupBarraDatums = nullptr;
    QAction* PopupBarraSeleccionar = nullptr;
    QMenu* PopupMenuLeyendaColores = nullptr;
    QAction* PopupDegradRangos = nullptr;
    QAction* PopupDegradNone5 = nullptr;
    QMenu* PopupMenuRecent = nullptr;
    QAction* Rec[10] = {};
    QLabel* Panel_Status(int i) const;
    ui::TTemporizador TimerPlay{200};
    ui::TTemporizador TimerMonitorProcesosCharts{300};
    ui::TTemporizador TimerComandaPulsada{35};
    ui::TTemporizador TimerWatchdog{300000};
    ui::TTemporizador TimerPDAServer{3000};
    ui::TTemporizador TimerJoystick{5000};

    // The switch-off byte: set by the exit-and-switch-off command, cleared by any
    // refused close.
    bool Apagar_Al_Cerrar = false;

    // --- Mouse tools, zoom, keys and wheel (Unit_form_principal_raton.cpp) ---
    // Key events of the form's window, seen before the focused control. Codes are
    // shortcut codes: virtual key + 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
    // The control is the one the key goes to; null: the focused one.
    void FormKeyDown(int tecla, Qt::KeyboardModifiers mods, QWidget* control = nullptr);
    void FormKeyUp(int tecla, Qt::KeyboardModifiers mods, QWidget* control = nullptr);
    // The command of a key code: the first item of the key list, else the FKeys
    // setting of a bare F1 to F12; false (id -1) when none.
    bool Comanda_Tecla(int codigo, int& id, DString& parametro);
    // Whether a key belongs to an open frame rather than to the map.
    bool Tecla_Para_Frame(int codigo);
    // The application's event hook: key preview of the form and the wheel; true
    // when the event was handled.
    bool Mensaje_Aplicacion(QObject* objeto, QEvent* evento);
    // The wheel at a screen point (delta already negated: positive zooms out).
    bool FormMouseWheel(Qt::KeyboardModifiers mods, const QPoint& global, int delta);
    // Ends the map's current mouse tool.
    void Termina_Herramienta();
    void ToolButtonZoomFinestraClick();
    void ToolButtonPanClick();
    // Tools 5 (rotate) and 6 (tilt): as the pan button.
    void Herramienta_Arrastre(int herramienta);
    void ToolButtonZoomDinsClick();
    void ToolButtonZoomForaClick();
    void ToolButtonVistaDefClick();
    // Command 1601 and Esc.
    void Cancela_Herramientas();
    // Map frame hooks: the context menu, and the measurement result in a box.
    void Menu_Contextual_Mapa();
    void Fin_Medicion();
    // Zooms the view about its centre to the scale (pixels per metre) that the
    // scale selector or the zoom track bar chose.
    void Pon_Escala_Vista(double escala);
    // The colour-by-variable item "none".
    void MenuDegrNingunoClick();
    // Hooks the frame's callbacks of this area; called when the frame is made.
    void Enlaza_Raton_Frame();
    // What the shared key handling needs of the form, for a key that goes to the
    // control (null: the focused one).
    TContextoTeclas Contexto_Teclas(QWidget* control);
    // A key that is a main-menu shortcut: the menu's entry of the command runs, when
    // the command is enabled, as a click on it does.
    void Atajo_Menu_Principal(int id);
    // The main menu's entry of the command while the command is enabled; else null.
    TMenuItemZarvo* Entrada_Menu_Activa(int id);
    // Whether a control of the window uses a key itself: what a field types or
    // edits with, and the moving keys (arrows, Page Up and Down, Home, End) of a list
    // or field; on the map every key is the map's.
    bool Control_Usa_Tecla(QWidget* control, int codigo);
    // The application hook object, installed with the form and removed before the
    // form's widgets go.
    std::unique_ptr<QObject> Filtro_Mensajes_Aplicacion{Crea_Filtro_Mensajes(this)};
    static QObject* Crea_Filtro_Mensajes(TAForm_Pentaloc* form);
    // --- Commands, menus, toolbars and command states (Unit_form_principal_comandas.cpp) ---
    // Runs a command: the form's own rows, the logbook group, the ids that stop at
    // the form, else the viewer's chain with the selected element (refreshing the
    // states when it answers true). flags: low byte 1 from a context menu or a
    // script. Returns the map opened by 314 and 554, else null.
    TMapa* Ejecuta_Comanda(int id, const char* parametro, int flags);
    // Message 17730: low word of param1 the id, high word 0x7FFE from a context menu;
    // the parameter text is the message's own copy.
    void MsgEjecutaComanda(ui::TMensajeVentana& m);
    // Whether Ejecuta_Comanda would only answer that the id is not available on this
    // platform (it needs the handheld link): such a command is shown disabled, with a
    // hint that says so.
    bool Comanda_Pendiente(int id) const;
    // The state of one command as the main window shows it (kind 0 plain, 1 check,
    // 2 drop-down; desplegable only for kind 2).
    void Estado_Comanda_Ppal(int id, int& tipo, bool& marcado, QMenu*& desplegable, bool& visible, bool& habilitado,
                             const char* parametro);
    // Pushes every command's state into the bars, the side panel and the main menu
    // (nothing while Refresco_Estados is off).
    void Actu_Checks_Global();
    void Actu_Checks_Botones(QWidget* contenedor);
    void Actu_Checks_Menu_Principal();
    // Refreshes the entries below a menu, menu bar or submenu; the number of visible
    // command entries directly below it.
    int Actu_Checks_Menu(QWidget* menu);
    // Fills a toolbar (panel null) or the vertical button panel (barra null) from a list.
    void Crea_Barra_Comandas(QToolBar* barra, const TVectorComandas& lista, QWidget* panel);
    // Rebuilds every toolbar, the side panel and the main menu from the command lists.
    void Recrea_Barras();
    void Crea_Menu_Principal();
    // Appends the items of a list under a menu bar or menu, recursively (popup: the
    // entries belong to a context menu).
    void Anyadir_Items_Menu(const TVectorComandas& lista, QWidget* padre, bool nivel_superior, bool popup);
    // Click of a command button or TMenuItemZarvo: posts 17730 (not for held-repeat buttons).
    void Click_Comanda(QObject* sender);
    // A submenu opens: its entries' enabled flags are refreshed.
    void Abre_Submenu(QMenu* submenu);
    // Press and release of a command button: start and stop the held-command repeat.
    void Comanda_MouseDown(QObject* sender);
    void Comanda_MouseUp();
    // The colour-by-variable submenus and the colouring field.
    void Crea_Menu_Color_Variable(QMenu* padre, bool con_ninguno, bool con_iconos);
    void Set_Color_Variable(int campo);
    void Set_Check_Color_Degradado();
    void Click_Command_Vuelos_ColorVariable();
    // False only while the after-start sequence runs; it ends with one refresh.
    static inline bool Refresco_Estados = true;
    // The bars the command lists are built into (ToolBarVistas and
    // ToolBarEditPolilineas2 are the map frame's).
    QMenuBar* Menu_Principal = nullptr;
    QToolBar* ToolBarConfigurable = nullptr;
    QToolBar* ToolBarMovingMap3 = nullptr;
    // The special controls of the bars, each at most once (null until built, and
    // again once their bar is rebuilt or destroyed).
    QPointer<QWidget> TrackBarZoom;
    QPointer<QWidget> TrackBarAnim;
    QPointer<QWidget> Combo_Escala;
    QPointer<TDateTimePicker2> DateTimePickerFlota;
    QPointer<QWidget> ComboBoxMoviles;
    // The colour-by-variable entries of the main menu and the context menu, and the
    // logbook entry of the main menu (null when not built or destroyed with their menu).
    QPointer<QAction> Item_Color_Variable_Menu;
    QPointer<QAction> Item_Color_Variable_Popup;
    QPointer<QAction> Item_Libro_Menu;
    // The list type the lists panel shows (-1: closed); set by the panel's owner.
    int Tipo_Lista_Panel = -1;
    // The map the running command opened (314 and 554 set it).
    TMapa* Mapa_Comanda = nullptr;
    // The vertical button panel built from "left.zvo".
    QWidget* Panel_Botones_Plotter() const;
    // The drop-down menus of the map-index and logbook buttons.
    QMenu* PopupMenuMapaIndice = nullptr;
    QAction* PopupMapaIndiceAbrir = nullptr;
    QAction* PopupMapaIndiceDefinir = nullptr;
    // The index map chosen in the map dialog, kept in the settings and opened; false
    // when none was chosen.
    bool Define_Mapa_Indice();
    // The chart's editable vector map written as a fast vector map, which then takes
    // the chart's place in the view; false with the error shown.
    bool Guarda_Mapa_MPVF(TInterfazMapa& chart, const TStringNomFitx& destino);
    QMenu* PopupMenuBotLogbook = nullptr;
    // --- Status bar, colours, full screen, track bars, held commands, chart loading
    // (Unit_form_principal_barras.cpp) ---
    // Binds this group to the form: the owner-drawn status panels, the status-bar
    // popup, the view-all and toolbar popups, the map frame's command, chart-loading
    // and scale hooks. Called once, after the map frame exists (creation step 12).
    void Inicia_Barras();

    // Held-command repeat: while the left or right mouse button stays down, every
    // 35 ms the held command takes one step (101 and 102 zoom about the centre, 132
    // to 135 pan; any other id waits for the release). captura is the control that
    // holds the mouse for it (grabbed here; null for the map edges and scripts):
    // when another control takes the mouse the repeat stops. Id -1 stops.
    void Inicia_Comanda_Pulsada(int id, QWidget* captura = nullptr);
    // Releases the capture, forgets the held command and stops the timer.
    void Para_Comanda_Pulsada();
    // The held command id, -1 when none.
    int Comanda_Pulsada() const;
    void TimerComandaPulsadaTimer();
    // The run-command hook of the map frame and of scripts: pulsada clear runs the
    // command now through the executor as from a context menu; pulsada set holds
    // the id (-1 stops). True.
    bool EvComanda(int id, const char* parametro, bool pulsada);

    // Colours: the normal or the night scheme of the setting Windows/Vision_Nocturna.
    void Aplica_Colores();
    // Command 129: toggles the night scheme.
    void Cambia_Vision_Nocturna();
    // Message 21863: settings changed: colours applied, view repainted.
    void MsgConfigCambiada();
    // The window's normal place and size of the last exit, when they still lie on a
    // screen; with none stored (a first start), most of the screen, centred.
    void Restaura_Geometria_Ventana();
    // Stores the window's normal place and size, and whether it is maximised or in
    // full screen (setting "WindowsMaximizeMode"), for the next start.
    void Guarda_Estado_Ventana();
    // Command 136: toggles full screen.
    void Pantalla_Completa();
    bool En_Pantalla_Completa() const;

    // The special controls of the toolbars, made by the toolbar builder: the zoom
    // track bar (131, 0 to 100; vertical 25x200 or horizontal 200x25), the replay
    // delay track bar (250, 0 to 180 s, horizontal) and the fleet box (214, width
    // 125, filled here). Each is owned by padre; the form keeps track of it.
    QWidget* Crea_TrackBar_Zoom(bool vertical, QWidget* padre);
    QWidget* Crea_TrackBar_Anim(QWidget* padre);
    QWidget* Crea_Combo_Flota(QWidget* padre);
    void TrackBarZoomChange(int posicion);
    void TrackBarAnimChange(int posicion);
    // Moves the zoom track bar to the view's zoom without zooming.
    void Actualiza_TrackBar_Zoom();
    // Command 250: asks the replay delay in minutes.
    void Pide_Retardo();
    // The replay delay of live positions, shown by the delay bar when there is one.
    void Pon_Retardo(double segundos);

    // Chart loading: the drawing-interface hook of the charts (any thread; posts
    // 17749, 17744, 17748 and 4), and the status refresh of panel 2.
    static void Evento_Carga_Charts(void* form, int tipo, intptr_t valor);
    void Actualiza_Estado_Carga(bool forzar);
    // The loading percentages that panel 2 draws (100 and -1 at start).
    static int Porcentaje_Carga();
    static int Porcentaje_Carga_2();

    // Viewer hooks: the fleet changed (command states, fleet box, fleet frames);
    // the replay or graph time changed.
    void Cambio_Flota();
    void Cambio_Tiempo();
    // The application's help event: true for every command; 1 and 8 open the help.
    bool Ayuda_Aplicacion(int comanda);
    // Called at each refresh of the command states: magnifier and overview windows.
    void Actualiza_Ventanas_Vista();
    // Context menu of a configurable toolbar (ToolBarConfigurable 0, ToolBarVistas
    // 16, ToolBarEditPolilineas2 17, PanelBotonesPlotter 6, ToolBarMovingMap3 2;
    // any other keeps the last group) at a point of the bar.
    void ToolBarConfigurableContextPopup(QWidget* barra, const QPoint& punto);
    // Gives the bar that context menu.
    void Pon_Popup_Configurable(QToolBar* barra);
    // The command-list kind of the last toolbar context menu (0 at start).
    int Grupo_Barra_Config() const;

    // Status-bar popup: before it shows, the projection and datum checks; a click on
    // one of their entries; a double click on the status bar.
    void PopupMenuBarraStatusPopup();
    void Comando_Barra_Status(QAction* entrada);
    void StatusBarGPSDblClick();
    // The view-all options popup of the overview window: tracks, waypoints, maps.
    // An entry inverts its setting, the view fits all data again.
    QMenu* MenuVerTodo = nullptr;
    void Marca_MenuVerTodo();
    void MenuVerTodoClick();
    // The toolbar context menu ("Customize....").
    QMenu* PopupMenuConfigBotones = nullptr;

    // The state of this group, made on first use with the handlers of the repeat
    // and monitor timers.
    std::shared_ptr<struct TEstadoBarras> Estado_Barras_;
    TEstadoBarras& Estado_Barras();
    // --- Side frames: docking, floating windows, closers, frame hooks, warnings
    // frame (Unit_form_principal_frames.cpp) ---
    // The side frames the form holds, in the order Cierra_Frames visits them; each
    // slot is null while its frame is closed, and the slot is its only owner.
    enum TFrameLateral : int {
        Frame_Optimizacion, Frame_Calibrar_Inferior, Frame_Libro_Vuelo, Frame_Graficas, Frame_Edit_Ruta,
        Frame_Arbol_Datos, Frame_Propiedades, Frame_Progreso, Frame_Visor_Campos, Frame_Lista_Moviles,
        Frame_Lista_Puntos, Frame_Lista_Tramos, Frame_3D, Frame_Web, Frame_Warnings, Frame_Listas,
        Frame_Lista_Fotos, Frame_Media, Frame_Esperar_GPS, Num_Frames_Laterales
    };
    TFrameAlojado* Frames_Laterales[Num_Frames_Laterales] = {};
    // The track download of command 1001: docks the live download frame at the
    // bottom (nothing while one is open); without its maker, the viewer's modal one.
    void Descarga_Tracks_Frame();
    // Makes the live download frame and starts it; installed by the device forms.
    static inline std::function<TFrameAlojado*(TAForm_Pentaloc&)> Fabrica_Frame_Descarga;
    // The docking manager over the form's three side panels, made on first use.
    TGestorFormsPpal& Gestor_Frames();
    // Docks a frame at side 0 bottom, 1 left, 2 right (3 floats it) under a caption;
    // nothing when the manager holds it already. With restaura its stored placement
    // may float it or move it. A null frame releases the bottom area.
    void Pon_Frame(TFrameAlojado* frame, int lado, const char* titulo, bool restaura);
    void Muestra_Frame(TFrameAlojado* frame, int lado, const char* titulo, bool restaura)
    {
        Pon_Frame(frame, lado, titulo, restaura);
    }
    // Takes a frame out of the manager (the record gets its caption and placement)
    // and lays the panels out again; false when the manager did not hold it.
    bool Quita_Frame(TFrameAlojado* frame, TDatosFrame* datos = nullptr);
    // Shows, hides and sizes the side panels after a change.
    void Distribuye_Paneles();
    void Recoloca_Paneles() { Distribuye_Paneles(); }
    // Closes the side frames in their fixed order: all (cerrar null) or the one
    // named, never mantener; false when a frame refused to close.
    bool Cierra_Frames(TFrameAlojado* cerrar = nullptr, TFrameAlojado* mantener = nullptr);
    // Removes the frame of a slot from the manager, deletes it, clears the slot.
    void Cierra_Frame_Lateral(TFrameLateral cual);
    void Cierra_Propiedades() { Cierra_Frame_Lateral(Frame_Propiedades); }
    void Cierra_Lista_Puntos() { Cierra_Frame_Lateral(Frame_Lista_Puntos); }
    void Cierra_Tramos() { Cierra_Frame_Lateral(Frame_Lista_Tramos); }
    void Cierra_Listas() { Cierra_Frame_Lateral(Frame_Listas); }
    void Cierra_Lista_Fotos() { Cierra_Frame_Lateral(Frame_Lista_Fotos); }
    void Cierra_Media() { Cierra_Frame_Lateral(Frame_Media); }
    // Only while "Can_Close_Web_Frame" is on.
    void Cierra_Web();
    // When the 3-D frame agrees: closes it and posts 17735.
    void Cierra_3D();
    // Message 21846: closes that frame (any frame the manager holds).
    void MsgCierraFrame(QWidget* frame);
    // Messages 21848 (dock at a side), 21859 (float; punto null keeps the stored
    // corner), 21847 (lay the panels out) and 17752 (close the 3-D frame).
    void MsgAcoplaFrame(QWidget* frame, int lado);
    void MsgFlotaFrame(QWidget* frame, const QPoint* punto);
    void MsgRecolocaPaneles() { Distribuye_Paneles(); }
    void MsgCierra3D() { Cierra_3D(); }
    // The frame's hooks: data changed, pointed object, after paint, media, element
    // editing, active video.
    void Enlaza_Hooks_Frames();
    void EvDatosCambiados(TElementoGPS* elemento);
    void EvObjetoSenyalado();
    void EvTrasPintar();
    void EvMedia(const char* fichero, TElementoGPS* elemento, double tiempo);
    bool EvEditaElemento(TElementoGPS* elemento, bool nuevo, int campo);
    TVideoActual* EvVideoActivo();
    // The warnings frame, made and docked by the first warning in prototype mode.
    TFrame_Warnings* Frame_Avisos() const;
    // Adds a warning to the warnings frame, made and docked at the bottom when
    // closed (message 18210 in prototype mode).
    void Muestra_Aviso_Frame(int32_t codigo, const DString& texto);
    std::unique_ptr<TGestorFormsPpal> Gestor_Forms;

    // --- Data lists panel and its commands (Unit_form_principal_listas.cpp) ---
    // Closes any lists panel and docks a new one at the bottom on the element, under
    // the caption with its first "&" removed.
    void Abre_Lista_Datos(TElementoGPS* elemento, const char* titulo);
    // The lists panel on a set of the document, or closed when it already shows
    // that kind.
    void Alterna_Lista_Datos(TElementoGPS* elemento, const char* titulo);
    // The open lists panel, or null.
    TFrame_Listas* Lista_Datos() const;
    // Command 784: the lists panel on the selected track, or closed when open.
    void Listas_Vuelo();
    // The map frame's lists refresh: the panel refilled, or closed when the document
    // no longer holds what it lists.
    void Refresca_Lista_Datos();
    // The map's selection changed: the panel moves to the selected element's row.
    void Sigue_Seleccion_Lista();
    // Whether the map frame's callbacks already reach the lists panel.
    bool Listas_Enlazadas = false;
    // --- Open hub, automation requests, drops, favourites, power (Unit_form_principal_archivos.cpp) ---
    // Opens a data file, a web address (downloaded first), a script or a program;
    // nombre becomes the name really opened (a temporary download already deleted).
    // Maps load in their own thread when load_in_thread is set. The element opened,
    // or null. A name from a profile or a download never runs a script or program.
    TElementoGPS* Abre_Archivo_o_URL(TStringNomFitx& nombre, bool load_in_thread, void* contexto, TMonitorProc* monitor,
                                     TOrigenNombre origen = TOrigenNombre::Usuario);
    // Opens a list of names (several behind the wait window, Cancel between files);
    // true when every one was opened. With zoom the view fits what was opened.
    bool Abre_Archivos(const Vector<TStringNomFitx>& nombres, void* contexto, bool zoom);
    // The body of the several-files open.
    bool Tarea_Abrir_Archivos(TDatosAbrirArchivos& datos, DString& error, TMonitorProc* monitor);
    // Command 554: opens the name, or without one the file the open dialog gives.
    TElementoGPS* Comanda_Abrir_Archivo(const char* nombre);

    // --- Scripts (Unit_form_principal_script.cpp) ---
    // Runs a script text bound to the form (a new interpreter when none is given);
    // true with the output text when it ended without error. With descarga the
    // script came from a web page or a downloaded file.
    bool Ejecuta_Script(const char* texto, DString& error, DString& salida, TZarvoScript* script = nullptr,
                        bool descarga = false);
    // The same, showing an error in a message box.
    void Ejecuta_Texto_Script(const char* texto, TZarvoScript* script = nullptr, bool descarga = false);
    // Runs a script file; a file that cannot be read is reported in an error box.
    void Ejecuta_Archivo_Script(const char* fichero);
    // Command 555: asks for a script file and runs it.
    void Pide_Script();
    // The viewer and the form's handlers into the interpreter; a caller's own command
    // and settings relays stay.
    void Vincula_Script(TZarvoScript& script);
    // The element the last command made (554 opens one), taken by the script relay.
    TElementoGPS* Elemento_Comanda = nullptr;
    // Where the names that commands open come from: the user, or a script of a web
    // page or downloaded file.
    TOrigenNombre Origen_Comandas = TOrigenNombre::Usuario;
    // Commands 553 and 560: the two map factories (null name: 553 does nothing).
    void Importa_TeleAtlas(const char* nombre);
    void Crea_Mapa_CNIG(const char* nombre);
    // Message 17698: one automation request; texto is the request's text (null for
    // codes that carry a number in numero).
    void MsgZarvoGPS_API(int codigo, const DString* texto, intptr_t numero);
    // Resizes the window so that the map drawing area gets ancho x alto pixels; a
    // window not shown yet takes the size when it is shown.
    void Pon_Tamanyo_Vista(int ancho, int alto);
    // File URLs dropped at a global point: one on the favourites toolbar becomes a
    // favourite, anything else is opened. False when the data hold no file URL.
    bool Suelta_Archivos(const QMimeData* datos, const QPoint& global);
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    // The favourites toolbar, rebuilt from Files/Favorites_Files.
    QToolBar* ToolBarFavoritos = nullptr;
    QMenu* PopupMenuFavoritos = nullptr;
    QAction* MenuAbrirFavorito = nullptr;
    QAction* MenuQuitarFavorito = nullptr;
    // The favourite button whose context menu is open (null: none).
    QToolButton* Favorito_Actual = nullptr;
    void Actualiza_Favoritos();
    // Puts the name at the top of the favourites, stores them and rebuilds the bar.
    void Anyade_Favorito(const char* nombre);
    // Removes the older of the entries equal to the name (case ignored).
    void Quita_Favorito(const char* nombre);
    // An element dragged from the data tree onto the favourites or command toolbar:
    // whether it may become a favourite, and the drop that adds it.
    bool ToolBarFavoritosDragOver(const TElementoGPS* elemento);
    void ToolBarFavoritosDragDrop(const TElementoGPS* elemento);
    void MenuAbrirFavoritoClick();
    void MenuQuitarFavoritoClick();
    // A suspend or resume of the system (codes of the power events: 0 query, 4
    // suspend, 6 critical resume, 7 resume); returns the answer (1, or the refusal).
    intptr_t MsgPowerBroadcast(int evento);
    // Holds or releases the sleep inhibitor: held while real time runs and
    // TiempoReal/Prohibir_Hibernar is on.
    void Actualiza_Inhibicion_Suspension();
    // --- Magnifier, overview and printing (Unit_form_principal_vistas.cpp) ---
    // The overview's picture and view rectangles from its box, through the view.
    void Pon_Rectangulo_Vista_Total();
    // Command 108 / 109: the magnifier / the overview on or off.
    void Conmuta_Lupa();
    void Conmuta_Vista_Total();
    // Made on first use; the form owns them as Qt children.
    TForm_Lupa* Form_Lupa = nullptr;
    TForm_Vista_Total* Form_Vista_Total = nullptr;
    // The map frame's scroll-changed callback: the overview follows the view.
    void Enlaza_Hooks_Vistas();
    // Make the window on first use and show it (the magnifier: or hide it).
    void Muestra_Lupa(bool mostrar);
    void Muestra_Vista_Total();
    // --- Tracks, routes, waypoint files, competition program (Unit_form_principal_tracks.cpp) ---
    // 729: joins every open track into the first by time; the others are closed.
    void Une_Tracks();
    // Command 766: opens the score optimisation frame for the track under the last
    // click, or closes it when it is open.
    void Optimiza_Puntuacion();
    // 709: closes every track after the save question (Cancel keeps them all).
    void MenuVuelosCerrarClick();
    // 713: asks, track by track, to save each modified one; a cancel stops there.
    void Click_Command_Vuelos_GuardarTodos();
    // 762: the selected track edited as a line on the map (tool mode 17), from its
    // selected point; a signed track only after the user's Yes.
    void Edita_Track();
    // The track-editing hint, until the user unticks its box.
    void Aviso_Edicion_Tracks();
    // 720: a new track drawn on the map from its first click (track editing with
    // points added), an elevation model of the index loaded for the view first.
    void MenuVuelosCrearTrackClick();
    // 2214: a new track drawn from the selected waypoint, or from the point clicked.
    void Nuevo_Track_Aqui();
    // True when the view has an extent; else the message that it has none.
    bool Puede_Crear_Track();
    void Dibuja_Track_Nuevo(const TPuntoCoord* posicion, double altitud);
    // 401: waypoints shown at every zoom level, or by their own levels again (for
    // this run only).
    void Alterna_Balizas_Todo_Zoom();
    // 854 and 852: reverse or close the selected route.
    void Invierte_Ruta();
    void PopupRutaCerrarClick();
    // Closes every waypoint file after their save questions; saves the active one.
    void MenuCerrarMarcasClick();
    void MenuGuardarMarcasClick();
    // 1112: starts the competition program, asking for it the first time.
    void Click_Command_Competicion_Arrancar_VELTA();
    // 565: packs the skins "default", "vista" and "symbian" of the skins folder.
    void Empaqueta_Skins();
    // --- Splash window and about box (Unit_form_principal_splash.cpp) ---
    // The start-up window; it shows this window (ActivateSplash) and then asks,
    // through message 18213, to be deleted.
    void Muestra_Splash();
    void Borra_Splash();
    TForm_Splash* Splash = nullptr;
    // 1504: the about box, modal.
    void Acerca_De();
    // --- Element properties: the docked property grid (Unit_form_principal_propiedades.cpp) ---
    // 151, 451, 653, 751, 851: the property grid on the selected element (the route
    // editor's current point for the edited route), docked at the left.
    void Propiedades_Seleccion();
    // The chart acted on (the selected one, else the only one open) becomes the
    // selection and the property list shows it.
    void Propiedades_Mapa();
    // The docked property grid, null while closed.
    TFramePropiedadesBase* Frame_Propiedades_Abierto() const;
    // The grid follows the selection and the data changes once it is open.
    bool Propiedades_Enlazadas = false;
    // --- Data tree and proximity search (Unit_form_principal_arbol.cpp) ---
    // Command 126: the docked data tree shown or closed ("Ver_Arbol" follows).
    void Conmuta_Arbol_Datos();
    // The open data tree, or null.
    class TInterfazArbolDatos* Arbol_Datos() const;
    // Commands 152 to 156: the proximity search at the last clicked point; the
    // chosen files are opened, or the map server is asked when the user chose the
    // internet.
    void Busca_Mapas_Punto();
    // Run after the tree changed the selection: the open property grid follows it.
    void Arbol_Selecciono();
    void Enlaza_Arbol_Datos();
    bool Arbol_Enlazado = false;

    // --- Subtracks, segments, points and roadbook of tracks (Unit_form_principal_subtracks.cpp) ---
    // The track nearest the point where the last context menu opened, and its
    // nearest point; null when none lies near.
    TVolGPS* Track_Bajo_Raton(int& punto);
    // 774 / 775: the subtrack's start or end at the track point under the mouse.
    void InicioSubtrackAqui1Click();
    void FinalSubtrackAqui1Click();
    // The statistics window follows the new selection.
    void Subtrack_Cambiado();
    // 776: the statistics window of the subtrack.
    void Ver_Propiedades_Subtrack();
    // 777: deletes the subtrack's points after the question (and the signature's).
    void EliminarSubtrack1Click();
    // 778: saves the subtrack as a new track file.
    void Guardar_Subtrack();
    // 767: the segment dialog at the point under the mouse.
    void Propiedades_Tramo();
    // 863: the statistics of the open tracks' parts between the selected route's ends.
    void RutaTracksPantallaClick();
    // 760: the point dialog on the selected track point.
    void Edita_Punto_Track();
    // 2217: the roadbook table of the selected track.
    void Edita_Roadbook();
    // 2216: the track point nearest the last click becomes a point of the roadbook
    // (a point without attachments gets a named marker, after the signed-track
    // confirmation), and the roadbook shows the track with that point selected.
    void Crea_Punto_Roadbook();
    // 787: docks the sections list of the track under the click (else the
    // selected one) with the section of that point current.
    void Muestra_Tramos();
    // 771: the thermals of the track nearest the last click as waypoints.
    void PopupVueloEnviarTermicasWPTClick();
    TFrameListaPuntosBase* Lista_Puntos() const;
    void Enlaza_Lista_Puntos();
    bool Lista_Puntos_Enlazada = false;
    // --- Route editor, new routes and waypoints, route and waypoint popups
    // (Unit_form_principal_rutas.cpp) ---
    // The open route editor, or null.
    TEditorRuta* Editor_Ruta() const;
    // Docks a new route editor at the bottom on the route (closing an open one) and
    // puts the map into route editing; false when no editor can be made.
    bool Abre_Editor_Ruta(TRuta* ruta);
    // Message 21817: the editor closed itself; the panel goes.
    void Cierra_Editor_Ruta();
    // The open editor follows the selected route (or its own) and selected point.
    void Reactiva_Editor_Ruta();
    // The open editor follows the map: after data changes and selection changes it
    // is activated again on its route and the selected point. Bound once.
    void Enlaza_Editor_Ruta();
    bool Editor_Ruta_Enlazado = false;
    // 850: the editor on the selected route.
    void PopupEditRutaClick();
    // 803: a new route in the editor; with a position its first waypoint is there,
    // a copy of origen when that is a waypoint.
    void Nueva_Ruta(const TPuntoCoord* posicion, TElementoGPS* origen);
    // 868: a new route from the selected waypoint or track point, else from the last
    // click's position.
    void Click_Command_Popup_Rutas_Empezar_Nueva_Aqui();
    // 856: a waypoint at the last click's position inserted into the selected route
    // at its nearest leg.
    void Click_Command_Popup_Rutas_Insertar_WPT();
    // 408: a new waypoint in the selected or the active waypoint file.
    void Nuevo_Waypoint();
    void PopupRutaEliminarBalizaClick();
    void PopupBalizaEliminarClick();
    // 862: closes the route editor.
    void PopupRutaCrearZarvoClick();
    // 457: the projection form on the selected waypoint of a waypoint file.
    void Proyecta_Baliza();
    // A key that runs no command: the route editor's, when open (Backspace).
    bool Tecla_Sin_Comanda(int codigo);
    // --- Options, language question, go to a coordinate (Unit_form_principal_opciones.cpp) ---
    // 501: the options dialog on the viewer, the 3-D frame and the graphs frame;
    // afterwards a full redraw, the datum change passed to the data, the texts
    // again after a language change, the toolbars rebuilt when the dialog changed
    // them, and the states refreshed.
    void Comanda_Opciones();
    // The open frames the options dialog is handed.
    TFramesOpciones Frames_Opciones() const;
    // 655: the same dialog, then only a repaint of the view.
    void Opciones();
    // The splash's first-start language question: true when the language changed
    // (the form has then applied its texts, title and fonts again).
    bool Pregunta_Idioma_Inicio();
    // 140: the coordinate dialog from the view's centre; on OK the view is centred
    // there at the scale of the most detailed chart.
    void Ir_A_Coordenada();
    // 268: the same dialog asking for a place; on OK the view is centred there at
    // its own scale.
    void Pide_Lugar();
    // 337: the projection dialog on the view's projection; on OK the view takes it.
    void Proyeccion_Vista();
    // 3013: asks a WMS server's address and opens its layers in the view.
    void Conecta_Servidor_WMS();
    // 558: the server window, made on first use (the form owns it) and shown.
    void Ventana_Servidor();
    TForm_Server* Form_Server = nullptr;
    // --- Command-list editor (Unit_form_principal_editor.cpp) ---
    // "Customize....": the editor on the list type of the last toolbar context
    // menu; the menu and bars are rebuilt when it changed a desktop list.
    void MenuBotonesCustomizeClick();

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The map size asked for before the window was shown.
    QSize tamanyo_pendiente_;
    void Crea_Pasos();
    void Crea_Popups();
    void Crea_Frame_2D();
    void Muestra_Error_Creacion(const DString& texto, const char* titulo);
    // The hint hook: true when it handled the hint of the control.
    bool Muestra_Hint(QWidget* control, QEvent* evento);
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void Dispatch(ui::TMensajeVentana& m);
    void Sesion_Pide_Datos(QSessionManager& sesion);
    // The after-start without command-line files.
    void Inicio_Sin_Ficheros();
    // Reads and deletes the automatic session, and opens what it names.
    void Restaura_Sesion();
    // Sends the version question when the settings ask for it and it is due.
    bool Pregunta_Version();
    // The close query's steps. A running slow task: says so and answers true.
    bool Proceso_Lento_Impide_Cierre();
    // The exit question, when the settings ask for it, with its box that stops it.
    bool Confirma_Salida();
    // The switch-off question, when a switch-off was asked for.
    bool Confirma_Apagado();
    // The coordinate dialog with the language line of the menu section as its
    // text, from the view's centre; escala: the view's, 0 without a reference.
    bool Pide_Punto_Vista(int linea, TPuntoCoord& c, double& escala);

    std::unique_ptr<Ui::TAForm_Pentaloc> ui_;
    TWindowULX ventana_;
    TVisor_ZarvoGPS* visor_ = &Datos;
    // The viewer's questions (the save-changes dialog among them) as the window asks them.
    std::unique_ptr<TDialogosVisor> dialogos_;
    std::unique_ptr<TThreadZarvoAPI> thread_api_;
    QLabel* panels_status_[3] = {};
    bool splash_activado_ = false;
    // The user asked to end the program without the exit question (the splash's Close).
    bool salida_confirmada_ = false;
    bool cierra_tras_crear_ = false;
    bool inicio_terminado_ = false;
    std::vector<std::string> linea_comandos_;
    std::unique_ptr<TMenuRecientes> menu_recientes_;
};

// Packs the subfolder nombre of carpeta into carpeta/nombre.vskin (images as
// handheld images, texts renamed to them); a failure removes the archive.
bool Empaqueta_Skin(const char* carpeta, const char* nombre, DString& error);

// The main form, while it exists.
TAForm_Pentaloc* AForm_Pentaloc();
