// The main form's status bar, colour schemes, full screen, track bars, held-command
// repeat and chart-loading monitor.
#include "app/mainwindow/Estado_barras.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/mainwindow/Unit_frame_combo_escala.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Ayuda_zarvogps.h"
#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "drawing/Idc_zarvogps.h"
#include "platform/ui/Estilo_nocturno.h"
#include "platform/ui/Fondo_barra.h"
#include "platform/ui/Mensajes_ventana.h"

#include "ui_Unit_form_principal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace {
// Written by the status refresh, drawn by status panel 2.
int porcentaje_carga = 100;
// Minus one means no second bar, because panel 2 draws its red strip only for values of zero or
// more.
int porcentaje_carga_2 = -1;

// The zoom slider is logarithmic. Its ends are scales 0.00001 and 10, six decades over 100
// positions, so one position multiplies the scale by about 1.15.
const double Ln_Zoom_Min = std::log(0.00001), Ln_Zoom_Max = std::log(10.0);

bool Vision_Nocturna()
{
    return Config_Base().Vision_Nocturna.Valor();
}

// Menu texts arrive as UTF-8 bytes. A null pointer gives an empty string.
QString Texto_Idioma(const char* texto)
{
    return QString::fromUtf8(texto ? texto : "");
}

// Paints the status bar's panels and reports its double clicks and resizes. It
// keeps the panels itself: it still sees their events while the form is destroyed.
class TFiltroStatus : public QObject {
public:
    TFiltroStatus(TAForm_Pentaloc& form, QStatusBar* barra) : QObject(&form), form_(form), barra_(barra)
    {
        for (int i = 0; i < 3; ++i) paneles_[i] = form.Panel_Status(i);
    }

    // Returning true keeps the event from the widget. A double click on a panel is consumed, since
    // a QLabel would otherwise pass it up to the bar and the dialog would open a second time.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const bool doble = evento->type() == QEvent::MouseButtonDblClick;
        if (objeto == barra_) {
            if (doble) form_.StatusBarGPSDblClick();
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            QLabel* panel = paneles_[i];
            if (objeto != panel) continue;
            if (doble) {
                form_.StatusBarGPSDblClick();
                return true;
            }
            if (evento->type() != QEvent::Paint) return false;
            QPainter p(panel);
            // A false result lets the label paint itself, which is what panels 0 and 1 do outside
            // night mode.
            return Pinta_Panel_Status(p, panel->rect(), i, panel->text(), TAForm_Pentaloc::Porcentaje_Carga(),
                                      TAForm_Pentaloc::Porcentaje_Carga_2(), Vision_Nocturna());
        }
        return false;
    }

private:
    TAForm_Pentaloc& form_;
    QStatusBar* barra_;
    QLabel* paneles_[3];
};

// Wraps a hook of the map frame so that the one already set still runs first.
template <class... A> void Encadena(std::function<void(A...)>& hook, std::type_identity_t<std::function<void(A...)>> nuevo)
{
    // The old hook is copied into the lambda before the assignment replaces it, so repeated calls
    // build a chain that runs oldest first. An empty old hook is skipped.
    hook = [previo = hook, nuevo = std::move(nuevo)](A... a) {
        if (previo) previo(a...);
        nuevo(a...);
    };
}
} // namespace

// --- Pieces without a form ---

TEstadoBarras::TEstadoBarras()
{
    // The held-command timer asks this function for the mouse buttons instead of asking Qt
    // directly, so replacing it changes what the repeat sees.
    Botones_Raton = [] { return QGuiApplication::mouseButtons(); };
    // The percentages belong to the process and not to one form, so a new state resets them. At
    // 100 and -1 panel 2 draws neither bar.
    porcentaje_carga = 100;
    porcentaje_carga_2 = -1;
}

double Zoom_De_Posicion(int posicion)
{
    return std::exp(Ln_Zoom_Min + (Ln_Zoom_Max - Ln_Zoom_Min) * posicion * 0.01);
}

// The inverse of Zoom_De_Posicion, rounded to a whole position: scale 1 gives 83.3, so 83. The
// first test keeps zero and negative scales away from the logarithm. The result is not limited to
// 0..100 (0.000001 gives -17), so callers rely on the slider to clamp it.
int Posicion_De_Zoom(double zoom)
{
    if (zoom < 1e-7) return 0;
    return static_cast<int>(std::lround(100 * (std::log(zoom) - Ln_Zoom_Min) / (Ln_Zoom_Max - Ln_Zoom_Min)));
}

// Makes one step of a held command and returns false for an id that cannot repeat. Slow painting
// takes bigger steps, 20 percent instead of 5, so fewer repaints cover the same distance.
bool Paso_Comanda_Pulsada(IDC_ZarvoGPS& vista, int id)
{
    const double factor = vista.pintado_lento ? 0.8 : 0.95;
    const double paso = vista.pintado_lento ? 0.2 : 0.05;
    switch (id) {
    case 101: vista.TZoomScrolls::Zoom(factor, nullptr, false); return true;
    // The reciprocal makes this the exact opposite of 101: after a step of 0.8, a step of 1.25
    // restores the scale. The qualified call runs the TZoomScrolls version even if a derived class
    // overrides Zoom.
    case 102: vista.TZoomScrolls::Zoom(1 / factor, nullptr, false); return true;
    case 132: vista.Desplaza_Arriba(paso); return true;
    case 133: vista.Desplaza_Abajo(paso); return true;
    case 134: vista.Desplaza_Izquierda(paso); return true;
    case 135: vista.Desplaza_Derecha(paso); return true;
    default: return false;
    }
}

