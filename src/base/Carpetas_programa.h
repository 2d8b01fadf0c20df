#pragma once
// How the program folder and the settings folder are chosen (defined with the folders
// of Nom_fitx.cpp): the search of the program folder and the portable mark.

#include <string>

// The program folder of an executable at that path: <prefix>/share/zarvogps for an
// installed program (the executable in <prefix>/bin), else the data/ folder of the
// nearest folder above the executable that has one (a build tree), else the
// executable's own folder; of these the first that belongs to the user or to root
// and that no one else may write (a folder another user controls could give the
// program plug-ins to run and take its settings). With none such, or no path, the
// user's XDG data folder ($XDG_DATA_HOME/zarvogps).
std::string Busca_Directorio_Programa(const std::string& ejecutable);

// A file of this name in the program folder makes the program portable: its
// settings and the user's files stay in the program folder, when it may be written.
constexpr const char* Marca_Portable = "portable";
bool Es_Portable();
