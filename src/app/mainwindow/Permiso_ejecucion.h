#pragma once
// The question before script text runs that the user did not start from the script
// editor or the scripts menu: a script file named on the command line, handed over
// by a second instance or opened as a file, and the links of a local page that is
// not the program's own. Files of the program folder and of the folders the user
// chose "always" for run without asking.

class QWidget;

// What is asked about: a script file, or the script of a local page.
enum class TPermisoEjecucion { Fichero_Script, Pagina_Local };

// True when the file may run: trusted, or the user said Run or Always (which trusts
// its folder from then on).
bool Permite_Ejecucion(const char* fichero, TPermisoEjecucion que, QWidget* padre);
// The file lies in the program folder or a folder the user trusted.
bool Ejecucion_Confiable(const char* fichero);
