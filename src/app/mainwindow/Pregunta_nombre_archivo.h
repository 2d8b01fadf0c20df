#pragma once
// The open and save file dialog of a data kind as the window's callers ask for it:
// names as file names, over the file-exchange forms that are installed.

#include "app/view/Servicio_intercambio.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

// Asks for a file name of the kind in the mode (TModoDialogoArchivo) under the title:
// true when a name was chosen, held in nombre; in mode 1 every chosen name also goes
// into lista (when given); the painter shows previews of the files.
bool Pregunta_Nombre_Archivo(int tipo, TStringNomFitx& nombre, int modo, const char* titulo,
                             Vector<TStringNomFitx>* lista = nullptr, TPintorMiniatura* pintor = nullptr);
