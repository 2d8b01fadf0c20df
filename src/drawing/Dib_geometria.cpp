// Geometric operations of the bitmap: the mask of a key colour, rotation into the
// bounding box of the turned picture, scaled and reduced copies, cropping and the
// row order. They sample the nearest source pixel (truncated toward zero) and
// never read outside the source.

#include "drawing/Dib_ig.h"

#include "base/Monitor_proc.h"
#include "drawing/Rect4_ig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Creates d with the size given and o's depth, 16- or 32-bit format and table.
bool Crea_Como(TDibIG& d, const TDibIG& o, int32_t ancho, int32_t alto, int bits)
{
    int cuenta = 0;
    TTablaColores tabla = o.Retorna_Paleta(cuenta);
    if (bits != o.Retorna_Bits_Pixel()) tabla.reset(), cuenta = 0;
    return d.Crea(ancho, alto, bits, cuenta, tabla.get());
}

// The bytes of pixel (x, y) of a bitmap of 8 bits or more, through its strips
// when it has no pixel block; null outside it.
const uint8_t* Direccion(const TDibIG& d, int x, int y)
{
    if (x < 0 || y < 0 || x >= d.Retorna_Ancho()) return nullptr;
    const int n = d.Retorna_Bits_Pixel() / 8;
    if (d.Bits()) {
        if (y >= d.Alto_Absoluto() || d.Es_Comprimido()) return nullptr;
        return d.Bits() + int64_t(y) * d.Bytes_Fila() + int64_t(x) * n;
    }
    const VectorP<TDibIG>& tiras = d.Tiras();
    for (int i = tiras.Primero(); i < tiras.Num(); i++) {
        if (!tiras.Existe(i)) continue;
        const TDibIG& t = tiras[i];
        if (y < t.Alto_Absoluto())
            return t.Retorna_Bits_Pixel() == d.Retorna_Bits_Pixel() ? Direccion(t, x, y) : nullptr;
        y -= t.Alto_Absoluto();
    }
    return nullptr;
}

int Signo(int v)
{
    return v < 0 ? -1 : 1;
}

} // namespace

void TDibIG::Crea_Mascara(TDibIG& origen, TColorIG color)
{
    origen.Expande_RLE8();
    origen.Asegura_Negro_Paleta();
    const uint32_t tabla[2] = {0x000000, 0xFFFFFF};
    if (!Crea(origen.Retorna_Ancho(), origen.Retorna_Alto(), 1, 2, tabla)) return;
    const int w = origen.Retorna_Ancho();
    std::vector<uint32_t> fila(static_cast<size_t>(w));
    const uint32_t clave = Palabra_De_Color(color) & 0xFFFFFF;
    for (int y = 0; y < origen.Alto_Absoluto(); y++) {
        origen.Lee_Fila(y, fila.data());
        for (int x = 0; x < w; x++) {
            const bool igual = (fila[size_t(x)] & 0xFFFFFF) == clave;
            Pon_Indice(x, y, igual);
            if (igual) origen.Pon_Pixel(x, y, 0);
        }
    }
}

TDibIG::TCajaGiro TDibIG::Caja_Giro(int w, int h, double c, double s)
{
    const double xs[4] = {0, -h * s, w * c - h * s, w * c};
    const double ys[4] = {0, h * c, w * s + h * c, w * s};
    TCajaGiro r;
    r.min_x = *std::min_element(xs, xs + 4);
    r.min_y = *std::min_element(ys, ys + 4);
    const double ancho = *std::max_element(xs, xs + 4) - r.min_x, alto = *std::max_element(ys, ys + 4) - r.min_y;
    // The rounding of cos and sin of a right angle does not add a row or column.
    constexpr double Holgura = 1e-9;
    r.ancho = int(std::ceil(ancho - Holgura));
    r.alto = int(std::ceil(alto - Holgura));
    // Centred, the picture turns alike whichever way its rows are stored.
    r.min_x -= (r.ancho - ancho) / 2;
    r.min_y -= (r.alto - alto) / 2;
    return r;
}

