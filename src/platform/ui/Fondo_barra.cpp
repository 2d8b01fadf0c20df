#include "platform/ui/Fondo_barra.h"

#include <QColor>
#include <QString>
#include <QToolBar>

namespace ui {

void Pon_Fondo_Degradado(QToolBar& barra, const QColor& arriba, const QColor& abajo)
{
    // With a border of its own the sheet draws the whole bar; with the background
    // alone the style drew a bar docked in the main window from the gradient's
    // plain colour, which is black.
    barra.setStyleSheet(QStringLiteral("QToolBar { border: 0px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                       "stop:0 %1, stop:1 %2); }")
                            .arg(arriba.name(), abajo.name()));
}

} // namespace ui