// Maps a toolbar's object name to its button group, so renaming one of these widgets breaks the
// match. An unknown name returns the group passed in, which keeps the last one chosen.
int Grupo_Barra_Por_Nombre(const QString& nombre, int ultimo)
{
    static const std::pair<const char*, int> grupos[] = {{"ToolBarConfigurable", 0},
                                                         {"ToolBarVistas", 16},
                                                         {"ToolBarEditPolilineas2", 17},
                                                         {"PanelBotonesPlotter", 6},
                                                         {"ToolBarMovingMap3", 2}};
    for (const auto& [n, g] : grupos)
        if (nombre == QLatin1String(n)) return g;
    return ultimo;
}

// Returns true when it has drawn the panel itself, and false when the label must do its normal
// painting.
bool Pinta_Panel_Status(QPainter& p, const QRect& rect, int panel, const QString& texto, int porcentaje,
                        int porcentaje2, bool nocturno)
{
    if (panel == 2) {
        // Outside 1..98 there is no bar, so 0, 99 and 100 look the same. Inside, the width is
        // proportional: 50 in a panel 200 pixels wide gives 100 pixels.
        if (porcentaje >= 1 && porcentaje <= 98) {
            const int ancho = static_cast<int>(std::lround(rect.width() * porcentaje * 0.01));
            const QColor color = nocturno ? QColor(Qt::blue) : QColor(Qt::cyan);
            p.setPen(color);
            p.setBrush(color);
            // A one-pixel outline makes drawRect cover one pixel more to the right and below than
            // its rectangle, so the rectangle is shrunk by one to fill exactly ancho pixels.
            p.drawRect(QRect(rect.left(), rect.top() + 1, ancho, rect.height() - 2).adjusted(0, 0, -1, -1));
        }
        // The second percentage is a strip two pixels high near the lower edge, drawn over the
        // first bar so that both can be seen.
        if (porcentaje2 >= 0) {
            const int ancho = static_cast<int>(std::lround(rect.width() * porcentaje2 * 0.01));
            p.fillRect(QRect(rect.left(), rect.bottom() - 2, ancho, 2), Qt::red);
        }
        // The text comes last so that the bars do not cover it.
        p.setPen(nocturno ? QColor(Qt::white) : QApplication::palette().color(QPalette::WindowText));
        p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, texto);
        return true;
    }
    if (!nocturno) return false;
    p.fillRect(rect, QColor(40, 40, 40));
    p.setPen(Qt::white);
    p.drawText(rect, Qt::AlignLeft | Qt::AlignTop, texto);
    return true;
}

// --- The form's side ---

TEstadoBarras& TAForm_Pentaloc::Estado_Barras()
{
    // The state is created on first use, and the two timers get their handlers at the same moment.
    // The const getters test the pointer instead and return a default when nothing exists yet.
    if (!Estado_Barras_) {
        Estado_Barras_ = std::make_shared<TEstadoBarras>();
        TimerComandaPulsada.Pon_Al_Vencer([this] { TimerComandaPulsadaTimer(); });
        TimerMonitorProcesosCharts.Pon_Al_Vencer([this] { Actualiza_Estado_Carga(false); });
    }
    return *Estado_Barras_;
}

int TAForm_Pentaloc::Porcentaje_Carga()
{
    return porcentaje_carga;
}

int TAForm_Pentaloc::Porcentaje_Carga_2()
{
    return porcentaje_carga_2;
}

