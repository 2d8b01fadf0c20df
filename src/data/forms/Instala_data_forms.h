#pragma once
// Installs the hooks through which the main window opens the data forms (property
// grid, data tree, track and route frames and dialogs); the program calls it once
// at start.

void Instala_Data_Forms();
