// The tile records of the tiled raster file: each tile is read and written by its
// encoding code (BMP, zlib, zlib with exchanged byte pairs, JPEG, elevation codec).

#include "maps/raster/Codec_elevacion.h"
#include "maps/raster/Visor_rmap.h"

#include "base/Registra.h"
#include "base/Ziper.h"
#include "platform/gdi/Gdi_pixeles.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <zlib.h>

namespace {

// Used by Escribe_Celda for code 7 only; the other codes that are written keep every pixel value.
constexpr int Calidad_JPEG = 85;
// Bytes a stored tile may take per pixel at most.
constexpr int64_t Bytes_Por_Pixel_Maximo = 300;

// The first ten failed tiles of a run go to the trace log.
void Traza(const char* texto)
{
    // Atomic, so that threads failing at once neither race nor lose a count. The counter is shared
    // by every kind of failure and every open file: values 0 to 9 pass, later ones are dropped.
    static std::atomic<int> veces{0};
    if (veces++ < 10) Registra_Linea(texto);
}

bool Lee_Bytes(TVisorZarvoGPSFormat& v, int64_t n, std::vector<uint8_t>& datos)
{
    // The count comes from the file, so it is checked against the file's length before the buffer
    // is sized; a corrupt count then fails here and allocates nothing. A count of 0 succeeds with
    // an empty buffer.
    if (n < 0 || v.fichero.Retorna_Posicion() + n > v.longitud) return false;
    datos.resize(size_t(n));
    return n == 0 || v.fichero.Lee(datos.data(), n);
}

// Records of codes 2, 4 and 9: width, signed height, byte count and payload.
bool Lee_Comprimida(TVisorZarvoGPSFormat& v, TDibIGformat& imagen, int32_t codigo)
{
    int32_t w, h, n;
    if (!rmap::Lee32(v.fichero, w) || !rmap::Lee32(v.fichero, h) || !rmap::Lee32(v.fichero, n)) return false;
    // INT_MIN has to be refused before std::abs, whose result for it does not fit an int. The sign
    // of the height gives the row order, so only its absolute value is compared with the cell
    // size.
    if (h == 0 || h == INT_MIN || w < 1 || w > v.ancho_celda || std::abs(h) > v.alto_celda) return false;
    // The constant is 64 bits wide and stands first, so the product cannot overflow an int: a 256
    // x 256 tile may take up to 19,660,800 bytes.
    if (n < 0 || n > Bytes_Por_Pixel_Maximo * w * std::abs(h)) return false;
    // Files with this flag are read as rows from the top, whatever sign the record stores.
    if (v.elevacion_antigua) h = -std::abs(h);
    if (codigo == 9 && v.bits_pixel != 16) return false;
    std::vector<uint8_t> datos;
    if (!Lee_Bytes(v, n, datos)) return false;
    if (!imagen.Crea(w, h, v.bits_pixel, v.colores_paleta, v.paleta.get()) || !imagen.Bits()) {
        Traza("ErrorCreandoBMP en RMAP");
        return false;
    }
    const int64_t bytes = imagen.Bytes_Fila() * int64_t(std::abs(h));
    // The codec works on 16-bit samples, which is why other depths were refused above and why the
    // row stride in bytes is halved.
    if (codigo == 9)
        return Decodifica_Tile_Dem(datos.data(), datos.size(), w, std::abs(h),
                                   reinterpret_cast<int16_t*>(imagen.Bits()), imagen.Bytes_Fila() / 2);
    // On entry this is the room in the bitmap, on return the bytes produced. A stream that
    // inflates to more than the bitmap holds makes uncompress fail instead of writing past its
    // end.
    uLongf salida = uLongf(bytes);
    const int r = uncompress(imagen.Bits(), &salida, datos.data(), uLong(datos.size()));
    if (r != Z_OK) return false;
    if (codigo == 4) rmap::Intercambia_Pares(imagen.Bits(), size_t(bytes));
    return true;
}

bool Lee_JPEG(TVisorZarvoGPSFormat& v, TDibIGformat& imagen)
{
    int32_t n;
    std::vector<uint8_t> datos;
    // A JPEG record has no width or height, so the count is bounded by a full cell and the size is
    // checked once the image is decoded. A negative count passes the first comparison and is
    // refused by Lee_Bytes.
    if (!rmap::Lee32(v.fichero, n) || n > Bytes_Por_Pixel_Maximo * v.ancho_celda * v.alto_celda ||
        !Lee_Bytes(v, n, datos))
        return false;
    DString error;
    if (!imagen.Lee_Imagen(datos.data(), datos.size(), "rmap tile", error) ||
        imagen.Retorna_Ancho() > v.ancho_celda || imagen.Alto_Absoluto() > v.alto_celda)
        return false;
    // Only the step from 24 to 32 bits is bridged; any other difference from the file's depth
    // fails the tile.
    if (v.bits_pixel == 32 && imagen.Retorna_Bits_Pixel() == 24) imagen.Convierte_24_a_32();
    return imagen.Retorna_Bits_Pixel() == v.bits_pixel;
}

// The tile's pixels as rows from the top of words 0x00RRGGBB.
std::vector<uint32_t> Filas_RGB(const TDibIG& tile)
{
    const int w = tile.Retorna_Ancho(), h = tile.Alto_Absoluto();
    std::vector<uint32_t> filas(size_t(w) * size_t(h));
    for (int r = 0; r < h; r++) {
        uint32_t* fila = filas.data() + size_t(r) * size_t(w);
        // A positive height means rows stored from the bottom, so with h = 256 the top row (r = 0)
        // is read from stored row 255.
        tile.Lee_Fila(tile.Retorna_Alto() > 0 ? h - 1 - r : r, fila);
        for (int x = 0; x < w; x++) fila[x] &= 0xFFFFFF;
    }
    return filas;
}

} // namespace