void TAForm_Pentaloc::Inicia_Barras()
{
    // The menu doubles as the mark that this setup has run. A second pass would install another
    // event filter and connect the signals twice, so each double click would act twice.
    if (MenuVerTodo) return;
    Estado_Barras();

    // Panel 0 takes the width that panels 1 and 2 leave.
    for (int i = 0; i < 3; ++i) ui_->StatusBarGPS->removeWidget(Panel_Status(i));
    // QStatusBar::removeWidget hides the widget, so each label needs show() after it is added
    // back.
    for (int i = 0; i < 3; ++i) {
        ui_->StatusBarGPS->addWidget(Panel_Status(i), i == 0 ? 1 : 0);
        Panel_Status(i)->show();
    }
    auto* filtro = new TFiltroStatus(*this, ui_->StatusBarGPS);
    ui_->StatusBarGPS->installEventFilter(filtro);
    for (int i = 0; i < 3; ++i) Panel_Status(i)->installEventFilter(filtro);

    // The ticks and the datum list are refreshed each time the popup is about to open, so they
    // follow settings changed elsewhere.
    connect(PopupMenuBarraStatus, &QMenu::aboutToShow, this, [this] { PopupMenuBarraStatusPopup(); });
    // Both submenus share one handler, which finds out which menu the entry belongs to by
    // searching their action lists.
    for (QMenu* m : {PopupBarraSistemaCoords, PopupBarraDatums})
        connect(m, &QMenu::triggered, this, [this](QAction* a) { Comando_Barra_Status(a); });
    connect(PopupBarraSeleccionar, &QAction::triggered, this, [this] { StatusBarGPSDblClick(); });

    MenuVerTodo = new QMenu(this);
    // The order matters: Marca_MenuVerTodo ticks these entries by index, so a change here must be
    // repeated there.
    const std::pair<const char*, TboolConfig*> entradas[] = {{IdiomaMenu.Texto(42), &ConfigGPS->Centrar_Tracks},
                                                             {IdiomaMenu.Texto(17), &ConfigGPS->Centrar_Waypoints},
                                                             {IdiomaMenu.Texto(190), &ConfigGPS->Centrar_Mapas}};
    for (const auto& [texto, ajuste] : entradas) {
        QAction* a = MenuVerTodo->addAction(Texto_Idioma(texto));
        a->setCheckable(true);
        // The setting's pointer is copied into the lambda because the local array is gone when the
        // entry is chosen. The stored value is what gets flipped, and the tick is then set again
        // from it.
        connect(a, &QAction::triggered, this, [this, ajuste = ajuste] {
            *ajuste = !ajuste->Valor();
            MenuVerTodoClick();
        });
    }
    Marca_MenuVerTodo();
    // "Customize...." opens the command-list editor (installed by the options dialog).
    PopupMenuConfigBotones = new QMenu(this);
    QAction* customize = PopupMenuConfigBotones->addAction("Customize....");
    customize->setObjectName("MenuBotonesCustomize");
    connect(customize, &QAction::triggered, this, [this] { MenuBotonesCustomizeClick(); });
    if (Frame_2D)
        for (QToolBar* barra : {Frame_2D->ToolBarVistas(), Frame_2D->ToolBarEditPolilineas2()})
            Pon_Popup_Configurable(barra);

    if (Frame_2D) {
        // These hooks may already be in use, so the form's handlers are added after the existing
        // ones instead of replacing them.
        TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
        // The integer argument carries a pointer to the command's text parameter, hence the cast.
        Encadena(c.Comanda, [this](int id, intptr_t datos, bool repetir) {
            EvComanda(id, reinterpret_cast<const char*>(datos), repetir);
        });
        Encadena(c.Carga_Charts, [this](int tipo, intptr_t valor) { Evento_Carga_Charts(this, tipo, valor); });
        // Scale changes made in the view, and not with the slider, reach the slider and the scale
        // selector through this hook.
        Encadena(c.Escala_Cambiada, [this](int32_t, int32_t) { Actualiza_TrackBar_Zoom(); });
    }
}

// --- Held-command repeat ---

void TAForm_Pentaloc::Inicia_Comanda_Pulsada(int id, QWidget* captura)
{
    TEstadoBarras& e = Estado_Barras();
    // An id of -1 is a request to stop, the same value that marks no command held.
    if (id == -1) {
        Para_Comanda_Pulsada();
        return;
    }
    e.Comanda_Pulsada = id;
    e.Captura = captura;
    // Kept apart from the pointer so that the timer can tell a grab that was lost from a command
    // that never had one.
    e.Hay_Captura = captura != nullptr;
    if (captura) captura->grabMouse();
    // No step is made here: the steps come from the timer's handler while a button stays down.
    TimerComandaPulsada.Pon_Activo(true);
}

void TAForm_Pentaloc::Para_Comanda_Pulsada()
{
    TEstadoBarras& e = Estado_Barras();
    // The mouse is released only if this widget still holds it, so a grab taken since by another
    // widget is left alone.
    if (e.Captura && QWidget::mouseGrabber() == e.Captura) e.Captura->releaseMouse();
    e.Captura = nullptr;
    e.Hay_Captura = false;
    e.Comanda_Pulsada = -1;
    TimerComandaPulsada.Pon_Activo(false);
}

bool TAForm_Pentaloc::EvComanda(int id, const char* parametro, bool pulsada)
{
    // A held command starts the repeat without a mouse grab and ignores the parameter. Otherwise
    // the command runs once, with its parameter.
    if (pulsada)
        Inicia_Comanda_Pulsada(id, nullptr);
    else
        Ejecuta_Comanda(id, parametro, 1); // as from a context menu
    return true;
}

int TAForm_Pentaloc::Comanda_Pulsada() const
{
    return Estado_Barras_ ? Estado_Barras_->Comanda_Pulsada : -1;
}

void TAForm_Pentaloc::TimerComandaPulsadaTimer()
{
    TEstadoBarras& e = Estado_Barras();
    // If a grab was asked for and its widget has gone or lost the mouse, the command is cancelled.
    // Setting -1 makes the next test stop the timer in this same call.
    if (e.Hay_Captura && (!e.Captura || QWidget::mouseGrabber() != e.Captura)) {
        e.Hay_Captura = false;
        e.Captura = nullptr;
        e.Comanda_Pulsada = -1;
    }
    // The repeat lasts only while the left or right button is down, so releasing the button ends
    // it even when no widget reports the release.
    if (!(e.Botones_Raton() & (Qt::LeftButton | Qt::RightButton)) || e.Comanda_Pulsada == -1) {
        TimerComandaPulsada.Pon_Activo(false);
        return;
    }
    // The result is ignored: an id that cannot repeat does nothing on each tick until the button
    // is released.
    if (visor_) Paso_Comanda_Pulsada(*visor_->IDC_Vista, e.Comanda_Pulsada);
}

