#pragma once
// File types of the program registered with the desktop for this user:
// shared-mime-info, the hicolor icon theme, the program's .desktop entry and the
// default-application list.

#include <string>

namespace platform {

struct TTipoEscritorio {
    std::string extension;   // ".IGC"
    std::string tipo_mime;   // "application/x-zarvogps-track-2"
    std::string descripcion; // "ZarvoGPS IGC Track"
    std::string icono;       // an SVG file, installed as the type's icon
};

// The .desktop entry of the program in $XDG_DATA_HOME/applications.
constexpr const char* Entrada_Escritorio = "zarvogps.desktop";

// Writes the type's package to $XDG_DATA_HOME/mime/packages and runs
// update-mime-database, installs its icon, adds the type to the program's entry
// (which starts programa with the files, %F) and makes the entry the type's default
// with xdg-mime (in $XDG_CONFIG_HOME/mimeapps.list). False with an error text.
bool Registra_Tipo_Escritorio(const TTipoEscritorio& tipo, const std::string& programa, std::string& error);

} // namespace platform
