#pragma once
// The folder chooser: the platform's folder dialog with a title, the folder it
// starts at, an optional root and a callback told of every folder the user
// passes over (to show, for instance, whether it holds what the caller needs).

#include <functional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace ui {

using TCallbackDirectorio = std::function<void(void* valor, const std::string& carpeta)>;

// True with the chosen folder in `carpeta` (which it starts at) when the user chose
// one; false and `carpeta` unchanged otherwise. `raiz` (empty: none) is offered as
// the place to start when `carpeta` is empty.
bool Selecciona_Directorio(QWidget* owner, const char* titulo, std::string& carpeta, const std::string& raiz = {},
                           TCallbackDirectorio callback = {}, void* valor = nullptr);

// Files or a whole folder: a file dialog listing the folders and the files of the
// filter (a Qt name filter, "Photos (*.jpg)") that starts at `carpeta`, where the
// user picks files, or takes the folder shown (or the folder picked in the list) with
// the button captioned `boton_carpeta` (object name "BotonCarpeta"). True with the
// files chosen in `ficheros`, or with none and the folder in `carpeta`; false and both
// unchanged when cancelled.
bool Selecciona_Ficheros_O_Carpeta(QWidget* owner, const char* titulo, const char* filtro,
                                   const char* boton_carpeta, std::string& carpeta,
                                   std::vector<std::string>& ficheros);

// The dialog as Selecciona_Directorio shows it, made and run by the caller (what
// the tests drive).
void Prepara_Dialogo_Directorio(QFileDialog& dialogo, const char* titulo, const std::string& carpeta,
                                const std::string& raiz, TCallbackDirectorio callback, void* valor);

// Lets a test answer instead of the dialogs: it gets the prepared dialog and returns
// whether the user accepted (a click on the folder button of
// Selecciona_Ficheros_O_Carpeta answers for itself). Empty: the dialog is shown.
void Pon_Respuesta_Directorio(std::function<bool(QFileDialog&)> respuesta);

} // namespace ui