// --- Colours ---

void TAForm_Pentaloc::Aplica_Colores()
{
    const bool noche = Vision_Nocturna();
    // Day colours come from the application's palette, not from the widgets, whose own palettes
    // may still hold the night colours.
    const QPalette normal = QApplication::palette();
    const QColor panel = noche ? QColor(40, 40, 40) : normal.color(QPalette::Button);
    const QColor texto = noche ? QColor(Qt::white) : normal.color(QPalette::WindowText);
    const QColor degradado1 = noche ? QColor(Qt::black) : normal.color(QPalette::Button);
    const QColor degradado2 = noche ? QColor(Qt::black) : normal.color(QPalette::Base);

    Form_Recursos().Carga_Botones();
    for (QToolBar* barra : {ToolBarConfigurable, ToolBarMovingMap3})
        if (barra) ui::Pon_Fondo_Degradado(*barra, degradado1, degradado2);
    QStatusBar* status = ui_->StatusBarGPS;
    for (QWidget* w : {static_cast<QWidget*>(status), ui_->PanelBotonesPlotter, static_cast<QWidget*>(ui_->Splitter1),
                       static_cast<QWidget*>(ui_->Splitter2)}) {
        // Starts from the widget's own palette and changes two roles, so its other colours stay.
        QPalette p = w->palette();
        p.setColor(QPalette::Window, panel);
        p.setColor(QPalette::WindowText, texto);
        w->setPalette(p);
        // Without this a plain widget does not paint its Window colour, and the new background
        // would not show.
        w->setAutoFillBackground(true);
    }
    // The panels' night look is drawn by the event filter, so they need a repaint to pick up the
    // new mode.
    for (int i = 0; i < 3; ++i) Panel_Status(i)->update();
    if (Frame_2D) Frame_2D->Colores();
    if (Gestor_Forms) Gestor_Forms->Actualiza_Colores();
    if (QWidget* menus = menuWidget()) ui::Pon_Estilo_Menus(menus, noche);
    // Reaches only menus that are direct children of the form, not those owned by another menu.
    for (QMenu* m : findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) ui::Pon_Estilo_Menus(m, noche);
}

void TAForm_Pentaloc::Cambia_Vision_Nocturna()
{
    // The setting changes first because the steps below read it. The colours go last so that they
    // are applied to the toolbars as Recrea_Barras leaves them.
    Config_Base().Vision_Nocturna = !Vision_Nocturna();
    Datos.Repinta_Todo(&Modo_Repintado_Total);
    Recrea_Barras();
    Actu_Checks_Global();
    Aplica_Colores();
}

void TAForm_Pentaloc::MsgConfigCambiada()
{
    Aplica_Colores();
    Datos.Repinta_Todo(&Modo_Repintado_Total);
}

// --- Window state and full screen ---

namespace {
// The part of a stored window that must lie on a screen: its title bar's left end.
constexpr int Ancho_Asidero = 100, Alto_Asidero = 30;
// A first start's window: this part of the screen's free area, centred in it.
constexpr double Parte_Pantalla_Inicial = 0.9;
} // namespace

void TAForm_Pentaloc::Restaura_Geometria_Ventana()
{
    // A width or height of zero or less counts as nothing stored. A free area of 1920 by 1040 then
    // gives a centred window of 1728 by 936.
    if (!ConfigGPS || ConfigGPS->Main_Window_Width <= 0 || ConfigGPS->Main_Window_Height <= 0) {
        // Nothing stored: most of the screen, as a map wants, not the design size. A
        // window shown already (sized by its caller) keeps its size.
        const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!pantalla || isVisible()) return;
        const QRect area = pantalla->availableGeometry();
        QRect r(QPoint(), area.size() * Parte_Pantalla_Inicial);
        r.moveCenter(area.center());
        setGeometry(r);
        return;
    }
    const QRect guardada(ConfigGPS->Main_Window_Left, ConfigGPS->Main_Window_Top,
                         ConfigGPS->Main_Window_Width, ConfigGPS->Main_Window_Height);
    // Only this corner is tested, not the whole window. With one screen starting at 0, a window
    // 800 wide stored at -50 still shows part of its corner and is restored. At -700 it would show
    // only its right end, which is no use for dragging, and it is rejected.
    const QRect asidero(guardada.topLeft(), QSize(std::min(guardada.width(), Ancho_Asidero), Alto_Asidero));
    for (const QScreen* pantalla : QGuiApplication::screens()) {
        const QRect area = pantalla->availableGeometry();
        if (!area.intersects(asidero)) continue;
        // The first screen that meets the corner wins. The position is kept and the size is cut to
        // that screen's free area. If no screen matches, the form keeps the geometry it has.
        setGeometry(QRect(guardada.topLeft(), guardada.size().boundedTo(area.size())));
        return;
    }
}

