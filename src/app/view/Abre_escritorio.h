#pragma once
// Opening an attached or chosen file with the desktop's program: executables are
// refused, any other file is opened after a Yes/No question that names it.

#include <functional>
#include <string>

// mensaje shows a text in a box of a style (Mensaje_zarvo.h) and gives the answer.
bool Abre_Con_Escritorio(const std::string& ruta, const std::function<int(const char* texto, int estilo)>& mensaje);
