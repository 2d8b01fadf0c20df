#include "maps/raster/Codec_elevacion.h"

#include "base/Bits_ulx.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

int64_t Abs(int64_t v)
{
    return v < 0 ? -v : v;
}

// Writes n bits (none for n = 0) of v, the stream's buffer being large enough.
void Pon(TEscritorBits& e, int64_t v, int n)
{
    if (n <= 0) return;
    const int64_t mascara = n >= 32 ? 0xFFFFFFFFLL : ((int64_t(1) << n) - 1);
    e.Pon_Bits(v & mascara, n);
}

int32_t Prediccion(int P, int32_t a, int32_t b, int32_t u, int32_t x)
{
    switch (P) {
    case 0: return a;
    case 1: return x >= 2 ? a + (a - b) : a;
    case 2: return (a + u) >> 1;
    default: return u;
    }
}

struct TEleccion {
    int P = 0;
    int bits = 0;
};

// Predictor and width of the segment's coded columns [x0, x1) of the row at s.
TEleccion Elige(const int16_t* s, int32_t x0, int32_t x1, int32_t w, bool primera_fila)
{
    if (x0 >= x1) return {};
    int64_t m0 = 0, m1 = 0, m2 = 0, m3 = 0;
    for (int32_t x = x0; x < x1; x++) {
        const int64_t a = s[x - 1], d = s[x] - a;
        m0 = std::max(m0, Abs(d));
        m1 = std::max(m1, Abs(x >= 2 ? d - (a - s[x - 2]) : d));
        if (!primera_fila) {
            const int64_t u = s[x - w];
            m2 = std::max(m2, Abs(s[x] - ((a + u) >> 1)));
            m3 = std::max(m3, Abs(s[x] - u));
        }
    }
    if (primera_fila) m2 = m3 = m0 + 1;
    const int b0 = Bits_Magnitud(m0), b1 = Bits_Magnitud(m1), b2 = Bits_Magnitud(m2), b3 = Bits_Magnitud(m3);
    TEleccion e{0, b0};
    if (b2 < b0 && b2 < b1)
        e = {2, b2};
    else if (b1 < b0)
        e = {1, b1};
    if (!primera_fila && b3 < e.bits) e = {3, b3};
    if (e.bits > 16) e = {0, 16};
    return e;
}

// Coded columns of segment j of n in a row of w samples.
void Columnas(int32_t w, int n, int j, int32_t& x0, int32_t& x1)
{
    const int32_t L = w / n;
    x0 = j == 0 ? 1 : j * L;
    x1 = (j + 1) * L;
}

void Codifica_Segmentos(TEscritorBits& e, const int16_t* s, int32_t w, bool primera_fila, int k)
{
    const int n = 1 << k;
    for (int j = 0; j < n; j++) {
        int32_t x0, x1;
        Columnas(w, n, j, x0, x1);
        const TEleccion c = Elige(s, x0, x1, w, primera_fila);
        Pon(e, c.P, 3);
        Pon(e, c.bits > 0 ? c.bits - 1 : 0, 4);
        for (int32_t x = x0; x < x1 && c.bits > 0; x++) {
            const int32_t a = s[x - 1], b = x >= 2 ? s[x - 2] : 0, u = primera_fila ? 0 : s[x - w];
            Pon(e, c.bits == 16 ? s[x] : s[x] - Prediccion(c.P, a, b, u, x), c.bits);
        }
    }
}

int Segmentacion(const int16_t* s, int32_t w, bool primera_fila)
{
    int mejor_k = 0;
    int64_t mejor_coste = -1;
    // Only counts that divide the row: the columns past the last segment would
    // not be coded and would come back as 0.
    for (int k = 0; k <= 3 && w % (1 << k) == 0; k++) {
        const int n = 1 << k;
        const int64_t L = w / n;
        int64_t coste = 0;
        for (int j = 0; j < n; j++) {
            int32_t x0, x1;
            Columnas(w, n, j, x0, x1);
            const int b = Elige(s, x0, x1, w, primera_fila).bits;
            coste += j == 0 ? b * L + 8 : b * (L + 1) + 8;
        }
        if (mejor_coste < 0 || coste < mejor_coste) {
            mejor_coste = coste;
            mejor_k = k;
        }
    }
    return mejor_k;
}

