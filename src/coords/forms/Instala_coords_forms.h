#pragma once
// Installs the hooks through which the main window opens the coordinate forms
// (the coordinate prompt runs the coordinate dialog, the projection prompt the
// projection dialog); the program calls it once at start.

void Instala_Coords_Forms();
