// The main form's menus, toolbars and button panel, built from the command lists.
#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_combo_escala.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Config.h"
#include "app/settings/Estado_comandas.h"
#include "app/settings/Listas_comandas.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Configuracion.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"

#include "ui_Unit_form_principal.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// The command lists among the global ones.
enum : int { Lista_Botones = 0, Lista_Botones_2D = 1, Lista_Moving_Map = 3, Lista_Menu = 6, Lista_Izquierda = 7,
             Lista_EditPol = 14 };
// The panel column takes its width from this as well: 27 plus 2 gives 29, which leaves the
// one-pixel margin that Columna sets on each side of a button.
constexpr int Lado_Boton_Panel = 27;
// Added to the running width of a toolbar for each separator. It only feeds the test that decides
// whether the bar has anything to show.
constexpr int Ancho_Separador = 8;
// "Menu": the caption of an empty recent-files entry.
constexpr int Linea_Reciente_Vacia = 361;

// The state of one command as the builders need it. The defaults describe a visible, enabled,
// unmarked item with no drop-down menu, and they stand for any field the query leaves untouched.
struct TEstadoItem {
    int tipo = 0;
    bool marcado = false;
    bool visible = true;
    bool habilitado = true;
    QMenu* desplegable = nullptr;
};

// Gathers the output arguments of Estado_Comanda_Ppal into one value. The parameter goes along
// because the same command number can appear in several items with different parameters.
TEstadoItem Estado(TAForm_Pentaloc& f, int id, const char* parametro)
{
    TEstadoItem e;
    f.Estado_Comanda_Ppal(id, e.tipo, e.marcado, e.desplegable, e.visible, e.habilitado, parametro);
    return e;
}

// The icon index of an item: its own icon file when it can be used, else the
// command's (the own file looked up beside the command file when one is given).
int Indice_Icono(const TItemComanda& item, bool marcado, const char* referencia)
{
    // An own icon is looked up without the checked state, so it looks the same marked or not. A
    // negative index means the file gave no usable icon and falls through to the command's icon.
    if (!item.Archivo_Icono.Es_Vacia()) {
        const int propio = Form_Recursos().Indice_Icono_Comanda(item.Archivo_Icono.c_str(), referencia);
        if (propio >= 0) return propio;
    }
    return Icono_Comanda(item.Comanda, marcado);
}

// A recent-files list shown in the entries of a menu; unbinds itself with the menu.
class TMenuRecientesQt : public QObject, public TMenuRecientes {
public:
    // Being a QObject child of the menu, the object needs no other owner and goes when the menu
    // goes. The entries must already be in the menu, because binding passes primero, the position
    // of the first of them. The recent list is held by reference and must outlive this object.
    TMenuRecientesQt(QWidget* menu, TConfigRecent& recientes, int primero)
        : QObject(menu), menu_(menu), recientes_(recientes)
    {
        recientes_.Pon_Menu(this, primero);
    }
    ~TMenuRecientesQt() override { recientes_.Pon_Menu(nullptr, 0); }
    // The index counts all the actions of the menu, not just the recent ones: with primero 4, the
    // third recent entry is action 6. An index outside the menu is ignored.
    void Pon_Hijo(int indice, const char* caption, bool visible) override
    {
        const QList<QAction*> hijos = menu_->actions();
        if (indice < 0 || indice >= hijos.size()) return;
        // An empty entry, should the menu show it, says so.
        hijos[indice]->setText(QString::fromUtf8(*caption ? caption : IdiomaMenu.Texto(Linea_Reciente_Vacia)));
        hijos[indice]->setVisible(visible);
    }
    // Only a QMenu has an entry of its own in a parent menu. When the recent files sit directly in
    // a menu bar the cast gives null and nothing is hidden.
    void Pon_Visible(bool visible) override
    {
        if (auto* m = qobject_cast<QMenu*>(menu_)) m->menuAction()->setVisible(visible);
    }

private:
    // Kept as a plain QWidget because the entries may be added to a menu bar as well as to a menu.
    QWidget* menu_;
    TConfigRecent& recientes_;
};

