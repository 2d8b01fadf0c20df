#pragma once
// A drop-down list filled from the entries of a choice list (datums, units, ...)
// and the chosen entry read back.

#include <string>
#include <vector>

class QComboBox;

namespace ui {

// Replaces the items by the entries (UTF-8) and selects the one at `seleccion`
// (none when negative or out of range), without raising the change signals.
void Llena_Combo(QComboBox& combo, const std::vector<std::string>& entradas, int seleccion);
// The text of the chosen item (UTF-8), empty when none is chosen.
std::string Elegido_Combo(const QComboBox& combo);

} // namespace ui
