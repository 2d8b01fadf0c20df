#pragma once
// Installs the photo forms in the main window: the viewer of associated pictures and the
// photos wizard of command 2303.
void Instala_Media_Forms();
