#pragma once
// Installs the photo forms in the main window: the viewer of associated pictures.
void Instala_Media_Forms();
