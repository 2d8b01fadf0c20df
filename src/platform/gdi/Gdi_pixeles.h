#pragma once
// Pixels of images to and from plain memory: the rows of an off-screen image
// copied out as 32-bit pixels, compressed pictures (PNG) decoded, and pictures
// written as PNG or JPEG files.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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

// The compressed formats a picture can be written in.
enum class Formato_Imagen { PNG, JPEG };

// Writes rows from the top, each pixel a word 0x00RRGGBB, as a PNG or JPEG file
// (quality 0 to 100; PNG ignores it). False with the error text when the file
// cannot be written.
bool Escribe_Imagen(const char* fichero, Formato_Imagen formato, int ancho, int alto, const uint32_t* rgb,
                    int calidad, std::string& error);
// A PNG of 8-bit RGB written row by row from the top, so that a large picture is
// never held whole: Abre, Fila for each of the rows, Cierra. Writes the same bytes
// as Escribe_Imagen. A file left unclosed is removed.
class Escritor_PNG {
public:
    Escritor_PNG();
    ~Escritor_PNG();
    Escritor_PNG(const Escritor_PNG&) = delete;
    Escritor_PNG& operator=(const Escritor_PNG&) = delete;

    bool Abre(const char* fichero, int ancho, int alto, std::string& error);
    // The next row: ancho words 0x00RRGGBB.
    bool Fila(const uint32_t* rgb, std::string& error);
    // False when rows are missing or the file cannot be finished.
    bool Cierra(std::string& error);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// The same picture as JPEG bytes in memory.
bool Codifica_JPEG(int ancho, int alto, const uint32_t* rgb, int calidad, std::vector<uint8_t>& salida,
                   std::string& error);

} // namespace gdi
