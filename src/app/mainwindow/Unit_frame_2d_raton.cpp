// The map frame's mouse: presses, moves and releases routed to the viewer by button
// and modifier keys, the edge bands that repeat the scroll commands, the double
// click, the context menu and drops from the data tree.
#include "app/mainwindow/Unit_frame_2d.h"

#include "app/mainwindow/Unit_form_lupa.h"
#include "app/settings/Config.h"
#include "app/view/Datos_ruvarovevov.h"
#include "base/Config_base.h"
#include "base/Vector_comandas.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// Program cursor numbers, which Cursor_Borde also returns as the names of the bands. They must
// stay consecutive, from 11 to 14, because Es_Cursor_Borde tests them as a range.
constexpr int Cursor_Arriba = 11, Cursor_Abajo = 12, Cursor_Izquierda = 13, Cursor_Derecha = 14;
constexpr int Banda_Borde = 4, Banda_Borde_Final = 5;
// Offset of the context menu from the clicked point.
constexpr int Margen_Menu = 4;

bool Es_Cursor_Borde(int cursor)
{
    return cursor >= Cursor_Arriba && cursor <= Cursor_Derecha;
}

// The scroll command an edge arrow repeats.
int Comanda_Scroll_Borde(int cursor)
{
    // The default stands for the right edge, so callers check Es_Cursor_Borde first; any other
    // number would also give 135.
    switch (cursor) {
    case Cursor_Arriba: return 132;
    case Cursor_Abajo: return 133;
    case Cursor_Izquierda: return 134;
    default: return 135;
    }
}

bool Flechas_Borde()
{
    // Without a configuration the edge arrows are off.
    return ConfigGPS && ConfigGPS->Use_Cursor_Arrows.Valor();
}

TPointIG Punto(const QPointF& p)
{
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    return TPointIG(int(p.x()), int(p.y()));
}

// The menu's default item: its default action, else the first item shown in bold
// (as the main form's menu builder marks it).
QAction* Accion_Defecto(QMenu* menu)
{
    // Null is accepted because Popup_Paint_Box is null while no menu is attached.
    if (!menu) return nullptr;
    if (QAction* a = menu->defaultAction()) return a;
    for (QAction* a : menu->actions())
        if (a->font().bold()) return a;
    return nullptr;
}

} // namespace

// The bands are tested in the order top, left, bottom, right, and the first match wins in the
// corners: (2, 2) is top. With Alto_Pintado 200, the top band is y 0 to 3 and the bottom one 195
// to 200, both ends included.
int TFrame_2D::Cursor_Borde(const TPointIG& p) const
{
    if (p.y >= 0 && p.y < Banda_Borde) return Cursor_Arriba;
    if (p.x >= 0 && p.x < Banda_Borde) return Cursor_Izquierda;
    if (p.y >= Alto_Pintado - Banda_Borde_Final && p.y <= Alto_Pintado) return Cursor_Abajo;
    if (p.x >= Ancho_Pintado - Banda_Borde_Final && p.x <= Ancho_Pintado) return Cursor_Derecha;
    return 0;
}

// In an edge band the arrow of that edge; leaving it, the tool's cursor again.
void TFrame_2D::Pon_Cursor_Borde(const TPointIG& punto)
{
    const int borde = Cursor_Borde(punto);
    if (borde) {
        // Set only on a change, so moving along one edge does not set the same cursor again and
        // again.
        if (cursor_actual_ != borde) Pon_Cursor(borde);
    } else if (Es_Cursor_Borde(cursor_actual_)) {
        // The tool's cursor returns only if an edge arrow is showing; a cursor set for another
        // reason is left alone.
        Cursor_Herramienta(false);
    }
}

