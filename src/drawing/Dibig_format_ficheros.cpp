// The small formats a TDibIGformat reads or writes itself: Sun raster images,
// Windows icons and the handheld skin bitmap.

#include "drawing/Dibig_format.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Ziper.h"
#include "drawing/Bytes_le.h"
#include "drawing/Icono_ig.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace bytes_le;

namespace {

// Shared by the header checks, the allocation and the short reads of Lee_RAS.
const char* const Ras_Tamano = "Error reading RAS: Wrong size";

} // namespace

bool TDibIGformat::Lee_RAS(const char* nombre, DString& error, TMonitorProc* monitor)
{
    Libera();
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = IdiomaGPS.Error_Abrir(nombre);
        return false;
    }
    return Lee_RAS(f, error, monitor);
}

bool TDibIGformat::Lee_RAS(TFicheroULX& f, DString& error, TMonitorProc* monitor)
{
    // Released here as well because this overload can be called directly with a file already open.
    Libera();
    uint8_t c[32];
    if (!f.Lee(c, 32)) {
        error = Ras_Tamano;
        return false;
    }
    // The header is eight big-endian 32-bit words; the one at byte 24 is not read.
    const uint32_t magia = Lee32_BE(c), ancho = Lee32_BE(c + 4), alto = Lee32_BE(c + 8),
                   bits = Lee32_BE(c + 12);
    const uint32_t longitud = Lee32_BE(c + 16), tipo = Lee32_BE(c + 20), longitud_mapa = Lee32_BE(c + 28);
    if (magia != 0x59A66A95) {
        error = "Error reading RAS: Wrong Magic number";
        return false;
    }
    // Only type 1 is accepted, since the loop below relies on uncompressed rows of equal length.
    if (tipo != 1) {
        error = "Error reading RAS: Wrong Type";
        return false;
    }
    // Sizes, depth and map checked against what the file holds.
    const int64_t resto = f.Longitud64() - f.Retorna_Posicion();
    const bool profundidad = bits == 1 || bits == 8 || bits == 24 || bits == 32;
    // Sun rows are padded to 16 bits: 5 pixels of 24 bits are 120 bits, giving (120 + 15) / 16 * 2
    // = 16 bytes.
    const int64_t fila_sun = ((int64_t(ancho) * bits + 15) / 16) * 2;
    const int64_t n = bits <= 8 ? longitud_mapa / 3 : 0;
    // The order matters: alto is known not to be zero before the division, and the shift is
    // reached only for depths of 8 or less. The lengths are added in 64 bits so that two large
    // header values cannot wrap round and pass.
    if (!profundidad || ancho == 0 || alto == 0 || ancho > INT32_MAX || alto > INT32_MAX ||
        (bits <= 8 && n > (1 << bits)) || int64_t(longitud_mapa) + longitud > resto ||
        int64_t(longitud) / alto < fila_sun) {
        error = Ras_Tamano;
        return false;
    }
    // The map is read even for 24 and 32 bits, where it is not used, to bring the file to the
    // first pixel.
    std::vector<uint8_t> mapa(longitud_mapa);
    if (!f.Lee(mapa.data(), longitud_mapa)) {
        error = Ras_Tamano;
        return false;
    }
    uint32_t tabla[256] = {};
    // The map holds all the reds, then the greens, then the blues: with n = 256, colour 5 takes
    // bytes 5, 261 and 517.
    for (int64_t k = 0; k < n; k++)
        tabla[k] =
            uint32_t(mapa[size_t(k)]) << 16 | uint32_t(mapa[size_t(n + k)]) << 8 | mapa[size_t(2 * n + k)];
    if (n == 0 && bits == 1) {
        // Without a map a set bit is black.
        tabla[0] = 0xFFFFFF;
        tabla[1] = 0;
    } else if (n == 0 && bits == 8) {
        // Without a map the index is the grey level: 128 becomes 0x808080.
        for (uint32_t k = 0; k < 256; k++) tabla[k] = k | k << 8 | k << 16;
    }
    const bool con_tabla = bits <= 8;
    // The negative height makes the rows top-down, as they come in the file. Without a map the
    // colour count is the full range of the depth, 2 or 256.
    if (!Crea(int32_t(ancho), -int32_t(alto), int(bits), con_tabla ? int(n ? n : 1 << bits) : 0,
              con_tabla ? tabla : nullptr)) {
        error = Ras_Tamano;
        return false;
    }
    // The row length comes from the declared data length and may exceed fila_sun. Each row is read
    // at that length but copied only up to the shorter of the two row sizes, so neither buffer is
    // overrun.
    const int64_t fila = longitud / alto;
    const size_t copia = size_t(std::min<int64_t>(fila, Bytes_Fila()));
    std::vector<uint8_t> datos(static_cast<size_t>(fila));
    if (monitor) monitor->Pon_Total(int(alto));
    for (uint32_t i = 0; i < alto; i++) {
        if (!f.Lee(datos.data(), fila)) {
            error = Ras_Tamano;
            // A short file leaves an empty object and not a half-filled picture.
            Libera();
            return false;
        }
        uint8_t* d = Bits() + int64_t(i) * Bytes_Fila();
        std::memcpy(d, datos.data(), copia);
        // 32-bit pixels are stored X, B, G, R.
        if (bits == 32)
            for (uint32_t x = 0; x < ancho; x++) {
                uint8_t* p = d + 4 * x;
                // The bytes move down in ascending order so that each is read before it is
                // overwritten: X, B, G, R ends as B, G, R, 0.
                p[0] = p[1];
                p[1] = p[2];
                p[2] = p[3];
                p[3] = 0;
            }
        if (monitor) monitor->Avanza();
    }
    return true;
}

