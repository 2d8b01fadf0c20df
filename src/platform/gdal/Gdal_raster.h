#pragma once
// Raster files read through GDAL: the header of a (Geo)TIFF image and its 8-bit
// pixels. Only TIFF files are opened; a file of another kind with a TIFF name is
// refused rather than handed to whatever reader recognises it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

struct Georreferencia;

// False with the reason, after the file name, when it is not a TIFF image; with
// geo, its georeference too.
bool Lee_Info_Tiff(const char* fichero, Info_Raster& info, std::string& error, Georreferencia* geo = nullptr);
// False, with the reason, for a TIFF whose width or height is more than the data of
// its file holds (a damaged tag); true for any other file.
bool Tiff_Cabe_En_Fichero(const char* fichero, std::string& error);

// Reads a TIFF image of 8-bit samples: 1 band as 8 bits (its colour table, or
// greys), 3 bands or more as 24 bits from the first three, 32 bits when a fourth
// band is alpha. Deeper samples (elevation grids) and other band counts
// are refused with the reason, as are unreadable pixels.
bool Lee_Tiff(const char* fichero, gdi::Destino_Imagen& destino, std::string& error);

// The kinds of file a windowed raster opens: plain images, or JPEG 2000.
enum class Tipo_Raster { Plana, JP2 };

// The georeference of a north-up raster file: the ground position of the corner of
// pixel (0, 0) and the ground size of a pixel (negative y for north-up), in units
// 1 metres, 2 degrees, 3 feet (0 another linear unit); the projection as ECW names it (GEOGRAPHIC, NUTMzz,
// SUTMzz, TMOSGB; "RAW" for none or another one, or for a turned image) and the
// datum's ECW name (WGS84, OSGB36) or else its WKT name.
struct Georreferencia {
    int unidades = 1;
    double origen_x = 0, origen_y = 0;
    double incremento_x = 1, incremento_y = -1;
    std::string proyeccion = "RAW";
    std::string datum;
};

// Writes rows of 1 byte (grey) or 3 bytes (blue, green, red) a pixel, top row
// first and fila bytes apart, as a lossless JPEG 2000 file; with a georeference
// whose projection has an ECW name, the file carries it. False with the reason.
bool Escribe_JP2(const char* fichero, int ancho, int alto, int bytes_pixel, const uint8_t* pixeles,
                 int64_t fila, const Georreferencia* georreferencia, std::string& error);

// A TIFF, JPEG or PNG image (or a JPEG 2000 one) of 8-bit samples held open for windowed reads: 1 band
// as 1 byte a pixel (its colour table, or greys), 3 bands or more as 3 bytes (blue,
// green, red), 4 when a fourth band is alpha. Reads may come from several threads.
class Raster_Ventanas {
public:
    ~Raster_Ventanas();
    Raster_Ventanas(const Raster_Ventanas&) = delete;
    Raster_Ventanas& operator=(const Raster_Ventanas&) = delete;

    // Null with the reason, after the file name, when the file cannot be read so.
    static std::unique_ptr<Raster_Ventanas> Abre(const char* fichero, std::string& error,
                                                 Tipo_Raster tipo = Tipo_Raster::Plana);
    Georreferencia Lee_Georreferencia() const;
    const Info_Raster& Info() const;
    int Bytes_Pixel() const;
    // The colour table of a 1-byte image as words 0xAARRGGBB; empty otherwise.
    const std::vector<uint32_t>& Tabla() const;
    // Reads the window (x, y, w, h) of the image scaled to bw x bh pixels into rows
    // fila bytes apart, top row first; a reduction averages the pixels it covers.
    bool Lee_Ventana(int x, int y, int w, int h, uint8_t* pixeles, int bw, int bh, int64_t fila,
                     std::string& error);

private:
    struct Datos;
    explicit Raster_Ventanas(std::unique_ptr<Datos> d);
    // The window through GDAL, scaled by the nearest pixel or by averaging (the lock held).
    bool Lee(int x, int y, int w, int h, uint8_t* pixeles, int bw, int bh, int64_t fila, bool media);
    // A reduction by whole factors averaged here, full-size rows read a strip at a time.
    bool Media_Bloques(int x, int y, int w, int h, uint8_t* pixeles, int bw, int bh, int64_t fila);
    template <int N>
    bool Media_Bloques(int x, int y, int w, int h, uint8_t* pixeles, int bw, int bh, int64_t fila);
    std::unique_ptr<Datos> d_;
};

} // namespace gdal
