#include "app/mainwindow/Unit_form_principal.h"

#include "app/mainwindow/Arbol_datos_ppal.h"

#include "app/mainwindow/Aviso_inicio.h"
#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Dialogos_ventana.h"
#include "app/mainwindow/Formularios_3d.h"
#include "app/mainwindow/Formularios_joystick_mapa.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_messagebox_check.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Ayuda_zarvogps.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "app/settings/Thread_zarvo_api.h"
#include "app/settings/Version_zarvogps.h"
#include "app/view/Moving_map_visor.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Modo_prototipo.h"
#include "base/Nom_fitx.h"
#include "base/Procesos_lentos.h"
#include "base/Registra.h"
#include "base/Vector_comandas.h"
#include "base/Vectores_dg.h"
#include "base/Warnings.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "drawing/Idc_coord.h"
#include "drawing/Repintado_lupa.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Mensajes_ventana.h"

#include "ui_Unit_form_principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QSessionManager>
#include <QSplitter>
#include <QStatusBar>
#include <QToolTip>

#include <cstdlib>
#include <ctime>
#include <exception>

namespace {
std::atomic<int> paso_creacion{-1};
int paso_fallido = -1;
std::atomic<bool> cerrando_ventana{false};
TAForm_Pentaloc* form_principal = nullptr;
// The width of the splitters between the map and the side panels.
constexpr int Ancho_Asa_Splitter = 6;
// The language load done before the form was made, reported by creation's step 1.
bool idioma_intentado = false;
DString error_idioma;

constexpr int Estilo_Error = 16;
constexpr int Duracion_Hint_Ms = 2000;
constexpr int Estilo_Pregunta_Si_No = 32 + 4;
constexpr int Estilo_Informacion = 64;
constexpr int Linea_Pregunta_Salir = 2;
constexpr int Linea_Proceso_En_Curso = 605;
constexpr int Linea_Pregunta_Apagar = 606;

void Traza(const char* texto)
{
    RegistroGPS().Escribe(texto, true);
}

const char* Titulo_Programa()
{
    return IdiomaGPS.Texto(1);
}

// The creation step that runs from now on (a test may make it fail).
void Paso(int paso)
{
    paso_creacion = paso;
    if (paso_fallido >= 0 && paso == paso_fallido) throw "Creation failure asked for by a test";
}

// The recent-files popup as the recent list fills it: entry i in Rec[i].
class TMenuRecientesForm : public TMenuRecientes {
public:
    explicit TMenuRecientesForm(TAForm_Pentaloc& form) : form_(form) {}
    void Pon_Hijo(int indice, const char* texto, bool visible) override
    {
        if (indice < 0 || indice >= 10) return;
        form_.Rec[indice]->setText(QString::fromUtf8(texto));
        form_.Rec[indice]->setVisible(visible);
    }
    void Pon_Visible(bool) override {}

private:
    TAForm_Pentaloc& form_;
};

DString Con_Paso(const char* texto)
{
    DString t;
    t.Formatea("%s  trace: %d", texto, paso_creacion.load());
    return t;
}
} // namespace

void TAForm_Pentaloc::Falla_En_Paso(int paso)
{
    paso_fallido = paso;
}

void TAForm_Pentaloc::Carga_Idioma()
{
    TIdiomaDefGPS& idioma = IdiomaDefGPS();
    idioma_intentado = true;
    error_idioma = DString();
    if (!idioma.Inicializa(static_cast<int>(Config_Base().num_idioma.Valor()), error_idioma, 0) &&
        error_idioma.Es_Vacia())
        error_idioma = "Idioma.DEF";
}

TAForm_Pentaloc* AForm_Pentaloc()
{
    return form_principal;
}

int TAForm_Pentaloc::Paso_Creacion()
{
    return paso_creacion.load();
}

bool TAForm_Pentaloc::Cerrando_Ventana()
{
    return cerrando_ventana.load();
}

