/*
 * Reads windows of 8-bit pixels from a TIFF through libtiff, one tile or strip at a time. Abre
 * takes only files whose decoded blocks can be copied as they are, and gives a null pointer for
 * the rest. Lee cuts the window along the block grid and has Decodifica bring each block into one
 * buffer, which keeps the last block for later calls; an object therefore serves one call at a
 * time. Bloque_Sin_Escribir stands apart and opens the file by itself.
 */
#include "platform/gdal/Bloques_tiff.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace gdal {

namespace {

// Blocks beyond this size are left to GDAL, which reads them by parts.
constexpr int64_t Max_Bytes_Bloque = 64 * 1024 * 1024;

// libtiff's messages of this file go to its reason, not to the process's handlers
// (which GDAL sets for its own files).
int Guarda_Error(TIFF*, void* datos, const char* modulo, const char* formato, va_list args)
{
    char texto[512];
    // Each message replaces the one before, so the last one stands as the reason.
    std::vsnprintf(texto, sizeof texto, formato, args);
    *static_cast<std::string*>(datos) = modulo && *modulo ? std::string(modulo) + ": " + texto : texto;
    return 1;
}

int Ignora_Aviso(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

bool Codec_Admitido(uint16_t codec)
{
    switch (codec) {
    case COMPRESSION_NONE:
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_PACKBITS:
    case COMPRESSION_ZSTD:
        return true;
    default:
        return false;
    }
}

// The file read, not mapped (a file cut while open gives an error, not a signal),
// libtiff's errors into error (or dropped), its warnings dropped.
TIFF* Abre_Leyendo(const char* fichero, std::string* error)
{
    TIFFOpenOptions* opciones = TIFFOpenOptionsAlloc();
    if (!opciones) return nullptr;
    // The open file keeps the error pointer, so the string must outlive the TIFF. With no string,
    // Guarda_Error would write through a null pointer, hence the other handler.
    TIFFOpenOptionsSetErrorHandlerExtR(opciones, error ? Guarda_Error : Ignora_Aviso, error);
    TIFFOpenOptionsSetWarningHandlerExtR(opciones, Ignora_Aviso, nullptr);
    TIFF* t = TIFFOpenExt(fichero, "rm", opciones);
    TIFFOpenOptionsFree(opciones);
    return t;
}

} // namespace

// x and y are pixels: in tiles of 256, pixel (300, 10) falls in tile 1. A block never written has
// offset and byte count 0, but the calls also give 0 when they fail, so error is looked at each
// time.
bool Bloque_Sin_Escribir(const char* fichero, uint32_t x, uint32_t y)
{
    TIFF* t = Abre_Leyendo(fichero, nullptr);
    if (!t) return false;
    const bool teselas = TIFFIsTiled(t);
    const uint32_t indice = teselas ? TIFFComputeTile(t, x, y, 0, 0) : TIFFComputeStrip(t, y, 0);
    const uint32_t n = teselas ? TIFFNumberOfTiles(t) : TIFFNumberOfStrips(t);
    int error = 0;
    const bool vacio = indice < n && TIFFGetStrileOffsetWithErr(t, indice, &error) == 0 && !error &&
                       TIFFGetStrileByteCountWithErr(t, indice, &error) == 0 && !error;
    TIFFClose(t);
    return vacio;
}

Bloques_Tiff::Bloques_Tiff(int muestras, int ancho, int alto)
    : muestras_(muestras), ancho_(ancho), alto_(alto)
{
}

Bloques_Tiff::~Bloques_Tiff()
{
    if (t_) TIFFClose(t_);
}

std::unique_ptr<Bloques_Tiff> Bloques_Tiff::Abre(const char* fichero, int muestras, int ancho, int alto)
{
    std::unique_ptr<Bloques_Tiff> b(new Bloques_Tiff(muestras, ancho, alto));
    b->t_ = Abre_Leyendo(fichero, &b->error_tiff_);
    TIFF* t = b->t_;
    if (!t) return nullptr;
    uint32_t w = 0, h = 0, bw = 0, bh = 0;
    uint16_t bits = 0, formato = 0, n = 0, planos = 0, fotometria = 0, codec = 0;
    if (!TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h) ||
        !TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &fotometria))
        return nullptr;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &formato);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &n);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planos);
    TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &codec);
    // One sample per pixel lies the same in either planar layout, so that is tested only from two
    // up. Other photometric kinds, such as palette or white as zero, would need their bytes
    // converted.
    if (int64_t(w) != ancho || int64_t(h) != alto || bits != 8 || formato != SAMPLEFORMAT_UINT ||
        n != muestras || (n > 1 && planos != PLANARCONFIG_CONTIG) || !Codec_Admitido(codec) ||
        (fotometria != PHOTOMETRIC_MINISBLACK && fotometria != PHOTOMETRIC_RGB))
        return nullptr;
    b->teselas_ = TIFFIsTiled(t);
    int64_t bytes = 0;
    if (b->teselas_) {
        if (!TIFFGetField(t, TIFFTAG_TILEWIDTH, &bw) || !TIFFGetField(t, TIFFTAG_TILELENGTH, &bh))
            return nullptr;
        bytes = TIFFTileSize64(t);
    } else {
        bw = w;
        TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &bh);
        // With the field absent, the default is the largest uint32, meaning one strip for the
        // whole image.
        bh = std::min(bh, h);
        bytes = TIFFStripSize64(t);
    }
    // libtiff's size has to match plain packed pixels (256 x 256 x 3 = 196608), because Lee
    // computes its offsets from that.
    if (bw < 1 || bh < 1 || bytes != int64_t(bw) * bh * n || bytes > Max_Bytes_Bloque) return nullptr;
    b->ancho_bloque_ = int(bw);
    b->alto_bloque_ = int(bh);
    return b;
}

