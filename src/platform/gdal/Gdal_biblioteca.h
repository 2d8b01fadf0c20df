#pragma once
// The GDAL library opened once for the raster and the vector readers: its handle
// for looking up functions, or null with the reason after the file name.

#include <string>

namespace gdal {

void* Biblioteca(const char* fichero, std::string& error);

} // namespace gdal