TAForm_Pentaloc::TAForm_Pentaloc(QWidget* padre)
    : QMainWindow(padre), Datos(this), ui_(std::make_unique<Ui::TAForm_Pentaloc>()), ventana_(this)
{
    ui_->setupUi(this);
    menu_recientes_ = std::make_unique<TMenuRecientesForm>(*this);
    const int anchos[3] = {500, 70, 300};
    for (int i = 0; i < 3; ++i) {
        panels_status_[i] = new QLabel(this);
        panels_status_[i]->setMinimumWidth(anchos[i]);
        ui_->StatusBarGPS->addWidget(panels_status_[i], i == 2 ? 1 : 0);
    }
    // The splitters between the map and the panels are wide enough to take, and a drag
    // shows a line that follows the pointer at once: the map is drawn again once, at
    // the end, not at every step (a heavy map made the drag stand still).
    for (QSplitter* s : {ui_->Splitter1, ui_->Splitter2}) {
        s->setHandleWidth(Ancho_Asa_Splitter);
        s->setOpaqueResize(false);
    }
    Crea_Popups();
    TimerPlay.Pon_Al_Vencer([this] { TimerPlayTimer(); });
    TimerWatchdog.Pon_Activo(true);
    TimerJoystick.Pon_Al_Vencer([this] {
        if (!Paso_Joystick_Mapa()) return;
        const int antes = TimerJoystick.Intervalo();
        const int intervalo = Paso_Joystick_Mapa()(antes, Visor(), Frames_Laterales[Frame_3D] != nullptr);
        if (intervalo != antes) TimerJoystick.Pon_Intervalo(intervalo);
    });
    TimerJoystick.Pon_Activo(true);
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& sesion) { Sesion_Pide_Datos(sesion); });
    dialogos_ = Crea_Dialogos_Ventana();
    Datos.Dialogos = dialogos_.get();
    form_principal = this;
    paso_creacion = -1;
    cerrando_ventana = false;
}

TAForm_Pentaloc::~TAForm_Pentaloc()
{
    if (ConfigGPS) ConfigGPS->Recent.Pon_Menu(nullptr, 0);
    if (thread_api_) thread_api_->Para();
    CallbackWarnings().Pon_Callback(nullptr, nullptr);
    qApp->removeEventFilter(this);
    if (form_principal == this) form_principal = nullptr;
}

void TAForm_Pentaloc::Crea_Popups()
{
    PopupMenuBarraStatus = new QMenu(this);
    PopupBarraSeleccionar = PopupMenuBarraStatus->addAction(QString());
    PopupBarraSistemaCoords = PopupMenuBarraStatus->addMenu(QString());
    PopupBarraDatums = PopupMenuBarraStatus->addMenu(QString());
    ui_->StatusBarGPS->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->StatusBarGPS, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuBarraStatus->popup(ui_->StatusBarGPS->mapToGlobal(p)); });
    PopupMenuLeyendaColores = new QMenu(this);
    PopupDegradRangos = PopupMenuLeyendaColores->addAction(QString());
    PopupMenuLeyendaColores->addSeparator();
    PopupDegradNone5 = PopupMenuLeyendaColores->addAction(QString());
    PopupMenuMapaIndice = new QMenu(this);
    PopupMapaIndiceAbrir = PopupMenuMapaIndice->addAction(QString());
    PopupMapaIndiceDefinir = PopupMenuMapaIndice->addAction(QString());
    connect(PopupMapaIndiceAbrir, &QAction::triggered, this, [this] { Ejecuta_Comanda(305, nullptr, 0); });
    connect(PopupMapaIndiceDefinir, &QAction::triggered, this, [this] { Define_Mapa_Indice(); });
    PopupMenuRecent = new QMenu(this);
    for (int i = 0; i < 10; ++i) {
        Rec[i] = PopupMenuRecent->addAction(QString());
        Rec[i]->setVisible(false);
        connect(Rec[i], &QAction::triggered, this, [this, i] { Abre_Reciente(i + 1); });
    }
}

