// The main form's mouse tools, zoom buttons, keys and wheel: the application's
// event hook sees every key and wheel event of the form before the focused
// control, turns keys into command ids on release (keeping a menu item's key from
// the control) and routes the wheel to the map.
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/mainwindow/Unit_form_vista_total.h"
#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Teclas_mapa.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "platform/ui/Teclas_virtuales.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr int Herramienta_Zoom = 0, Herramienta_Mano = 1;
constexpr int VK_ESCAPE = 0x1B, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_DOWN = 0x28;
// Context-menu items run with the context flag.
constexpr int Linea_Titulo_Medicion = 7;

// The hook object: hands every event of the application to the form.
class TFiltroMensajes : public QObject {
public:
    explicit TFiltroMensajes(TAForm_Pentaloc* form) : form_(*form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (!enlazado_ && form_.Frame_2D) {
            enlazado_ = true;
            form_.Enlaza_Raton_Frame();
        }
        return form_.Mensaje_Aplicacion(objeto, evento);
    }

private:
    TAForm_Pentaloc& form_;
    bool enlazado_ = false;
};

// An event the hook already saw: Qt hands an ignored key or wheel event on to the
// parents of its receiver, the same event each time.
bool Ya_Visto(const QEvent* evento, QWidget* receptor)
{
    static const QEvent* visto = nullptr;
    static QEvent::Type tipo_visto = QEvent::None;
    static quint64 hora_vista = 0;
    static QPointer<QWidget> receptor_visto;
    const quint64 hora = static_cast<const QInputEvent*>(evento)->timestamp();
    if (evento == visto && evento->type() == tipo_visto && hora == hora_vista && receptor_visto &&
        receptor != receptor_visto && receptor->isAncestorOf(receptor_visto))
        return true;
    visto = evento;
    tipo_visto = evento->type();
    hora_vista = hora;
    receptor_visto = receptor;
    return false;
}

IDC_ZarvoGPS* Vista(TAForm_Pentaloc& f)
{
    return f.Visor() ? f.Visor()->IDC_Vista : nullptr;
}

void Conecta_Boton(TAForm_Pentaloc& f, const char* nombre, void (TAForm_Pentaloc::*accion)())
{
    if (auto* b = f.findChild<QToolButton*>(QString::fromLatin1(nombre)))
        QObject::connect(b, &QToolButton::clicked, &f, [&f, accion] { (f.*accion)(); });
}

} // namespace

QObject* TAForm_Pentaloc::Crea_Filtro_Mensajes(TAForm_Pentaloc* form)
{
    return new TFiltroMensajes(form);
}

void TAForm_Pentaloc::Enlaza_Raton_Frame()
{
    TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
    c.Menu_Contextual = [this] { Menu_Contextual_Mapa(); };
    c.Resultado_Medicion = [this] { Fin_Medicion(); };
    Conecta_Boton(*this, "SpeedButtonPan4", &TAForm_Pentaloc::ToolButtonPanClick);
    Conecta_Boton(*this, "SpeedButtonZoomFinestra4", &TAForm_Pentaloc::ToolButtonZoomFinestraClick);
    Conecta_Boton(*this, "SpeedButtonZoomFora4", &TAForm_Pentaloc::ToolButtonZoomForaClick);
    Conecta_Boton(*this, "SpeedButtonZoomDins4", &TAForm_Pentaloc::ToolButtonZoomDinsClick);
    Conecta_Boton(*this, "SpeedButtonVistaDef4", &TAForm_Pentaloc::ToolButtonVistaDefClick);
}

bool TAForm_Pentaloc::Mensaje_Aplicacion(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::Wheel) return false;
    auto* control = qobject_cast<QWidget*>(objeto);
    if (!control || control->window() != this || Ya_Visto(evento, control)) return false;
    if (tipo == QEvent::Wheel) {
        const auto* rueda = static_cast<QWheelEvent*>(evento);
        const int delta = rueda->angleDelta().y();
        if (delta == 0 || !isEnabled()) return false;
        return FormMouseWheel(rueda->modifiers(), rueda->globalPosition().toPoint(), -delta);
    }
    const auto* k = static_cast<QKeyEvent*>(evento);
    const int tecla = ui::Tecla_Virtual(*k);
    if (tecla == 0) return false;
    const Qt::KeyboardModifiers mods = Modificadores_Tecla(*k, tecla);
    // A key that runs its menu entry does not reach the focused control too, as a
    // menu shortcut's would not.
    const bool de_menu = Tecla_De_Menu(Contexto_Teclas(control), tecla, mods);
    // A held key repeats as press and release pairs: only its first press and its
    // last release count.
    if (!k->isAutoRepeat()) {
        if (tipo == QEvent::KeyPress)
            FormKeyDown(tecla, mods, control);
        else
            FormKeyUp(tecla, mods, control);
    }
    return de_menu;
}

