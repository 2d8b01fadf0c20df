#pragma once
// TAForm_Pentaloc: the program's one main window. Its creation builds the running
// system in a fixed order of numbered steps (errors name the last step reached);
// it stays hidden until ActivateSplash shows it; its close query asks about
// unsaved data and the exit question, and its close stops the workers. Workers and
// other windows reach it only through its numbered messages (Mensajes_pentaloc.h).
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
class TForm_Lupa;
class TForm_Vista_Total;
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

    // --- Magnifier, overview and printing (Unit_form_principal_vistas.cpp) ---
    // The overview's picture and view rectangles from its box, through the view.
    void Pon_Rectangulo_Vista_Total();
    // Command 108 / 109: the magnifier / the overview on or off.
    void Conmuta_Lupa();
    void Conmuta_Vista_Total();
    // Made on first use; the form owns them as Qt children.
    TForm_Lupa* Form_Lupa = nullptr;
    TForm_Vista_Total* Form_Vista_Total = nullptr;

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