bool Bloques_Tiff::Decodifica(uint32_t columna, uint32_t fila, std::string& error)
{
    TIFF* t = t_;
    const uint32_t x = columna * uint32_t(ancho_bloque_), y = fila * uint32_t(alto_bloque_);
    const uint32_t indice = teselas_ ? TIFFComputeTile(t, x, y, 0, 0) : TIFFComputeStrip(t, y, 0);
    if (int64_t(indice) == ultimo_) return true;
    // Forgotten first, so that a decode that fails halfway is not taken for a good block next
    // time.
    ultimo_ = -1;
    const tmsize_t tamanyo = tmsize_t(ancho_bloque_) * alto_bloque_ * muestras_;
    bloque_.resize(size_t(tamanyo));
    tmsize_t leidos = 0;
    // A block never written has no bytes to read; leidos stays 0 and the fill below makes it all
    // zeros.
    if (TIFFGetStrileByteCount(t, indice) > 0) {
        error_tiff_.clear();
        leidos = teselas_ ? TIFFReadEncodedTile(t, indice, bloque_.data(), tamanyo)
                          : TIFFReadEncodedStrip(t, indice, bloque_.data(), tamanyo);
        if (leidos < 0) {
            error = error_tiff_.empty() ? "the pixels cannot be read" : error_tiff_;
            return false;
        }
    }
    // The last strip can be shorter: with 100 rows in strips of 64 it holds 36, and the rest of
    // the buffer would keep pixels of the former block.
    std::fill(bloque_.begin() + leidos, bloque_.end(), uint8_t(0));
    ultimo_ = indice;
    return true;
}

bool Bloques_Tiff::Lee(int x, int y, int w, int h, uint8_t* destino, int64_t linea, std::string& error,
                       const int* orden)
{
    const int64_t n = muestras_, bw = ancho_bloque_, bh = alto_bloque_;
    if (x < 0 || y < 0 || w < 1 || h < 1 || int64_t(x) + w > ancho_ || int64_t(y) + h > alto_) {
        error = "the window is outside the image";
        return false;
    }
    for (int64_t fila = y / bh; fila * bh < int64_t(y) + h; fila++) {
        const int64_t y0 = std::max<int64_t>(y, fila * bh),
                      y1 = std::min<int64_t>(int64_t(y) + h, (fila + 1) * bh);
        // With blocks 256 wide, x = 200 and w = 100, column 0 gives pixels 200 to 255 and column 1
        // gives 256 to 299, which land 56 pixels into each destination row.
        for (int64_t columna = x / bw; columna * bw < int64_t(x) + w; columna++) {
            if (!Decodifica(uint32_t(columna), uint32_t(fila), error)) return false;
            const int64_t x0 = std::max<int64_t>(x, columna * bw),
                          x1 = std::min<int64_t>(int64_t(x) + w, (columna + 1) * bw);
            const uint8_t* o = bloque_.data() + ((y0 - fila * bh) * bw + (x0 - columna * bw)) * n;
            uint8_t* d = destino + (y0 - y) * linea + (x0 - x) * n;
            for (int64_t yy = y0; yy < y1; yy++, o += bw * n, d += linea) {
                if (!orden) {
                    std::memcpy(d, o, size_t((x1 - x0) * n));
                    continue;
                }
                // Sample b of the output comes from sample orden[b] of the file: {2, 1, 0} turns
                // RGB into BGR. orden needs n entries from 0 to n - 1.
                for (int64_t k = 0; k < (x1 - x0) * n; k += n)
                    for (int64_t b = 0; b < n; b++) d[k + b] = o[k + orden[b]];
            }
        }
    }
    return true;
}

} // namespace gdal
