#pragma once
// The file dialogs of the program: the one routine that asks for a file name to
// open or save (the platform's file dialog, or the own open dialog with recent
// files, preview and links), and their installation as the file-exchange forms.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

class TPintorMiniatura;

// Asks for a file name of the kind in the mode (TModoDialogoArchivo) under the
// title. nombre: the proposed name in, the chosen one out (unchanged when
// cancelled); lista: every chosen name in mode 1 (may be null); carpeta replaces
// the kind's folder; codigo: the entry to preselect in, the entry left selected
// out; pintor: the preview of the own open dialog; opcion: its check box.
bool Pregunta_Nombre_Archivo_Dialogo(int tipo, TStringNomFitx& nombre, int modo, const char* titulo,
                                     Vector<DString>* lista = nullptr, const char* carpeta = nullptr,
                                     int* codigo = nullptr, TPintorMiniatura* pintor = nullptr,
                                     bool* opcion = nullptr);

// Installs the file dialogs as the file-exchange forms, and the process's current
// folder as the dialogs' default folder.
void Instala_Exchange_Forms();