void TAForm_Pentaloc::Crea_Frame_2D()
{
    Frame_2D = new TFrame_2D(ui_->Panel_Map);
    ui_->Panel_Map->layout()->addWidget(Frame_2D);
    Frame_2D->Pon_Status_Timer(ui_->StatusBarGPS, TimerPlay.Timer_Qt());
    TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
    // A repaint of the map repaints the colour legend beside it.
    c.Repintado = [this](uint8_t mapas, uint8_t opcion) {
        Frame_2D->Repinta_Leyenda();
        TModoRepintado modo{mapas, opcion, 0};
        Frame_2D->Pide_Repintado(&modo);
    };
    c.Titulo = [this] { Actualiza_Titulo(); };
    c.Estado_Comandas = [this] { Actu_Checks_Global(); };
    // The end of a special mode: back to the normal tool, no polyline set edited;
    // while the route editor is open the map stays in route editing, so that a
    // route point added from the map does not end the adding of the next ones.
    c.Fin_Modo_Especial = [this] {
        Datos.Modo_Raton = Editor_Ruta() ? TVisor_ZarvoGPS::Modo_Edita_Ruta : 0;
        Datos.Poligonos_Editados = nullptr;
    };
    c.Leyenda_Visible = [this](bool visible) { Frame_2D->Panel_Leyenda()->setVisible(visible); };
    c.Permiso = [] { return true; };
    c.Caja_Mensaje = [this](const char* texto, const char* titulo, int estilo) {
        return Muestra_Mensaje(texto, titulo, estilo);
    };
    Enlaza_Hooks_Frames();
    Enlaza_Hooks_Vistas();
    Frame_2D->Inicializa(&Datos);
    Aviso_Inicio =
        new TAviso_Inicio(Frame_2D->PaintBox(), [this](int id) { Ejecuta_Comanda(id, nullptr, 0); });
    // The bars show once the view can scroll (with View_Scrolls on): shown before,
    // they would vanish after the first fit, which was made for a smaller map.
    Frame_2D->Muestra_Scrolls(false);
    Frame_2D->Panel_Leyenda()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Frame_2D->Panel_Leyenda(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenuLeyendaColores->popup(Frame_2D->Panel_Leyenda()->mapToGlobal(p));
    });
}

QWidget* TAForm_Pentaloc::Panel_Map() const
{
    return ui_->Panel_Map;
}

QLabel* TAForm_Pentaloc::Panel_Status(int i) const
{
    return i >= 0 && i < 3 ? panels_status_[i] : nullptr;
}

void TAForm_Pentaloc::Muestra_Error_Creacion(const DString& texto, const char* titulo)
{
    ui::Caja_Mensaje(texto.c_str(), titulo, 0, this);
}

TAForm_Pentaloc::TResultadoCreacion TAForm_Pentaloc::FormCreate()
{
    try {
        Crea_Pasos();
        return cierra_tras_crear_ ? Creacion_Cierra : Creacion_Completa;
    } catch (const DString& e) {
        Muestra_Error_Creacion(e, "ZarvoGPS Exception in FormCreate");
    } catch (const char* e) {
        Muestra_Error_Creacion(DString(e), "ZarvoGPS Exception in FormCreate");
    } catch (const TXErrorVectoresDG& e) {
        Muestra_Error_Creacion(Con_Paso((DString("ZarvoGPS vector exception #") << e.Codigo()).c_str()),
                               "");
    } catch (const std::exception& e) {
        Muestra_Error_Creacion(Con_Paso((DString("FormCreate: ") + e.what()).c_str()), "");
    } catch (...) {
        Muestra_Error_Creacion(Con_Paso("ZarvoGPS Undefined Exception (...) in FormCreate"), "");
    }
    return Creacion_Fallida;
}

void TAForm_Pentaloc::Crea_Pasos()
{
    Paso(-1);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Paso(0);
    // The hint and help hooks.
    qApp->installEventFilter(this);

    Paso(1);
    if (!idioma_intentado) Carga_Idioma();
    idioma_intentado = false;
    if (!error_idioma.Es_Vacia()) ui::Caja_Mensaje(error_idioma.c_str(), "ZarvoGPS", Estilo_Error, this);
    DString error;
    Instala_Interfaz_Ventanas(); // the dialogs' captions in the language just loaded
    if (visor_) visor_->Textos_Idioma();

    Paso(2);
    if (Lista_Datums().Num_Datums() == 0 && !Lista_Datums().Lee(error)) {
        ui::Caja_Mensaje(error.c_str(), "ZarvoGPS", Estilo_Error, this);
        cierra_tras_crear_ = true;
        return;
    }
    Paso(3);
    Paso(4);
    ListaProyecciones.Vacia();
    ListaProyecciones.Rellena();
    for (int paso : {5, 8, 9, 10, 11}) Paso(paso);

    Paso(12);
    Crea_Frame_2D();
    Inicia_Barras();
    CallbackWarnings().Pon_Callback(&TAForm_Pentaloc::EvAviso, this);

    Paso(13);
    Pon_Textos();
    Paso(14);
    Paso(15); // hints go through the application's event filter (Muestra_Hint)
    Paso(16); // the program cursors load by number (Cursor_Programa)
    Paso(18);
    Paso(19);
    Paso(20);
    ui_->PanelFramesInferiores->hide();

    Paso(21);
    thread_api_ = std::make_unique<TThreadZarvoAPI>();
    if (!thread_api_->Arranca(this, visor_, error)) {
        Traza(error.c_str());
        thread_api_.reset();
    }
    if (visor_ && !visor_->Cjto_Charts->Carga_Plugins(error))
        ui::Caja_Mensaje(error.c_str(), Titulo_Programa(), Estilo_Error, this);
    Protocolos_GPS().PlugIns_Cargados();
    Paso(22); // no ECW library on this platform
    Paso(23);
    Protocolos_GPS();
    Actualiza_Titulo();
    Paso(24);
    for (int paso : {25, 26, 27}) Paso(paso);
    Paso(28);
    if (ConfigGPS) {
        ConfigGPS->Crea_Carpetas_Datos();
        ConfigGPS->Recent.Pon_Menu(menu_recientes_.get(), 0);
    }
    Paso(29);
    setAcceptDrops(true);
}