void TAForm_Pentaloc::Guarda_Estado_Ventana()
{
    // A window never shown (a start that failed) keeps the stored state.
    if (!ConfigGPS || !splash_activado_) return;
    const bool completa = En_Pantalla_Completa();
    // Full screen here is a maximized window without a border, so the normal rectangle is the one
    // Pantalla_Completa saved on entry.
    const QRect normal = completa ? Estado_Barras().Rect_Normal : normalGeometry();
    // An invalid rectangle leaves the stored position and size as they were, while the mode below
    // is still saved.
    if (normal.isValid()) {
        ConfigGPS->Main_Window_Left = normal.x();
        ConfigGPS->Main_Window_Top = normal.y();
        ConfigGPS->Main_Window_Width = normal.width();
        ConfigGPS->Main_Window_Height = normal.height();
    }
    // Full screen is tested first because that window is normally maximized too: 3 is full screen,
    // 2 maximized, 1 normal.
    ConfigGPS->WindowsMaximizeMode = completa ? 3 : isMaximized() ? 2 : 1;
}

bool TAForm_Pentaloc::En_Pantalla_Completa() const
{
    return Estado_Barras_ && Estado_Barras_->Pantalla_Completa;
}

void TAForm_Pentaloc::Pantalla_Completa()
{
    TEstadoBarras& e = Estado_Barras();
    // Flipped before the checks are refreshed, so that En_Pantalla_Completa already gives the new
    // answer.
    e.Pantalla_Completa = !e.Pantalla_Completa;
    Actu_Checks_Global();
    const bool completa = e.Pantalla_Completa;
    // The old state must be saved before the border and window state change below. A maximized
    // window saves its normal geometry, since its current one is the whole screen.
    if (completa) {
        e.Era_Maximizada = isMaximized();
        e.Rect_Normal = isMaximized() ? normalGeometry() : geometry();
    }
    // A change of the border hides the window: it is shown again below.
    const bool visible = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, completa);
    // Leaving full screen goes back to maximized if the window was so before. A hidden window only
    // has its state set, so this call does not make it appear.
    if (completa || e.Era_Maximizada) {
        if (visible) showMaximized();
        else setWindowState(Qt::WindowMaximized);
    } else {
        if (visible) showNormal();
        else setWindowState(Qt::WindowNoState);
        // Applied after the return to the normal state, since it is the normal window that must
        // get the saved rectangle.
        setGeometry(e.Rect_Normal);
    }
    if (QWidget* menus = menuWidget()) menus->setVisible(!completa);
    // Leaving full screen brings this bar back only if a fleet exists and its real-time mode is
    // active.
    if (ToolBarMovingMap3) ToolBarMovingMap3->setVisible(!completa && Datos.Flota && Datos.Flota->Tiempo_Real_Activo());
}

// --- Track bars ---

QWidget* TAForm_Pentaloc::Crea_TrackBar_Zoom(bool vertical, QWidget* padre)
{
    auto* bar = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, padre);
    bar->setObjectName("TrackBarZoom");
    // The range must match the 0..100 that Zoom_De_Posicion expects.
    bar->setRange(0, 100);
    bar->setTickInterval(10);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setFixedSize(vertical ? QSize(25, 200) : QSize(200, 25));
    DString nombre;
    Nombre_Comanda(131, nombre);
    bar->setToolTip(QString::fromUtf8(nombre.c_str()));
    // Stored before the update, which finds the slider through this field. The signal is connected
    // after it, so placing the slider does not change the view's scale.
    Estado_Barras().TrackBar_Zoom = bar;
    Actualiza_TrackBar_Zoom();
    connect(bar, &QSlider::valueChanged, this, [this](int p) { TrackBarZoomChange(p); });
    return bar;
}

QWidget* TAForm_Pentaloc::Crea_TrackBar_Anim(QWidget* padre)
{
    auto* bar = new QSlider(Qt::Horizontal, padre);
    bar->setObjectName("TrackBarAnim");
    // One position is one second, so the slider covers three minutes.
    bar->setRange(0, 180);
    bar->setTickInterval(10);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setFixedSize(200, 25);
    // A delay longer than 180 seconds shows at the end of the slider. As the signal is not yet
    // connected, the clamped value is not written back to the setting.
    bar->setValue(static_cast<int>(std::lround(Config_Base().Animacion_Retardada.Valor_Dif().Segundos)));
    DString nombre;
    Nombre_Comanda(250, nombre);
    bar->setToolTip(QString::fromUtf8(nombre.c_str()));
    Estado_Barras().TrackBar_Anim = bar;
    connect(bar, &QSlider::valueChanged, this, [this](int p) { TrackBarAnimChange(p); });
    return bar;
}

void TAForm_Pentaloc::TrackBarZoomChange(int posicion)
{
    Pon_Escala_Vista(Zoom_De_Posicion(posicion));
    // Gives the keyboard focus back to the map panel after the slider has been used.
    ui_->Panel_Map->setFocus();
}

