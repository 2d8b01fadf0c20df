#include "base/Md5_ulx.h"

#include <cstring>

namespace {

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr int Desplazamiento[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr uint32_t Constante[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

uint32_t Rota(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

uint32_t Palabra_LE(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Procesa_Bloque(uint32_t estado[4], const uint8_t* bloque)
{
    uint32_t m[16];
    for (int i = 0; i < 16; i++) m[i] = Palabra_LE(bloque + 4 * i);
    uint32_t a = estado[0], b = estado[1], c = estado[2], d = estado[3];
    for (int i = 0; i < 64; i++) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t t = d;
        d = c;
        c = b;
        b = b + Rota(a + f + Constante[i] + m[g], Desplazamiento[i]);
        a = t;
    }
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
    size_t lleno = ctx.cuenta[0] % 64;
    const uint64_t total = (uint64_t(ctx.cuenta[1]) << 32 | ctx.cuenta[0]) + length;
    ctx.cuenta[0] = uint32_t(total);
    ctx.cuenta[1] = uint32_t(total >> 32);
    while (length > 0) {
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
    const uint64_t bits = (uint64_t(ctx.cuenta[1]) << 32 | ctx.cuenta[0]) * 8;
    uint8_t relleno[72] = {0x80};
    const size_t lleno = ctx.cuenta[0] % 64;
    const size_t n = lleno < 56 ? 56 - lleno : 120 - lleno;
    Md5_Anyade(ctx, relleno, n);
    uint8_t longitud[8];
    for (int i = 0; i < 8; i++) longitud[i] = uint8_t(bits >> (8 * i));
    Md5_Anyade(ctx, longitud, 8);
    for (int i = 0; i < 16; i++) out[i] = uint8_t(ctx.estado[i / 4] >> (8 * (i % 4)));
    std::memset(&ctx, 0, sizeof ctx);
}

void Md5_Calcula(const void* bytes, long long length, uint8_t out[16])
{
    if (length < 0) length = bytes ? (long long)std::strlen(static_cast<const char*>(bytes)) : 0;
    TContextoMd5 ctx;
    Md5_Inicia(ctx);
    if (length > 0) Md5_Anyade(ctx, bytes, size_t(length));
    Md5_Termina(out, ctx);
}
