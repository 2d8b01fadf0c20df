#pragma once
// The MD5 message digest of RFC 1321, one-shot and incremental.

#include <cstddef>
#include <cstdint>

// Running state of one digest: four state words, the message length in bytes
// (low and high words) and the block waiting to be filled.
struct TContextoMd5 {
    uint32_t estado[4];
    uint32_t cuenta[2];
    uint8_t bloque[64];
};

void Md5_Inicia(TContextoMd5& ctx);
void Md5_Anyade(TContextoMd5& ctx, const void* bytes, size_t length);
// Writes the 16-byte digest and clears the context.
void Md5_Termina(uint8_t out[16], TContextoMd5& ctx);
// length -1: bytes is a NUL-terminated text.
void Md5_Calcula(const void* bytes, long long length, uint8_t out[16]);
