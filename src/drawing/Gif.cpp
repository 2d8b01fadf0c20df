// The GIF reader (variable-length LZW decoder, interlaced rows) and writer (the
// classic hashed LZW compressor). Both keep all their state in the call.

#include "drawing/Gif.h"

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Bytes_le.h"
#include "drawing/Dib_ig.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace bytes_le;

namespace {

// --- Reading ---

// The file read 16384 bytes at a time; -1 once the data end.
class TLectorBytes {
public:
    // The count starts at the file's current position, so a GIF that begins inside a larger file
    // can be read too.
    explicit TLectorBytes(TFicheroULX& f) : f_(f), quedan_(f.Longitud64() - f.Retorna_Posicion()) {}
    int Byte()
    {
        if (pos_ == len_) {
            const int64_t n = std::min<int64_t>(sizeof buffer_, quedan_);
            if (n <= 0 || !f_.Lee(buffer_, n)) return -1;
            quedan_ -= n;
            len_ = size_t(n);
            pos_ = 0;
        }
        return buffer_[pos_++];
    }
    bool Lee(uint8_t* p, size_t n)
    {
        for (size_t i = 0; i < n; i++) {
            const int b = Byte();
            if (b < 0) return false;
            p[i] = uint8_t(b);
        }
        return true;
    }
    // Bytes not yet fetched from the file plus those waiting in the buffer. Lee_GIF uses it to
    // limit the image size.
    int64_t Restantes() const { return quedan_ + int64_t(len_ - pos_); }
    // Skips data sub-blocks up to and including the zero-length one.
    bool Salta_Subbloques()
    {
        for (;;) {
            const int n = Byte();
            // Zero is the closing block and means success; -1 means that the data ended before it.
            if (n <= 0) return n == 0;
            for (int i = 0; i < n; i++)
                if (Byte() < 0) return false;
        }
    }

private:
    TFicheroULX& f_;
    int64_t quedan_;
    uint8_t buffer_[16384];
    size_t pos_ = 0, len_ = 0;
};

// The rows of the image as they arrive: top to bottom, or in the four passes of
// an interlaced image.
class TFilas {
public:
    TFilas(TDibIG& dib, int bits, bool entrelazado)
        : dib_(dib), bits_(bits), alto_(dib.Alto_Absoluto()), entrelazado_(entrelazado)
    {
    }
    // Writes one line at the next image row; false after the last row.
    bool Escribe(const uint8_t* linea, int n)
    {
        if (fila_ >= alto_) return false;
        // The image's top row is the last stored row of a bottom-up bitmap.
        const int y = dib_.Retorna_Alto() > 0 ? alto_ - 1 - fila_ : fila_;
        // A code can carry a larger value than the bitmap's depth holds: with 1 bit, the value 3
        // is stored as 1.
        const int mascara = (1 << bits_) - 1;
        if (bits_ == 8) {
            std::memcpy(dib_.Bits() + int64_t(y) * dib_.Bytes_Fila(), linea, size_t(n));
        } else {
            for (int x = 0; x < n; x++) dib_.Pon_Indice(x, y, linea[x] & mascara);
        }
        Avanza();
        return true;
    }

private:
    void Avanza()
    {
        if (!entrelazado_) {
            fila_++;
            return;
        }
        // For 10 rows the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. The loop below
        // also skips passes that start beyond a short image: with 2 rows it goes from row 0
        // straight to row 1.
        static const int inicio[4] = {0, 4, 2, 1}, paso[4] = {8, 8, 4, 2};
        fila_ += paso[pase_];
        while (fila_ >= alto_ && pase_ < 3) fila_ = inicio[++pase_];
    }