// The letter and the recent list of a recent-files command.
TConfigRecent* Lista_Recientes(int id, char& letra)
{
    // Without settings every command gives null, the same answer as for a command that is not a
    // recent list, so the caller has to tell the two apart by number. The letter is written only
    // when a list is returned.
    if (!ConfigGPS) return nullptr;
    switch (id) {
    case 509: letra = 'X'; return &ConfigGPS->Recent;
    case 585: letra = 'T'; return &ConfigGPS->Recent_Tracks;
    case 586: letra = 'M'; return &ConfigGPS->Recent_Maps;
    case 587: letra = 'W'; return &ConfigGPS->Recent_Wpts;
    case 588: letra = 'R'; return &ConfigGPS->Recent_Rtes;
    case 589: letra = 'D'; return &ConfigGPS->Recent_Dems;
    default: return nullptr;
    }
}

// Removes the controls of a toolbar or panel but keeps its labels. The deletion is immediate, so
// pointers to the old controls must not be used after this call.
void Vacia_Contenedor(QWidget* contenedor)
{
    if (auto* barra = qobject_cast<QToolBar*>(contenedor)) {
        // A copy of the list, since removing actions changes the bar's own list during the loop.
        const QList<QAction*> acciones = barra->actions();
        for (auto it = acciones.rbegin(); it != acciones.rend(); ++it) {
            QWidget* w = barra->widgetForAction(*it);
            // A label is kept together with its action. Separators are not labels, so they are
            // removed like the buttons.
            if (qobject_cast<QLabel*>(w)) continue;
            barra->removeAction(*it);
            delete *it; // a widget's action owns the widget
        }
        return;
    }
    // Also a copy, because each deleted child leaves the parent's list. The layout is a child but
    // not a widget, so it survives and Columna finds it again on the next build.
    const QObjectList hijos = contenedor->children();
    for (auto it = hijos.rbegin(); it != hijos.rend(); ++it)
        if ((*it)->isWidgetType() && !qobject_cast<QLabel*>(*it)) delete *it;
}

// Returns the panel's column, creating it on the first call only. The width, margins and spacing
// are therefore set once.
QVBoxLayout* Columna(QWidget* panel)
{
    if (auto* l = qobject_cast<QVBoxLayout*>(panel->layout())) return l;
    panel->setFixedWidth(Lado_Boton_Panel + 2);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(1, 1, 1, 1);
    l->setSpacing(2);
    // The stretch stays last and pushes the buttons to the top. With three buttons the count is 4,
    // so a new one is inserted at position 3, just before the stretch.
    l->addStretch();
    return l;
}

} // namespace

QWidget* TAForm_Pentaloc::Panel_Botones_Plotter() const
{
    return ui_->PanelBotonesPlotter;
}

