#pragma once
// TAForm_Pentaloc: the program's one main window. Its creation builds the running
// system in a fixed order of numbered steps (errors name the last step reached);
// it stays hidden until ActivateSplash shows it; its close query asks about
// unsaved data and the exit question, and its close stops the workers. Workers and
// other windows reach it only through its numbered messages (Mensajes_pentaloc.h).
#include "app/mainwindow/Resuelve_apertura.h"
#include "app/view/Datos_ruvarovevov.h"
#include "base/Dstring.h"
#include "base/Window_ulx.h"
#include "platform/ui/Temporizador.h"

#include <QMainWindow>
#include <atomic>
#include <cstdint>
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
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QPoint;
class QToolBar;
class QToolButton;
class TMonitorProc;
struct TDatosAbrirArchivos;
class QLabel;
class QMenu;
class QSessionManager;
class TThreadZarvoAPI;
class TFrame_2D;
class TVisor_ZarvoGPS;

class TAForm_Pentaloc : public QMainWindow {
public:
    // How creation ended: every step ran; a step asked the form to close (the datum
    // list was not read); an exception stopped it (its report was shown).
    enum TResultadoCreacion { Creacion_Completa, Creacion_Cierra, Creacion_Fallida };

    explicit TAForm_Pentaloc(QWidget* padre = nullptr);
    ~TAForm_Pentaloc() override;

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
    // Sets puede_cerrar; refuses (false) while data stay unsaved, the user answers
    // No, or a slow background task runs.
    void FormCloseQuery(bool& puede_cerrar);
    void FormClose();
    // The program's arguments after its name, opened by the after-start sequence.
    void Pon_Linea_Comandos(std::vector<std::string> argumentos) { linea_comandos_ = std::move(argumentos); }
    // Message 17747: opens the command-line files, else the automatic files.
    void Inicio_Tras_Splash();
    // Opens a file by name through the viewer; the element opened or null.
    TElementoGPS* Abre_Archivo_o_URL(const char* nombre);
    // One replay step of the map (every 200 ms while TimerPlay runs).
    void TimerPlayTimer();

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
    // Commands 553 and 560: the two map factories (null name: 553 does nothing).
    void Importa_TeleAtlas(const char* nombre);
    void Crea_Mapa_CNIG(const char* nombre);
    // Message 17698: one automation request; texto is the request's text (null for
    // codes that carry a number in numero).
    void MsgZarvoGPS_API(int codigo, const DString* texto, intptr_t numero);
    // Resizes the window so that the map drawing area gets ancho x alto pixels.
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

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Crea_Pasos();
    void Crea_Popups();
    void Crea_Frame_2D();
    void Muestra_Error_Creacion(const DString& texto, const char* titulo);
    // The hint hook: true when it handled the hint of the control.
    bool Muestra_Hint(QWidget* control, QEvent* evento);
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void Dispatch(ui::TMensajeVentana& m);
    void Sesion_Pide_Datos(QSessionManager& sesion);

    std::unique_ptr<Ui::TAForm_Pentaloc> ui_;
    TWindowULX ventana_;
    TVisor_ZarvoGPS* visor_ = &Datos;
    std::unique_ptr<TThreadZarvoAPI> thread_api_;
    QLabel* panels_status_[3] = {};
    bool splash_activado_ = false;
    bool cierra_tras_crear_ = false;
    std::vector<std::string> linea_comandos_;
};

// The main form, while it exists.
TAForm_Pentaloc* AForm_Pentaloc();
