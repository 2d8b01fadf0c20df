#pragma once
// The background of a toolbar: a vertical gradient from the top colour to the
// bottom one.

class QColor;
class QToolBar;

namespace ui {

void Pon_Fondo_Degradado(QToolBar& barra, const QColor& arriba, const QColor& abajo);

} // namespace ui