// Fills either a toolbar or the panel; when both are given the toolbar wins. The previous contents
// are destroyed first. The zoom, animation, scale, date and fleet controls exist once per form and
// are created only while their pointer is null, so the caller must clear those pointers before a
// rebuild. If several lists name the same control, the first one built gets it.
void TAForm_Pentaloc::Crea_Barra_Comandas(QToolBar* barra, const TVectorComandas& lista, QWidget* panel)
{
    QWidget* destino = barra ? static_cast<QWidget*>(barra) : panel;
    if (!destino) return;
    const bool captions = barra && barra->toolButtonStyle() != Qt::ToolButtonIconOnly;
    const bool vertical = destino == Panel_Botones_Plotter();
    Vacia_Contenedor(destino);
    QVBoxLayout* columna = barra ? nullptr : Columna(panel);
    // Starts at 1 so that an empty bar fails the final test for more than 2. A lone separator
    // gives 1 + 8 = 9 and passes.
    int ancho = 1;
    // Adds a finished control to the end of the toolbar, counting its preferred width, or to the
    // panel just above the stretch.
    auto coloca = [&](QWidget* w) {
        if (barra) {
            barra->addWidget(w);
            ancho += w->sizeHint().width();
        } else {
            columna->insertWidget(columna->count() - 1, w);
        }
    };
    const DString referencia(lista.Nombre_Archivo);
    for (int i = 0; i < lista.Num(); i++) {
        const TItemComanda& item = lista.Elem(i);
        const int id = item.Comanda;
        if (id <= 0) continue;
        if (id == TItemComanda::Separador) {
            // The panel column has no separators, so there the item is dropped.
            if (barra) {
                barra->addSeparator();
                ancho += Ancho_Separador;
            }
            continue;
        }
        const TEstadoItem e = Estado(*this, id, item.Parametro.c_str());
        const QString caption = Caption_Item(item);
        DString nombre;
        Nombre_Comanda(id, nombre);
        switch (id) {
        case 131:
            // Leaving the switch here skips the item: the control already exists in this bar or in
            // one built earlier.
            if (TrackBarZoom) break;
            TrackBarZoom = Crea_TrackBar_Zoom(vertical, destino);
            TrackBarZoom->setToolTip(caption);
            coloca(TrackBarZoom);
            break;
        case 250:
            if (TrackBarAnim) break;
            TrackBarAnim = Crea_TrackBar_Anim(destino);
            TrackBarAnim->setToolTip(QString::fromUtf8(nombre.c_str()));
            coloca(TrackBarAnim);
            break;
        case 111:
            // The scale selector, only on a toolbar: the view zooms to the scale it
            // chooses.
            if (Combo_Escala || !barra) break;
            // The callback captures nothing and receives the form as an untyped pointer, the last
            // argument, which it casts back before use.
            Combo_Escala = Crea_Combo_Escala(
                destino,
                [](void* form, TFrame_Combo_Escala&, double escala) {
                    static_cast<TAForm_Pentaloc*>(form)->Pon_Escala_Vista(escala);
                },
                this);
            coloca(Combo_Escala);
            Actualiza_TrackBar_Zoom();
            break;
        case 244:
            if (DateTimePickerFlota) break;
            DateTimePickerFlota = new TDateTimePicker2(destino);
            DateTimePickerFlota->setFixedWidth(125);
            // Keeps the keyboard focus where it was when the picker is clicked or reached with
            // Tab.
            DateTimePickerFlota->setFocusPolicy(Qt::NoFocus);
            DateTimePickerFlota->setToolTip(QString::fromUtf8(nombre.c_str()));
            coloca(DateTimePickerFlota);
            break;
        case 214:
            if (ComboBoxMoviles) break;
            ComboBoxMoviles = Crea_Combo_Flota(destino);
            coloca(ComboBoxMoviles);
            break;
        default: {
            // A drop-down command can also show as pressed, so it counts as checkable along with
            // the plain checkable style.
            const bool marcable = e.tipo == Estilo_Marcable || e.tipo == Estilo_Desplegable;
            QToolButton* boton = nullptr;
            // A toolbar button carries its command and parameter in fields. A panel button is a
            // plain QToolButton, known only by its object name, so its click sends no parameter.
            if (barra) {
                auto* b = new TToolButtonZarvo(destino);
                b->Comanda = id;
                b->Parametro = item.Parametro;
                if (captions) {
                    b->setText(caption);
                    b->setToolButtonStyle(barra->toolButtonStyle());
                } else {
                    b->setToolTip(caption);
                }
                b->setEnabled(e.habilitado);
                // In this popup mode the body of the button still sends the command and only the
                // arrow opens the menu.
                if (e.tipo == Estilo_Desplegable && e.desplegable) {
                    b->setMenu(e.desplegable);
                    b->setPopupMode(QToolButton::MenuButtonPopup);
                }
                boton = b;
            } else {
                boton = new QToolButton(destino);
                boton->setFixedSize(Lado_Boton_Panel, Lado_Boton_Panel);
                boton->setToolTip(caption);
            }
            // The name encodes the command, and Click_Comanda and Comanda_MouseDown read it back
            // with Id_Boton_Comanda. The position in the list is passed too, as a command may
            // occur more than once.
            boton->setObjectName(Nombre_Boton_Comanda(id, i));
            boton->setAutoRaise(true);
            boton->setIconSize(QSize(20, 20));
            boton->setIcon(Form_Recursos().Icono(Indice_Icono(item, e.marcado, referencia.c_str()), false));
            boton->setCheckable(marcable);
            boton->setChecked(marcable && e.marcado);
            // All three signals are connected for every button. Whether the command repeats while
            // held is decided when they arrive: a repeating one acts on press and release, any
            // other on the click.
            connect(boton, &QToolButton::clicked, this, [this, boton] { Click_Comanda(boton); });
            connect(boton, &QToolButton::pressed, this, [this, boton] { Comanda_MouseDown(boton); });
            connect(boton, &QToolButton::released, this, [this] { Comanda_MouseUp(); });
            coloca(boton);
            // A hidden command keeps its control, hidden.
            if (barra) {
                // The action just appended is the last one. In a toolbar visibility has to be set
                // on the action, because the bar shows and hides the widget according to it.
                if (QAction* a = barra->actions().isEmpty() ? nullptr : barra->actions().last()) a->setVisible(e.visible);
            } else {
                boton->setVisible(e.visible);
            }
        }
        }
    }
    if (barra) {
        barra->setMinimumWidth(0);
        // Hidden commands count towards the width as well. Recrea_Barras sets the visibility again
        // after each call by its own conditions.
        barra->setVisible(ancho > 2);
    }
}

