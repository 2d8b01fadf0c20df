#pragma once
// The door through which the base library shows a message box; the main window
// installs its own at start. May be called from any thread.

enum class TIconoMensaje { Informacion, Aviso, Error, Pregunta };

using TFuncionMensaje = void (*)(const char* texto, const char* titulo, TIconoMensaje icono);

// Installs the message box of the user interface (null: messages go to stderr).
void Instala_Mensaje_Usuario(TFuncionMensaje funcion);
void Mensaje_Usuario(const char* texto, const char* titulo, TIconoMensaje icono);
