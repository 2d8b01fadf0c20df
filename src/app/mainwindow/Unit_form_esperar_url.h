#pragma once
// The download window: fetches a web address into a file in a worker thread behind
// the modal wait window captioned "Downloading...", with progress and Cancel, and
// shows what went wrong in a message box.

#include "base/Dstring.h"

class QWidget;

class TForm_Esperar_URL {
public:
    // True once the file holds the body; nombre_servidor receives the bare file name
    // the server proposed (empty: none). A failure leaves the file as it was.
    static bool Descarga(const char* url, const char* fichero, DString& nombre_servidor, QWidget* padre);
};