void TAForm_Pentaloc::Pon_Textos()
{
    if (Aviso_Inicio) Aviso_Inicio->Pon_Textos();
    ui_->PanelBotonesPlotter->hide();
    ui_->Panel_ControlBar_Plotter->hide();
    PopupBarraSeleccionar->setText(QString::fromUtf8(IdiomaOpciones.Texto(26)));
    PopupBarraSistemaCoords->setTitle(QString::fromUtf8(IdiomaOpciones.Texto(8)));
    PopupBarraDatums->setTitle("Datum");
    PopupMapaIndiceAbrir->setText(QString::fromUtf8(IdiomaMapas.Texto(516)));
    PopupMapaIndiceDefinir->setText(QString::fromUtf8(IdiomaMapas.Texto(52)) + "...");
    PopupBarraSistemaCoords->clear();
    for (int i = 0; i < ListaProyecciones.Num(); ++i)
        if (ListaProyecciones.Es_Sistema_Display(i))
            PopupBarraSistemaCoords->addAction(QString::fromUtf8(ListaProyecciones.Nombre(i).c_str()));
    PopupBarraDatums->clear();
    const TConfigRecent& datums = Config_Base().Recent_Datums;
    for (int i = 0; i < datums.Num_Entradas(); ++i)
        if (datums.Existe_Reciente(i)) PopupBarraDatums->addAction(QString::fromUtf8(datums.Entrada(i).c_str()));
    PopupBarraDatums->menuAction()->setVisible(!PopupBarraDatums->isEmpty());
    DString error;
    for (int i = 0; i < Num_Listas_Comandas; ++i)
        if (!Lista_Comandas(i).Carga(error)) Traza(error.c_str());
    if (!Lista_Comandas(0).Verifica_Teclas(error)) Traza(error.c_str());
}

void TAForm_Pentaloc::ActivateSplash()
{
    if (splash_activado_) return;
    splash_activado_ = true;
    try {
        PopupDegradNone5->setText(QString::fromUtf8(IdiomaMenu.Texto(66)));
        PopupDegradRangos->setText(QString::fromUtf8(IdiomaGPS.Texto(98)));
        Form_Recursos().Carga_Botones();
        // The toolbars, the main menu and the colour legend's field entries, the
        // favourites, and the sleep block while real time runs.
        Recrea_Barras();
        Actualiza_Favoritos();
        Actualiza_Inhibicion_Suspension();
        const int modo = ConfigGPS ? static_cast<int>(ConfigGPS->WindowsMaximizeMode.Valor()) : 1;
        Set_Check_Color_Degradado();
        Aplica_Colores();
        Restaura_Geometria_Ventana();
        if (modo == 2 || modo == 3)
            showMaximized();
        else
            show();
        if (modo == 3) pentaloc::Posta_Mensaje(this, pentaloc::Msg_Comanda, 136, 0);
        pentaloc::Posta_Mensaje(this, pentaloc::Msg_Inicio_Tras_Splash, 0, 0);
    } catch (...) {
        Traza("Undef. Error in TAForm_Pentaloc::ActivateSplash()");
        QApplication::beep();
    }
}

void TAForm_Pentaloc::FormCloseQuery(bool& puede_cerrar)
{
    Traza("TAForm_Pentaloc::FormCloseQuery");
    // Every question comes before anything is closed, so that a refusal at any of
    // them leaves the data as they were. A task may start while a question is open;
    // the data are not closed under it either.
    puede_cerrar = puede_cerrar && !Proceso_Lento_Impide_Cierre() && Confirma_Salida() &&
                   Confirma_Apagado() && !Proceso_Lento_Impide_Cierre() &&
                   (!visor_ || visor_->Cierra_Todo(true));
    if (!puede_cerrar) Apagar_Al_Cerrar = false;
}