// Rebuilds every bar, the button panel and the main menu from the current lists. It can be called
// repeatedly: the toolbars are created once and later only refilled.
void TAForm_Pentaloc::Recrea_Barras()
{
    // The icon strip is loaded once, before the first bar needs it.
    Form_Recursos().Carga_Botones();
    // The toolbars own the special controls and destroy them as they are rebuilt.
    Combo_Escala = nullptr;
    TrackBarZoom = TrackBarAnim = ComboBoxMoviles = nullptr;
    DateTimePickerFlota = nullptr;
    // Both bars are created together, so testing one is enough.
    if (!ToolBarConfigurable) {
        ToolBarConfigurable = new QToolBar(this);
        ToolBarConfigurable->setObjectName(QStringLiteral("ToolBarConfigurable"));
        ToolBarConfigurable->setIconSize(QSize(20, 20));
        addToolBar(Qt::TopToolBarArea, ToolBarConfigurable);
        Pon_Popup_Configurable(ToolBarConfigurable);
        ToolBarMovingMap3 = new QToolBar(this);
        ToolBarMovingMap3->setObjectName(QStringLiteral("ToolBarMovingMap3"));
        ToolBarMovingMap3->setIconSize(QSize(20, 20));
        addToolBar(Qt::TopToolBarArea, ToolBarMovingMap3);
    }
    const TVectorComandas& botones = Lista_Comandas(Lista_Botones);
    // Hidden while its contents are replaced, then shown again only if the list has entries.
    ToolBarConfigurable->hide();
    Crea_Barra_Comandas(ToolBarConfigurable, botones, nullptr);
    ToolBarConfigurable->setVisible(botones.Num() > 0);
    if (Frame_2D) {
        QToolBar* vistas = Frame_2D->ToolBarVistas();
        const TVectorComandas& lista_2d = Lista_Comandas(Lista_Botones_2D);
        vistas->hide();
        Crea_Barra_Comandas(vistas, lista_2d, nullptr);
        vistas->setVisible(lista_2d.Num() > 0);
    }
    ToolBarMovingMap3->hide();
    Crea_Barra_Comandas(ToolBarMovingMap3, Lista_Comandas(Lista_Moving_Map), nullptr);
    // Shown only while the fleet is running in real time; without a view or a fleet it stays
    // hidden.
    ToolBarMovingMap3->setVisible(visor_ && visor_->Flota && visor_->Flota->Tiempo_Real_Activo());
    if (Frame_2D) {
        QToolBar* edicion = Frame_2D->ToolBarEditPolilineas2();
        edicion->hide();
        Crea_Barra_Comandas(edicion, Lista_Comandas(Lista_EditPol), nullptr);
        // The editing bar is filled in advance but appears only if the view has polygons being
        // edited.
        edicion->setVisible(visor_ && visor_->Poligonos_Editados);
    }
    const TVectorComandas& izquierda = Lista_Comandas(Lista_Izquierda);
    Crea_Barra_Comandas(nullptr, izquierda, Panel_Botones_Plotter());
    Panel_Botones_Plotter()->setVisible(izquierda.Num() > 0);
    Crea_Menu_Principal();
    // The legend popup holds its ranges entry, a separator and the none entry; the
    // fields follow them from the first build on.
    if (PopupMenuLeyendaColores && PopupMenuLeyendaColores->actions().size() == 3)
        Crea_Menu_Color_Variable(PopupMenuLeyendaColores, false, true);
}