Qt::KeyboardModifiers TAForm_Pentaloc::Modificadores_Tecla(const QKeyEvent& k, int tecla)
{
    auto& pulsados = modificadores_pulsados_;
    auto it = std::find_if(pulsados.begin(), pulsados.end(), [tecla](const auto& p) { return p.first == tecla; });
    if (k.type() == QEvent::KeyPress) {
        if (it == pulsados.end()) pulsados.emplace_back(tecla, k.modifiers());
        else if (!k.isAutoRepeat()) it->second = k.modifiers();
        return k.modifiers();
    }
    if (it == pulsados.end()) return k.modifiers();
    const Qt::KeyboardModifiers mods = it->second;
    if (!k.isAutoRepeat()) pulsados.erase(it);
    return mods;
}

TMenuItemZarvo* TAForm_Pentaloc::Entrada_Menu_Activa(int id)
{
    TMenuItemZarvo* entrada = Menu_Principal ? Entrada_Menu(Menu_Principal, id) : nullptr;
    if (!entrada) return nullptr;
    int tipo = 0;
    bool marcado = false, visible = true, habilitado = true;
    QMenu* desplegable = nullptr;
    Estado_Comanda_Ppal(id, tipo, marcado, desplegable, visible, habilitado, entrada->Parametro.c_str());
    return habilitado ? entrada : nullptr;
}

void TAForm_Pentaloc::Atajo_Menu_Principal(int id)
{
    if (TMenuItemZarvo* entrada = Entrada_Menu_Activa(id)) Click_Comanda(entrada);
}

bool TAForm_Pentaloc::Control_Usa_Tecla(QWidget* control, int codigo)
{
    if (!control || control->window() != this || (Frame_2D && Frame_2D->isAncestorOf(control))) return false;
    const int tecla = codigo & 0x1FFF;
    const bool mueve = tecla >= VK_PRIOR && tecla <= VK_DOWN && !(codigo & (ui::Mod_Ctrl | ui::Mod_Alt));
    // A panel that holds the focus only because the program gave it leaves the
    // moving keys to the map.
    if (mueve && control->focusPolicy() != Qt::NoFocus) return true;
    // Qt asks the control the same way before a shortcut of its own runs.
    QKeyEvent pregunta(QEvent::ShortcutOverride, ui::Tecla_Qt(tecla), ui::Modificadores_Atajo(codigo));
    pregunta.ignore();
    QCoreApplication::sendEvent(control, &pregunta);
    return pregunta.isAccepted();
}

TContextoTeclas TAForm_Pentaloc::Contexto_Teclas(QWidget* control)
{
    TContextoTeclas c;
    c.visor = visor_;
    c.marco = Frame_2D;
    c.ejecuta = [this](int id, const char* parametro) { Ejecuta_Comanda(id, parametro, 0); };
    c.para_frame = [this](int codigo) { return Tecla_Para_Frame(codigo); };
    c.en_menu = En_Menu_Principal;
    c.menu_activo = [this](int id) { return Entrada_Menu_Activa(id) != nullptr; };
    c.menu = [this](int id) { Atajo_Menu_Principal(id); };
    c.control_usa = [this, control](int codigo) {
        return Control_Usa_Tecla(control ? control : QApplication::focusWidget(), codigo);
    };
    c.frames_abiertos = [this] { return Gestor_Frames().Num_Frames() > 0; };
    c.cancela = [this] { Cancela_Herramientas(); };
    c.sin_comanda = [this](int codigo) { return Tecla_Sin_Comanda(codigo); };
    return c;
}

void TAForm_Pentaloc::FormKeyDown(int tecla, Qt::KeyboardModifiers mods, QWidget* control)
{
    Tecla_Pulsada(Contexto_Teclas(control), tecla, mods);
}

void TAForm_Pentaloc::FormKeyUp(int tecla, Qt::KeyboardModifiers mods, QWidget* control)
{
    Tecla_Soltada(Contexto_Teclas(control), tecla, mods);
}

bool TAForm_Pentaloc::Comanda_Tecla(int codigo, int& id, DString& parametro)
{
    return Comanda_De_Tecla(codigo, id, parametro);
}

bool TAForm_Pentaloc::Tecla_Para_Frame(int codigo)
{
    const int tecla = codigo & 0xFF;
    if (tecla == VK_ESCAPE || Frames_Laterales[Frame_Calibrar_Inferior]) return false;
    if (QWidget* activo = QApplication::focusWidget())
        for (const TFrameAlojado* frame : Frames_Laterales)
            if (frame && (frame == activo || frame->isAncestorOf(activo))) return true;
    const bool paginas = tecla == VK_PRIOR || tecla == VK_NEXT;
    return paginas && (Frames_Laterales[Frame_Libro_Vuelo] || Frames_Laterales[Frame_Edit_Ruta]);
}

bool TAForm_Pentaloc::FormMouseWheel(Qt::KeyboardModifiers mods, const QPoint& global, int delta)
{
    if (!Frame_2D || !visor_) return false;
    // The overview zooms as its own wheel does (the delta here is negated).
    if (Form_Vista_Total && Form_Vista_Total->Rueda_Externa(global, -delta)) return true;
    bool tomada = false;
    Gestor_Frames().Rueda_Raton(mods, delta, global, tomada);
    if (tomada) return true;
    const QPoint p = Frame_2D->PaintBox()->mapFromGlobal(global);
    // Outside the map the control under the pointer keeps its own wheel.
    if (!Frame_2D->PaintBox()->rect().contains(p)) return false;
    if (isEnabled()) Rueda_Mapa(*visor_, TPointIG(p.x(), p.y()), delta);
    return true;
}