void TFrame_2D::PaintBoxGPSMouseDown(Qt::MouseButton boton, Qt::KeyboardModifiers mods, const TPointIG& punto)
{
    if (boton != Qt::LeftButton || !Visor || !Interfaz) return;
    // Set before the modifier keys are looked at, so drags with Ctrl, Shift or Alt count as left
    // drags in PaintBoxGPSMouseMove too.
    Izquierdo_Abajo = true;
    if (mods & Qt::ControlModifier) {
        Visor->Raton_Pulsado_Copiar(punto);
        return;
    }
    // A press with Shift does nothing by itself; the release does the work through
    // Raton_Soltado_Mayus.
    if (mods & Qt::ShiftModifier) return;
    if (mods & Qt::AltModifier) {
        Visor->Raton_Pulsado_Mover(punto);
        return;
    }
    // The elevation brush comes with the elevation tools.
    if (Interfaz->modo == TVisor_ZarvoGPS::Herramienta_Pincel) return;
    // A press in an edge band starts that edge's scroll command instead of reaching the viewer.
    // Comanda_Borde remembers it, so the release sends the closing -1 even if the pointer has left
    // the band by then.
    if (Flechas_Borde()) {
        Pon_Cursor_Borde(punto);
        if (Es_Cursor_Borde(cursor_actual_)) {
            if (Callbacks.Comanda) Callbacks.Comanda(Comanda_Scroll_Borde(cursor_actual_), 0, true);
            Comanda_Borde = true;
            Interfaz->modo = TVisor_ZarvoGPS::Herramienta_Selecciona;
            return;
        }
    }
    // In waypoint creation the hand and zoom tools keep the cursor already shown; the press still
    // goes to the viewer.
    const bool crea_balizas = Visor->Modo_Raton == TVisor_ZarvoGPS::Modo_Crea_Balizas;
    switch (Interfaz->modo) {
    case TVisor_ZarvoGPS::Herramienta_Mano:
        if (!crea_balizas) Pon_Cursor(6);
        break;
    case TVisor_ZarvoGPS::Herramienta_Zoom:
        if (!crea_balizas) Pon_Cursor(7);
        break;
    case TVisor_ZarvoGPS::Herramienta_Rect:
        Pon_Cursor(9);
        break;
    default:
        break;
    }
    Visor->Raton_Pulsado(punto);
}

void TFrame_2D::PaintBoxGPSMouseMove(Qt::MouseButtons botones, Qt::KeyboardModifiers mods, const TPointIG& punto)
{
    if (!Visor || !Interfaz) return;
    try {
        // Both are needed: the button is down now and its press arrived here, so a drag begun
        // elsewhere is not taken for one on the map.
        const bool izquierdo = (botones & Qt::LeftButton) && Izquierdo_Abajo;
        const bool control = mods & Qt::ControlModifier;
        if (control) Modo_Seleccion();
        if (!izquierdo && Flechas_Borde() && !Visor->Sin_Referencia()) Pon_Cursor_Borde(punto);
        if (izquierdo && Interfaz->modo == TVisor_ZarvoGPS::Herramienta_Pincel) return;
        // Read before Raton_Movido, which may change the tool; comparing the two below reveals a
        // drag that became a pan.
        const int herramienta = Interfaz->modo;
        int cursor = TVisor_ZarvoGPS::Sin_Cursor;
        Visor->Raton_Movido(punto, izquierdo, control, cursor);
        if (cursor != TVisor_ZarvoGPS::Sin_Cursor) {
            // The cursor to return to is saved once, at the first move that asks for another.
            // Later moves must not save again, or the temporary cursor would replace the original.
            if (Cursor_Guardado == TVisor_ZarvoGPS::Sin_Cursor) {
                Cursor_Guardado = cursor_actual_;
                Pon_Cursor(cursor);
            }
            return;
        }
        if (Cursor_Guardado != TVisor_ZarvoGPS::Sin_Cursor) {
            Pon_Cursor(Cursor_Guardado);
            Cursor_Guardado = TVisor_ZarvoGPS::Sin_Cursor;
        }
        // A drag that turned into a pan shows the closed hand at once.
        if (herramienta == TVisor_ZarvoGPS::Herramienta_Selecciona &&
            Interfaz->modo == TVisor_ZarvoGPS::Herramienta_Mano) {
            if (Visor->Modo_Raton != TVisor_ZarvoGPS::Modo_Crea_Balizas) Pon_Cursor(6);
        }
        if (ConfigGPS && ConfigGPS->Ver_Hints_Mapa.Valor()) {
            const bool senyalado = Visor->Objeto_Senyalado();
            TElementoGPS* e = Visor->Senyalado;
            if (senyalado && e && !Visor->Edita_Polilineas() && e->Tipo() != Tipo_Mapa && e->Tipo() != Tipo_Relieve) {
                // In Cursor_Mano_Guardado, -2 means that nothing is saved. The cursor is stored
                // only when the pointing hand is not already showing, so the hand is never saved
                // as the cursor to return to.
                if (Cursor_Mano_Guardado == -2 && cursor_actual_ != -Qt::PointingHandCursor) {
                    Cursor_Mano_Guardado = cursor_actual_;
                    Pon_Cursor(-Qt::PointingHandCursor);
                }
            } else if (Cursor_Mano_Guardado != -2 && !izquierdo && !senyalado) {
                // No button is held here, so a saved closed hand (6) belongs to a drag that is
                // over and comes back as the open hand (5); any other cursor returns as it was.
                Pon_Cursor(Cursor_Mano_Guardado == 6 ? 5 : Cursor_Mano_Guardado);
                Cursor_Mano_Guardado = -2;
            }
        }
        if (ConfigGPS && ConfigGPS->Ver_Vista_Lupa.Valor() && Lupa && Lupa->window()->isVisible() &&
            !Visor->Sin_Referencia())
            Lupa->Pon_Punto(punto);
    } catch (...) {
        // A move that fails changes nothing.
    }
}

