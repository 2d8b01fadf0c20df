#pragma once
// The desktop's small icon of a file: the icon that the file manager shows for its
// type (its MIME type from the shared MIME database, its icon from the icon theme).

#include <cstdint>
#include <vector>

namespace shell {

// The 16 x 16 icon of the file (which need not exist: the name decides then) as
// rows from the top of words 0xAARRGGBB. False when the desktop has no icon for it.
bool Icono_Pequenyo_Fichero(const char* fichero, int& ancho, int& alto, std::vector<uint32_t>& argb);

} // namespace shell
