#pragma once
// The folder chooser: the platform's folder dialog with a title, the folder it
// starts at, an optional root and a callback told of every folder the user
// passes over (to show, for instance, whether it holds what the caller needs).

#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace ui {

using TCallbackDirectorio = std::function<void(void* valor, const std::string& carpeta)>;

// True with the chosen folder in `carpeta` (which it starts at) when the user chose
// one; false and `carpeta` unchanged otherwise. `raiz` (empty: none) is offered as
// the place to start when `carpeta` is empty.
bool Selecciona_Directorio(QWidget* owner, const char* titulo, std::string& carpeta, const std::string& raiz = {},
                           TCallbackDirectorio callback = {}, void* valor = nullptr);

// The dialog as Selecciona_Directorio shows it, made and run by the caller (what
// the tests drive).
void Prepara_Dialogo_Directorio(QFileDialog& dialogo, const char* titulo, const std::string& carpeta,
                                const std::string& raiz, TCallbackDirectorio callback, void* valor);

// Lets a test answer instead of the dialog: it gets the prepared dialog and returns
// whether the user accepted. Empty: the dialog is shown.
void Pon_Respuesta_Directorio(std::function<bool(QFileDialog&)> respuesta);

} // namespace ui
