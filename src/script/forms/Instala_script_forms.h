#pragma once
// Installs the script editor for the main form's command 557.
void Instala_Script_Forms();
