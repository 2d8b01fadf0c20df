#pragma once
// The command-list editor as the main window opens it: the options dialog on the
// editor page of one list type, which the settings forms install.

// Runs the editor on the list type; true when a desktop list changed, so that the
// menu and bars must be rebuilt.
using TEditorComandas = bool (*)(int tipo);
// Installs the editor (null: none; Edita_Comandas then answers false).
void Instala_Editor_Comandas(TEditorComandas editor);
bool Edita_Comandas(int tipo);