namespace rmap {

bool Lee32(TFicheroULX& f, int32_t& v)
{
    // Built byte by byte, low byte first, so the result does not depend on the machine's byte
    // order: 10 27 00 00 in hexadecimal gives 10000.
    uint8_t b[4];
    if (!f.Lee(b, 4)) return false;
    v = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool Lee64(TFicheroULX& f, int64_t& v)
{
    int32_t bajo, alto;
    if (!Lee32(f, bajo) || !Lee32(f, alto)) return false;
    // The low half passes through uint32_t first; extending it as a signed number would fill the
    // high half with ones whenever its top bit is set.
    v = int64_t(uint64_t(uint32_t(bajo)) | uint64_t(uint32_t(alto)) << 32);
    return true;
}

void Pon32(std::vector<uint8_t>& b, int32_t v)
{
    for (int i = 0; i < 4; i++) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

void Pon64(std::vector<uint8_t>& b, int64_t v)
{
    Pon32(b, int32_t(uint32_t(uint64_t(v))));
    Pon32(b, int32_t(uint32_t(uint64_t(v) >> 32)));
}

void Intercambia_Pares(uint8_t* datos, size_t n)
{
    // The exchange is its own inverse, so reader and writer share it. With an odd count the last
    // byte stays in place.
    for (size_t i = 0; i + 1 < n; i += 2) std::swap(datos[i], datos[i + 1]);
}

bool Lee_Celda(TVisorZarvoGPSFormat& v, TDibIGformat& imagen, int64_t pos)
{
    int32_t codigo = 0;
    // The position must leave room for the 4-byte code; zero and negative positions fail without
    // touching the file.
    if (pos <= 0 || pos + 4 > v.longitud || v.fichero.Seek(pos) != pos || !Lee32(v.fichero, codigo)) return false;
    switch (codigo) {
    case 1: {
        DString error;
        return imagen.Lee_BMP(v.fichero, true, error) && imagen.Retorna_Ancho() <= v.ancho_celda &&
               imagen.Alto_Absoluto() <= v.alto_celda;
    }
    case 2:
    case 4:
    case 9: return Lee_Comprimida(v, imagen, codigo);
    case 7: return Lee_JPEG(v, imagen);
    case 8: Traza("ECW tiles are not available"); return false;
    default: Traza("ErrorCreandoBMP en RMAP: tipo incorrecto"); return false;
    }
}

int64_t Escribe_Celda(TVisorZarvoGPSFormat& v, TDibIG& tile, DString& error)
{
    // Each record is appended at the end of the file, leaving earlier records untouched, and the
    // returned position is the one Lee_Celda takes. A failure returns -1 with the reason in error.
    std::vector<uint8_t> registro;
    const int32_t codigo = v.codificacion;
    Pon32(registro, codigo);
    const int32_t w = tile.Retorna_Ancho(), h = tile.Retorna_Alto();
    const size_t bytes = size_t(tile.Bytes_Fila()) * size_t(tile.Alto_Absoluto());
    TFicheroULX& f = v.fichero;
    const int64_t pos = f.Longitud64();
    if (codigo == 1) {
        if (f.Seek(pos) != pos || !f.Escribe(registro.data(), int64_t(registro.size())) || !tile.Escribe_BMP(f, true)) {
            error = "Error writing a BMP tile";
            return -1;
        }
        // Lee_Celda and Lee_Bytes refuse anything beyond this length, so it must grow with each
        // record or the new tile could not be read back. Escribe_BMP does not tell its size, hence
        // the question to the file.
        v.longitud = f.Longitud64();
        return pos;
    }
    std::vector<uint8_t> datos;
    if (codigo == 2 || codigo == 4) {
        std::vector<uint8_t> pares;
        const uint8_t* bits = tile.Bits();
        // The reader undoes the exchange on every code-4 tile, whatever its depth.
        if (codigo == 4) {
            // Exchanged in a copy, so that the caller's tile keeps its pixels.
            pares.assign(bits, bits + bytes);
            Intercambia_Pares(pares.data(), pares.size());
            bits = pares.data();
        }
        libdeflate_compressor* c = Compresor_Zlib();
        // With a buffer of the bound's size, a result of 0 means a real failure and not lack of
        // room. A null compressor ends in the same error.
        datos.resize(c ? libdeflate_zlib_compress_bound(c, bytes) : 0);
        const size_t n = c ? libdeflate_zlib_compress(c, bits, bytes, datos.data(), datos.size()) : 0;
        if (n == 0) {
            error = "Error compressing a tile";
            return -1;
        }
        datos.resize(n);
    } else if (codigo == 9) {
        Codifica_Tile_Dem_Mejor(reinterpret_cast<const int16_t*>(tile.Bits()), w, tile.Alto_Absoluto(),
                                tile.Bytes_Fila() / 2, datos);
    } else if (codigo == 7) {
        std::string texto;
        if (!gdi::Codifica_JPEG(w, tile.Alto_Absoluto(), Filas_RGB(tile).data(), Calidad_JPEG, datos, texto)) {
            error = DString("Error compressing a JPEG tile: ") + texto.c_str();
            return -1;
        }
        Pon32(registro, int32_t(datos.size()));
    } else {
        error = codigo == 8 ? "ECW tiles are not available" : "Unknown tile encoding";
        return -1;
    }
    // Codes 2, 4 and 9 have a 16-byte header (code, width, height, count), JPEG one of 8 bytes: a
    // payload of 1000 bytes makes a record of 1016 or 1008.
    if (codigo != 7) {
        Pon32(registro, w);
        Pon32(registro, h);
        Pon32(registro, int32_t(datos.size()));
    }
    registro.insert(registro.end(), datos.begin(), datos.end());
    if (f.Seek(pos) != pos || !f.Escribe(registro.data(), int64_t(registro.size()))) {
        error = DString("Error writing ") + v.Nombre_Final();
        return -1;
    }
    v.longitud = pos + int64_t(registro.size());
    return pos;
}

} // namespace rmap