    TDibIG& dib_;
    int bits_, alto_;
    bool entrelazado_;
    int fila_ = 0, pase_ = 0;
};

// The codes of the image data, least significant bits first, out of sub-blocks.
class TCodigos {
public:
    explicit TCodigos(TLectorBytes& in) : in_(in) {}
    // -1 at the end of the data.
    int Lee(int tamano)
    {
        // Adds whole bytes above the bits still held until there are enough for one code. With
        // codes of up to 12 bits at most 19 bits are held, which fits the 32-bit word.
        while (bits_ < tamano) {
            if (resto_bloque_ == 0) {
                // Once the closing block or the end of the data is met, fin_ keeps later calls
                // from reading on into whatever follows the image.
                const int n = fin_ ? -1 : in_.Byte();
                if (n <= 0) {
                    fin_ = true;
                    return -1;
                }
                resto_bloque_ = n;
            }
            const int b = in_.Byte();
            if (b < 0) {
                fin_ = true;
                return -1;
            }
            resto_bloque_--;
            acumulado_ |= uint32_t(b) << bits_;
            bits_ += 8;
        }
        const int c = int(acumulado_ & ((1u << tamano) - 1));
        acumulado_ >>= tamano;
        bits_ -= tamano;
        return c;
    }

private:
    TLectorBytes& in_;
    uint32_t acumulado_ = 0;
    int bits_ = 0, resto_bloque_ = 0;
    bool fin_ = false;
};

// Decodes the image data into the rows; false when the code size is not usable.
bool Decodifica_LZW(TLectorBytes& in, TFilas& filas, int ancho)
{
    const int s = in.Byte();
    if (s < 2 || s > 9) return false;
    // With s = 8, the values are 0 to 255, 256 clears the table, 257 ends the data, 258 is the
    // first free code and codes start at 9 bits.
    const int clear = 1 << s, fin = clear + 1;
    int tamano = s + 1, libre = clear + 2, tope = 1 << tamano;
    std::vector<uint16_t> prefijo(4096, 0);
    // The stack has one place more than the table because the final plain value is pushed after
    // the chain loop has stopped at 4096.
    std::vector<uint8_t> sufijo(4096, 0), pila(4097);
    std::vector<uint8_t> linea(size_t(ancho) + 1);
    int n_linea = 0;
    TCodigos codigos(in);
    int previo = -1, primero = 0;
    // Gathers pixels into full rows, since a decoded string can run across a row's end. False
    // means that the image has no rows left, and decoding then ends as a success.
    auto emite = [&](const uint8_t* p, int n) {
        for (int i = 0; i < n; i++) {
            linea[size_t(n_linea++)] = p[i];
            if (n_linea == ancho) {
                n_linea = 0;
                if (!filas.Escribe(linea.data(), ancho)) return false;
            }
        }
        return true;
    };
    for (;;) {
        int c = codigos.Lee(tamano);
        if (c < 0 || c == fin) break;
        if (c == clear) {
            tamano = s + 1;
            libre = clear + 2;
            tope = 1 << tamano;
            // After a clear the next code has no predecessor, so it must not add a table entry.
            previo = -1;
            do c = codigos.Lee(tamano);
            while (c == clear);
            if (c < 0 || c == fin) break;
        }
        if (previo < 0) {
            // The first code of a table: a plain value.
            if (c >= libre) c = 0;
            previo = primero = c;
            const uint8_t v = uint8_t(c);
            if (!emite(&v, 1)) return true;
            continue;
        }
        int codigo = c, n = 0;
        // A code can be used before the table has it. Its string is the previous one followed by
        // that string's own first value, which is pushed first because the stack is reversed
        // later.
        if (codigo >= libre) {
            pila[size_t(n++)] = uint8_t(primero);
            codigo = previo;
        }
        // Prefix chains are followed at most as far as the table is long.
        while (codigo >= clear && n < 4096) {
            // The chain yields values from last to first.
            pila[size_t(n++)] = sufijo[size_t(codigo)];
            codigo = prefijo[size_t(codigo)];
        }
        pila[size_t(n++)] = uint8_t(codigo);
        // The new entry is the previous string plus the first value of this one. A full table
        // stays as it is until a clear code arrives.
        if (libre < tope) {
            sufijo[size_t(libre)] = uint8_t(codigo);
            prefijo[size_t(libre)] = uint16_t(previo);
            libre++;
        }
        // The width grows as soon as the last code of the current width is stored: after entry 511
        // the next code is read with 10 bits. It stops at 12.
        if (libre >= tope && tamano < 12) {
            tope <<= 1;
            tamano++;
        }
        primero = codigo;
        previo = c;
        std::reverse(pila.begin(), pila.begin() + n);
        if (!emite(pila.data(), n)) return true;
    }
    // Data that end in the middle of a row still give their pixels.
    if (n_linea > 0) filas.Escribe(linea.data(), n_linea);
    return true;
}

// The palette of the image: the table, white up to 256 entries and at 255 when a
// transparent colour is set; 0 entries when neither the image nor the screen has one.
int Paleta_GIF(const uint8_t* tabla, int n, int transparente, uint32_t* salida)
{
    for (int i = 0; i < n; i++)
        salida[i] = uint32_t(tabla[3 * i]) << 16 | uint32_t(tabla[3 * i + 1]) << 8 | tabla[3 * i + 2];
    if (transparente < 0) return n;
    for (int i = n; i < 256; i++) salida[i] = 0xFFFFFF;
    if (std::find(salida, salida + 256, 0xFFFFFFu) == salida + 256) salida[255] = 0xFFFFFF;
    return 256;
}

// --- Writing ---

class TCompresorLZW {
public:
    // The width starts one bit above the pixel values to make room for the clear and end codes.
    // For 8-bit pixels it is 9, with clear 256, end 257 and first free code 258.
    TCompresorLZW(TFicheroULX& f, int bits_iniciales) : f_(f), bits_iniciales_(bits_iniciales)
    {
        n_bits_ = bits_iniciales_;
        maximo_ = (1 << n_bits_) - 1;
        clear_ = 1 << (bits_iniciales_ - 1);
        fin_ = clear_ + 1;
        libre_ = clear_ + 2;
    }