void TAForm_Pentaloc::Actualiza_TrackBar_Zoom()
{
    if (!visor_) return;
    const double escala = visor_->IDC_Vista->Retorna_Escala();
    if (QSlider* bar = Estado_Barras().TrackBar_Zoom) {
        // Without the blocker the slider would send its rounded position back as a new scale: a
        // scale of 1 becomes position 83, which stands for about 0.955.
        const QSignalBlocker sin_aviso(bar);
        bar->setValue(Posicion_De_Zoom(escala));
    }
    // The scale selector shows the view's scale against the reference (last) chart.
    if (auto* selector = dynamic_cast<TFrame_Combo_Escala*>(Combo_Escala.data())) {
        TInterfazMapa* chart = visor_->Cjto_Charts ? visor_->Cjto_Charts->Retorna_Ultimo_Chart() : nullptr;
        DString nombre;
        if (chart) chart->Retorna_Nombre(nombre);
        // With no chart loaded the selector gets zero pixels per metre.
        selector->Pon_Escala(escala, chart ? chart->Retorna_Pixels_Metro() : 0, nombre.c_str());
    }
}

void TAForm_Pentaloc::TrackBarAnimChange(int posicion)
{
    Config_Base().Animacion_Retardada.Pon(TDifTemps(posicion));
}

// The delay is kept in seconds but asked for in minutes: an answer of 2.5 stores 150. Cancelling
// changes nothing.
void TAForm_Pentaloc::Pide_Retardo()
{
    DString respuesta;
    respuesta << Config_Base().Animacion_Retardada.Valor_Dif().Segundos / 60;
    if (!Pregunta_Texto("Retraso en minutos: ", IdiomaGPS.Texto(1), respuesta)) return;
    char* fin = nullptr;
    const double minutos = std::strtod(respuesta.c_str(), &fin);
    // strtod leaves the end pointer at the start when it finds no number, so such an answer is
    // dropped. Text after a number is ignored: "5 min" counts as 5.
    if (fin == respuesta.c_str()) return;
    Pon_Retardo(minutos * 60);
}

void TAForm_Pentaloc::Pon_Retardo(double segundos)
{
    Config_Base().Animacion_Retardada.Pon(TDifTemps(segundos));
    if (QSlider* bar = Estado_Barras().TrackBar_Anim) {
        // Keeps the slider from overwriting the setting with its own rounded and limited value:
        // 200 seconds shows as 180 but stays 200.
        const QSignalBlocker sin_aviso(bar);
        bar->setValue(static_cast<int>(std::lround(segundos)));
    }
}

// --- Chart loading ---

void TAForm_Pentaloc::Evento_Carga_Charts(void* form, int tipo, intptr_t valor)
{
    // Touches no widget: it turns the loader's events into messages, which the handlers in
    // Registra_Mensajes_Barras act on. Types other than 1 to 4 are ignored.
    switch (tipo) {
    case 1: pentaloc::Posta_Mensaje(form, pentaloc::Msg_Carga_Iniciada, valor, 0); break;
    case 2:
        // A failed load also reports its text, with the word NULL standing in for a null pointer.
        // It then posts the same two messages as a finished chart, so the display is brought up to
        // date either way.
        pentaloc::Posta_Mensaje(form, pentaloc::Msg_Error_Texto, valor ? valor : reinterpret_cast<intptr_t>("NULL"), 0);
        pentaloc::Posta_Mensaje(form, pentaloc::Msg_Chart_Cargado, valor, 0);
        pentaloc::Posta_Mensaje(form, pentaloc::Msg_Progreso_Carga, valor, 0);
        break;
    case 3:
        pentaloc::Posta_Mensaje(form, pentaloc::Msg_Chart_Cargado, valor, 0);
        pentaloc::Posta_Mensaje(form, pentaloc::Msg_Progreso_Carga, valor, 0);
        break;
    case 4: pentaloc::Posta_Mensaje(form, pentaloc::Msg_Progreso_Carga, valor, 0); break;
    default: break;
    }
}

void TAForm_Pentaloc::Actualiza_Estado_Carga(bool forzar)
{
    // The timer is stopped first and started again at the end only if there is more to follow, so
    // the monitoring ends by itself.
    TimerMonitorProcesosCharts.Pon_Activo(false);
    if (!visor_) return;
    DString texto;
    double principal = 0, secundario = 0;
    bool recarga = false;
    IDC_ZarvoGPS& vista = *visor_->IDC_Vista;
    const bool cargando = visor_->Cjto_Charts->Estado_Carga(vista, principal, texto, secundario, recarga);
    QLabel* panel = Panel_Status(2);
    // A forced update shows the text and percentage even when nothing is loading.
    if (cargando || forzar) {
        DString t(texto);
        // Formats into a separate copy because texto is itself one of the arguments being read.
        t.Formatea("%s %.1f%%", texto.c_str(), principal);
        panel->setText(QString::fromUtf8(t.c_str()));
        // The bar drops the decimals that the text keeps: 42.7 draws as 42.
        porcentaje_carga = static_cast<int>(principal);
        porcentaje_carga_2 = static_cast<int>(secundario);
    } else {
        panel->clear();
        // Zero lies outside the range that draws a bar, so the bar disappears with the text.
        porcentaje_carga = 0;
    }
    panel->update();
    if (Frame_2D) {
        Frame_2D->Cargando_Mapas = cargando;
        Datos.Actualiza_Cursor();
        // While loading, a repaint is asked for only when the viewer allows it. A forced update
        // asks regardless.
        if ((cargando && visor_->Puede_Repintar()) || forzar)
            Frame_2D->Pide_Repintado(&Modo_Repintado_Total);
    }
    // A pending reload keeps the timer going even though nothing is being loaded at this moment.
    if (cargando || recarga) TimerMonitorProcesosCharts.Pon_Activo(true);
}