bool TDibIG::Rota(TDibIG& origen, double angulo, TColorIG color_fuera, bool pinta_fuera, TColorIG relleno,
                  TMonitorProc* monitor)
{
    Libera();
    if (origen.Vacio() || !origen.Bits()) return false;
    origen.Expande_RLE8();
    if (origen.Es_Comprimido()) return false;
    if (origen.Retorna_Alto() < 0) angulo = -angulo;
    const double c = std::cos(angulo), s = std::sin(angulo);
    const int W = origen.Retorna_Ancho(), H = origen.Alto_Absoluto(), bits = origen.Retorna_Bits_Pixel();
    const TCajaGiro caja = Caja_Giro(W, H, c, s);
    if (monitor) monitor->Pon_Total(caja.alto);
    if (!Crea_Como(*this, origen, caja.ancho, Signo(origen.Retorna_Alto()) * caja.alto, bits)) return false;
    const int indice_fuera = bits <= 8 && pinta_fuera ? Indice_Color(color_fuera, false) : 0;
    Rellena(relleno);
    const int n = bits / 8;
    for (int i = 0; i < caja.alto; i++) {
        if (monitor) {
            monitor->Avanza(i - monitor->Hechos());
            if (monitor->Cancelado()) return false;
        }
        // Each pixel takes the source pixel under its centre.
        const double Y = i + 0.5 + caja.min_y;
        for (int j = 0; j < caja.ancho; j++) {
            const double X = j + 0.5 + caja.min_x;
            const int sx = int(std::floor(X * c + Y * s)), sy = int(std::floor(Y * c - X * s));
            if (sx < 0 || sy < 0 || sx >= W || sy >= H) {
                if (!pinta_fuera) continue;
                if (bits <= 8)
                    Pon_Indice(j, i, indice_fuera);
                else
                    Pon_Pixel(j, i, color_fuera);
            } else if (bits >= 8) {
                std::memcpy(Fila(i) + int64_t(j) * n, origen.Fila(sy) + int64_t(sx) * n, size_t(n));
            } else {
                Pon_Indice(j, i, origen.Retorna_Indice(sx, sy));
            }
        }
    }
    return true;
}

int64_t TDibIG::Memoria_Rotacion(double angulo) const
{
    if (Vacio()) return -1;
    const TCajaGiro caja = Caja_Giro(Retorna_Ancho(), Alto_Absoluto(), std::cos(angulo), std::sin(angulo));
    return int64_t(Retorna_Bits_Pixel() / 8) * caja.ancho * caja.alto;
}

bool TDibIG::Copia_Escalado(const TRect& destino, const TRect& origen, const TDibIG& fuente)
{
    if (Vacio() || fuente.Vacio() || !pixeles_ || Es_Comprimido() || fuente.Es_Comprimido()) return false;
    const int sw = origen.Width(), sh = origen.Height();
    if (sw <= 0 || sh == 0 || origen.left < 0 || std::min(origen.top, origen.bottom) < 0) return false;
    if (fuente.Retorna_Ancho() < origen.right || fuente.Alto_Absoluto() < std::max(origen.top, origen.bottom))
        return false;
    const int dw = destino.Width(), dh = destino.Height();
    if (dw <= 0 || dh == 0) return false;
    const double paso_x = double(sw) / dw, paso_y = double(sh) / dh;
    if (paleta_ && fuente.paleta_)
        std::memcpy(paleta_, fuente.paleta_, size_t(std::min(num_colores_, fuente.num_colores_)) * 4);
    const bool planos = fuente.plano_ && Retorna_Bits_Pixel() == 16 && fuente.Retorna_Bits_Pixel() == 16;
    if (planos) Crea_Plano_Transparencia();
    const int bits = Retorna_Bits_Pixel(), n = bits / 8;
    const bool misma = bits == fuente.Retorna_Bits_Pixel();
    const int W = Retorna_Ancho(), H = Alto_Absoluto();
    const int fw = fuente.Retorna_Ancho(), fh = fuente.Alto_Absoluto();
    for (int k = 0; k < std::abs(dh); k++) {
        const int y = destino.top + k * Signo(dh);
        if (y < 0 || y >= H) continue;
        const int sy = std::clamp(int(origen.top + k * Signo(dh) * paso_y), 0, fh - 1);
        double fx = origen.left;
        for (int x = destino.left; x < destino.left + dw; x++, fx += paso_x) {
            if (x < 0 || x >= W) continue;
            const int sx = std::clamp(int(fx), 0, fw - 1);
            if (misma && bits >= 8) {
                const uint8_t* p = Direccion(fuente, sx, sy);
                if (!p) continue;
                std::memcpy(Fila(y) + int64_t(x) * n, p, size_t(n));
                if (planos && plano_ && fuente.plano_)
                    plano_[size_t(int64_t(y) * (Bytes_Fila() / 2) + x)] =
                        fuente.plano_[size_t(int64_t(sy) * (fuente.Bytes_Fila() / 2) + sx)];
            } else if (misma) {
                Pon_Indice(x, y, fuente.Retorna_Indice(sx, sy));
            } else {
                Pon_Pixel(x, y, fuente.Retorna_Pixel(sx, sy));
            }
        }
    }
    return true;
}

