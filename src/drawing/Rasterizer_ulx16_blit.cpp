// The rasterizer's blits of a 5-6-5 source through a transform.

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"
#include "coords/Transformacion_puntos.h"
#include "drawing/Rasterizer_ulx16.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// The fields are masked where they stand in the pixel, so blending needs no shifting down and
// back.
constexpr uint32_t Rojo = 0xF800, Verde = 0x07E0, Azul = 0x001F;

// Each 5-6-5 field of the (premultiplied) source plus t/256 of the destination's.
uint16_t Mezcla_Transparencia(uint16_t fuente, uint16_t destino, uint32_t t)
{
    if (t >= 255) return destino;
    uint32_t r = 0;
    // The source is added whole because it is premultiplied. The inner mask drops bits that fall
    // below the field, and min stops a sum from carrying into the next one: blue 20 over 24 with t
    // = 128 gives 20 + 12 = 32, held at 31.
    for (uint32_t m : {Rojo, Verde, Azul})
        r |= std::min<uint32_t>(m, (fuente & m) + ((destino & m) * t >> 8 & m));
    return uint16_t(r);
}

} // namespace

// u and v are 16.16 positions inside the source, and its row length must be a power of two. The
// neighbours are held at the last column and row. The four weights add up to 65536, hence the
// shift by 16: blue 8 and 24 with fx = 64 and fy = 0 give 12.
uint16_t TRasterizerULX16::Bilineal(const TRasterizerULX16& f, int64_t u, int64_t v, int log_fila) const
{
    const int32_t x = int32_t(u >> 16), y = int32_t(v >> 16);
    const uint32_t fx = uint32_t(u >> 8) & 0xFF, fy = uint32_t(v >> 8) & 0xFF;
    const int32_t x1 = std::min(x + 1, f.ancho - 1), y1 = std::min(y + 1, f.alto - 1);
    const uint16_t* p = f.pixeles;
    const uint64_t a = p[(int64_t(y) << log_fila) + x], b = p[(int64_t(y) << log_fila) + x1];
    const uint64_t c = p[(int64_t(y1) << log_fila) + x], d = p[(int64_t(y1) << log_fila) + x1];
    uint64_t r = 0;
    for (uint64_t m : {Rojo, Verde, Azul})
        r |= (((a & m) * (256 - fx) * (256 - fy) + (b & m) * fx * (256 - fy) + (c & m) * (256 - fx) * fy +
               (d & m) * fx * fy) >>
              16) &
             m;
    return uint16_t(r);
}