bool TDibIGformat::Lee_ICO(const char* nombre, DString& error)
{
    Libera();
    TIconIG icono;
    if (!icono.Carga(nombre)) {
        error = "Error loading ";
        error += nombre;
        return false;
    }
    // Set in advance for the two returns below and cleared at the end on success.
    error = "Error extracting icon";
    if (!icono.Extrae_Bitmaps()) return false;
    if (!Crea_Paletizado(*icono.Imagen(), *this)) return false;
    // Index 255 becomes the transparent one, with white as its palette colour; the loop then gives
    // it to every pixel whose mask is not zero.
    Pon_Indice_Transparente(255);
    Pon_Color_Paleta(255, 0xFFFFFF);
    const TDibIG& mascara = *icono.Mascara();
    for (int y = 0; y < Alto_Absoluto(); y++)
        for (int x = 0; x < Retorna_Ancho(); x++)
            if (mascara.Retorna_Indice(x, y) != 0) Pon_Indice(x, y, 255);
    error = "";
    return true;
}

bool TDibIGformat::Guarda_VBMP(const char* nombre, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) {
        error = IdiomaGPS.Error_Crear(nombre, f.Motivo());
        return false;
    }
    // The image itself is converted, so it stays in 5-6-5 after saving. Only the 32-bit path
    // converts the alpha along with the colours.
    if (Retorna_Bits_Pixel() == 32) {
        Convierte_32_a_565_Alfa();
    } else if (Codigo_Formato_16() != 565) {
        // Any other depth is brought to the 5-6-5 pixels the file declares.
        Cambia_Bits(24, -1);
        Convierte_24_a_16(565);
    }
    if (Vacio() || !Bits() || Codigo_Formato_16() != 565) {
        error = "Error saving VBMP: the image has no pixels";
        return false;
    }
    auto bloque = [&](const uint8_t* datos, int64_t n) {
        int64_t empaquetado = 0;
        std::unique_ptr<uint8_t[]> z = Comprime_Memoria(datos, n, empaquetado);
        if (!z) return false;
        // Each block is preceded by its plain and packed lengths, and the whole block is packed in
        // memory before either is written.
        f << int32_t(n) << int32_t(empaquetado);
        return f.Escribe(z.get(), empaquetado);
    };
    // Asked after the conversion, which may have created the plane.
    const bool plano = Plano_Transparencia() != nullptr;
    // The signature is exactly 20 characters, written without a closing zero.
    f.Escribe("ZarvoGPS Bitmap file", 20);
    f << int16_t(1) << Retorna_Ancho() << Retorna_Alto() << int32_t(16) << int32_t(plano ? 8 : 0)
      << int16_t(656) << int16_t(1);
    // The plane has one byte for each two-byte pixel, hence half the image size.
    if (!bloque(Bits(), Bytes_Imagen()) || (plano && !bloque(Plano_Transparencia(), Bytes_Imagen() / 2))) {
        error = "Error saving VBMP: the pixels could not be compressed";
        f.Cierra();
        return false;
    }
    // The results of the header writes were not tested one by one, so a write failure is caught
    // here, together with that of closing.
    if (!f.Cierra() || f.Hay_Fallo()) {
        error = IdiomaGPS.Error_Crear(nombre, f.Motivo());
        return false;
    }
    return true;
}
