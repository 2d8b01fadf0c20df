#pragma once
// Installs the photo forms in the main window: the viewer of associated pictures, the
// photos wizard of command 2303, the photo list (2302), the media frame (261), the
// video wizard (2357) and the form's recorder (262).
void Instala_Media_Forms();