    // The variable prefijo is the code of the longest string matched so far. While the string plus
    // the next pixel is in the table it grows; otherwise its code is written, the longer string
    // gets a new code, and matching restarts from that pixel.
    void Comprime(const std::vector<uint8_t>& pixeles)
    {
        if (pixeles.empty()) return;
        int prefijo = pixeles[0];
        Vacia_Hash();
        Emite(clear_);
        for (size_t k = 1; k < pixeles.size(); k++) {
            const int p = pixeles[k];
            // Prefix codes are below 4096, so pixel and prefix do not overlap in the key: pixel 3
            // after prefix 5 gives 12293, and its first slot is 53.
            const int32_t clave = (int32_t(p) << 12) + prefijo;
            int i = (p << 4) ^ prefijo;
            if (hash_[size_t(i)] == clave) {
                prefijo = codigos_[size_t(i)];
                continue;
            }
            bool encontrado = false;
            if (hash_[size_t(i)] >= 0) {
                // The table size is prime, so this step can reach every slot. At most 4096 codes
                // share 5003 slots, so the search comes to an end.
                const int paso = i == 0 ? 1 : Tam_Hash - i;
                do {
                    i -= paso;
                    if (i < 0) i += Tam_Hash;
                    if (hash_[size_t(i)] == clave) {
                        prefijo = codigos_[size_t(i)];
                        encontrado = true;
                        break;
                    }
                } while (hash_[size_t(i)] > 0);
            }
            if (encontrado) continue;
            // The code goes out before the new entry is added. The width therefore changes one
            // code later, in step with a decoder, whose table runs one entry behind.
            Emite(prefijo);
            prefijo = p;
            if (libre_ < 4096) {
                codigos_[size_t(i)] = int16_t(libre_++);
                hash_[size_t(i)] = clave;
            } else {
                // When the 4096 codes are used up, both sides start again. The flag is set before
                // the clear code is written so that Emite returns to the first width just after
                // it.
                Vacia_Hash();
                libre_ = clear_ + 2;
                borrado_ = true;
                Emite(clear_);
            }
        }
        Emite(prefijo);
        Emite(fin_);
    }
    bool Ok() const { return ok_; }

private:
    static constexpr int Tam_Hash = 5003;

    void Vacia_Hash() { std::fill(hash_.begin(), hash_.end(), -1); }

    void Emite(int codigo)
    {
        acumulado_ |= uint32_t(codigo) << n_acumulados_;
        n_acumulados_ += n_bits_;
        while (n_acumulados_ >= 8) {
            Byte(uint8_t(acumulado_));
            acumulado_ >>= 8;
            n_acumulados_ -= 8;
        }
        // The width changes after the code has been written, so a clear code still goes out at the
        // old width.
        if (libre_ > maximo_ || borrado_) {
            if (borrado_) {
                n_bits_ = bits_iniciales_;
                borrado_ = false;
            } else {
                n_bits_++;
            }
            // At 12 bits the limit of 4096 is not exceeded by libre_, so the width does not reach
            // 13.
            maximo_ = n_bits_ == 12 ? 4096 : (1 << n_bits_) - 1;
        }
        // The end code pads the last bits to a whole byte and writes out the unfinished block.
        if (codigo == fin_) {
            while (n_acumulados_ > 0) {
                Byte(uint8_t(acumulado_));
                acumulado_ >>= 8;
                n_acumulados_ -= 8;
            }
            Vuelca();
        }
    }
    void Byte(uint8_t b)
    {
        bloque_[n_bloque_++] = b;
        // A sub-block's length is stored in one byte, so data must leave in pieces of at most 255;
        // these hold 254.
        if (n_bloque_ == 254) Vuelca();
    }
    void Vuelca()
    {
        if (n_bloque_ == 0) return;
        const uint8_t n = uint8_t(n_bloque_);
        // The old ok_ is part of the result, so one failed write stays recorded even if later ones
        // succeed.
        ok_ = f_.Escribe(&n, 1) && f_.Escribe(bloque_, n_bloque_) && ok_;
        n_bloque_ = 0;
    }