bool TDibIG::Copia_Reducida(const TRect& tamano, const TRect& origen, TDibIG& destino, int,
                            TMonitorProc* monitor) const
{
    if (Vacio() || Es_Comprimido() || origen.Width() <= 0 || origen.Height() <= 0) return false;
    int tw = tamano.Width(), th = tamano.Height();
    if (std::max(double(tw) / origen.Width(), double(th) / origen.Height()) > 1) {
        tw = origen.Width();
        th = origen.Height();
    }
    if (tw <= 0 || th <= 0) return false;
    if (!pixeles_ && tiras_.Num() < 2) return false;
    const double paso_x = double(origen.Width()) / tw, paso_y = double(origen.Height()) / th;
    const int bits = Retorna_Bits_Pixel(), n = bits / 8;
    if (!Crea_Como(destino, *this, tw, Signo(Retorna_Alto()) * th, bits)) return false;
    if (monitor) monitor->Pon_Total(th);
    for (int i = 0; i < th; i++) {
        if (monitor) {
            monitor->Avanza(i - monitor->Hechos());
            if (monitor->Cancelado()) return false;
        }
        const int sy = int(origen.top + i * paso_y);
        if (sy < 0 || sy >= Alto_Absoluto()) continue;
        for (int j = 0; j < tw; j++) {
            const int sx = int(origen.left + j * paso_x);
            if (sx < 0 || sx >= Retorna_Ancho()) continue;
            if (bits >= 8) {
                const uint8_t* p = Direccion(*this, sx, sy);
                if (p) std::memcpy(destino.Fila(i) + int64_t(j) * n, p, size_t(n));
            } else {
                destino.Pon_Indice(j, i, Retorna_Indice(sx, sy));
            }
        }
    }
    return true;
}

bool TDibIG::Recorta(TDibIG& destino, const TRect& r) const
{
    if (Vacio() || r.Width() <= 0 || r.Height() <= 0) return false;
    const int bits = Retorna_Bits_Pixel();
    if (!Crea_Como(destino, *this, r.Width(), Signo(Retorna_Alto()) * r.Height(), bits == 16 ? 24 : bits))
        return false;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) {
            if (bits > 8)
                destino.Pon_Pixel(x - r.left, y - r.top, Retorna_Pixel(x, y));
            else
                destino.Pon_Indice(x - r.left, y - r.top, Retorna_Indice(x, y));
        }
    return true;
}

void TDibIG::Pon_Ydown(bool abajo_arriba)
{
    if (Vacio() || !pixeles_ || Es_Comprimido() || (Retorna_Alto() > 0) == abajo_arriba) return;
    const int H = Alto_Absoluto();
    const size_t fila = size_t(Bytes_Por_Fila(Retorna_Ancho(), Retorna_Bits_Pixel()));
    std::vector<uint8_t> temp(fila);
    for (int i = 0; i < H / 2; i++) {
        std::memcpy(temp.data(), Fila(i), fila);
        std::memcpy(Fila(i), Fila(H - 1 - i), fila);
        std::memcpy(Fila(H - 1 - i), temp.data(), fila);
    }
    Pon_Campo(8, uint32_t(-Retorna_Alto()));
}
