#pragma once
// Icon files made field by field for the icon tests: bitmap entries with their
// AND masks and PNG entries.

#include "drawing/Bmp_prueba.h"

#include <QBuffer>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

// The colour of pixel (x, y) of an entry, y from the top, and whether it is
// transparent; 0xAARRGGBB.
using Pixel_Icono = std::function<uint32_t(int x, int y)>;

// A 32-bit bitmap entry with an AND mask (set where alpha is 0).
inline std::string Entrada_32(int w, int h, const Pixel_Icono& px)
{
    Bytes e;
    e.u32(40).u32(uint32_t(w)).u32(uint32_t(2 * h)).u16(1).u16(32).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    for (int y = h - 1; y >= 0; y--)
        for (int x = 0; x < w; x++) e.u32(px(x, y));
    const int fila = (w + 31) / 32 * 4;
    for (int y = h - 1; y >= 0; y--) {
        std::string r(size_t(fila), '\0');
        for (int x = 0; x < w; x++)
            if ((px(x, y) >> 24) == 0) r[size_t(x / 8)] = char(r[size_t(x / 8)] | 0x80 >> (x % 8));
        e.raw(r);
    }
    return e.b;
}

// A 4-bit entry with the table given; transparency only from the AND mask.
inline std::string Entrada_4(int w, int h, const std::vector<uint32_t>& tabla,
                             const std::function<int(int, int)>& ind,
                             const std::function<bool(int, int)>& transparente)
{
    Bytes e;
    e.u32(40).u32(uint32_t(w)).u32(uint32_t(2 * h)).u16(1).u16(4).u32(0).u32(0).u32(0).u32(0);
    e.u32(uint32_t(tabla.size())).u32(0);
    for (uint32_t t : tabla) e.u32(t);
    const int fila4 = (w * 4 + 31) / 32 * 4, fila1 = (w + 31) / 32 * 4;
    for (int y = h - 1; y >= 0; y--) {
        std::string r(size_t(fila4), '\0');
        for (int x = 0; x < w; x++) r[size_t(x / 2)] = char(r[size_t(x / 2)] | ind(x, y) << (x % 2 ? 0 : 4));
        e.raw(r);
    }
    for (int y = h - 1; y >= 0; y--) {
        std::string r(size_t(fila1), '\0');
        for (int x = 0; x < w; x++)
            if (transparente(x, y)) r[size_t(x / 8)] = char(r[size_t(x / 8)] | 0x80 >> (x % 8));
        e.raw(r);
    }
    return e.b;
}

inline std::string Entrada_PNG(int w, int h, const Pixel_Icono& px)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) img.setPixel(x, y, px(x, y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes.toStdString();
}

struct Entrada_Ico {
    int w, h;
    std::string datos;
};

inline std::string Ico(const std::vector<Entrada_Ico>& entradas)
{
    Bytes f;
    f.u16(0).u16(1).u16(unsigned(entradas.size()));
    uint32_t offset = uint32_t(6 + 16 * entradas.size());
    for (const Entrada_Ico& e : entradas) {
        f.u8(unsigned(e.w & 0xFF)).u8(unsigned(e.h & 0xFF)).u8(0).u8(0).u16(1).u16(32);
        f.u32(uint32_t(e.datos.size())).u32(offset);
        offset += uint32_t(e.datos.size());
    }
    for (const Entrada_Ico& e : entradas) f.raw(e.datos);
    return f.b;
}
