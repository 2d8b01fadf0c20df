#pragma once
// The key codes of the command files are the desktop's virtual-key numbers (letters
// and digits as their capital ASCII codes, F1 0x70 ...). These turn Qt key events
// into them and back.
#include <QKeyEvent>
#include <Qt>

namespace ui {

// Shortcut-code modifier bits.
constexpr int Mod_Shift = 0x2000, Mod_Ctrl = 0x4000, Mod_Alt = 0x8000;

// Virtual key of a Qt key (0 when it has none). The keypad digits come from the
// keypad modifier of the event.
int Tecla_Virtual(int tecla_qt, Qt::KeyboardModifiers mods = {});
// Qt key of a virtual key (0 when none).
int Tecla_Qt(int tecla_virtual);
// The shortcut code: the virtual key plus the bits of Shift, Ctrl and Alt.
int Codigo_Atajo(int tecla_virtual, Qt::KeyboardModifiers mods);
// The Qt modifiers of a shortcut code: its Shift, Ctrl and Alt bits, and the keypad
// for the keypad's keys.
Qt::KeyboardModifiers Modificadores_Atajo(int codigo);
// The shortcut code of a Qt key with its modifiers.
int Codigo_Tecla(int tecla_qt, Qt::KeyboardModifiers mods);
// Virtual key of a key event.
int Tecla_Virtual(const QKeyEvent& evento);

} // namespace ui