// Builds the new bar completely before it replaces the old one. With an empty list it returns
// early and the existing menu stays in place.
void TAForm_Pentaloc::Crea_Menu_Principal()
{
    const TVectorComandas& lista = Lista_Comandas(Lista_Menu);
    if (lista.Num() == 0) return;
    // These point at entries of the old bar, which is deleted below. The build sets them again
    // only if the list contains their commands, so otherwise they must stay null.
    Item_Color_Variable_Menu = nullptr;
    Item_Libro_Menu = nullptr;
    auto* nuevo = new QMenuBar(this);
    Anyadir_Items_Menu(lista, nuevo, true, false);
    // The old bar goes at once, not later as the form would delete it: its
    // recent-file items unbind from lists that may be gone by then.
    QWidget* viejo = menuWidget();
    setMenuBar(nuevo);
    delete viejo;
    Menu_Principal = nuevo;
}

// Appends the items of a list to a menu bar or menu and calls itself for submenus. nivel_superior
// is true only for entries placed directly on the bar, which get no icon. popup marks entries of a
// context menu and is passed down unchanged.
void TAForm_Pentaloc::Anyadir_Items_Menu(const TVectorComandas& lista, QWidget* padre, bool nivel_superior, bool popup)
{
    for (int i = 0; i < lista.Num(); i++) {
        const TItemComanda& item = lista.Elem(i);
        const int id = item.Comanda;
        if (id == TItemComanda::Separador) {
            auto* separador = new QAction(padre);
            separador->setSeparator(true);
            padre->addAction(separador);
            continue;
        }
        // This item stands for a group of entries that Crea_Menu_Enviar_A adds to the parent
        // itself.
        if (id == 584) {
            Crea_Menu_Enviar_A(padre);
            continue;
        }
        char letra = 0;
        if (TConfigRecent* recientes = Lista_Recientes(id, letra)) {
            // The number of actions already present is the position the first recent entry will
            // take.
            const int primero = int(padre->actions().size());
            for (int n = 0; n < TConfigRecent::Num_Recientes; n++) {
                auto* entrada = new TMenuItemZarvo(padre);
                entrada->setText(QStringLiteral("!_!_!_!"));
                // The number gives the slot and the letter gives the list: the third recent track
                // is command 512 with the parameter "T2".
                entrada->Comanda = 510 + n;
                entrada->Parametro = DString(std::string(1, letra) + std::to_string(n));
                entrada->Popup = true;
                // Stays hidden with its placeholder text until the list calls Pon_Hijo, which sets
                // the caption and the visibility together.
                entrada->setVisible(false);
                connect(entrada, &QAction::triggered, this, [this, entrada] { Click_Comanda(entrada); });
                padre->addAction(entrada);
            }
            // Comes after the loop because binding needs the entries in place. The pointer is not
            // kept, as the parent owns the object.
            new TMenuRecientesQt(padre, *recientes, primero);
            continue;
        }
        if (id == 509 || (id >= 585 && id <= 589)) continue; // no settings to list them
        const TEstadoItem e = Estado(*this, id, item.Parametro.c_str());
        auto* entrada = new TMenuItemZarvo(padre);
        entrada->Comanda = id;
        entrada->Popup = popup;
        entrada->Nivel_Superior = nivel_superior;
        entrada->Parametro = item.Parametro;
        Pon_Texto_Entrada(entrada, Caption_Item(item, true), Tecla_Mostrada(id, true));
        if (!nivel_superior) entrada->setIcon(Form_Recursos().Icono(Indice_Icono(item, e.marcado, nullptr), false));
        entrada->setVisible(e.visible);
        entrada->setEnabled(e.habilitado);
        Pon_Aviso_Pendiente(entrada, Comanda_Pendiente(id));
        // A marked command is made checkable even if its style is a plain button, because Qt
        // ignores setChecked on an action that is not checkable.
        entrada->setCheckable(e.tipo != Estilo_Boton || e.marcado);
        entrada->setChecked(e.marcado);
        if (item.Por_Defecto) {
            QFont f = entrada->font();
            f.setBold(true);
            entrada->setFont(f);
        }
        const bool con_hijos = item.Submenu && item.Submenu->Num() > 0;
        QMenu* sub = nullptr;
        // Command 711 gets a submenu even without children in the list; Crea_Menu_Color_Variable
        // fills it further down.
        if (con_hijos || id == 711) {
            sub = new QMenu(padre);
            entrada->setMenu(sub);
        }
        // An entry with children sends no command of its own; opening it refreshes its items
        // instead. Entry 711 gets neither connection.
        if (con_hijos)
            connect(sub, &QMenu::aboutToShow, this, [this, sub] { Abre_Submenu(sub); });
        else if (id != 711)
            connect(entrada, &QAction::triggered, this, [this, entrada] { Click_Comanda(entrada); });
        padre->addAction(entrada);
        // The menu bar and the context menu each have their own colour entry, so they are
        // remembered separately.
        if (id == 711) {
            (popup ? Item_Color_Variable_Popup : Item_Color_Variable_Menu) = entrada;
            Crea_Menu_Color_Variable(sub, true, popup);
        }
        if (id == 704) Item_Libro_Menu = entrada;
        if (con_hijos) Anyadir_Items_Menu(*item.Submenu, sub, false, popup);
    }
}

