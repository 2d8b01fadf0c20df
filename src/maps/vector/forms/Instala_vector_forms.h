#pragma once
// Installs the hook through which the main window opens the layer manager of a
// vector map; the program calls it once at start.

void Instala_Vector_Forms();
