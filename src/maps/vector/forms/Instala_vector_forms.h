#pragma once
// Installs the hooks through which the main window opens the vector map forms:
// the layer manager and the address search; the program calls it once at start.
void Instala_Vector_Forms();
