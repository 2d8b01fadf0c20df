// The chart pictures a TDibIGformat reads whole: JPEG and PNG through the
// platform's picture reader, TIFF through the raster-file layer; and the size of
// an image file from its header.

#include "drawing/Dibig_format.h"
#include "drawing/Imagen_reducida.h"

#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "drawing/Bytes_le.h"
#include "platform/gdal/Gdal_raster.h"
#include "platform/gdi/Gdi_lectura.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Takes a decoded picture into the bitmap, rows bottom-up as in a BMP file.
class Destino_Dib : public gdi::Destino_Imagen {
public:
    Destino_Dib(TDibIGformat& dib, TMonitorProc* monitor) : dib_(dib), monitor_(monitor) {}

    // The size check comes before memory is asked for: the row bytes times the height go to
    // Cabe_Entera, and its text becomes the reader's error when the picture does not fit.
    bool Admite(int ancho, int alto, int bits, std::string& error) override
    {
        DString texto;
        if (TDibIGformat::Cabe_Entera(TDibIG::Bytes_Por_Fila(ancho, bits) * alto, texto)) return true;
        error = texto.c_str();
        return false;
    }

    // A positive height makes the bitmap bottom-up. Fila depends on the alto_ kept here to turn
    // the picture's rows over, so this must succeed before any row is asked for.
    bool Reserva(int ancho, int alto, int bits, const uint32_t* tabla, int cuenta) override
    {
        // Above 8 bits the pixels hold colours, not indices, so the table is dropped; with a count
        // of 0 the search for a transparent entry below does nothing.
        if (bits > 8) cuenta = 0;
        if (!dib_.Crea(ancho, alto, bits, cuenta, cuenta ? tabla : nullptr)) return false;
        // The first entry whose top byte is zero becomes the transparent index and later ones are
        // ignored. A table of 0xFF000000, 0x00FFFFFF gives index 1.
        for (int i = 0; i < cuenta; i++)
            if (tabla[i] >> 24 == 0) {
                dib_.Pon_Indice_Transparente(i);
                break;
            }
        alto_ = alto;
        if (monitor_) monitor_->Pon_Total(alto);
        return true;
    }

    // The negative height makes the first stored row the top one, so the decoder can write from
    // Bits() onwards without turning rows over. The whole decode counts as one step of the
    // monitor, which Empaqueta_24 advances.
    uint8_t* Reserva_32(int ancho, int alto) override
    {
        // Top-down words, the layout the decoder writes.
        if (!dib_.Crea(ancho, -alto, 32, 0, nullptr)) return nullptr;
        if (monitor_) monitor_->Pon_Total(1);
        return dib_.Bits();
    }

    bool Empaqueta_24() override
    {
        if (monitor_) {
            if (monitor_->Cancelado()) return false;
            monitor_->Avanza();
        }
        return dib_.Empaqueta_32_a_24();
    }

    // Gives the address where picture row y, counted from the top, must be written. Null tells the
    // reader that the user cancelled.
    uint8_t* Fila(int y) override
    {
        if (monitor_) {
            if (monitor_->Cancelado()) return nullptr;
            monitor_->Avanza();
        }
        // With a height of 100, row 0 goes to stored row 99 and row 99 to stored row 0. The 64-bit
        // product keeps the offset of a large bitmap from overflowing.
        return dib_.Bits() + int64_t(alto_ - 1 - y) * dib_.Bytes_Fila();
    }

private:
    TDibIGformat& dib_;
    TMonitorProc* monitor_;
    int alto_ = 0;
};

// Runs a reader into the bitmap; a failed or cancelled read leaves it empty.
template <class Lector> bool Lee_Con(TDibIGformat& dib, TMonitorProc* monitor, DString& error, Lector lector)
{
    dib.Libera();
    Destino_Dib destino(dib, monitor);
    std::string texto;
    if (lector(destino, texto)) return true;
    dib.Libera();
    error = texto.c_str();
    return false;
}

