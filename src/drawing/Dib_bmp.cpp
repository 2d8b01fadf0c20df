// BMP files: the bitmap read from and written to the Windows BMP layout. Every
// count, size and offset a file gives is checked against the bytes the file
// holds before anything is allocated.

#include "drawing/Dib_ig.h"

#include "base/Fichero_ulx.h"
#include "drawing/Bytes_le.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace bytes_le;

namespace {

const char* const Prefijo = "Error reading the BMP file.";
const int Trozo = 10000;
const int64_t Trozo_Grande = 1 << 20;
// Run-length data codes at most 255 pixels in a pair of bytes; an image of up to
// this many pixels may still leave any part of itself to the end-of-bitmap code.
const int64_t Pixeles_Por_Byte_RLE = 128;
const int64_t Pixeles_Sin_Datos = 8388608;

// The two header forms read: the file header (when present) and the info header
// widened to 40 bytes.
struct TCabecerasBMP {
    TCabeceraDib info;
    uint32_t tamano_leido = 0;
    bool os2 = false;
    int64_t hueco = -1; // pixel-data offset - 14, -1 when none
};

// Reads the file header and the info header; on failure gives the detail text.
bool Lee_Cabeceras(TFicheroULX& f, bool con_cabecera_fichero, TCabecerasBMP& c, const char*& detalle)
{
    if (con_cabecera_fichero) {
        uint8_t fh[14];
        if (!f.Lee(fh, 14) || fh[0] != 'B' || fh[1] != 'M') {
            detalle = " 1";
            return false;
        }
        const uint32_t offset = Lee32(fh + 10);
        if (offset) c.hueco = int64_t(offset) - 14;
    }
    uint8_t h[40];
    if (!f.Lee(h, 4)) {
        detalle = " 2";
        return false;
    }
    c.tamano_leido = Lee32(h);
    if (c.tamano_leido != 12 && c.tamano_leido != 40) {
        detalle = " 3";
        return false;
    }
    if (!f.Lee(h + 4, c.tamano_leido - 4)) {
        detalle = " Invalid PM 1.x DIB Header";
        return false;
    }
    if (c.tamano_leido == 12) {
        c.os2 = true;
        c.info = TCabeceraDib();
        c.info.ancho = Lee16(h + 4);
        c.info.alto = Lee16(h + 6);
        c.info.planos = Lee16(h + 8);
        c.info.bits = Lee16(h + 10);
    } else {
        c.info.Lee(h);
    }
    c.info.tamano = 40;
    return true;
}

// A height of -2^31 (a top-down image) has no magnitude.
bool Tamano_Valido(const TCabeceraDib& info)
{
    return info.ancho > 0 && info.alto != 0 && info.alto != INT32_MIN;
}

bool Profundidad_BMP(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The masks that the pixel code reads: 5-6-5 or 5-5-5 for 16 bits, bytes blue,
// green, red for 32 bits.
bool Mascaras_Conocidas(int bits, const uint32_t* m)
{
    if (bits == 16)
        return (m[0] == 0xF800 && m[1] == 0x07E0 && m[2] == 0x001F) ||
               (m[0] == 0x7C00 && m[1] == 0x03E0 && m[2] == 0x001F);
    return bits == 32 && m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF;
}

// Three zero masks stand for the plain layout of the depth.
void Mascaras_Por_Defecto(int bits, uint32_t* m)
{
    if (m[0] || m[1] || m[2]) return;
    const bool de16 = bits == 16;
    m[0] = de16 ? 0x7C00 : 0xFF0000;
    m[1] = de16 ? 0x03E0 : 0xFF00;
    m[2] = de16 ? 0x001F : 0xFF;
}

// The bits of v under mask m, scaled to 0..255.
uint32_t Canal(uint32_t v, uint32_t m)
{
    if (!m) return 0;
    const int desplazamiento = std::countr_zero(m);
    const uint64_t maximo = m >> desplazamiento;
    return uint32_t(((uint64_t(v & m) >> desplazamiento) * 255 + maximo / 2) / maximo);
}

// Pixels of 16, 24 or 32 bits under any three masks, decoded into a 24-bit copy
// that takes the place of the bitmap; false when there is no room for it.
bool Descodifica_Mascaras(TDibIG& dib)
{
    const int w = dib.Retorna_Ancho(), bytes = dib.Retorna_Bits_Pixel() / 8;
    const TCabeceraDib info = dib.Cabecera();
    const uint32_t* m = dib.Mascaras();
    TDibIG copia;
    if (!copia.Crea(w, info.alto, 24, 0, nullptr)) return false;
    copia.Pon_Resolucion(info.pixels_metro_x, info.pixels_metro_y);
    std::vector<uint32_t> fila(size_t(w), 0);
    for (int y = 0; y < dib.Alto_Absoluto(); y++) {
        const uint8_t* p = dib.Bits() + int64_t(y) * dib.Bytes_Fila();
        for (int x = 0; x < w; x++, p += bytes) {
            uint32_t v = 0;
            for (int k = 0; k < bytes; k++) v |= uint32_t(p[k]) << (8 * k);
            fila[size_t(x)] = Canal(v, m[0]) << 16 | Canal(v, m[1]) << 8 | Canal(v, m[2]);
        }
        copia.Escribe_Fila(y, fila.data());
    }
    dib.Intercambia(copia);
    return true;
}

} // namespace

bool TDibIG::Lee_Fichero_BMP(const char* nombre, DString& error, TMonitorProc* monitor)
{
    Libera();
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = "Error: File not found: ";
        error += nombre;
        return false;
    }
    return Lee_BMP(f, true, error, monitor);
}