    TFicheroULX& f_;
    int bits_iniciales_, n_bits_, maximo_, clear_, fin_, libre_;
    bool borrado_ = false, ok_ = true;
    std::vector<int32_t> hash_ = std::vector<int32_t>(Tam_Hash, -1);
    std::vector<int16_t> codigos_ = std::vector<int16_t>(Tam_Hash, 0);
    uint32_t acumulado_ = 0;
    int n_acumulados_ = 0;
    uint8_t bloque_[255];
    int n_bloque_ = 0;
};

} // namespace

bool Lee_GIF(const char* nombre, TDibIG& dib, DString& error)
{
    dib.Libera();
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = "Error opening gif:";
        error += nombre;
        return false;
    }
    return Lee_GIF(f, nombre, dib, error);
}

bool Lee_GIF(TFicheroULX& f, const char* nombre, TDibIG& dib, DString& error)
{
    dib.Libera();
    TLectorBytes in(f);
    uint8_t cabecera[13];
    if (!in.Lee(cabecera, 13) || std::memcmp(cabecera, "GIF8", 4) != 0) {
        error = "Error 2 opening gif ";
        error += nombre;
        return false;
    }
    uint8_t tabla[768];
    // The low three bits give the table size as a power of two: 0 means 2 colours and 7 means 256.
    int colores = 2 << (cabecera[10] & 7);
    bool hay_tabla = cabecera[10] & 0x80;
    bool leida = !hay_tabla || in.Lee(tabla, size_t(colores) * 3);
    int transparente = -1;
    bool decodificada = false;
    // Walks the blocks up to the first image and ignores what follows it. Extensions are skipped,
    // except that a graphic control block supplies the transparent index, so it has to come before
    // the image.
    while (leida && !decodificada) {
        const int c = in.Byte();
        if (c == 0x21) {
            const int etiqueta = in.Byte();
            if (etiqueta == 0xF9) {
                const int tamano = in.Byte();
                uint8_t b[4];
                if (tamano != 4 || !in.Lee(b, 4)) break;
                if (b[0] & 1) transparente = b[3];
            }
            if (etiqueta < 0 || !in.Salta_Subbloques()) break;
        } else if (c == 0x2C) {
            uint8_t d[9];
            if (!in.Lee(d, 9)) break;
            const int ancho = d[4] | d[5] << 8, alto = d[6] | d[7] << 8;
            if (d[8] & 0x80) {
                // The image's own table replaces the screen's in the same buffer.
                colores = 2 << (d[8] & 7);
                hay_tabla = true;
                if (!in.Lee(tabla, size_t(colores) * 3)) break;
            }
            // No more pixels than the data left could hold: a code stands for at most
            // 4096 pixels, and the first table's codes for the 8 million of its strings.
            if (int64_t(ancho) * alto > 8388608 + in.Restantes() * 2731) break;
            // The bitmap gets the smallest depth of 1, 4 or 8 bits that holds the table, so 8
            // colours take 4 bits.
            const int bits = colores <= 2 ? 1 : colores <= 16 ? 4 : 8;
            uint32_t paleta[256];
            const int n = hay_tabla ? Paleta_GIF(tabla, colores, transparente, paleta) : 0;
            if (!dib.Crea(ancho, alto, bits, n, n ? paleta : nullptr)) break;
            TFilas filas(dib, bits, d[8] & 0x40);
            decodificada = Decodifica_LZW(in, filas, ancho);
        } else {
            break;
        }
    }
    // Every early exit of the loop arrives here, and the bitmap is left empty. An image whose data
    // merely end early counts as decoded and is kept.
    if (!decodificada) {
        dib.Libera();
        error = "Error 3 opening gif ";
        error += nombre;
        return false;
    }
    // A transparent index means nothing in an image without a colour table.
    dib.Pon_Indice_Transparente(dib.Num_Colores() == 256 ? transparente : -1);
    return true;
}

