/*
 * Finds which monitor a rectangle meets and works out a position near that monitor's bottom-right
 * corner. The functions that take a monitor list are plain arithmetic; the others feed them the
 * screens Qt reports at the time of the call.
 */
#include "platform/ui/Monitores.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

std::vector<QRect> Rectangulos_Monitores()
{
    std::vector<QRect> r;
    for (const QScreen* s : QGuiApplication::screens()) r.push_back(s->geometry());
    return r;
}

int Monitor_De_Rect(const QRect& r, const std::vector<QRect>& monitores)
{
    // Edges as the right and bottom coordinates past the last pixel, so that
    // rectangles that touch meet.
    const int l = r.x(), t = r.y(), d = r.x() + r.width(), b = r.y() + r.height();
    for (size_t i = 0; i < monitores.size(); ++i) {
        const QRect& m = monitores[i];
        // The first match wins, even by contact alone: with monitors 1920 wide at x 0 and x 1920,
        // a window at x 1920 gets index 0.
        if (l <= m.x() + m.width() && d >= m.x() && t <= m.y() + m.height() && b >= m.y()) return int(i);
    }
    return -1;
}

int Monitor_De_Rect(const QRect& r)
{
    return Monitor_De_Rect(r, Rectangulos_Monitores());
}

int Monitor_De_Form(const QWidget* form)
{
    return form ? Monitor_De_Rect(form->frameGeometry()) : -1;
}

QPoint Abajo_Derecha(const QRect& r, const std::vector<QRect>& monitores)
{
    int i = Monitor_De_Rect(r, monitores);
    if (monitores.empty()) return r.topLeft();
    if (i < 0) i = 0;
    QRect m = monitores[size_t(i)];
    if (i == 0) m.moveTopLeft(QPoint(0, 0));
    // A 300 x 200 window on a 1920 x 1080 monitor 0 goes to (1620, 830).
    return QPoint(m.x() + m.width() - r.width(), m.y() + m.height() - r.height() - 50);
}

void Coloca_Abajo_Derecha(QWidget* form)
{
    if (form) form->move(Abajo_Derecha(form->frameGeometry(), Rectangulos_Monitores()));
}

} // namespace ui
