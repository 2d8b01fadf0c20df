/*
 * Fills a combo box from a list of strings without notifying its listeners, and reads the chosen
 * text back.
 */
#include "platform/ui/Combo_lista.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ui {

void Llena_Combo(QComboBox& combo, const std::vector<std::string>& entradas, int seleccion)
{
    const QSignalBlocker bloqueo(&combo);
    combo.clear();
    for (const std::string& e : entradas) combo.addItem(QString::fromStdString(e));
    // Set explicitly because Qt selects the first item added to an empty combo; -1 clears that
    // choice.
    combo.setCurrentIndex(seleccion >= 0 && seleccion < combo.count() ? seleccion : -1);
}

std::string Elegido_Combo(const QComboBox& combo)
{
    return combo.currentIndex() < 0 ? std::string() : combo.currentText().toStdString();
}

} // namespace ui
