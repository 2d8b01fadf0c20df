#pragma once
// The desktop's small icon of a file written as a bitmap file: 24 bits, with the
// icon's transparent pixels in magenta (255, 0, 255), the key colour that masked
// bitmaps take as transparent. Attached files and favourite files show their icons
// through such files in the temporary folder.

// False, writing nothing, when the desktop has no icon for the file or the bitmap
// cannot be written.
bool Guarda_Icono_Sistema_Fichero(const char* fichero, const char* fichero_bmp);
// The same, as the attachments call it.
bool Pinta_Icono_Sistema_Fichero(const char* fichero, const char* fichero_bmp);
