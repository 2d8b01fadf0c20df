#pragma once
// The door to the shared text-input dialog of the main window, which installs it at
// start. Without one every question is answered as cancelled.

#include "base/Dstring.h"

// (question, title, value in and out) -> true on OK with the answer in value.
using TFuncionPreguntaTexto = bool (*)(const char* pregunta, const char* titulo, DString& valor);

void Instala_Pregunta_Texto(TFuncionPreguntaTexto funcion);
bool Pregunta_Texto(const char* pregunta, const char* titulo, DString& valor);