bool TDibIG::Lee_BMP(TFicheroULX& f, bool con_cabecera_fichero, DString& error, TMonitorProc* monitor)
{
    Libera();
    auto falla = [&](const char* detalle) {
        error = Prefijo;
        error += detalle;
        Libera();
        return false;
    };
    auto quedan = [&] { return f.Longitud64() - f.Retorna_Posicion(); };
    TCabecerasBMP c;
    const char* detalle = "";
    if (!Lee_Cabeceras(f, con_cabecera_fichero, c, detalle)) return falla(detalle);
    TCabeceraDib& info = c.info;
    if (info.planos != 1) return falla("Invalid number of planes in DIB");
    if (!Profundidad_BMP(info.bits)) return falla("Invalid number of bits per pixel in DIB");
    if (!Tamano_Valido(info)) return falla("Invalid size of DIB");
    const int bits = info.bits;
    const int maximo_colores = bits <= 8 ? 1 << bits : 256;
    if (info.colores_usados == 0) info.colores_usados = uint32_t(bits <= 8 ? maximo_colores : 0);
    if (info.colores_usados > uint32_t(maximo_colores)) return falla("Invalid DIB color table");

    const bool campos = info.compresion == Dib_Bitfields;
    const bool rle = (info.compresion == Dib_RLE8 && bits == 8) || (info.compresion == Dib_RLE4 && bits == 4);
    const int64_t filas = Bytes_Por_Fila(info.ancho, bits) * std::llabs(int64_t(info.alto));
    // Run-length data is expanded to rows later: they too must fit in one block.
    if (filas > Maximo_Bloque) return falla(" Error alocating memory for the bitmap.");
    if (info.compresion == Dib_RGB || (campos && !c.os2 && bits >= 16)) {
        info.tamano_imagen = uint32_t(filas);
    } else if (!rle || info.alto < 0 || c.os2) {
        return falla("Unsupported DIB compression");
    }

    // What lies between the header and the pixels, checked against the file.
    const int64_t bytes_mascaras = campos ? 12 : 0;
    const int64_t bytes_tabla = int64_t(info.colores_usados) * (c.os2 ? 3 : 4);
    if (quedan() < bytes_mascaras) return falla("Could not read DIB color mask");
    if (quedan() < bytes_mascaras + bytes_tabla) return falla("Could not read DIB color table");
    int64_t salto = 0;
    if (c.hueco >= 0) salto = std::max<int64_t>(0, c.hueco - c.tamano_leido - bytes_mascaras - bytes_tabla);
    const int64_t resto = quedan() - bytes_mascaras - bytes_tabla - salto;
    if (rle) {
        if (info.tamano_imagen == 0 || info.tamano_imagen > resto)
            info.tamano_imagen = uint32_t(std::clamp<int64_t>(resto, 0, Maximo_Bloque));
        const int64_t pixeles = int64_t(info.ancho) * std::llabs(int64_t(info.alto));
        if (pixeles > Pixeles_Sin_Datos + Pixeles_Por_Byte_RLE * info.tamano_imagen)
            return falla("Could not read DIB bits");
    }
    if (resto < int64_t(info.tamano_imagen)) return falla("Could not read DIB bits");

    if (!Reserva_Cabecera(info)) return falla(" Error alocating memory for the bitmap.");
    if (campos) {
        uint8_t m[12];
        if (!f.Lee(m, 12)) return falla("Could not read DIB color mask");
        for (int i = 0; i < 3; i++) mascaras_[i] = Lee32(m + 4 * i);
        Mascaras_Por_Defecto(bits, mascaras_);
    }
    if (bytes_tabla && !f.Lee(paleta_, bytes_tabla)) return falla("Could not read DIB color table");
    if (c.os2)
        // Widened from the last entry to the first, so that none is overwritten before it moves.
        for (int i = int(info.colores_usados) - 1; i >= 0; i--) {
            uint8_t e[3] = {paleta_[3 * i], paleta_[3 * i + 1], paleta_[3 * i + 2]};
            paleta_[4 * i] = e[0];
            paleta_[4 * i + 1] = e[1];
            paleta_[4 * i + 2] = e[2];
            paleta_[4 * i + 3] = 0;
        }
    if (salto > 0 && f.Seek(f.Retorna_Posicion() + salto) < 0) return falla("Could not read DIB bits");
    if (!f.Lee(pixeles_, info.tamano_imagen, monitor, Trozo)) return falla("Could not read DIB bits");
    // Masks that the pixel code does not read are turned into plain 24-bit rows.
    if (campos && !Mascaras_Conocidas(bits, mascaras_) && !Descodifica_Mascaras(*this))
        return falla(" Error alocating memory for the bitmap.");
    return true;
}