// --- Viewer hooks, help and the view windows ---

void TAForm_Pentaloc::Cambio_Flota()
{
    Actu_Checks_Global();
    QComboBox* combo = Estado_Barras().Combo_Flota;
    if (!combo) return;
    // Clearing and filling the combo changes its index. Without the blocker its handler would
    // change the followed unit and recentre the map.
    const QSignalBlocker sin_aviso(combo);
    combo->clear();
    TInterfazFlota* flota = Datos.Flota.get();
    if (!flota) return;
    for (int i = 0; i < flota->Num_Moviles(); ++i) {
        // A null entry still adds a blank line, so that combo index i stays the same as fleet
        // index i.
        TInterfazMovil* m = flota->Movil(i);
        DString nombre;
        if (m) m->Retorna_Nombre(nombre);
        // A unit without a name is shown by its port: port 3 gives COM3.
        if (m && nombre.Es_Vacia()) nombre << "COM" << m->Puerto();
        combo->addItem(QString::fromUtf8(nombre.c_str()));
    }
    combo->setCurrentIndex(flota->Movil_Seguido());
}

QWidget* TAForm_Pentaloc::Crea_Combo_Flota(QWidget* padre)
{
    auto* combo = new QComboBox(padre);
    combo->setObjectName("ComboBoxFlota");
    combo->setFixedWidth(125);
    combo->setFocusPolicy(Qt::NoFocus);
    // Stored before the call to Cambio_Flota, which fills the combo through this field and returns
    // early without it.
    Estado_Barras().Combo_Flota = combo;
    connect(combo, &QComboBox::currentIndexChanged, this, [this](int indice) {
        TInterfazFlota* flota = Datos.Flota.get();
        // Qt reports -1 when nothing is selected, which must not reach the fleet.
        if (indice < 0 || !flota) return;
        flota->Pon_Movil_Seguido(indice);
        TPuntoCoord posicion;
        // The followed unit is read back from the fleet instead of trusting the index. The map is
        // centred on it at the current scale only if it has a position.
        if (TInterfazMovil* m = flota->Movil(flota->Movil_Seguido()); m && m->Retorna_Posicion(posicion))
            Datos.IDC_Vista->Centra_Coord_Escala(posicion, Datos.IDC_Vista->Retorna_Escala());
        Datos.Repinta_Todo(&Modo_Repintado_Total);
    });
    Cambio_Flota();
    return combo;
}

void TAForm_Pentaloc::Cambio_Tiempo()
{
    // The subtrack-properties window and the graph frame come with their subsystems.
}

bool TAForm_Pentaloc::Ayuda_Aplicacion(int comanda)
{
    // Other numbers open nothing, and the result is true in each case, even when the help fails to
    // open and the error goes to the log.
    if (comanda == 1 || comanda == 8) {
        DString error;
        if (!Abre_Ayuda_General(error)) RegistroGPS().Escribe(error.c_str(), true);
    }
    return true;
}

void TAForm_Pentaloc::ToolBarConfigurableContextPopup(QWidget* barra, const QPoint& punto)
{
    TEstadoBarras& e = Estado_Barras();
    // Remembers which group the popup was opened for, as the menu entry itself does not say. A
    // null or unknown bar keeps the previous group.
    e.Grupo_Barra = Grupo_Barra_Por_Nombre(barra ? barra->objectName() : QString(), e.Grupo_Barra);
    if (PopupMenuConfigBotones && barra) PopupMenuConfigBotones->popup(barra->mapToGlobal(punto));
}

void TAForm_Pentaloc::Pon_Popup_Configurable(QToolBar* barra)
{
    if (!barra) return;
    // With this policy Qt emits the signal connected below instead of handling the context menu
    // itself.
    barra->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(barra, &QWidget::customContextMenuRequested, this,
            [this, barra](const QPoint& punto) { ToolBarConfigurableContextPopup(barra, punto); });
}

int TAForm_Pentaloc::Grupo_Barra_Config() const
{
    return Estado_Barras_ ? Estado_Barras_->Grupo_Barra : 0;
}

// --- Status-bar popup and the view-all options ---

void TAForm_Pentaloc::PopupMenuBarraStatusPopup()
{
    const int sistema = static_cast<int>(Config_Base().Sistema.Valor());
    const QList<QAction*> sistemas = PopupBarraSistemaCoords->actions();
    int k = 0;
    // Menu entry k stands for the k-th projection that can be displayed, not for projection k. If
    // only 0, 2 and 5 qualify, entry 1 is projection 2. Comando_Barra_Status counts in the same
    // way, so the two loops must change together.
    for (int i = 0; i < ListaProyecciones.Num() && k < sistemas.size(); ++i) {
        if (!ListaProyecciones.Es_Sistema_Display(i)) continue;
        sistemas[k]->setCheckable(true);
        sistemas[k]->setChecked(ListaProyecciones.Tipo(i) == sistema);
        ++k;
    }
    // The recent datums can change between openings, so the submenu is rebuilt each time, and
    // hidden below when it ends up empty.
    PopupBarraDatums->clear();
    DString actual;
    Lista_Datums().Nombre(static_cast<int>(Config_Base().Datum.Valor()), actual);
    const TConfigRecent& datums = Config_Base().Recent_Datums;
    for (int i = 0; i < datums.Num_Entradas(); ++i) {
        if (!datums.Existe_Reciente(i)) continue;
        QAction* a = PopupBarraDatums->addAction(QString::fromUtf8(datums.Entrada(i).c_str()));
        a->setCheckable(true);
        a->setChecked(datums.Entrada(i) == actual);
    }
    PopupBarraDatums->menuAction()->setVisible(!PopupBarraDatums->isEmpty());
}

