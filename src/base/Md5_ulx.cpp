/*
 * Computes the 16-byte MD5 digest of a message, given whole or in pieces. Md5_Inicia sets the
 * starting state, Md5_Anyade counts the bytes and feeds each full 64-byte block to Procesa_Bloque,
 * and Md5_Termina pads the message through that same path and writes the digest. Between calls the
 * context carries the running state, the byte count and the tail that does not yet fill a block. A
 * context must be started before bytes are added, and started again after Md5_Termina, which
 * zeroes it; Md5_Calcula runs the whole sequence on a local context.
 */
#include "base/Md5_ulx.h"

#include <bit>
#include <cstring>

namespace {

// The sine-derived constants of RFC 1321.
constexpr uint32_t K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// The four auxiliary functions of RFC 1321 (same results), written so that as little
// as possible waits for x, the state word the previous step has just made.
constexpr uint32_t F(uint32_t x, uint32_t y, uint32_t z)
{
    // Where a bit of x is 1 the result takes the bit of y, elsewhere that of z.
    return z ^ (x & (y ^ z));
}
constexpr uint32_t G(uint32_t x, uint32_t y, uint32_t z)
{
    return (x & z) + (y & ~z); // the two terms share no bit; y & ~z does not wait for x
}
constexpr uint32_t H(uint32_t x, uint32_t y, uint32_t z)
{
    return x ^ (y ^ z);
}
constexpr uint32_t I(uint32_t x, uint32_t y, uint32_t z)
{
    return y ^ (x | ~z);
}

// One of the 64 steps: a = b + ((a + f(b, c, d) + x + t) <<< s); the part of the sum
// that does not wait for b comes first.
template <uint32_t (*f)(uint32_t, uint32_t, uint32_t)>
inline void Paso(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t)
{
    a = b + std::rotl(a + x + t + f(b, c, d), s);
}

uint32_t Palabra_LE(const uint8_t* p)
{
    // Built byte by byte, so neither the host's byte order nor the alignment of p matters: 01 02
    // 03 04 gives 0x04030201. The casts come before the shifts because a plain p[3] << 24 would be
    // done in a signed int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The steps written out as RFC 1321 gives them: no branch and no index arithmetic
// in the 64 steps, which is where all the time goes.
void Procesa_Bloque(uint32_t estado[4], const uint8_t* bloque)
{
    uint32_t m[16];
    for (int i = 0; i < 16; i++) m[i] = Palabra_LE(bloque + 4 * i);
    uint32_t a = estado[0], b = estado[1], c = estado[2], d = estado[3];
    // Round 1
    Paso<F>(a, b, c, d, m[0], 7, K[0]);
    // The roles of the four words rotate by one at each step, so four steps update each word once,
    // and each step uses the word just made.
    Paso<F>(d, a, b, c, m[1], 12, K[1]);
    Paso<F>(c, d, a, b, m[2], 17, K[2]);
    Paso<F>(b, c, d, a, m[3], 22, K[3]);
    Paso<F>(a, b, c, d, m[4], 7, K[4]);
    Paso<F>(d, a, b, c, m[5], 12, K[5]);
    Paso<F>(c, d, a, b, m[6], 17, K[6]);
    Paso<F>(b, c, d, a, m[7], 22, K[7]);
    Paso<F>(a, b, c, d, m[8], 7, K[8]);
    Paso<F>(d, a, b, c, m[9], 12, K[9]);
    Paso<F>(c, d, a, b, m[10], 17, K[10]);
    Paso<F>(b, c, d, a, m[11], 22, K[11]);
    Paso<F>(a, b, c, d, m[12], 7, K[12]);
    Paso<F>(d, a, b, c, m[13], 12, K[13]);
    Paso<F>(c, d, a, b, m[14], 17, K[14]);
    Paso<F>(b, c, d, a, m[15], 22, K[15]);
    // Round 2
    Paso<G>(a, b, c, d, m[1], 5, K[16]);
    // From here the message words are taken out of order: step i of this round (from 0) reads
    // m[(5i + 1) % 16], round 3 reads m[(3i + 5) % 16] and round 4 reads m[7i % 16].
    Paso<G>(d, a, b, c, m[6], 9, K[17]);
    Paso<G>(c, d, a, b, m[11], 14, K[18]);
    Paso<G>(b, c, d, a, m[0], 20, K[19]);
    Paso<G>(a, b, c, d, m[5], 5, K[20]);
    Paso<G>(d, a, b, c, m[10], 9, K[21]);
    Paso<G>(c, d, a, b, m[15], 14, K[22]);
    Paso<G>(b, c, d, a, m[4], 20, K[23]);
    Paso<G>(a, b, c, d, m[9], 5, K[24]);
    Paso<G>(d, a, b, c, m[14], 9, K[25]);
    Paso<G>(c, d, a, b, m[3], 14, K[26]);
    Paso<G>(b, c, d, a, m[8], 20, K[27]);
    Paso<G>(a, b, c, d, m[13], 5, K[28]);
    Paso<G>(d, a, b, c, m[2], 9, K[29]);
    Paso<G>(c, d, a, b, m[7], 14, K[30]);
    Paso<G>(b, c, d, a, m[12], 20, K[31]);
    // Round 3
    Paso<H>(a, b, c, d, m[5], 4, K[32]);
    Paso<H>(d, a, b, c, m[8], 11, K[33]);
    Paso<H>(c, d, a, b, m[11], 16, K[34]);
    Paso<H>(b, c, d, a, m[14], 23, K[35]);
    Paso<H>(a, b, c, d, m[1], 4, K[36]);
    Paso<H>(d, a, b, c, m[4], 11, K[37]);
    Paso<H>(c, d, a, b, m[7], 16, K[38]);
    Paso<H>(b, c, d, a, m[10], 23, K[39]);
    Paso<H>(a, b, c, d, m[13], 4, K[40]);
    Paso<H>(d, a, b, c, m[0], 11, K[41]);
    Paso<H>(c, d, a, b, m[3], 16, K[42]);
    Paso<H>(b, c, d, a, m[6], 23, K[43]);
    Paso<H>(a, b, c, d, m[9], 4, K[44]);
    Paso<H>(d, a, b, c, m[12], 11, K[45]);
    Paso<H>(c, d, a, b, m[15], 16, K[46]);
    Paso<H>(b, c, d, a, m[2], 23, K[47]);
    // Round 4
    Paso<I>(a, b, c, d, m[0], 6, K[48]);
    Paso<I>(d, a, b, c, m[7], 10, K[49]);
    Paso<I>(c, d, a, b, m[14], 15, K[50]);
    Paso<I>(b, c, d, a, m[5], 21, K[51]);
    Paso<I>(a, b, c, d, m[12], 6, K[52]);
    Paso<I>(d, a, b, c, m[3], 10, K[53]);
    Paso<I>(c, d, a, b, m[10], 15, K[54]);
    Paso<I>(b, c, d, a, m[1], 21, K[55]);
    Paso<I>(a, b, c, d, m[8], 6, K[56]);
    Paso<I>(d, a, b, c, m[15], 10, K[57]);
    Paso<I>(c, d, a, b, m[6], 15, K[58]);
    Paso<I>(b, c, d, a, m[13], 21, K[59]);
    Paso<I>(a, b, c, d, m[4], 6, K[60]);
    Paso<I>(d, a, b, c, m[11], 10, K[61]);
    Paso<I>(c, d, a, b, m[2], 15, K[62]);
    Paso<I>(b, c, d, a, m[9], 21, K[63]);
    // The block's result is added to the state it started from, modulo 2^32, which chains each
    // block to the ones before.
    estado[0] += a;
    estado[1] += b;
    estado[2] += c;
    estado[3] += d;
}

} // namespace

void Md5_Inicia(TContextoMd5& ctx)
{
    ctx.estado[0] = 0x67452301;
    ctx.estado[1] = 0xefcdab89;
    ctx.estado[2] = 0x98badcfe;
    ctx.estado[3] = 0x10325476;
    ctx.cuenta[0] = ctx.cuenta[1] = 0;
}

void Md5_Anyade(TContextoMd5& ctx, const void* bytes, size_t length)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    // Must be read before the count advances. The low word is enough, since 2^32 is a multiple of
    // 64.
    size_t lleno = ctx.cuenta[0] % 64;
    const uint64_t total = (uint64_t(ctx.cuenta[1]) << 32 | ctx.cuenta[0]) + length;
    ctx.cuenta[0] = uint32_t(total);
    ctx.cuenta[1] = uint32_t(total >> 32);
    while (length > 0) {
        // Whole blocks are digested straight from the caller's buffer, but only while no tail is
        // waiting, or bytes would be taken out of order. With 60 bytes waiting and 100 new ones, 4
        // complete the block, 64 go directly and 32 are kept.
        if (lleno == 0 && length >= 64) {
            Procesa_Bloque(ctx.estado, p);
            p += 64;
            length -= 64;
            continue;
        }
        const size_t n = length < 64 - lleno ? length : 64 - lleno;
        std::memcpy(ctx.bloque + lleno, p, n);
        lleno += n;
        p += n;
        length -= n;
        if (lleno == 64) {
            Procesa_Bloque(ctx.estado, ctx.bloque);
            lleno = 0;
        }
    }
}