// Turns a click on a menu entry or button into a posted command message, so the command does not
// run inside the signal. A sender of any other kind leaves the number at 0 and is ignored.
void TAForm_Pentaloc::Click_Comanda(QObject* sender)
{
    int id = 0;
    const DString* parametro = nullptr;
    bool popup = false;
    if (auto* item = dynamic_cast<TMenuItemZarvo*>(sender)) {
        id = item->Comanda;
        parametro = &item->Parametro;
        popup = item->Popup;
    } else if (auto* boton = qobject_cast<QToolButton*>(sender)) {
        auto* z = dynamic_cast<TToolButtonZarvo*>(boton);
        // Toolbar buttons know their command; for panel buttons it is decoded from the object
        // name.
        id = z ? z->Comanda : Id_Boton_Comanda(boton->objectName());
        if (z) parametro = &z->Parametro;
        // A held-repeat button runs through the repeat, not its click.
        if (Comanda_Repetitiva(id)) return;
    }
    if (id <= 0) return;
    // The low 16 bits hold the command and the high 16 bits the context menu mark: command 510
    // from the main menu is 0x000001FE, and from a context menu the mark sits above the same 01FE.
    const intptr_t p1 = intptr_t(uint32_t(id & 0xFFFF) | (popup ? uint32_t(pentaloc::Marca_Menu_Contexto) << 16 : 0u));
    // The parameter travels as a pointer to the sender's own text, or as null from a panel button.
    pentaloc::Posta_Mensaje(this, pentaloc::Msg_Comanda, p1,
                            reinterpret_cast<intptr_t>(parametro ? parametro->c_str() : nullptr));
}

// Only the enabled state is brought up to date here; captions, icons, checks and visibility stay
// as they were built. Separators fail the cast and are skipped.
void TAForm_Pentaloc::Abre_Submenu(QMenu* submenu)
{
    for (QAction* a : submenu->actions())
        if (auto* z = dynamic_cast<TMenuItemZarvo*>(a)) z->setEnabled(Estado(*this, z->Comanda, z->Parametro.c_str()).habilitado);
}

// Starts the repeat of a held button. Commands that do not repeat are left to the click.
void TAForm_Pentaloc::Comanda_MouseDown(QObject* sender)
{
    auto* boton = qobject_cast<QToolButton*>(sender);
    const int id = boton ? Id_Boton_Comanda(boton->objectName()) : 0;
    if (id <= 0 || !Comanda_Repetitiva(id)) return;
    // The zoom is saved before the repeat starts, since the first step may already change it.
    if (visor_) visor_->Guarda_Zoom_Previo();
    Inicia_Comanda_Pulsada(id, boton);
}

// Runs on the release of every button, including those for which no repeat was started.
void TAForm_Pentaloc::Comanda_MouseUp()
{
    Para_Comanda_Pulsada();
}