void TAForm_Pentaloc::Comando_Barra_Status(QAction* entrada)
{
    if (const int k = PopupBarraSistemaCoords->actions().indexOf(entrada); k >= 0) {
        // The counter advances only on displayable projections, because the left side of the
        // condition is tested first. This mirrors the pairing used to tick the entries.
        for (int i = 0, n = 0; i < ListaProyecciones.Num(); ++i)
            if (ListaProyecciones.Es_Sistema_Display(i) && n++ == k) {
                Config_Base().Sistema = ListaProyecciones.Tipo(i);
                return;
            }
        return;
    }
    if (!PopupBarraDatums->actions().contains(entrada)) return;
    // Qt may put mnemonic ampersands in an action's text, so they are removed before the name is
    // looked up.
    const int datum = Lista_Datums().Busca_Datum(entrada->text().remove('&').toUtf8().constData());
    const int anterior = static_cast<int>(Config_Base().Datum.Valor());
    // A name not found, or the datum already in use, leaves everything as it is.
    if (datum < 0 || datum == anterior) return;
    Config_Base().Datum = datum;
    // The previous datum was read before the setting changed, because this call needs both the old
    // and the new one.
    Datos.Cambia_Datum(anterior, datum);
}

void TAForm_Pentaloc::StatusBarGPSDblClick()
{
    // The shared field-selection dialog for the fields the status bar shows.
    if (TForm_Seleccion_Campos::Campos_Barra_Status() && visor_) visor_->Actualiza_Status();
}

void TAForm_Pentaloc::Marca_MenuVerTodo()
{
    // The three fixed indexes rely on the order in which Inicia_Barras added the entries.
    const QList<QAction*> a = MenuVerTodo->actions();
    a[0]->setChecked(ConfigGPS->Centrar_Tracks);
    a[1]->setChecked(ConfigGPS->Centrar_Waypoints);
    a[2]->setChecked(ConfigGPS->Centrar_Mapas);
}

void TAForm_Pentaloc::MenuVerTodoClick()
{
    // The total repaint is requested before the zoom, so that it is already set when Zoom_Todo
    // runs.
    Datos.IDC_Vista->repintado_total = 1;
    Marca_MenuVerTodo();
    Datos.Zoom_Todo();
}

// --- Table rows ---

void Registra_Comandas_Barras(TTablaComandasForm& t)
{
    // The handlers capture nothing: the form comes in as an argument on each call, so the table
    // holds no pointer to one.
    Registra<TAForm_Pentaloc>(t, {129}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Cambia_Vision_Nocturna(); });
    Registra<TAForm_Pentaloc>(t, {136}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Pantalla_Completa(); });
    Registra<TAForm_Pentaloc>(t, {250}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Pide_Retardo(); });
    Registra<TAForm_Pentaloc>(t, {1505}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Ayuda_Aplicacion(1); });
    Registra<TAForm_Pentaloc>(t, {1507}, [](TAForm_Pentaloc&, const TComandaComun&) {
        DString error;
        if (!Abre_Ayuda_Concurso(AForm_Pentaloc(), error)) RegistroGPS().Escribe(error.c_str(), true);
    });
}

void Registra_Mensajes_Barras(TTablaMensajesForm& t)
{
    // The start of a load sets the monitor to 300 and forces a first update, so the panel shows
    // progress at once. That update runs last and decides whether the timer keeps going.
    Registra(t, {pentaloc::Msg_Carga_Iniciada}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) {
        f.Estado_Barras().Cronometro.start();
        f.TimerMonitorProcesosCharts.Pon_Intervalo(300);
        f.TimerMonitorProcesosCharts.Pon_Activo(true);
        f.Actualiza_Estado_Carga(true);
    });
    Registra(t, {pentaloc::Msg_Chart_Cargado}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) {
        // Marked before the update below, whose forced repaint should then draw the view in full
        // with the new chart.
        if (f.Visor()) f.Visor()->IDC_Vista->repintado_total = 1;
        f.Actualiza_Estado_Carga(true);
    });
    Registra(t, {pentaloc::Msg_Progreso_Carga}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) {
        TEstadoBarras& e = f.Estado_Barras();
        // A progress message that arrives while another is being handled is dropped, which
        // prevents nested updates. Little is lost, since each update reads the current state of
        // the load instead of a value from the message.
        if (e.Refrescando_Progreso) return;
        e.Refrescando_Progreso = true;
        f.Actualiza_Estado_Carga(false);
        e.Refrescando_Progreso = false;
    });
    Registra(t, {pentaloc::Msg_Config_Cambiada}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { f.MsgConfigCambiada(); });
}
