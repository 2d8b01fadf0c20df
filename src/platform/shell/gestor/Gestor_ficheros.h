#pragma once
// Shows a file selected in the desktop's file manager.
#include <string>

namespace platform {

// The file manager's ShowItems call on the session bus with the file's URL; without
// a file manager that answers, its folder opens with the desktop's handler. False
// with an error text.
bool Muestra_En_Gestor(const std::string& fichero, std::string& error);

} // namespace platform
