#pragma once
// Pixels of images to and from plain memory: the rows of an off-screen image
// copied out as 32-bit pixels, and compressed pictures (PNG) decoded.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

class Imagen;

// Copies the image's pixels as bytes blue, green, red, alpha into rows of
// bytes_fila bytes; with abajo_arriba the bottom row of the picture comes first.
void Copia_Pixeles_32(const Imagen& imagen, uint8_t* destino, int bytes_fila, bool abajo_arriba);
// The 5-6-5 words of a 16-bit image the same way.
void Copia_Pixeles_16(const Imagen& imagen, uint8_t* destino, int bytes_fila, bool abajo_arriba);

// Decodes a compressed picture (PNG) into rows from the top, each pixel a word
// 0xAARRGGBB. False when the data are not a picture or larger than maximo pixels.
bool Decodifica_Imagen(const uint8_t* datos, size_t n, int& ancho, int& alto, std::vector<uint32_t>& argb,
                       int64_t maximo = 1 << 24);

} // namespace gdi
