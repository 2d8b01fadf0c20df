#pragma once
// Installs the 3-D view frame for the main form's 3-D command.
void Instala_View3d_Forms();
