#pragma once
// Opening documents and web pages with the desktop's own programs.

#include <functional>
#include <string>

namespace platform {

// The file: URL of an absolute path, with every byte outside the unreserved set
// and "/" percent-encoded.
std::string Url_Fichero(const std::string& ruta);

// Opens the URL with the desktop's handler: QDesktopServices when the program runs
// a Qt GUI application, else (or when it declines) xdg-open with the URL as its one
// argument. False with an error text.
bool Abre_Url(const std::string& url, std::string& error);
// Abre_Url for an address of a list or a setting: only http and https ones are
// opened, any other scheme is refused with an error text.
bool Abre_Direccion_Web(const std::string& url, std::string& error);

// Abre_Direccion_Web that watches the hand-off: in a Qt GUI application xdg-open is
// started and watched for a few seconds, and when it ends badly in that time (the
// browser refused to run, no browser at all) al_fallar receives the reason on the
// interface thread. False with an error text when the address is refused or the
// opener cannot be started.
bool Entrega_Direccion_Web(const std::string& url, std::string& error,
                           std::function<void(const std::string& motivo)> al_fallar);

// Files the desktop's opener would run rather than show: program and script
// extensions, and regular files with an execute bit.
bool Es_Ejecutable(const std::string& ruta);

} // namespace platform
