#pragma once
// The shared text-input dialog as the document and the viewer reach it: the main
// window installs its dialog at start. Without one no person can answer, so every
// question is cancelled and nothing changes.

#include "base/Dstring.h"

// (user data, prompt, title, answer in and out) → true on OK.
using TFuncionPreguntaTexto = bool (*)(void* datos, const char* pregunta, const char* titulo, DString& respuesta);

// Installs the dialog (null: questions are cancelled again).
void Instala_Pregunta_Texto(TFuncionPreguntaTexto funcion, void* datos);
// Shows the prompt with the answer proposed; true on OK with the answer edited.
bool Pregunta_Texto(const char* pregunta, const char* titulo, DString& respuesta);