void Md5_Termina(uint8_t out[16], TContextoMd5& ctx)
{
    // Taken before the padding, because Md5_Anyade counts the padding bytes too.
    const uint64_t bits = (uint64_t(ctx.cuenta[1]) << 32 | ctx.cuenta[0]) * 8;
    uint8_t relleno[72] = {0x80};
    const size_t lleno = ctx.cuenta[0] % 64;
    // Pads with 0x80 and zeros up to 8 bytes short of a block end. A tail of 3 takes 53 bytes (3 +
    // 53 + 8 = 64); a tail of 60 has no room for the length and takes 60 (60 + 60 + 8 = 128). n
    // runs from 1 to 64, within relleno.
    const size_t n = lleno < 56 ? 56 - lleno : 120 - lleno;
    Md5_Anyade(ctx, relleno, n);
    uint8_t longitud[8];
    // The length in bits, low byte first; these 8 bytes complete the last block, so the state is
    // final afterwards.
    for (int i = 0; i < 8; i++) longitud[i] = uint8_t(bits >> (8 * i));
    Md5_Anyade(ctx, longitud, 8);
    for (int i = 0; i < 16; i++) out[i] = uint8_t(ctx.estado[i / 4] >> (8 * (i % 4)));
    std::memset(&ctx, 0, sizeof ctx);
}

void Md5_Calcula(const void* bytes, long long length, uint8_t out[16])
{
    // Any negative length means text, not just -1; a null pointer then counts as an empty message.
    if (length < 0) length = bytes ? (long long)std::strlen(static_cast<const char*>(bytes)) : 0;
    TContextoMd5 ctx;
    Md5_Inicia(ctx);
    if (length > 0) Md5_Anyade(ctx, bytes, size_t(length));
    Md5_Termina(out, ctx);
}
