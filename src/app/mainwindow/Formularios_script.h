#pragma once
// The script editor as the main form reaches it: command 557 opens it with a file
// (or none). The script forms install the opener at start; with none installed the
// command does nothing.

#include <functional>

class TAForm_Pentaloc;

using TAbreEditorScript = std::function<void(const char* fichero, TAForm_Pentaloc& form)>;

// Installs the opener (empty: none).
void Instala_Editor_Script(TAbreEditorScript abre);
// False when none is installed.
bool Abre_Editor_Script(const char* fichero, TAForm_Pentaloc& form);