void TFrame_2D::PaintBoxGPSMouseUp(Qt::MouseButton boton, Qt::KeyboardModifiers mods, const TPointIG& punto)
{
    if (!Visor || !Interfaz) return;
    // Tested before the button, so the release of any button sends the -1 that closes the edge
    // command, and the viewer does not get this release.
    if (Es_Cursor_Borde(cursor_actual_) || Comanda_Borde) {
        if (Callbacks.Comanda) Callbacks.Comanda(-1, 0, true);
        Comanda_Borde = false;
        return;
    }
    if (cursor_actual_ == 6) Pon_Cursor(5);
    // Qt delivers a double click as press, release, double click, release. The flag swallows that
    // last release, which would otherwise reach the viewer as a plain click.
    if (Doble_Click) {
        Doble_Click = false;
        return;
    }
    if (boton != Qt::LeftButton) return;
    // While a map is calibrated, its frame takes the clicks.
    if (TInterfazCalibracion* calibracion = Callbacks.Marco_Calibracion ? Callbacks.Marco_Calibracion() : nullptr) {
        calibracion->Click_Mapa(punto);
        Izquierdo_Abajo = false;
        return;
    }
    // The keys held at the release choose the action, whatever was held at the press.
    if (Interfaz->modo != TVisor_ZarvoGPS::Herramienta_Pincel) {
        if (mods & Qt::ShiftModifier) Visor->Raton_Soltado_Mayus(punto);
        else if (mods & Qt::ControlModifier) Visor->Raton_Soltado_Control(punto);
        else Visor->Raton_Soltado(punto);
    }
    Izquierdo_Abajo = false;
}

// Builds the context menu for the element under the pointer without showing it and runs its
// default item. No point is passed in, so the viewer's Punto_Cursor is used.
void TFrame_2D::PaintBoxGPSDblClick()
{
    if (!Visor) return;
    Visor->Punto_Raton = Visor->Punto_Cursor;
    Visor->Punto_Raton_Popup = Visor->Punto_Cursor;
    Visor->Selecciona_En_Punto(Visor->Punto_Cursor);
    if (Callbacks.Menu_Contextual) Callbacks.Menu_Contextual();
    else Menu_Desde_Visor();
    // Set before the action runs, since the action may open a window and the second release may
    // arrive while that is open.
    Doble_Click = true;
    if (QAction* defecto = Accion_Defecto(Popup_Paint_Box)) defecto->trigger();
}

