#pragma once
// The size and depth of a TIFF image read from its first directory, without
// reading its pixels.

#include <cstdint>

// False when the file is no classic TIFF (either byte order) or its first
// directory gives no width or height.
bool Lee_Info_TIFF(const char* nombre, int32_t& ancho, int32_t& alto, int& bits);
