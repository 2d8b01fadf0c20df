#pragma once
// The night scheme of menus: a style that draws the menu bar and its menus black
// with white texts, the selected item blue. It is given to the menus only while the
// night scheme is on.

#include <QProxyStyle>

namespace ui {

class TEstiloNocturno : public QProxyStyle {
public:
    TEstiloNocturno();
    void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* p,
                     const QWidget* control = nullptr) const override;
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* p,
                       const QWidget* control = nullptr) const override;
};

// The one night style of the program.
TEstiloNocturno* Estilo_Nocturno();

// Gives the menu bar or menu and every menu below it the night style (nocturno
// set) or the application's style again.
void Pon_Estilo_Menus(QWidget* menus, bool nocturno);

} // namespace ui
