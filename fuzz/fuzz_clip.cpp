// Random polygons from the input bytes through all four clip operations.

#include "base/Gpc_polygon.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Reads small contours: a count byte per contour, then 2 bytes per coordinate
// (a coarse grid makes shared vertices and collinear edges frequent), or a raw
// double when the count byte's top bit is set.
struct Lector {
    const uint8_t* p;
    size_t n;
    bool Byte(uint8_t& b)
    {
        if (!n) return false;
        b = *p++, n--;
        return true;
    }
    double Coordenada(bool crudo)
    {
        if (crudo && n >= 8) {
            double d;
            std::memcpy(&d, p, 8);
            p += 8, n -= 8;
            return d;
        }
        uint8_t a = 0, b = 0;
        Byte(a), Byte(b);
        return (static_cast<int16_t>(a << 8 | b)) / 64.0;
    }
};

void Lee(Lector& l, Tgpc_polygon& poligono)
{
    uint8_t contornos = 0;
    l.Byte(contornos);
    contornos %= 5;
    int vertices[5] = {};
    uint8_t cabeceras[5] = {};
    for (int c = 0; c < contornos; c++) {
        l.Byte(cabeceras[c]);
        vertices[c] = cabeceras[c] % 24;
    }
    poligono.Dimensiona(contornos, vertices);
    for (int c = 0; c < contornos; c++)
        for (int i = 0; i < vertices[c]; i++) {
            const double x = l.Coordenada(cabeceras[c] & 0x80);
            const double y = l.Coordenada(cabeceras[c] & 0x80);
            poligono.Pon_Vertice(c, i, {x, y});
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Lector l{data, size};
    Tgpc_polygon a, b;
    Lee(l, a);
    Lee(l, b);
    for (int op = 0; op < 4; op++) {
        Tgpc_polygon r;
        Tgpc_polygon::Opera(op, a, b, r);
        VectorP<Tgpc_polygon> piezas;
        Tgpc_polygon* copia = new Tgpc_polygon();
        copia->Intercambia(r);
        piezas.Inserta(copia);
        try {
            Tgpc_polygon::Quita_Agujeros(piezas);
        } catch (const char*) {
            // a hole contour without vertices has no mean height to cut at
        }
    }
    return 0;
}
