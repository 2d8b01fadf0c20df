#pragma once
// Key codes of the program's key lists and frame messages: the virtual-key numbers
// of the system the program was specified for, plus 0x2000 for Shift, 0x4000 for
// Ctrl and 0x8000 for Alt.
#include <Qt>

namespace ui {
constexpr int Mod_Shift = 0x2000, Mod_Ctrl = 0x4000, Mod_Alt = 0x8000;
// The virtual key of a Qt key; 0 for a key without one.
int Tecla_Virtual(int tecla_qt);
// The virtual key plus the modifier bits, as a 16-bit sum.
int Codigo_Tecla(int tecla_qt, Qt::KeyboardModifiers mods);
} // namespace ui