bool Graba_GIF(const char* nombre, TDibIG& dib, DString& error)
{
    // Run-length rows must be expanded first because the pixels are read by row and position
    // below. This changes the caller's bitmap.
    dib.Expande_RLE8();
    const int b = dib.Retorna_Bits_Pixel();
    const int w = dib.Retorna_Ancho(), h = dib.Alto_Absoluto();
    if (dib.Vacio() || !dib.Bits() || dib.Es_Comprimido()) {
        error = "Error saving GIF: the image has no pixels";
        return false;
    }
    if (b > 8) {
        error = "Error saving GIF: the image has more than 8 bits per pixel";
        return false;
    }
    // The format stores width and height in 16-bit fields.
    if (w > 65535 || h > 65535) {
        error = "Error saving GIF: the image is larger than 65535 pixels";
        return false;
    }
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) {
        error = IdiomaGPS.Error_Crear(nombre, f.Motivo());
        return false;
    }
    const int colores = 1 << b;
    // An index outside the colour table cannot be written, so the file then has no transparency.
    const int transparente = dib.Indice_Transparente() < colores ? dib.Indice_Transparente() : -1;
    std::vector<uint8_t> salida;
    // The graphic control block that carries transparency belongs to the 89a version.
    const char* firma = transparente >= 0 ? "GIF89a" : "GIF87a";
    salida.insert(salida.end(), firma, firma + 6);
    // The packed byte holds the table flag, the colour resolution and the table size: 8 bits per
    // pixel give 0xF7.
    uint8_t pantalla[7] = {0, 0, 0, 0, uint8_t(0x80 | (b - 1) << 4 | (b - 1)), 0, 0};
    Pon16(pantalla, w);
    Pon16(pantalla + 2, h);
    salida.insert(salida.end(), pantalla, pantalla + 7);
    // Exactly 2^b entries: the table, then black.
    for (int i = 0; i < colores; i++) {
        const TColorIG c = dib.Color_Paleta(i);
        salida.push_back(c.Rojo());
        salida.push_back(c.Verde());
        salida.push_back(c.Azul());
    }
    if (transparente >= 0) {
        const uint8_t control[8] = {0x21, 0xF9, 4, 1, 0, 0, uint8_t(transparente), 0};
        salida.insert(salida.end(), control, control + 8);
    }
    uint8_t imagen[10] = {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Pon16(imagen + 5, w);
    Pon16(imagen + 7, h);
    salida.insert(salida.end(), imagen, imagen + 10);
    // The format's smallest code size is 2, so a 1-bit image also uses it and its codes start at 3
    // bits.
    const int minimo = std::max(b, 2);
    salida.push_back(uint8_t(minimo));
    bool ok = f.Escribe(salida.data(), int64_t(salida.size()));

    // Pixels from the top row of the picture down, left to right.
    std::vector<uint8_t> pixeles(size_t(w) * size_t(h));
    for (int r = 0; r < h; r++) {
        // GIF rows run from the top, so a bottom-up bitmap is read from its last stored row.
        const int y = dib.Retorna_Alto() > 0 ? h - 1 - r : r;
        uint8_t* p = pixeles.data() + size_t(r) * size_t(w);
        if (b == 8)
            std::memcpy(p, dib.Bits() + int64_t(y) * dib.Bytes_Fila(), size_t(w));
        else
            for (int x = 0; x < w; x++) p[x] = uint8_t(dib.Retorna_Indice(x, y) & (colores - 1));
    }
    // The compressor must start one bit above the code size just stored, or a reader would place
    // the clear code elsewhere.
    TCompresorLZW lzw(f, minimo + 1);
    lzw.Comprime(pixeles);
    // The zero-length block closes the image data and 0x3B ends the file.
    const uint8_t cola[2] = {0, 0x3B};
    ok = ok && lzw.Ok() && f.Escribe(cola, 2);
    // Closing stands first in the test so that it also happens after a failed write.
    if (!f.Cierra() || !ok) {
        error = IdiomaGPS.Error_Crear(nombre, f.Motivo());
        return false;
    }
    return true;
}
