#pragma once
// Test helpers for the bitmap tests: little-endian byte building, BMP files made
// field by field, and bitmaps filled with a pattern.

#include "drawing/Dib_ig.h"

#include <cstdint>
#include <string>
#include <vector>

struct Bytes {
    std::string b;
    Bytes& u8(unsigned v)
    {
        b.push_back(char(v));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& be32(uint32_t v) { return u8(v >> 24).u8(v >> 16 & 0xFF).u8(v >> 8 & 0xFF).u8(v & 0xFF); }
    Bytes& raw(const std::string& s)
    {
        b += s;
        return *this;
    }
    Bytes& n(size_t count, unsigned v = 0)
    {
        b.append(count, char(v));
        return *this;
    }
};

// A BMP file: file header, 40-byte info header, the table entries given (4 bytes
// each; the colour count for 8 bits or fewer, else the masks), then the pixel
// bytes; offset 0 computes the usual pixel offset.
inline std::string Bmp(int32_t w, int32_t h, int bits, uint32_t compression,
                       const std::vector<uint32_t>& table, const std::string& pixels, uint32_t offset = 0,
                       uint32_t header_size = 40)
{
    Bytes info;
    info.u32(header_size).u32(uint32_t(w)).u32(uint32_t(h)).u16(1).u16(unsigned(bits)).u32(compression);
    info.u32(uint32_t(pixels.size())).u32(0).u32(0).u32(bits <= 8 ? uint32_t(table.size()) : 0).u32(0);
    info.n(header_size > 40 ? header_size - 40 : 0);
    for (uint32_t e : table) info.u32(e);
    Bytes f;
    f.raw("BM").u32(uint32_t(14 + info.b.size() + pixels.size())).u32(0);
    f.u32(offset ? offset : uint32_t(14 + info.b.size()));
    return f.b + info.b + pixels;
}

// A 24-bit bitmap whose pixel (x, y) has red x * 16, green y * 16, blue 77.
inline void Rellena_Patron(TDibIG& d)
{
    for (int y = 0; y < d.Alto_Absoluto(); y++)
        for (int x = 0; x < d.Retorna_Ancho(); x++)
            d.Pon_Pixel(x, y, Color_RGB(uint8_t(x * 16), uint8_t(y * 16), 77));
}
