/*
 * Paints menus and menu bars in black, white and blue, leaving other elements to the proxied
 * style. Qt calls drawControl for items and empty areas and drawPrimitive for panels and frames;
 * items go on to Pinta_Item, which draws background, icon, caption, shortcut and submenu arrow in
 * that order. One shared style object is created on first use and handed to menus by
 * Pon_Estilo_Menus.
 */
#include "platform/ui/Estilo_nocturno.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

namespace ui {

namespace {
const QColor Gris_Deshabilitado(0x77, 0x77, 0x77);

// Caption left of the tab, shortcut right of it (Qt keeps both in one text).
void Parte_Texto(const QString& texto, QString& caption, QString& atajo)
{
    // "Open\tCtrl+O" splits into "Open" and "Ctrl+O"; without a tab the whole text is the caption
    // and the shortcut is empty.
    const qsizetype tab = texto.indexOf('\t');
    caption = tab < 0 ? texto : texto.left(tab);
    atajo = tab < 0 ? QString() : texto.mid(tab + 1);
}

void Pinta_Item(const QStyleOptionMenuItem& o, QPainter& p, bool en_barra)
{
    const QRect r = o.rect;
    const bool seleccionado = o.state & QStyle::State_Selected;
    const bool habilitado = o.state & QStyle::State_Enabled;
    p.fillRect(r, seleccionado ? Qt::blue : Qt::black);
    if (o.menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = r.top() + r.height() / 2;
        p.setPen(Qt::white);
        p.drawLine(r.left() + 2, y, r.right() - 2, y);
        return;
    }
    // Disabled items show no icon, just their grey caption.
    if (!o.icon.isNull() && habilitado) {
        const int lado = qMax(16, o.maxIconWidth);
        p.drawPixmap(r.left() + 3, r.top() + 2, o.icon.pixmap(lado, lado));
    }
    QFont fuente = o.font;
    if (o.menuItemType == QStyleOptionMenuItem::DefaultItem) {
        fuente = QFont("Arial");
        fuente.setPixelSize(15);
        fuente.setWeight(QFont::Bold);
    }
    p.setFont(fuente);
    p.setPen(habilitado ? QColor(Qt::white) : Gris_Deshabilitado);
    QString caption, atajo;
    Parte_Texto(o.text, caption, atajo);
    // Menu captions start 29 pixels in, past the icon column: a 16-pixel icon drawn at 3 ends
    // before 19. Menu bar items have no such column.
    const QPoint origen = en_barra ? QPoint(r.left() + 2, r.top() + 2) : QPoint(r.left() + 29, r.top() + 4);
    p.drawText(QRect(origen, r.bottomRight()), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
    if (!atajo.isEmpty()) {
        // Measured so that the shortcut ends near the right edge: with the edge at 200 and a width
        // of 40 it starts at 154.
        const int ancho = p.fontMetrics().horizontalAdvance(atajo);
        p.drawText(QRect(r.right() - 6 - ancho, r.top() + 4, ancho, r.height() - 4), Qt::AlignLeft | Qt::AlignTop,
                   atajo);
    }
    // The arrow is a small triangle pointing right, its tip 3 pixels inside the edge; a selected
    // item and the menu bar go without it.
    if (o.menuItemType == QStyleOptionMenuItem::SubMenu && !seleccionado && !en_barra) {
        const int y = r.top() + r.height() / 2, punta = r.right() - 3;
        QPainterPath flecha;
        flecha.moveTo(punta, y);
        flecha.lineTo(punta - 3, y - 3);
        flecha.lineTo(punta - 3, y + 3);
        flecha.closeSubpath();
        p.fillPath(flecha, Qt::white);
    }
}
} // namespace

TEstiloNocturno::TEstiloNocturno() : QProxyStyle() {}

void TEstiloNocturno::drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* p,
                                  const QWidget* control) const
{
    // Null when the option is of another type; such an item falls through to the base style.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcion);
    switch (elemento) {
    case CE_MenuItem:
    case CE_MenuBarItem:
        if (item) {
            // Pinta_Item changes the pen and font, which must not leak into what the caller paints
            // next.
            p->save();
            Pinta_Item(*item, *p, elemento == CE_MenuBarItem);
            p->restore();
            return;
        }
        break;
    case CE_MenuBarEmptyArea:
    case CE_MenuEmptyArea:
        p->fillRect(opcion->rect, Qt::black);
        return;
    default:
        break;
    }
    QProxyStyle::drawControl(elemento, opcion, p, control);
}

void TEstiloNocturno::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* p,
                                    const QWidget* control) const
{
    if (elemento == PE_PanelMenu || elemento == PE_FrameMenu || elemento == PE_PanelMenuBar) {
        p->fillRect(opcion->rect, Qt::black);
        return;
    }
    QProxyStyle::drawPrimitive(elemento, opcion, p, control);
}

TEstiloNocturno* Estilo_Nocturno()
{
    // Owned by the application, which deletes it when it ends.
    static TEstiloNocturno* estilo = [] {
        auto* e = new TEstiloNocturno;
        e->setParent(qApp);
        return e;
    }();
    return estilo;
}

void Pon_Estilo_Menus(QWidget* menus, bool nocturno)
{
    if (!menus) return;
    // A null style makes a widget follow the application's style again.
    QStyle* estilo = nocturno ? static_cast<QStyle*>(Estilo_Nocturno()) : nullptr;
    menus->setStyle(estilo);
    // A style set on a widget does not pass to its children, so each menu gets it separately.
    // Menus added later need another call.
    for (QMenu* m : menus->findChildren<QMenu*>()) m->setStyle(estilo);
}

} // namespace ui
