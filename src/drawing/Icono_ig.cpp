/*
 * Turns the bytes of an ICO file into a 24-bit colour bitmap and a 1-bit mask. Carga reads the
 * file and hands its bytes to Carga_Datos, which picks one directory entry and sends it to Lee_PNG
 * or Lee_DIB; both create the pair with Crea_Par and fill it row by row through Pon_Fila. The pair
 * is stored only once the entry has decoded, so a failed load leaves the object empty.
 * Copia_Bitmaps gives out the copies made by Extrae_Bitmaps, which must therefore run first.
 */
#include "drawing/Icono_ig.h"

#include "base/Fichero_ulx.h"
#include "drawing/Bytes_le.h"
#include "drawing/Dib_ig.h"
#include "platform/gdi/Gdi_pixeles.h"

#include <cstring>
#include <vector>

using namespace bytes_le;

namespace {

constexpr int64_t Maximo_Fichero = 64 << 20;
constexpr int Maximo_Lado = 1024;

// The colour (24 bits) and the mask (1 bit, white = transparent) of w x h, bottom-up.
bool Crea_Par(TDibIG& color, TDibIG& mascara, int w, int h)
{
    const uint32_t tabla[2] = {0x000000, 0xFFFFFF};
    return w > 0 && h > 0 && w <= Maximo_Lado && h <= Maximo_Lado && color.Crea(w, h, 24, 0, nullptr) &&
           mascara.Crea(w, h, 1, 2, tabla);
}

// Pixel words with alpha: under half opaque is transparent.
void Pon_Fila(TDibIG& color, TDibIG& mascara, int y, std::vector<uint32_t>& fila, const uint8_t* bits_and,
              bool por_alfa)
{
    for (size_t x = 0; x < fila.size(); x++) {
        // AND rows are packed from the high bit: x = 10 reads byte 1, bit 5. With por_alfa set
        // bits_and is not read, so it may be null.
        const bool transparente =
            por_alfa ? (fila[x] >> 24) < 128 : (bits_and[x / 8] >> (7 - x % 8) & 1) != 0;
        fila[x] = transparente ? 0 : fila[x] & 0xFFFFFF;
        mascara.Pon_Indice(int(x), y, transparente);
    }
    color.Escribe_Fila(y, fila.data());
}

bool Lee_PNG(const uint8_t* d, size_t n, TDibIG& color, TDibIG& mascara)
{
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    if (!gdi::Decodifica_Imagen(d, n, w, h, argb, int64_t(Maximo_Lado) * Maximo_Lado)) return false;
    if (!Crea_Par(color, mascara, w, h)) return false;
    std::vector<uint32_t> fila(static_cast<size_t>(w));
    for (int y = 0; y < h; y++) {
        // Row 0 of the decoded image goes to row h - 1 of the pair, which counts from the bottom.
        std::memcpy(fila.data(), argb.data() + size_t(y) * size_t(w), size_t(w) * 4);
        Pon_Fila(color, mascara, h - 1 - y, fila, nullptr, true);
    }
    return true;
}

// A bitmap entry: its header (height counting both the colour and the AND rows),
// table, colour rows and AND mask rows, all bottom-up.
bool Lee_DIB(const uint8_t* d, size_t n, TDibIG& color, TDibIG& mascara)
{
    if (n < 40) return false;
    TCabeceraDib c;
    c.Lee(d);
    // The table is read at d + tamano, so that size must lie within the entry. A height of zero or
    // less is refused, as the code below takes the rows as bottom-up.
    if (c.tamano < 40 || c.tamano > n || c.compresion != Dib_RGB || c.alto <= 0) return false;
    const int w = c.ancho, h = c.alto / 2, bits = c.bits;
    if (w <= 0 || h <= 0 || w > Maximo_Lado || h > Maximo_Lado) return false;
    const int maximo = bits <= 8 ? 1 << bits : 0;
    // A count of zero means the full table, 16 colours for 4 bits. Above 8 bits there is no table,
    // and a nonzero count is refused.
    const int64_t colores = c.colores_usados ? int64_t(c.colores_usados) : maximo;
    if (bits > 8 ? c.colores_usados != 0 : colores > maximo) return false;
    const int64_t bytes_color = TDibIG::Bytes_Por_Fila(w, bits) * h;
    const int64_t fila_and = TDibIG::Bytes_Por_Fila(w, 1);
    // A 32 x 32 entry of 4 bits with a 40-byte header has 64 bytes of table, so inicio is 104; 512
    // bytes of colour rows follow, then 128 of AND rows from 616 to 744.
    const int64_t inicio = int64_t(c.tamano) + colores * 4;
    if (inicio + bytes_color > int64_t(n)) return false;
    const bool hay_and = inicio + bytes_color + fila_and * h <= int64_t(n);
    // Only 32-bit entries may lack the AND rows, because their alpha can take the place of the
    // mask.
    if (!hay_and && bits != 32) return false;

    TCabeceraDib x;
    x.ancho = w;
    x.alto = h;
    x.bits = c.bits;
    x.tamano_imagen = uint32_t(bytes_color);
    x.colores_usados = uint32_t(colores);
    TDibIG xor_bmp;
    if (!xor_bmp.Reserva_Cabecera(x)) return false;
    if (colores) std::memcpy(xor_bmp.Paleta(), d + c.tamano, size_t(colores) * 4);
    std::memcpy(xor_bmp.Bits(), d + inicio, size_t(bytes_color));
    if (!Crea_Par(color, mascara, w, h)) return false;

    std::vector<uint32_t> fila(static_cast<size_t>(w));
    // 32-bit entries carry their transparency in the alpha bytes, unless all are 0.
    bool por_alfa = false;
    for (int y = 0; bits == 32 && y < h && !por_alfa; y++) {
        xor_bmp.Lee_Fila(y, fila.data());
        for (uint32_t p : fila) por_alfa = por_alfa || (p >> 24) != 0;
    }
    // With every alpha byte 0 and no AND rows, nothing tells which pixels are transparent.
    if (!por_alfa && !hay_and) return false;
    for (int y = 0; y < h; y++) {
        xor_bmp.Lee_Fila(y, fila.data());
        Pon_Fila(color, mascara, y, fila, por_alfa ? nullptr : d + inicio + bytes_color + fila_and * y,
                 por_alfa);
    }
    return true;
}

} // namespace