int TRasterizerULX16::Pinta_Transformada(const TRect&, const TRect& origen, const TRasterizerULX16& f,
                                         const TMatriz3& transformacion, const uint8_t* plano)
{
    if (!pixeles || !f.pixeles) return 0;
    TMatriz3 inversa;
    if (!transformacion.Inversa(inversa)) return 0;
    // The box of the source rectangle, one pixel wider, on the destination.
    const double xs[4] = {origen.left - 1.0, origen.right + 1.0, origen.right + 1.0, origen.left - 1.0};
    const double ys[4] = {origen.top - 1.0, origen.top - 1.0, origen.bottom + 1.0, origen.bottom + 1.0};
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool alguna = false;
    for (int k = 0; k < 4; k++) {
        const vector3D q = transformacion.Multiplica(vector3D(xs[k], ys[k], 1));
        // A corner at or behind the viewing plane has no usable projection and is left out of the
        // box. The negated comparison also rejects NaN.
        if (!(q.z > 1e-6)) continue;
        const double x = q.x / q.z, y = q.y / q.z;
        x0 = alguna ? std::min(x0, x) : x;
        y0 = alguna ? std::min(y0, y) : y;
        x1 = alguna ? std::max(x1, x) : x;
        y1 = alguna ? std::max(y1, y) : y;
        alguna = true;
    }
    if (!alguna) return 0;
    auto entero = [](double v) { return int64_t(std::clamp(v, -1e9, 1e9)); };
    const int64_t bl = std::max<int64_t>(entero(x0), clip.left), bt = std::max<int64_t>(entero(y0), clip.top);
    // The box is inclusive while clip excludes its right and bottom edges. Nothing further down
    // checks the destination, so clip must lie inside the buffer.
    const int64_t br = std::min<int64_t>(entero(x1 + 0.5), clip.right - 1);
    const int64_t bb = std::min<int64_t>(entero(y1 + 0.5), clip.bottom - 1);
    if (bl > br || bt > bb) return 0;
    // The inverse in 16.16 fixed point; one that does not fit draws nothing.
    int64_t m[3][3];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            // 0.5 becomes 32768. The negated test turns down NaN as well as entries of 32768 or
            // more in size.
            const double c = inversa.m[i][j] * 65536.0;
            if (!(std::fabs(c) < 2147483648.0)) return 0;
            m[i][j] = int64_t(c);
        }
    // The source window: the rectangle one pixel wider where the source has pixels.
    const int64_t ul = int64_t(std::max(0, origen.left - 1)) << 16,
                  ur = int64_t(std::min(f.ancho, origen.right + 1)) << 16;
    // Lower limits are at least 0 and upper ones exclusive and within the source size, so a
    // position that passes the window test gives a valid pixel index.
    const int64_t vt = int64_t(std::max(0, origen.top - 1)) << 16,
                  vb = int64_t(std::min(f.alto, origen.bottom + 1)) << 16;
    const bool potencia = f.longitud_fila > 0 && std::has_single_bit(uint32_t(f.longitud_fila));
    const int log_fila = potencia ? std::countr_zero(uint32_t(f.longitud_fila)) : 0;
    for (int64_t y = bt; y <= bb; y++) {
        // The divisor is worked out once per row, so the source position advances by a constant
        // step along it; this suits an inverse whose m[2][0] is zero. Rows where it is not
        // positive lie beyond the horizon and are skipped.
        const double w = double(m[2][1]) * double(y) + double(m[2][2]);
        if (!(w > 0)) continue;
        // Source position at the column before the box, and its step per column.
        const double x = double(bl - 1);
        const double u0 = (double(m[0][0]) * x + double(m[0][1]) * double(y) + double(m[0][2])) / w * 65536.0;
        const double v0 = (double(m[1][0]) * x + double(m[1][1]) * double(y) + double(m[1][2])) / w * 65536.0;
        const double du = double(m[0][0]) / w * 65536.0, dv = double(m[1][0]) / w * 65536.0;
        constexpr double limite = 4.0e15;
        // Near the horizon w gets tiny and the quotients huge; such rows are skipped before the
        // conversion to integers could overflow.
        if (!(std::fabs(u0) < limite && std::fabs(v0) < limite && std::fabs(du) < limite / 65536 &&
              std::fabs(dv) < limite / 65536))
            continue;
        int64_t u = int64_t(u0), v = int64_t(v0);
        const int64_t pu = int64_t(du), pv = int64_t(dv);
        // 32768 is half a source pixel, so smoothing applies when a row is magnified more than
        // twice. Bilineal indexes by shift, which is why it needs potencia.
        const bool bilineal = !plano && potencia && suave && std::abs(pu) < 32768 && std::abs(pv) < 32768;
        uint16_t* fila = pixeles + y * longitud_fila;
        for (int64_t xd = bl; xd <= br; xd++) {
            u += pu;
            v += pv;
            if (u < ul || u >= ur || v < vt || v >= vb) continue;
            const int64_t sx = u >> 16, sy = v >> 16;
            // The plane shares this index, so it must have the source's row length, pad pixel
            // included.
            const int64_t i = potencia ? (sy << log_fila) + sx : sy * f.longitud_fila + sx;
            const uint16_t c = bilineal ? Bilineal(f, u, v, log_fila) : f.pixeles[i];
            fila[xd] = plano ? Mezcla_Transparencia(c, fila[xd], plano[i]) : c;
        }
    }
    return 1;
}

int TRasterizerULX16::Pinta_Alpha(const TRect& destino, const TRect& origen, const TRasterizerULX16& f,
                                  const uint8_t* plano)
{
    const vector2D o[2] = {vector2D(origen.left, origen.top), vector2D(origen.right, origen.bottom)};
    const vector2D d[2] = {vector2D(destino.left, destino.top),
                           vector2D(destino.right + 0.5, destino.bottom + 0.5)};
    TFilasTransformacion filas(3, 3);
    if (!Calcula_Transformacion_Puntos(2, o, d, true, filas) || filas.Num() < 2) return 0;
    TMatriz3 m;
    // Two rows are copied from the solved transformation; the third keeps what m was constructed
    // with.
    for (int i = 0; i < 2; i++) {
        m.m[i][0] = filas[i].x;
        m.m[i][1] = filas[i].y;
        m.m[i][2] = filas[i].z;
    }
    return Pinta_Transformada(destino, origen, f, m, plano);
}
