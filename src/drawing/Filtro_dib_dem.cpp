#include "drawing/Filtro_dib_dem.h"

#include "base/Config_base.h"
#include "drawing/Color_variable.h"
#include "drawing/Dib_ig.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

uint16_t Palabra(const uint8_t* fila, int x)
{
    uint16_t v;
    std::memcpy(&v, fila + 2 * x, 2);
    return v;
}

void Pon_Palabra(uint8_t* fila, int x, uint16_t v)
{
    std::memcpy(fila + 2 * x, &v, 2);
}

// A tile beside the source that the contour pass can read: 16 bits with pixels
// and the source's size.
const TDibIG* Vecino_Usable(VectorP<TDibIG>* vecinos, int i, const TDibIG& origen)
{
    if (!vecinos || !vecinos->Existe(i)) return nullptr;
    const TDibIG& v = (*vecinos)[i];
    if (!v.Bits() || v.Retorna_Bits_Pixel() != 16 || v.Retorna_Ancho() != origen.Retorna_Ancho() ||
        v.Alto_Absoluto() != origen.Alto_Absoluto())
        return nullptr;
    return &v;
}

// The contour grid's value of a node without data.
constexpr int16_t Hueco = INT16_MIN;

// Shading of a height difference d over the spacing given as a power of two.
int Sombra(int d, int s)
{
    return 24 + (s >= 0 ? d >> s : d * (1 << -s));
}

} // namespace

bool TFiltroDibDem::Necesita_Vecinos()
{
    return Config_Base().Pintar_Curvas_Nivel_DEM.Valor() &&
           int(Config_Base().Salto_Color_Todo_DEM.Valor()) > 5;
}

TColorIG TFiltroDibDem::Color_Sin_Dato()
{
    constexpr uint16_t w = Palabra_Sin_Dato;
    return Color_RGB(uint8_t((w >> 11 & 0x1F) << 3), uint8_t((w >> 5 & 0x3F) << 2), uint8_t((w & 0x1F) << 3));
}

int TFiltroDibDem::Muestra(uint16_t v) const
{
    if (!orden_host) v = uint16_t(v >> 8 | v << 8);
    return int16_t(v);
}

int TFiltroDibDem::Cuantiza(int h, int paso) const
{
    if (h == sin_dato) h = -1;
    if (paso > 1) {
        const int q = paso * (h / paso);
        if (q < 1 && h > 0) return 2;
        h = q;
    }
    return h == 1 ? 2 : h;
}

