#pragma once
// Installs the hooks through which the main window opens the options dialog and
// the settings forms; the program calls it once at start.

void Instala_Settings_Forms();