int32_t Codifica(const int16_t* m, int32_t w, int32_t h, int32_t S, std::vector<uint8_t>& salida, int modo)
{
    std::vector<uint32_t> palabras(size_t(w) * size_t(h) * 2 + 4, 0);
    TEscritorBits e(palabras.data(), int(palabras.size()));
    Pon(e, modo, 2);
    int64_t maximo = 0;
    for (int32_t r = 1; r < h; r++) maximo = std::max(maximo, Abs(m[r * S] - m[r * S - w]));
    const int F = Bits_Magnitud(maximo);
    Pon(e, F, 5);
    for (int32_t r = 0; r < h; r++) {
        const int16_t* s = m + size_t(r) * size_t(S);
        const int k = Segmentacion(s, w, r == 0);
        Pon(e, k, 3);
        if (r == 0)
            Pon(e, s[0], 16);
        else
            Pon(e, F < 16 ? s[0] - s[-w] : s[0], F);
        Codifica_Segmentos(e, s, w, r == 0, k);
    }
    const int n = e.Bytes_Usados();
    salida.resize(size_t(n));
    std::memcpy(salida.data(), palabras.data(), size_t(n));
    return n;
}

// Exchanges samples (r, x) and (x, r) of a w x w tile in place.
void Transpone(int16_t* m, int32_t w, int32_t S)
{
    for (int32_t r = 0; r < w; r++)
        for (int32_t x = r + 1; x < w; x++) std::swap(m[r * S + x], m[x * S + r]);
}

} // namespace

int Bits_Magnitud(int64_t m)
{
    if (m <= 0) return 0;
    int b = 0;
    while (m >>= 1) b++;
    return b + 2;
}

int32_t Codifica_Tile_Dem(const int16_t* muestras, int32_t w, int32_t h, int32_t S, std::vector<uint8_t>& salida,
                          bool transpuesto)
{
    if (!transpuesto) return Codifica(muestras, w, h, S, salida, 1);
    if (w != h) return Longitud_No_Valida_Dem;
    std::vector<int16_t> copia(muestras, muestras + size_t(h) * size_t(S));
    Transpone(copia.data(), w, S);
    return Codifica(copia.data(), w, h, S, salida, 2);
}

void Codifica_Tile_Dem_Mejor(const int16_t* muestras, int32_t w, int32_t h, int32_t S,
                             std::vector<uint8_t>& salida)
{
    bool ceros = true;
    for (int32_t r = 0; r < h && ceros; r++)
        for (int32_t x = 0; x < w && ceros; x++) ceros = muestras[r * S + x] == 0;
    if (ceros) {
        salida.assign(1, 0);
        return;
    }
    Codifica_Tile_Dem(muestras, w, h, S, salida, false);
    if (w != h) return;
    std::vector<uint8_t> otra;
    if (Codifica_Tile_Dem(muestras, w, h, S, otra, true) < int32_t(salida.size())) salida.swap(otra);
}

namespace {

// The bit stream of a tile as TLectorBits reads it (fields from the lowest bit of
// 32-bit words up; a field past the end reads 0 and leaves the position), with
// whole segments read without a check per field once they are known to fit.
class TLectorTile {
public:
    TLectorTile(const uint8_t* datos, size_t n) : palabras_((n + 3) / 4 + 1, 0), total_(uint64_t((n + 3) / 4) * 32)
    {
        if (n) std::memcpy(palabras_.data(), datos, n);
    }

