#pragma once
// Reading of chart pictures: JPEG and PNG files or bytes decoded into rows that
// the caller provides, and the size of a picture from its header alone.

#include <cstddef>
#include <cstdint>
#include <string>

namespace gdi {

// Where a reader puts a decoded picture. The pixels are 8 bits (an index into
// the colour table), 24 bits (blue, green, red) or 32 bits (blue, green, red and
// straight alpha).
class Destino_Imagen {
public:
    virtual ~Destino_Imagen() = default;
    // Asked from the header, before any pixel is decoded, with the bits per
    // pixel that decoding needs: false with the reason refuses the picture.
    virtual bool Admite(int ancho, int alto, int bits, std::string& error) = 0;
    // Makes room for the picture; for 8 bits tabla holds cuenta words 0xAARRGGBB
    // (alpha 0 marks the transparent entry). False when memory is missing.
    virtual bool Reserva(int ancho, int alto, int bits, const uint32_t* tabla, int cuenta) = 0;
    // Where row y from the top goes; null stops the reading (cancelled).
    virtual uint8_t* Fila(int y) = 0;
    // For a 24-bit picture, in place of Reserva and Fila: room for the whole picture
    // decoded as words 0xFFRRGGBB, row y from the top at 4 * ancho * y, that
    // Empaqueta_24 then packs into the 24-bit picture; null when it has none.
    virtual uint8_t* Reserva_32(int ancho, int alto)
    {
        (void)ancho, (void)alto;
        return nullptr;
    }
    // False when the reading was cancelled or the words cannot be packed.
    virtual bool Empaqueta_24() { return false; }
};

// Decodes a JPEG or PNG picture, told apart by its content. False with the reason,
// after the file name, when it is neither, is cut short or damaged, or refused.
bool Lee_Imagen(const char* fichero, Destino_Imagen& destino, std::string& error);
// The same from bytes in memory; nombre only names them in the error text.
bool Lee_Imagen(const uint8_t* datos, size_t n, const char* nombre, Destino_Imagen& destino,
                std::string& error);

// Decodes a JPEG or PNG file straight at a reduced scale, alto rows high and as wide
// as keeps its proportions (integer division), without holding the whole picture.
bool Lee_Imagen_Reducida(const char* fichero, int alto, Destino_Imagen& destino, std::string& error);

// False, with the reason after the file name, for a PNG file whose header claims
// more rows than its compressed data can hold (a damaged header); true for any
// other file.
bool Png_Cabe_En_Fichero(const char* fichero, std::string& error);

// Width and height of a JPEG or PNG file read from its header.
bool Lee_Tamano_Imagen(const char* fichero, int& ancho, int& alto);

} // namespace gdi