bool TFiltroDibDem::Aplica(TDibIG& origen, TDibIG& destino, VectorP<TDibIG>* vecinos, double escala,
                           TMonitorProc*)
{
    if (!rampa_) rampa_ = &ColoresHipsometricos();
    if (origen.Retorna_Bits_Pixel() != 16 || !origen.Bits()) return false;
    const int W = origen.Retorna_Ancho(), H = origen.Alto_Absoluto();
    const int c = int(espaciado * escala);
    const int desplazamiento = int(std::bit_width(uint32_t(std::max(c, 0)))) - 8;
    if (!destino.Crea(W, origen.Retorna_Alto(), 16, 565, nullptr)) return false;
    const int paso = int(Config_Base().Salto_Color_Todo_DEM.Valor());
    const bool sombreado = Config_Base().Sombreado_Todo_DEM.Valor();
    const bool curvas = Config_Base().Pintar_Curvas_Nivel_DEM.Valor() && paso > 5;
    const int ancho_g = W + 2;
    std::vector<int16_t> G;
    if (curvas) G.assign(size_t(H + 2) * size_t(ancho_g), 0);
    auto g = [&](int x, int y) -> int16_t& { return G[size_t(y + 1) * size_t(ancho_g) + size_t(x + 1)]; };

    // The tables are built and read under the ramp's lock, so that no other tile
    // builds them at the same time and the stops do not change meanwhile.
    TCriticalSectionULXEntra guarda(&rampa_->seccion);
    rampa_->Prepara_Tablas();
    const int64_t bytes_o = origen.Bytes_Fila(), bytes_d = destino.Bytes_Fila();
    auto fila_o = [&](int y) { return origen.Bits() + y * bytes_o; };
    // A neighbour without data makes no slope: it counts as the node itself.
    auto altura = [&](int x, int y, int propia) {
        const int v = Muestra(Palabra(fila_o(y), x));
        return Sin_Dato(v) ? propia : v;
    };
    for (int i = 0; i < H; i++) {
        const uint8_t* fila = fila_o(i);
        uint8_t* salida = destino.Bits() + i * bytes_d;
        const int ia = i > 0 ? i - 1 : i, ib = i < H - 1 ? i + 1 : i;
        const int s = desplazamiento - ((i == 0) + (i == H - 1));
        for (int j = 0; j < W; j++) {
            const int v = Muestra(Palabra(fila, j));
            if (Sin_Dato(v)) {
                if (curvas) g(j, i) = Hueco;
                Pon_Palabra(salida, j, Palabra_Sin_Dato);
                continue;
            }
            const int h = Cuantiza(v, paso);
            const TColorIG color = rampa_->Retorna_Color_Rapido(h);
            int factor = 230;
            if (sombreado) {
                factor = 256 - Sombra(altura(j, ia, v) - altura(j, ib, v), s);
                if (factor <= 10) factor = 10;
            }
            if (curvas) g(j, i) = int16_t(h);
            auto canal = [factor](int k) { return uint8_t(std::min(255, k * factor >> 8)); };
            const uint16_t w =
                Color_RGB(canal(color.Rojo()), canal(color.Verde()), canal(color.Azul())).A_565();
            // No height takes the colour of the nodes without data.
            Pon_Palabra(salida, j, w == Palabra_Sin_Dato ? uint16_t(w ^ 1) : w);
        }
    }
    if (!curvas) return true;

    // Borders of the grid from the neighbouring tiles, then every step boundary
    // drawn black on its higher side.
    const TDibIG* v[4];
    for (int k = 0; k < 4; k++) v[k] = Vecino_Usable(vecinos, k, origen);
    auto muestra_de = [&](const TDibIG& d, int x, int y) {
        const int v = Muestra(Palabra(d.Bits() + y * int64_t(d.Bytes_Fila()), x));
        return Sin_Dato(v) ? Hueco : int16_t(Cuantiza(v, paso));
    };
    for (int x = 0; x < W; x++) {
        if (v[0]) g(x, -1) = muestra_de(*v[0], x, H - 1);
        if (v[1]) g(x, H) = muestra_de(*v[1], x, 0);
    }
    for (int y = 0; y < H; y++) {
        if (v[2]) g(-1, y) = muestra_de(*v[2], W - 1, y);
        if (v[3]) g(W, y) = muestra_de(*v[3], 0, y);
    }
    const int y0 = v[0] ? 0 : 1, y1 = v[1] ? H - 1 : H - 2;
    const int x0 = v[2] ? 0 : 1, x1 = v[3] ? W - 1 : W - 2;
    for (int y = y0; y <= y1; y++) {
        uint8_t* salida = destino.Bits() + y * bytes_d;
        const bool extremos = y == 0 || y == y1;
        for (int x = x0; x <= x1; x++) {
            if (extremos && (x == x0 || x == x1)) continue;
            const int16_t h = g(x, y);
            // The edge of a void is no step between heights.
            auto mas_alto = [h](int16_t vecino) { return vecino != Hueco && h > vecino; };
            if (h != Hueco && (mas_alto(g(x - 1, y)) || mas_alto(g(x + 1, y)) || mas_alto(g(x, y - 1)) ||
                               mas_alto(g(x, y + 1))))
                Pon_Palabra(salida, x, 0);
        }
    }
    return true;
}