    int Lee(int n, bool con_signo)
    {
        if (n < 1 || n > 32 || pos_ + uint64_t(n) > total_) return 0;
        return Campo(n, con_signo);
    }
    // Room for `campos` fields of n bits.
    bool Caben(int64_t campos, int n) const { return pos_ + uint64_t(campos) * uint64_t(n) <= total_; }
    // A signed field of n bits (1-32) known to fit.
    int Campo(int n, bool con_signo = true)
    {
        const size_t i = size_t(pos_ >> 5);
        const uint64_t doble = uint64_t(palabras_[i + 1]) << 32 | palabras_[i];
        uint32_t v = uint32_t(doble >> (pos_ & 31)) & Mascara_Bits(n);
        pos_ += uint64_t(n);
        if (con_signo && n < 32 && (v >> (n - 1)) & 1) v |= ~Mascara_Bits(n);
        return int(v);
    }

private:
    // One word more than the stream, so that a field is read from two words.
    std::vector<uint32_t> palabras_;
    uint64_t total_;
    uint64_t pos_ = 0;
};

// The samples x0..x1-1 of row s from residuals of B bits under predictor P (B 16:
// the samples themselves); the predictors that look above are never asked of row 0.
template <class L> void Segmento(L lee, int16_t* s, int32_t x0, int32_t x1, int32_t w, int P, int B)
{
    if (B == 16) {
        for (int32_t x = x0; x < x1; x++) s[x] = int16_t(lee());
        return;
    }
    switch (P) {
    case 0:
        for (int32_t x = x0; x < x1; x++) s[x] = int16_t(s[x - 1] + lee());
        break;
    case 1:
        for (int32_t x = x0; x < x1; x++) {
            const int32_t a = s[x - 1];
            s[x] = int16_t((x >= 2 ? a + (a - s[x - 2]) : a) + lee());
        }
        break;
    case 2:
        for (int32_t x = x0; x < x1; x++) s[x] = int16_t(((int32_t(s[x - 1]) + s[x - w]) >> 1) + lee());
        break;
    default:
        for (int32_t x = x0; x < x1; x++) s[x] = int16_t(s[x - w] + lee());
    }
}

} // namespace

bool Decodifica_Tile_Dem(const uint8_t* datos, size_t n, int32_t w, int32_t h, int16_t* muestras, int32_t S)
{
    if (w < 1 || h < 1 || S < w) return false;
    std::fill(muestras, muestras + size_t(h) * size_t(S), int16_t(0));
    TLectorTile l(datos, n);
    const int modo = l.Lee(2, false);
    if (modo == 0) return true;
    if (modo == 3 || (modo == 2 && w != h)) return false;
    const int F = l.Lee(5, false);
    int W = 16;
    for (int32_t r = 0; r < h; r++) {
        int16_t* s = muestras + size_t(r) * size_t(S);
        const int k = l.Lee(3, false);
        if (k > 3) return false;
        const int32_t primero = W > 0 ? l.Lee(W, true) : 0;
        s[0] = int16_t(W < 16 ? primero + s[-w] : primero);
        if (r == 0) W = F;
        const int segmentos = 1 << k;
        for (int j = 0; j < segmentos; j++) {
            int32_t x0, x1;
            Columnas(w, segmentos, j, x0, x1);
            const int P = l.Lee(3, false);
            const int N = l.Lee(4, false);
            const int B = N > 0 ? N + 1 : 0;
            if (P > 3 || (r == 0 && P >= 2 && B != 16 && x0 < x1)) return false;
            if (x0 >= x1) continue;
            if (B == 0)
                Segmento([] { return 0; }, s, x0, x1, w, P, B);
            else if (l.Caben(x1 - x0, B))
                Segmento([&] { return l.Campo(B); }, s, x0, x1, w, P, B);
            else
                Segmento([&] { return l.Lee(B, true); }, s, x0, x1, w, P, B);
        }
    }
    if (modo == 2) Transpone(muestras, w, S);
    return true;
}
