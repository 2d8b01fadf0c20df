/*
 * Opens the file, takes the byte order from its first two bytes, checks the number 42 and walks
 * the first directory for size, bits per sample and samples per pixel. The three results are
 * written only on success.
 */
#include "drawing/Cabecera_tiff.h"

#include "base/Fichero_ulx.h"

namespace {

enum : uint16_t {
    Tag_Ancho = 256,
    Tag_Alto = 257,
    Tag_Bits_Muestra = 258,
    Tag_Muestras_Pixel = 277,
    Tipo_Short = 3,
    Tipo_Long = 4,
};

// Words of the file's byte order.
struct TOrden {
    bool big_endian;
    uint32_t Lee(const uint8_t* p, int n) const
    {
        uint32_t v = 0;
        // The byte read at step i has weight n-1-i: little-endian 2A 00 takes p[1] first, then
        // p[0], and gives 42.
        for (int i = 0; i < n; i++) v |= uint32_t(p[big_endian ? i : n - 1 - i]) << (8 * (n - 1 - i));
        return v;
    }
};

} // namespace

bool Lee_Info_TIFF(const char* nombre, int32_t& ancho, int32_t& alto, int& bits)
{
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) return false;
    uint8_t cabecera[8];
    if (!f.Lee(cabecera, 8)) return false;
    const bool ii = cabecera[0] == 'I' && cabecera[1] == 'I', mm = cabecera[0] == 'M' && cabecera[1] == 'M';
    const TOrden orden{mm};
    if ((!ii && !mm) || orden.Lee(cabecera + 2, 2) != 42) return false;
    uint8_t n[2];
    if (f.Seek(orden.Lee(cabecera + 4, 4)) < 0 || !f.Lee(n, 2)) return false;
    int64_t w = -1, h = -1, bits_muestra = 8, muestras = 1;
    for (uint32_t i = 0, entradas = orden.Lee(n, 2); i < entradas; i++) {
        uint8_t e[12];
        // Every entry is read, even one that is then skipped, to keep the file position in step.
        if (!f.Lee(e, 12)) return false;
        const uint32_t tag = orden.Lee(e, 2), tipo = orden.Lee(e + 2, 2), cuenta = orden.Lee(e + 4, 4);
        if (tipo != Tipo_Short && tipo != Tipo_Long) continue;
        // The first value sits at the start of the value field; several samples of
        // bits are taken to be alike, so the first of them is enough when inline.
        const int64_t valor = orden.Lee(e + 8, tipo == Tipo_Short ? 2 : 4);
        if (tag == Tag_Ancho) w = valor;
        if (tag == Tag_Alto) h = valor;
        // Three 16-bit values need 6 bytes, so the field holds an offset instead; the 8 set above
        // stays, and 8 x 3 gives 24 bits.
        if (tag == Tag_Bits_Muestra && uint64_t(cuenta) * (tipo == Tipo_Short ? 2 : 4) <= 4)
            bits_muestra = valor;
        if (tag == Tag_Muestras_Pixel) muestras = valor;
    }
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return false;
    ancho = int32_t(w);
    alto = int32_t(h);
    bits = int(bits_muestra * muestras);
    return true;
}
