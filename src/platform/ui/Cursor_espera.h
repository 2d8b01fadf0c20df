#pragma once
// The wait cursor of the whole application, as the base library's wait-cursor
// guard sets and restores it. Outside the user-interface thread both do nothing.

namespace ui {

// Makes the wait cursor current; returns a non-null mark when it did.
void* Pon_Cursor_Espera();
// Brings the previous cursor back after a Pon_Cursor_Espera that returned a mark.
void Restaura_Cursor(void* marca);

} // namespace ui