// The logical screen of a GIF file.
bool Tamano_GIF(const char* nombre, int32_t& ancho, int32_t& alto)
{
    TFicheroULX f;
    uint8_t c[10];
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO) || !f.Lee(c, 10) || c[0] != 'G' || c[1] != 'I' ||
        c[2] != 'F' || c[3] != '8')
        return false;
    ancho = bytes_le::Lee16(c + 6);
    alto = bytes_le::Lee16(c + 8);
    return true;
}

} // namespace

// When the archive entry cannot be opened or read, control falls through to the reader by name,
// which then decides the result and the error text. The archive path reads from memory and does
// not use the monitor.
bool TDibIGformat::Lee_Imagen(const char* nombre, DString& error, TMonitorProc* monitor)
{
    // A picture stored inside an archive ("map.hmap/layer.jpg") is no file of the
    // system: the file class reads its bytes.
    if (!TStringNomFitx(nombre).Existe()) {
        TFicheroULX f;
        if (f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
            // A negative length counts as zero, so it cannot turn into a huge unsigned size.
            std::vector<uint8_t> bytes(size_t(std::max<int64_t>(f.Longitud64(), 0)));
            if (f.Lee(bytes.data(), int64_t(bytes.size())))
                return Lee_Imagen(bytes.data(), bytes.size(), nombre, error);
        }
    }
    return Lee_Con(*this, monitor, error,
                   [&](gdi::Destino_Imagen& d, std::string& e) { return gdi::Lee_Imagen(nombre, d, e); });
}

bool TDibIGformat::Lee_Imagen(const uint8_t* datos, size_t n, const char* nombre, DString& error)
{
    return Lee_Con(*this, nullptr, error, [&](gdi::Destino_Imagen& d, std::string& e) {
        return gdi::Lee_Imagen(datos, n, nombre, d, e);
    });
}

bool Lee_Imagen_Reducida(TDibIGformat& dib, const char* nombre, int alto, DString& error)
{
    return Lee_Con(dib, nullptr, error, [&](gdi::Destino_Imagen& d, std::string& e) {
        return gdi::Lee_Imagen_Reducida(nombre, alto, d, e);
    });
}

bool TDibIGformat::Lee_TIF(const char* nombre, DString& error, TMonitorProc* monitor)
{
    return Lee_Con(*this, monitor, error,
                   [&](gdi::Destino_Imagen& d, std::string& e) { return gdal::Lee_Tiff(nombre, d, e); });
}

// The extension alone picks the reader, and an unlisted one gives false. Error texts from the
// raster layer are dropped because the caller gets just the result.
bool Lee_Tamano_Imagen(const char* nombre, int32_t& ancho, int32_t& alto)
{
    const TStringNomFitx n(nombre);
    if (n.Es_Extension("BMP")) {
        int bits;
        if (!TDibIG::Lee_Fichero_BMP_Info(nombre, ancho, alto, bits)) return false;
        // A top-down BMP stores its height as a negative number.
        alto = std::abs(alto);
        return true;
    }
    if (n.Es_Extension("GIF")) return Tamano_GIF(nombre, ancho, alto);
    if (n.Es_Extension("TIF") || n.Es_Extension("TIFF")) {
        gdal::Info_Raster info;
        std::string error;
        if (!gdal::Lee_Info_Tiff(nombre, info, error)) return false;
        ancho = info.ancho;
        alto = info.alto;
        return true;
    }
    if (n.Es_Extension("JPG") || n.Es_Extension("JPEG") || n.Es_Extension("PNG"))
        return gdi::Lee_Tamano_Imagen(nombre, ancho, alto);
    if (n.Es_Extension("JP2")) {
        std::string error;
        const auto raster = gdal::Raster_Ventanas::Abre(nombre, error, gdal::Tipo_Raster::JP2);
        if (!raster) return false;
        ancho = raster->Info().ancho;
        alto = raster->Info().alto;
        return true;
    }
    return false;
}