// Defined here, where TDibIG is complete, as unique_ptr needs in order to delete it.
TIconIG::TIconIG() = default;

TIconIG::~TIconIG()
{
    Libera();
}

void TIconIG::Libera()
{
    imagen_.reset();
    mascara_.reset();
    color_.reset();
    mascara_icono_.reset();
}

bool TIconIG::Carga(const char* nombre)
{
    Libera();
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) return false;
    const int64_t n = f.Longitud64();
    if (n < 6 || n > Maximo_Fichero) return false;
    std::vector<uint8_t> datos(static_cast<size_t>(n));
    if (!f.Lee(datos.data(), n)) return false;
    return Carga_Datos(datos.data(), datos.size());
}

bool TIconIG::Carga_Datos(const uint8_t* d, size_t n)
{
    Libera();
    // The 6-byte directory starts with a zero word and the type, 1 for icons or 2 for cursors;
    // both are accepted.
    if (n < 6 || Lee16(d) != 0 || (Lee16(d + 2) != 1 && Lee16(d + 2) != 2)) return false;
    const int cuenta = Lee16(d + 4);
    // The directory takes 6 bytes plus 16 for each entry, so two entries need at least 38.
    if (cuenta == 0 || 6 + 16 * size_t(cuenta) > n) return false;
    // The 32 x 32 entry, else the first.
    int elegida = 0;
    for (int i = 0; i < cuenta; i++)
        if (d[6 + 16 * i] == 32 && d[7 + 16 * i] == 32) {
            elegida = i;
            break;
        }
    const uint8_t* e = d + 6 + 16 * elegida;
    const uint64_t tamano = Lee32(e + 8), offset = Lee32(e + 12);
    // Checking offset first keeps n - offset from wrapping below zero.
    if (offset > n || tamano > n - offset) return false;
    const uint8_t* datos = d + offset;
    static const uint8_t firma_png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto color = std::make_unique<TDibIG>();
    auto mascara = std::make_unique<TDibIG>();
    const bool png = tamano >= 8 && std::memcmp(datos, firma_png, 8) == 0;
    if (!(png ? Lee_PNG(datos, size_t(tamano), *color, *mascara)
              : Lee_DIB(datos, size_t(tamano), *color, *mascara)))
        return false;
    color_ = std::move(color);
    mascara_icono_ = std::move(mascara);
    return true;
}

bool TIconIG::Extrae_Bitmaps()
{
    // The earlier copies go first, so that none from a previous icon remain when nothing is
    // loaded.
    imagen_.reset();
    mascara_.reset();
    if (!color_) return false;
    imagen_ = std::make_unique<TDibIG>();
    mascara_ = std::make_unique<TDibIG>();
    return imagen_->Copia_De(*color_) && mascara_->Copia_De(*mascara_icono_);
}

bool TIconIG::Copia_Bitmaps(TDibIG& imagen, TDibIG& mascara) const
{
    if (!imagen_ || !mascara_) return false;
    imagen.Copia_De(*imagen_);
    mascara.Copia_De(*mascara_);
    return true;
}
