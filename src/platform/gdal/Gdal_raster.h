#pragma once
// Raster files read through GDAL: the header of a (Geo)TIFF image and its 8-bit
// pixels. Only TIFF files are opened; a file of another kind with a TIFF name is
// refused rather than handed to whatever reader recognises it.

#include <string>

namespace gdi {
class Destino_Imagen;
}

namespace gdal {

// What a raster file's header says.
struct Info_Raster {
    int ancho = 0;
    int alto = 0;
    int bandas = 0;
    // Bits of one sample of a band (1 to 8 for bilevel to byte images, 16, 32, 64).
    int bits = 0;
    bool flotante = false;
    // One band of indices into a colour table.
    bool paleta = false;
};

// False with the reason, after the file name, when it is not a TIFF image.
bool Lee_Info_Tiff(const char* fichero, Info_Raster& info, std::string& error);

// Reads a TIFF image of 8-bit samples: 1 band as 8 bits (its colour table, or
// greys), 3 bands or more as 24 bits from the first three, 32 bits when a fourth
// band is alpha. Deeper samples (elevation grids) and other band counts
// are refused with the reason, as are unreadable pixels.
bool Lee_Tiff(const char* fichero, gdi::Destino_Imagen& destino, std::string& error);

} // namespace gdal