bool TDibIG::Guarda_BMP(const char* nombre, TMonitorProc* monitor)
{
    if (Vacio() || !pixeles_) return false;
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) return false;
    const bool ok = Escribe_BMP(f, true, monitor);
    return f.Cierra() && ok;
}

bool TDibIG::Escribe_BMP(TFicheroULX& f, bool con_cabecera_fichero, TMonitorProc* monitor)
{
    if (Vacio() || !pixeles_) return false;
    const int64_t L = Longitud_Cabecera();
    const uint32_t imagen = Tamano_Imagen();
    const int64_t maximo_tabla = Retorna_Bits_Pixel() <= 8 ? int64_t(1) << Retorna_Bits_Pixel() : 256;
    const int64_t escrita = L - std::max<int64_t>(0, int64_t(Colores_Usados()) - maximo_tabla) * 4;
    if (con_cabecera_fichero) {
        uint8_t fh[14] = {'B', 'M'};
        Pon32(fh + 2, uint32_t(14 + escrita + imagen));
        Pon32(fh + 10, uint32_t(14 + escrita));
        if (!f.Escribe(fh, 14)) return false;
    }
    // A table larger than the depth can index is cut to what it can.
    std::vector<uint8_t> cabecera(bloque_.get(), bloque_.get() + escrita);
    if (escrita < L) Pon32(cabecera.data() + 32, uint32_t(maximo_tabla));
    if (!f.Escribe(cabecera.data(), int64_t(cabecera.size()))) return false;
    const int64_t fila = Bytes_Por_Fila(Retorna_Ancho(), Retorna_Bits_Pixel());
    if (Es_Comprimido() || Bytes_Fila() == fila) {
        if (monitor) return f.Escribe(pixeles_, imagen, monitor, Trozo);
        // In pieces, so that the file's buffer stays small.
        for (int64_t hecho = 0; hecho < imagen; hecho += Trozo_Grande)
            if (!f.Escribe(pixeles_ + hecho, std::min<int64_t>(Trozo_Grande, imagen - hecho))) return false;
        return true;
    }
    // Rows of another length in memory are written at their stored length.
    for (int y = 0; y < Alto_Absoluto(); y++)
        if (!f.Escribe(Fila(y), fila)) return false;
    return true;
}

bool TDibIG::Lee_Fichero_BMP_Info(const char* nombre, int32_t& ancho, int32_t& alto, int& bits)
{
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) return false;
    TCabecerasBMP c;
    const char* detalle = "";
    if (!Lee_Cabeceras(f, true, c, detalle)) return false;
    if (!Tamano_Valido(c.info)) return false;
    ancho = c.info.ancho;
    alto = c.info.alto;
    bits = c.info.bits;
    return true;
}