bool TAForm_Pentaloc::Proceso_Lento_Impide_Cierre()
{
    if (!Hay_Proceso_Lento()) return false;
    Muestra_Mensaje(IdiomaGPS.Texto(Linea_Proceso_En_Curso), Titulo_Programa(), Estilo_Informacion);
    return true;
}

bool TAForm_Pentaloc::Confirma_Salida()
{
    if (salida_confirmada_ || !ConfigGPS || !ConfigGPS->Mostrar_Aviso_Cerrar) return true;
    bool otra_vez = true;
    const int r = Form_MessageBox_Check().Muestra(IdiomaGPS.Texto(Linea_Pregunta_Salir), Titulo_Programa(),
                                                  Estilo_Pregunta_Si_No, otra_vez, false);
    ConfigGPS->Mostrar_Aviso_Cerrar = otra_vez;
    return r == ui::Resultado_Si;
}

bool TAForm_Pentaloc::Confirma_Apagado()
{
    return !Apagar_Al_Cerrar || Muestra_Mensaje(IdiomaGPS.Texto(Linea_Pregunta_Apagar), Titulo_Programa(),
                                                Estilo_Pregunta_Si_No) == ui::Resultado_Si;
}

void TAForm_Pentaloc::FormClose()
{
    Guarda_Estado_Ventana();
    TimerPlay.Pon_Activo(false);
    if (Datos.Hilo_Lupa) Datos.Hilo_Lupa->Para();
    if (thread_api_) thread_api_->Para();
    Libro_Vuelos().Cierra();
    cerrando_ventana = true;
    if (ConfigGPS) ConfigGPS->Recent.Pon_Menu(nullptr, 0);
    // A close asked by the switch-off command powers off once it went through
    // (command 507).
}

void TAForm_Pentaloc::closeEvent(QCloseEvent* evento)
{
    bool puede = true;
    FormCloseQuery(puede);
    if (!puede) {
        evento->ignore();
        return;
    }
    FormClose();
    evento->accept();
    // The main form is the program: a floating frame still shown while it closes
    // (the 3-D view) must not keep the program alive without a window.
    QCoreApplication::quit();
}

void TAForm_Pentaloc::TimerPlayTimer()
{
    try {
        // The simulator and the replay share the timer; the simulator goes first.
        if (Visor() && Simulador_Activo(*Visor())) {
            Paso_Simulador(*Visor());
            Visor()->Actualiza_Status();
            return;
        }
        Paso_Animacion();
        if (Servicios_3D().sigue_reproduccion) Servicios_3D().sigue_reproduccion();
    } catch (...) {
        CallbackWarnings().Aviso(10, "Undef. Exception in TAForm_Pentaloc::TimerPlayTimer", Aviso_Diagnostico);
    }
}

int TAForm_Pentaloc::Muestra_Mensaje(const char* texto, const char* titulo, int estilo)
{
    return ui::Caja_Mensaje(texto, titulo, estilo, this);
}

void TAForm_Pentaloc::EvAviso(void* form, int32_t codigo, const char* texto, int32_t tipo)
{
    // After the window closed there is nothing to show a warning in, and a box
    // from another thread is not allowed: the trace log keeps it.
    if (cerrando_ventana.load()) {
        Traza(texto ? texto : "");
        return;
    }
    auto* f = static_cast<TAForm_Pentaloc*>(form);
    if (Modo_Prototipo()) {
        pentaloc::Posta_Mensaje(f, pentaloc::Msg_Aviso, codigo, reinterpret_cast<intptr_t>(new DString(texto)));
        return;
    }
    if (tipo == Aviso_Diagnostico) return;
    if (tipo == Aviso_Registro) {
        Traza(texto ? texto : "");
        return;
    }
    pentaloc::Posta_Mensaje(f, pentaloc::Msg_Error, codigo, reinterpret_cast<intptr_t>(new DString(texto)));
}

void TAForm_Pentaloc::MsgAviso(int32_t codigo, const DString& texto)
{
    QApplication::beep();
    Traza(texto.c_str());
    Muestra_Aviso_Frame(codigo, texto);
}

void TAForm_Pentaloc::MsgError(const DString& texto)
{
    Traza(texto.c_str());
    ui::Caja_Mensaje(texto.c_str(), Titulo_Programa(), Estilo_Error, this);
}

void TAForm_Pentaloc::Msg_Error_Texto(const DString& texto)
{
    Muestra_Mensaje(texto.c_str(), Titulo_Programa(), Estilo_Error);
}

