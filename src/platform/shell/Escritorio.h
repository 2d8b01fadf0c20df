#pragma once
// Opening documents and web pages with the desktop's own programs.

#include <string>

namespace platform {

// The file: URL of an absolute path, with every byte outside the unreserved set
// and "/" percent-encoded.
std::string Url_Fichero(const std::string& ruta);

// Opens the URL with the desktop's handler: QDesktopServices when the program runs
// a Qt GUI application, else (or when it declines) xdg-open with the URL as its one
// argument. False with an error text.
bool Abre_Url(const std::string& url, std::string& error);

} // namespace platform
