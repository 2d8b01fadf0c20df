#pragma once
// The user's home folder, the XDG base folders below it, and whether a folder may be
// trusted with the program's data and the user's settings.

#include <string>

namespace platform {

// $HOME when absolute, else the account's entry, else "." (never a shared folder
// such as /tmp that another user could own).
std::string Carpeta_Personal();
// The XDG base folder of the variable (XDG_CONFIG_HOME, XDG_DATA_HOME, ...) when it
// is absolute, else the home folder followed by the fallback ("/.config", ...).
std::string Carpeta_Base_XDG(const char* variable, const char* fallback);

// True when the path is a folder that belongs to this user or to root and that
// neither its group nor others may write: nobody else can put files into it or
// replace those it holds. Otherwise false with the reason.
bool Carpeta_De_Confianza(const std::string& carpeta, std::string& motivo);

// Makes the folder and its missing parents, the new ones with mode 0700. A folder of
// this user that group or others may reach is narrowed to 0700. False with the
// reason when it is not a folder of this user afterwards.
bool Crea_Carpeta_Privada(const std::string& carpeta, std::string& motivo);

} // namespace platform