void TAForm_Pentaloc::Actualiza_Titulo()
{
    DString t(Titulo_Programa());
    if (Modo_Prototipo()) {
        t += " (";
        t += Version_Texto();
        t += ")";
    }
    if (visor_) t += visor_->Titulo_Datos;
    setWindowTitle(QString::fromUtf8(t.c_str()));
}

bool TAForm_Pentaloc::MsgQueryEndSession()
{
    bool puede = true;
    FormCloseQuery(puede);
    Traza(puede ? "WM_QUERYENDSESSION ev ret 1" : "WM_QUERYENDSESSION ev ret 0");
    if (puede) QApplication::quit();
    return puede;
}

void TAForm_Pentaloc::Sesion_Pide_Datos(QSessionManager& sesion)
{
    if (!sesion.allowsInteraction() || !MsgQueryEndSession()) sesion.cancel();
}

bool TAForm_Pentaloc::event(QEvent* evento)
{
    if (ui::TMensajeVentana* m = ui::Mensaje_De_Evento(evento)) {
        Dispatch(*m);
        return true;
    }
    return QMainWindow::event(evento);
}

void TAForm_Pentaloc::Dispatch(ui::TMensajeVentana& m)
{
    // Messages without a row are dropped; their texts are freed with the message.
    const auto& tabla = Tabla_Mensajes_Form();
    if (const auto it = tabla.find(m.numero); it != tabla.end()) it->second(*this, m);
}

namespace {
const DString& Texto_De(const ui::TMensajeVentana& m)
{
    static const DString vacio;
    const DString* texto = m.Carga<DString>();
    return texto ? *texto : vacio;
}
} // namespace

void Registra_Mensajes_Inicio(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_Aviso},
             [](TAForm_Pentaloc& f, ui::TMensajeVentana& m) { f.MsgAviso(static_cast<int32_t>(m.param1), Texto_De(m)); });
    Registra(t, {pentaloc::Msg_Error}, [](TAForm_Pentaloc& f, ui::TMensajeVentana& m) { f.MsgError(Texto_De(m)); });
    Registra(t, {pentaloc::Msg_Error_Texto}, [](TAForm_Pentaloc& f, ui::TMensajeVentana& m) {
        f.Msg_Error_Texto(m.Carga<DString>() ? Texto_De(m) : DString("NULL"));
    });
    Registra(t, {pentaloc::Msg_Inicio_Tras_Splash}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { f.MsgInicioTrasSplash(); });
    Registra(t, {pentaloc::Msg_Actualiza_Estados}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) {
        f.Actu_Checks_Global();
        if (f.Visor() && f.Visor()->Estado_Animacion() == 1) f.TimerPlay.Pon_Activo(true);
    });
}

void Registra_Comandas_Inicio(TTablaComandasForm&) {}

bool TAForm_Pentaloc::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::ToolTip)
        if (auto* control = qobject_cast<QWidget*>(objeto); control && Muestra_Hint(control, evento)) return true;
    // The help hook: a help request opens the general help in the user's language
    // instead of Qt's own help.
    if (evento->type() == QEvent::WhatsThis) {
        DString error;
        if (!Abre_Ayuda_General(error)) Traza(error.c_str());
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

bool TAForm_Pentaloc::Muestra_Hint(QWidget* control, QEvent* evento)
{
    control->setToolTipDuration(Duracion_Hint_Ms);
    const QPoint donde = static_cast<QHelpEvent*>(evento)->globalPos();
    // Over the map the hint is the text of the element under the pointer; without
    // one a hint still shown disappears.
    if (visor_ && ui_->Panel_Map->isAncestorOf(control)) {
        DString texto;
        if (visor_->Texto_Hint(texto) && !texto.Es_Vacia())
            QToolTip::showText(donde, QString::fromUtf8(texto.c_str()), control, QRect(), Duracion_Hint_Ms);
        else
            QToolTip::hideText();
        return true;
    }
    // Elsewhere the open frames are asked in this order until one answers; its text
    // is the hint, an empty one leaves the control's own.
    for (TFrameLateral cual : {Frame_Graficas, Frame_Libro_Vuelo, Frame_Arbol_Datos, Frame_Propiedades}) {
        DString ayuda;
        if (!Frames_Laterales[cual] || !Frames_Laterales[cual]->Texto_Ayuda(ayuda, control)) continue;
        if (ayuda.Es_Vacia()) return false;
        QToolTip::showText(donde, QString::fromUtf8(ayuda.c_str()), control, QRect(), Duracion_Hint_Ms);
        return true;
    }
    return false;
}
