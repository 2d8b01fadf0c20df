#pragma once
// The user's home folder and the XDG base folders below it.

#include <string>

namespace platform {

// $HOME when absolute, else the account's entry, else "." (never a shared folder
// such as /tmp that another user could own).
std::string Carpeta_Personal();
// The XDG base folder of the variable (XDG_CONFIG_HOME, XDG_DATA_HOME, ...) when it
// is absolute, else the home folder followed by the fallback ("/.config", ...).
std::string Carpeta_Base_XDG(const char* variable, const char* fallback);

} // namespace platform
