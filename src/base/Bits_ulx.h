#pragma once
// Packer and unpacker of bit fields in a buffer of 32-bit words: bit k of the
// stream is bit (k mod 32) of word (k div 32), fields least significant bit first.
// Used by file formats that store cells and tiles as packed bit streams.

#include <cstdint>

// The low n bits set (n 0-32).
inline uint32_t Mascara_Bits(int n)
{
    return n >= 32 ? 0xFFFFFFFFu : ((1u << n) - 1);
}

// Bits a signed field needs to hold the magnitude v (20 at most; 2 for a negative v).
int Bits_Necesarios(int v);

// v fits n bits as an unsigned or a signed value.
inline bool Cabe_En(int64_t v, int n)
{
    if (n >= 32) return v >= INT32_MIN && v <= UINT32_MAX;
    const int64_t limite = int64_t(1) << n;
    return v >= -(limite / 2) && v < limite;
}

// Writes fields into a zero-filled buffer of a given number of words. A field that
// does not fit the buffer, or a value that its code cannot hold, is refused: the
// call returns false and the stream is left as it was.
class TEscritorBits {
public:
    TEscritorBits(uint32_t* buffer, int words);

    // The low n bits (n 1-32) of v; v must fit n bits as an unsigned or a signed value.
    bool Pon_Bits(int64_t v, int n);
    // Unsigned values 0-32767 in 4 or 4 + 8..15 bits.
    bool Pon_Entero_Variable(int v);
    // value against previous in 2, 14 or 26 bits; the 26-bit form holds value
    // itself, which must then lie in 0-16777215.
    bool Pon_Delta(int value, int previous);

    // Stored length of the packed data: whole words plus the bytes begun in the last.
    int Bytes_Usados() const;

private:
    bool Cabe(int bits) const;
    void Escribe(uint32_t v, int n);

    uint32_t* actual_;
    uint32_t* inicio_;
    int bit_ = 0;
    uint32_t* fin_;
};

// The field writes are inline: the cell and tile coders make one per value. So are
// the constructor and the length, so that a coder's writer can stay in registers.
inline TEscritorBits::TEscritorBits(uint32_t* buffer, int words)
    : actual_(buffer), inicio_(buffer), fin_(buffer + (words > 0 ? words : 0))
{
}

inline int TEscritorBits::Bytes_Usados() const
{
    return int(actual_ - inicio_) * 4 + bit_ / 8 + (bit_ != 0 ? 1 : 0);
}

inline bool TEscritorBits::Cabe(int bits) const
{
    const int64_t libres = int64_t(fin_ - actual_) * 32 - bit_;
    return bits <= libres;
}

inline void TEscritorBits::Escribe(uint32_t v, int n)
{
    v &= Mascara_Bits(n);
    *actual_ |= v << bit_;
    const int en_esta = 32 - bit_;
    if (n < en_esta) {
        bit_ += n;
        return;
    }
    actual_++;
    bit_ = n - en_esta;
    if (bit_ > 0) *actual_ |= v >> en_esta;
}

inline bool TEscritorBits::Pon_Bits(int64_t v, int n)
{
    if (n < 1 || n > 32 || !Cabe_En(v, n) || !Cabe(n)) return false;
    Escribe(uint32_t(v), n);
    return true;
}

// Reads fields back. Reading past the end of the buffer gives 0, moves nothing and
// marks the reader as exhausted.
class TLectorBits {
public:
    TLectorBits(const uint32_t* buffer, int words);

    // An n-bit field (n 1-32), sign-extended from bit n-1 when signed_field is set.
    int Lee_Bits(int n, bool signed_field);
    int Lee_Entero_Variable();
    int Lee_Delta(int previous);

    bool Agotado() const { return agotado_; }

private:
    bool Quedan(int bits);
    uint32_t Lee(int n);

    const uint32_t* actual_;
    int bit_ = 0;
    const uint32_t* fin_;
    bool agotado_ = false;
};

// Inline: the tile decoders read every sample through these.
inline bool TLectorBits::Quedan(int bits)
{
    const int64_t quedan = int64_t(fin_ - actual_) * 32 - bit_;
    if (bits <= quedan) return true;
    agotado_ = true;
    return false;
}

inline uint32_t TLectorBits::Lee(int n)
{
    uint32_t v = *actual_ >> bit_;
    const int en_esta = 32 - bit_;
    if (n < en_esta) {
        bit_ += n;
    } else {
        actual_++;
        bit_ = n - en_esta;
        if (bit_ > 0) v |= *actual_ << en_esta;
    }
    return v & Mascara_Bits(n);
}

inline int TLectorBits::Lee_Bits(int n, bool signed_field)
{
    if (n < 1 || n > 32 || !Quedan(n)) return 0;
    uint32_t v = Lee(n);
    if (signed_field && n < 32 && (v >> (n - 1)) & 1) v |= ~Mascara_Bits(n);
    return int(v);
}
