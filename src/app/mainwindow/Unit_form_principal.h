#pragma once
// TAForm_Pentaloc: the program's one main window. Its creation builds the running
// system in a fixed order of numbered steps (errors name the last step reached);
// it stays hidden until ActivateSplash shows it; its close query asks about
// unsaved data and the exit question, and its close stops the workers. Workers and
// other windows reach it only through its numbered messages (Mensajes_pentaloc.h).
#include "app/mainwindow/Gestor_forms_ppal.h"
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
class QLabel;
class QMenu;
class QSessionManager;
class TThreadZarvoAPI;
class TFrame_2D;
class TVisor_ZarvoGPS;
class QPoint;
class TElementoGPS;
class TFrameAlojado;
class TFrame_Warnings;
class TGestorFormsPpal;
class TVideoActual;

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
