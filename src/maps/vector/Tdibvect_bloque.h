#pragma once
// Field readers and writers of a cell's data block (little-endian fixed widths),
// the buffers of its bit streams and the sizes of its compressed frame.

#include "base/Fichero_ulx.h"
#include "maps/vector/Tdibvect.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// n = (K - stored) / 2, never below 0.
inline int64_t Tamanyo_Marco(int32_t guardado)
{
    return (int64_t(Constante_Marco_Celda) - guardado) / 2;
}

inline int32_t Guarda_Tamanyo_Marco(int64_t n)
{
    return int32_t(int64_t(Constante_Marco_Celda) - 2 * n);
}

// Reads fields of a block; every read fails rather than run past the file's end
// (its length taken once: the file does not change while a cell is read).
class TLectorBloque {
public:
    explicit TLectorBloque(TFicheroULX& f) : f_(f), fin_(f.Longitud64()) {}

    int64_t Quedan() { return fin_ - f_.Retorna_Posicion(); }
    // n items of `tam` bytes each fit what is left.
    bool Cabe(int32_t n, int tam) { return n >= 0 && int64_t(n) * tam <= Quedan(); }
    bool Bytes(void* p, int64_t n) { return n >= 0 && n <= Quedan() && f_.Lee(p, n); }
    bool U8(uint8_t& v) { return Bytes(&v, 1); }
    bool U16(uint16_t& v)
    {
        uint8_t b[2];
        if (!Bytes(b, 2)) return false;
        v = uint16_t(b[0] | b[1] << 8);
        return true;
    }
    bool I16(int16_t& v)
    {
        uint16_t u = 0;
        if (!U16(u)) return false;
        v = int16_t(u);
        return true;
    }
    bool U32(uint32_t& v)
    {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool I32(int32_t& v)
    {
        uint32_t u = 0;
        if (!U32(u)) return false;
        v = int32_t(u);
        return true;
    }
    bool F32(float& v)
    {
        uint32_t u = 0;
        if (!U32(u)) return false;
        std::memcpy(&v, &u, 4);
        return true;
    }
    bool F64(double& v)
    {
        uint32_t a = 0, b = 0;
        if (!U32(a) || !U32(b)) return false;
        const uint64_t u = uint64_t(a) | uint64_t(b) << 32;
        std::memcpy(&v, &u, 8);
        return true;
    }

private:
    TFicheroULX& f_;
    int64_t fin_;
};

// Writes fields of a block; false once a write failed.
class TEscritorBloque {
public:
    explicit TEscritorBloque(TFicheroULX& f) : f_(f) {}

    bool Bytes(const void* p, int64_t n) { return ok_ = ok_ && (n == 0 || f_.Escribe(p, n)); }
    bool U8(uint8_t v) { return Bytes(&v, 1); }
    bool U32(uint32_t v)
    {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        return Bytes(b, 4);
    }
    bool I32(int32_t v) { return U32(uint32_t(v)); }
    bool F32(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return U32(u);
    }
    // A bit stream of n bytes held in 32-bit words, lowest byte first, in one write.
    bool Palabras(const uint32_t* w, int n)
    {
        if (n <= 0) return ok_;
        if constexpr (std::endian::native == std::endian::little) return Bytes(w, n);
        std::vector<uint8_t> b(static_cast<size_t>(n));
        for (int i = 0; i < n; i++) b[i] = uint8_t(w[i / 4] >> (8 * (i % 4)));
        return Bytes(b.data(), n);
    }
    bool Ok() const { return ok_; }

private:
    TFicheroULX& f_;
    bool ok_ = true;
};

// A bit stream as read: its stored length and zeroed words with some slack.
struct TBufferBits {
    std::unique_ptr<uint32_t[]> palabras;
    int32_t bytes = 0;

    void Reserva(int32_t n, int holgura)
    {
        bytes = n;
        palabras.reset(new uint32_t[n / 4 + holgura]());
    }
    // The words as the stream stores them: little-endian bytes.
    void Desde_Bytes()
    {
        uint8_t* b = reinterpret_cast<uint8_t*>(palabras.get());
        for (int i = 0; i < Palabras_Usadas(); i++)
            palabras[i] = uint32_t(b[4 * i]) | uint32_t(b[4 * i + 1]) << 8 | uint32_t(b[4 * i + 2]) << 16 |
                          uint32_t(b[4 * i + 3]) << 24;
    }
    int Palabras_Usadas() const { return (bytes + 3) / 4; }
};