bool TFrame_2D::PaintBoxGPSContextPopup(TPointIG punto)
{
    if (!Visor) return true;
    Modo_Seleccion();
    if (punto.x < 0 || punto.y < 0) {
        const QPoint p = paint_box_->mapFromGlobal(QCursor::pos());
        punto = TPointIG(p.x(), p.y());
    }
    Visor->Punto_Raton = punto;
    Visor->Punto_Raton_Popup = punto;
    // During calibration there is no menu, but the viewer already holds the new point.
    if (Callbacks.Marco_Calibracion && Callbacks.Marco_Calibracion()) return true;
    Visor->Selecciona_En_Punto(punto);
    if (!Visor->Selecciona_Vertice_En_Punto(punto, true)) Visor->Deselecciona_Lineas();
    if (Callbacks.Menu_Contextual) Callbacks.Menu_Contextual();
    else Menu_Desde_Visor();
    // Filling the menu may have detached it, when there are no commands for this point.
    if (!Popup_Paint_Box) return true;
    TPuntoCoord marca;
    Visor->Marca_Popup.Visible = Interfaz->Pixel_a_Coord(punto, marca);
    Visor->Marca_Popup.Posicion = marca;
    // Painted directly, not through a posted request, so the mark is on the map before the menu
    // opens. It is hidden again once Abre_Menu returns.
    if (Visor->Marca_Popup.Visible) Pinta_Mapa();
    QToolTip::hideText();
    const QPoint global = paint_box_->mapToGlobal(QPoint(punto.x + Margen_Menu, punto.y + Margen_Menu));
    Abre_Menu(Popup_Paint_Box, global);
    Visor->Marca_Popup.Visible = false;
    Pide_Repintado(nullptr);
    return true;
}

void Llena_Menu_Comandas(QMenu& menu, const TVectorComandas& lista,
                         const std::function<void(int, const char*)>& ejecuta)
{
    for (int i = lista.Primero(); lista.Existe(i); i++) {
        const TItemComanda& item = lista.Elem(i);
        if (item.Comanda == TItemComanda::Separador) {
            menu.addSeparator();
            continue;
        }
        const QString texto = QString::fromUtf8(item.Retorna_Nombre().c_str());
        if (item.Submenu) {
            // Each submenu is filled by the same function. A default item inside one is set on
            // that submenu, so Accion_Defecto, which looks at the top menu, does not find it.
            Llena_Menu_Comandas(*menu.addMenu(texto), *item.Submenu, ejecuta);
            continue;
        }
        QAction* a = menu.addAction(texto);
        const int id = item.Comanda;
        // Copied into the action because the list may be gone by the time of the click: in
        // Menu_Desde_Visor it is a local variable.
        const std::string parametro = item.Parametro.c_str();
        QObject::connect(a, &QAction::triggered, &menu, [ejecuta, id, parametro] { ejecuta(id, parametro.c_str()); });
        if (item.Por_Defecto) menu.setDefaultAction(a);
    }
}

void TFrame_2D::Menu_Desde_Lista(const TVectorComandas& lista, const std::function<void(int, const char*)>& ejecuta)
{
    // Detached first, so an empty list leaves no menu for the right click to open or the double
    // click to run.
    Popup_Paint_Box = nullptr;
    if (lista.Num() == 0) return;
    if (!PopupMenuNew) PopupMenuNew = new QMenu(this);
    PopupMenuNew->clear();
    Llena_Menu_Comandas(*PopupMenuNew, lista, ejecuta);
    Popup_Paint_Box = PopupMenuNew;
}

