#pragma once
// Monitor helpers: which monitor shows a window, and the bottom-right placement of
// small windows.
#include <QPoint>
#include <QRect>

#include <vector>

class QWidget;

namespace ui {

// The rectangles of the monitors, in screen coordinates, in the system's order.
std::vector<QRect> Rectangulos_Monitores();
// The index of the first monitor whose rectangle meets r (rectangles that only touch
// count); -1 when none does.
int Monitor_De_Rect(const QRect& r, const std::vector<QRect>& monitores);
int Monitor_De_Rect(const QRect& r);
// The monitor of the window's frame rectangle; -1 when none.
int Monitor_De_Form(const QWidget* form);
// The top-left corner that puts a window of that size at the bottom-right of the
// monitor that shows r (monitor 0 when none, whose corner counts as 0, 0), 50 pixels
// above its bottom.
QPoint Abajo_Derecha(const QRect& r, const std::vector<QRect>& monitores);
void Coloca_Abajo_Derecha(QWidget* form);

} // namespace ui
