#pragma once
// The natural blocks (tiles or strips) of a TIFF of 8-bit samples stored pixel by
// pixel under a lossless codec, decoded by libtiff straight into lines of pixels in
// the file's band order. Reductions and full-size windows read them so instead of
// through GDAL's block cache, which splits every block into bands and then copies
// the bands back together.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct tiff;

namespace gdal {

// Whether the tile or strip holding pixel (x, y) of the file's first image is in
// its block table and was never written (offset and size 0: a sparse file's).
bool Bloque_Sin_Escribir(const char* fichero, uint32_t x, uint32_t y);

class Bloques_Tiff {
public:
    ~Bloques_Tiff();
    Bloques_Tiff(const Bloques_Tiff&) = delete;
    Bloques_Tiff& operator=(const Bloques_Tiff&) = delete;

    // Null when the first image of the file is not of that kind: samples of 8 bits
    // unsigned, `muestras` of them a pixel, grey or RGB, no codec or LZW, Deflate,
    // PackBits or Zstandard, blocks of at most 64 MiB; or when the file is not of
    // ancho x alto pixels (not the image GDAL opened).
    static std::unique_ptr<Bloques_Tiff> Abre(const char* fichero, int muestras, int ancho, int alto);
    // The height of a row of blocks; rows start at multiples of it.
    int Alto_Bloque() const { return alto_bloque_; }
    // Whether windows w pixels wide are read so: a block wider than the window would
    // be decoded again for every window beside it, where GDAL's cache keeps it.
    bool Conviene(int w) const { return ancho_bloque_ <= w; }
    // The lines y to y + h - 1 of columns x to x + w - 1 into rows linea bytes apart;
    // blocks never written are zeros, as GDAL reads them. With orden, byte b of a
    // pixel is the file's sample orden[b]. False with the reason.
    bool Lee(int x, int y, int w, int h, uint8_t* destino, int64_t linea, std::string& error,
             const int* orden = nullptr);

private:
    Bloques_Tiff(int muestras, int ancho, int alto);
    // Decodes block (columna, fila) into bloque_, whose rows are ancho_bloque_ pixels.
    bool Decodifica(uint32_t columna, uint32_t fila, std::string& error);

    tiff* t_ = nullptr;
    int muestras_, ancho_, alto_;
    int ancho_bloque_ = 0, alto_bloque_ = 0;
    bool teselas_ = false;
    // The block bloque_ holds, -1 for none.
    int64_t ultimo_ = -1;
    std::vector<uint8_t> bloque_;
    std::string error_tiff_;
};

} // namespace gdal