// Without the main form's callback the menu is the viewer's command list, each item
// running its command through the viewer.
void TFrame_2D::Menu_Desde_Visor()
{
    TVectorComandas lista;
    Visor->Popup_Comandas(lista, false, false, Visor->Seleccionado);
    Menu_Desde_Lista(lista, [this](int id, const char* parametro) {
        // Visor and the selected element are read when the item is clicked, not when the menu is
        // built.
        if (Visor) Visor->Ejecuta_Comanda_Elemento(id, Visor->Seleccionado, 1, parametro);
    });
}

TElementoGPS* TFrame_2D::Elemento_Arrastrado(QObject* fuente) const
{
    auto* arbol = qobject_cast<QTreeWidget*>(fuente);
    if (!arbol || !Visor || !arbol->currentItem()) return nullptr;
    auto* e = static_cast<TElementoGPS*>(arbol->currentItem()->data(0, Qt::UserRole).value<void*>());
    // The pointer comes from the tree's item data and may be out of date, so it is looked up in
    // the viewer before anyone uses it. A non-null result also tells callers that Visor is set.
    return e && Visor->Contiene_Elemento(e) ? e : nullptr;
}

bool TFrame_2D::PaintBoxGPSDragOver(QObject* fuente, const TPointIG& punto)
{
    TElementoGPS* e = Elemento_Arrastrado(fuente);
    if (!e || Visor->Sin_Referencia() || (e->Tipo() != Tipo_Baliza && e->Tipo() != Tipo_Foto)) return false;
    // The element is drawn at the pointer in XOR mode straight into the buffer, then the buffer is
    // shown, so following the drag needs no map repaint.
    Interfaz->Inicia_Pintar_XOR();
    e->Pinta_Arrastre(*Interfaz, punto, -1);
    Interfaz->Acaba_Pintar_XOR();
    Muestra_Buffer();
    return true;
}

void TFrame_2D::PaintBoxGPSDragDrop(QObject* fuente, const TPointIG& punto)
{
    TElementoGPS* e = Elemento_Arrastrado(fuente);
    TPuntoCoord destino;
    if (!e || Visor->Sin_Referencia() || !Interfaz->Pixel_a_Coord(punto, destino)) return;
    // Recorded before the move, so that the undo entry holds the old position.
    Visor->Undo_Elementos.Registra(e, TUnUndoEditElementoGPS::Cambiado);
    e->Mueve_a(destino, -1);
    Visor->Actualiza_Vista(0, e);
}

// The paint box's events that go to the handlers above.
bool TFrame_2D::Evento_Raton(QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(evento);
        PaintBoxGPSMouseDown(m->button(), m->modifiers(), Punto(m->position()));
        return true;
    }
    case QEvent::MouseMove: {
        const auto* m = static_cast<QMouseEvent*>(evento);
        PaintBoxGPSMouseMove(m->buttons(), m->modifiers(), Punto(m->position()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(evento);
        PaintBoxGPSMouseUp(m->button(), m->modifiers(), Punto(m->position()));
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) PaintBoxGPSDblClick();
        return true;
    case QEvent::ContextMenu: {
        const auto* c = static_cast<QContextMenuEvent*>(evento);
        // (-1, -1) tells the handler that the menu came from the keyboard and that it must ask for
        // the pointer's position.
        PaintBoxGPSContextPopup(c->reason() == QContextMenuEvent::Keyboard ? TPointIG(-1, -1)
                                                                             : TPointIG(c->pos().x(), c->pos().y()));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Files dragged from outside go on to the main window, which opens them.
        auto* d = static_cast<QDragMoveEvent*>(evento);
        if (!Elemento_Arrastrado(d->source())) return false;
        if (PaintBoxGPSDragOver(d->source(), Punto(d->position()))) d->acceptProposedAction();
        else d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(evento);
        if (!Elemento_Arrastrado(d->source())) return false;
        PaintBoxGPSDragDrop(d->source(), Punto(d->position()));
        d->acceptProposedAction();
        return true;
    }
    default:
        // False leaves the event to its normal handling.
        return false;
    }
}