// --- Mouse tools and zoom buttons ---

void TAForm_Pentaloc::Termina_Herramienta()
{
    if (Frame_2D) Frame_2D->Modo_Seleccion();
}

namespace {

// A tool button: a second click on the tool in force ends it.
void Pon_Herramienta(TAForm_Pentaloc& f, int herramienta, int cursor)
{
    IDC_ZarvoGPS* dc = Vista(f);
    if (!dc || !f.Frame_2D) return;
    if (dc->modo == herramienta) {
        f.Termina_Herramienta();
    } else {
        f.Frame_2D->Pon_Cursor(cursor);
        f.Visor()->Pon_Herramienta(herramienta);
        f.Visor()->Modo_Raton = 0;
    }
    f.Visor()->Actualiza_Estado_Comandas();
}

} // namespace

void TAForm_Pentaloc::ToolButtonZoomFinestraClick()
{
    Pon_Herramienta(*this, Herramienta_Zoom, 7);
}

void TAForm_Pentaloc::ToolButtonPanClick()
{
    Pon_Herramienta(*this, Herramienta_Mano, 5);
}

void TAForm_Pentaloc::Herramienta_Arrastre(int herramienta)
{
    Pon_Herramienta(*this, herramienta, 5);
}

void TAForm_Pentaloc::ToolButtonZoomDinsClick()
{
    if (visor_) Zoom_Paso_Mapa(*visor_, true);
}

void TAForm_Pentaloc::ToolButtonZoomForaClick()
{
    if (visor_) Zoom_Paso_Mapa(*visor_, false);
}

void TAForm_Pentaloc::ToolButtonVistaDefClick()
{
    Termina_Herramienta();
    if (visor_) visor_->Zoom_Todo();
}

void TAForm_Pentaloc::Cancela_Herramientas()
{
    if (visor_ && Frame_2D) Cancela_Mapa(*visor_, *Frame_2D);
    if (En_Pantalla_Completa()) Pantalla_Completa();
}

void TAForm_Pentaloc::Menu_Contextual_Mapa()
{
    if (!visor_ || !Frame_2D) return;
    TVectorComandas lista;
    visor_->Popup_Comandas(lista, false, false, visor_->Seleccionado);
    Frame_2D->Popup_Paint_Box = nullptr;
    if (lista.Num() == 0) return;
    if (!Frame_2D->PopupMenuNew) Frame_2D->PopupMenuNew = new QMenu(Frame_2D);
    Frame_2D->PopupMenuNew->clear();
    Item_Color_Variable_Popup = nullptr;
    // A popup has no menu bar: its entries are built as those below one, with icons.
    Anyadir_Items_Menu(lista, Frame_2D->PopupMenuNew, false, true);
    if (Item_Color_Variable_Popup) Set_Check_Color_Degradado();
    Frame_2D->Popup_Paint_Box = Frame_2D->PopupMenuNew;
}

void TAForm_Pentaloc::Fin_Medicion()
{
    if (!visor_) return;
    DString texto;
    visor_->Linea_Medicion.Texto(texto, true);
    Muestra_Mensaje(texto.c_str(), IdiomaGPS.Texto(Linea_Titulo_Medicion), 0);
}

void TAForm_Pentaloc::Pon_Escala_Vista(double escala)
{
    if (!visor_ || escala <= 0) return;
    IDC_ZarvoGPS& vista = *visor_->IDC_Vista;
    if (vista.Retorna_Escala() < 1e-9 || !vista.Retorna_Proyeccion()) return;
    TPuntoCoord centro;
    double actual;
    if (!vista.Retorna_Centro(centro, actual)) return;
    vista.Centra_Coord_Escala(centro, escala);
}

// "None": the field in use is kept as the old colouring field.
void TAForm_Pentaloc::MenuDegrNingunoClick()
{
    const int campo = Config_Base().Colorear.Valor();
    if (campo >= 0 && ConfigGPS) ConfigGPS->ColorearOld = campo;
    Set_Color_Variable(-1);
}

void Registra_Comandas_Raton(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {104}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.ToolButtonZoomFinestraClick(); });
    Registra<TAForm_Pentaloc>(t, {105}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.ToolButtonPanClick(); });
    Registra<TAForm_Pentaloc>(t, {142}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Herramienta_Arrastre(5); });
    Registra<TAForm_Pentaloc>(t, {144}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Herramienta_Arrastre(6); });
    Registra<TAForm_Pentaloc>(t, {1601}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Cancela_Herramientas(); });
    // Run once (a menu entry, its key), the scroll commands move the map one step.
    Registra<TAForm_Pentaloc>(t, {132, 133, 134, 135}, [](TAForm_Pentaloc& f, const TComandaComun& c) {
        if (f.Visor()) Desplaza_Paso_Mapa(*f.Visor(), c.Id);
    });
}

void Registra_Mensajes_Raton(TTablaMensajesForm&) {}
