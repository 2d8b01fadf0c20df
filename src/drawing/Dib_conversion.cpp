// Depth conversion and colour reduction of the bitmap: run-length expansion,
// conversions among depths through rows of pixel words, grey copies, 8-bit
// pictures of few colours, reduction to a colour table, blending over a colour
// and the premultiplied 5-6-5 form with a transparency plane.

#include "drawing/Dib_ig.h"

#include "drawing/Matriz_dib_paleta.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// The bitmap itself, or its expansion in temp when it is still run-length coded.
const TDibIG& Expandido(const TDibIG& d, TDibIG& temp)
{
    if (!d.Es_Comprimido()) return d;
    temp.Copia_De(d);
    temp.Expande_RLE8();
    return temp;
}

} // namespace

bool TDibIG::Convierte_En(TDibIG& destino, int bits, int codigo, bool reservado_alfa) const
{
    TDibIG temp;
    const TDibIG& o = Expandido(*this, temp);
    if (o.Vacio() || !o.pixeles_) return false;
    if (!destino.Crea(o.Retorna_Ancho(), o.Retorna_Alto(), bits, bits == 16 && codigo == 565 ? 565 : 0,
                      nullptr))
        return false;
    std::vector<uint32_t> fila(static_cast<size_t>(o.Retorna_Ancho()));
    for (int y = 0; y < o.Alto_Absoluto(); y++) {
        o.Lee_Fila(y, fila.data(), reservado_alfa);
        destino.Escribe_Fila(y, fila.data());
    }
    return true;
}

void TDibIG::Convierte_A(int bits, int codigo, bool reservado_alfa)
{
    TDibIG temp;
    if (!Convierte_En(temp, bits, codigo, reservado_alfa)) return;
    Intercambia(temp);
    plano_.reset();
    copia_pantalla_.reset();
}

void TDibIG::Cambia_Bits(int bits, int codigo)
{
    Expande_RLE8();
    const int actual = Retorna_Bits_Pixel();
    if (Vacio() || !pixeles_ || actual == bits || actual == 0) return;
    if (bits != 16 && bits != 24 && bits != 32) return;
    if (actual <= 8 && bits == 32)
        Convierte_Paleta_a_32();
    else
        Convierte_A(bits, codigo);
}

void TDibIG::Copia_Con_Bits(int bits, TDibIG& destino) const
{
    if (bits == Retorna_Bits_Pixel()) {
        destino.Copia_De(*this);
    } else if (Retorna_Bits_Pixel() <= 8 && bits == 24 && !Es_Comprimido()) {
        Expande_Paleta_a_24(destino);
    } else {
        destino.Copia_De(*this);
        destino.Cambia_Bits(bits, -1);
    }
}

void TDibIG::Expande_RLE8()
{
    const int bits = Retorna_Bits_Pixel();
    const bool rle8 = bits == 8 && Compresion() == Dib_RLE8, rle4 = bits == 4 && Compresion() == Dib_RLE4;
    if (Vacio() || !(rle8 || rle4) || !pixeles_) return;
    const std::vector<uint8_t> datos(pixeles_, pixeles_ + Tamano_Imagen());
    int cuenta = 0;
    TTablaColores tabla = Retorna_Paleta(cuenta);
    TDibIG temp;
    if (!temp.Crea(Retorna_Ancho(), Retorna_Alto(), bits, cuenta & 0xFFFF, tabla.get())) return;
    const int W = temp.Retorna_Ancho(), H = temp.Alto_Absoluto();
    const size_t n = datos.size();
    int x = 0, y = 0;
    // Every byte read is inside the data and every pixel written inside its row.
    auto escribe = [&](uint8_t v) {
        if (x < W && y < H) {
            if (rle8)
                temp.Fila(y)[x] = v;
            else
                temp.Pon_Indice(x, y, v);
        }
        x++;
    };
    // Pixel k of a byte: the byte itself, or for 4 bits its high nibble first.
    auto pixel = [&](uint8_t b, size_t k) { return rle8 ? b : uint8_t(k % 2 ? b & 0x0F : b >> 4); };
    for (size_t i = 0; i + 1 < n && y < H;) {
        const uint8_t cuenta_par = datos[i], valor = datos[i + 1];
        i += 2;
        if (cuenta_par) {
            // A 4-bit run alternates the two indexes of its byte.
            for (int k = 0; k < cuenta_par; k++) escribe(pixel(valor, size_t(k)));
        } else if (valor == 0) {
            x = 0;
            y++;
        } else if (valor == 1) {
            break;
        } else if (valor == 2) {
            if (i + 1 >= n) break;
            x += datos[i];
            y += datos[i + 1];
            i += 2;
        } else {
            // An absolute run of `valor` pixels, its bytes padded to an even count.
            const size_t bytes = rle8 ? valor : (size_t(valor) + 1) / 2;
            for (size_t k = 0; k < valor; k++) {
                const size_t b = i + (rle8 ? k : k / 2);
                if (b >= n) break;
                escribe(pixel(datos[b], k));
            }
            i += (bytes + 1) & ~size_t(1);
        }
    }
    Intercambia(temp);
    plano_.reset();
    copia_pantalla_.reset();
}

void TDibIG::Expande_Paleta_a_24(TDibIG& destino) const
{
    if (Vacio() || Retorna_Bits_Pixel() > 8) return;
    Convierte_En(destino, 24, -1, false);
}

void TDibIG::Convierte_Paleta_a_32()
{
    if (Retorna_Bits_Pixel() <= 8) Convierte_A(32, -1, true);
}

void TDibIG::Convierte_16_a_24()
{
    if (Retorna_Bits_Pixel() == 16) Convierte_A(24, -1);
}

void TDibIG::Convierte_16_a_32()
{
    if (Retorna_Bits_Pixel() == 16) Convierte_A(32, -1);
}

void TDibIG::Convierte_32_a_24()
{
    if (Retorna_Bits_Pixel() == 32) Convierte_A(24, -1);
}

bool TDibIG::Empaqueta_32_a_24()
{
    if (Vacio() || !pixeles_ || Retorna_Bits_Pixel() != 32 || Retorna_Alto() >= 0 || mascaras_ ||
        Es_Comprimido() || Bytes_Fila() != 4 * Retorna_Ancho())
        return false;
    const int w = Retorna_Ancho(), h = Alto_Absoluto();
    const int64_t fila = Bytes_Por_Fila(w, 24), cabecera = pixeles_ - bloque_.get();
    // A pixel's three bytes never reach past its own word, so going forward reads
    // every word before it is overwritten.
    for (int64_t y = 0; y < h; y++) {
        const uint8_t* o = pixeles_ + y * 4 * w;
        uint8_t* d = pixeles_ + y * fila;
        for (int x = 0; x < w; x++) {
            uint32_t p;
            std::memcpy(&p, o + 4 * x, 4);
            d[3 * x] = uint8_t(p);
            d[3 * x + 1] = uint8_t(p >> 8);
            d[3 * x + 2] = uint8_t(p >> 16);
        }
        std::memset(d + 3 * w, 0, size_t(fila - 3 * w));
    }
    std::vector<uint8_t> temp(static_cast<size_t>(fila));
    for (int64_t y = 0; y < h / 2; y++) {
        uint8_t* a = pixeles_ + y * fila;
        uint8_t* b = pixeles_ + (h - 1 - y) * fila;
        std::memcpy(temp.data(), a, size_t(fila));
        std::memcpy(a, b, size_t(fila));
        std::memcpy(b, temp.data(), size_t(fila));
    }
    TCabeceraDib c = Cabecera();
    c.alto = h;
    c.bits = 24;
    c.tamano_imagen = uint32_t(fila * h);
    c.Escribe(bloque_.get());
    bytes_fila_ = -1;
    plano_.reset();
    copia_pantalla_.reset();
    // The tail goes back; the block may move (it has no table or masks to follow it).
    const int64_t total = cabecera + fila * h;
    if (auto* menor = static_cast<uint8_t*>(std::realloc(bloque_.get(), size_t(total)))) {
        (void)bloque_.release();
        bloque_.reset(menor);
        pixeles_ = menor + cabecera;
        longitud_bloque_ = total;
    }
    return true;
}

void TDibIG::Convierte_24_a_32()
{
    if (Retorna_Bits_Pixel() == 24) Convierte_A(32, -1);
}

void TDibIG::Convierte_24_a_16(int codigo)
{
    if (Retorna_Bits_Pixel() == 24) Convierte_A(16, codigo);
}

void TDibIG::Convierte_32_a_16(int codigo)
{
    if (Retorna_Bits_Pixel() == 32) Convierte_A(16, codigo);
}

int TDibIG::Empaqueta_555(uint16_t* palabras, const uint8_t* bytes, int n)
{
    for (int i = 0; i < n; i++, bytes += 3)
        palabras[i] = uint16_t(bytes[0] >> 3 | (bytes[1] >> 3) << 5 | (bytes[2] >> 3) << 10);
    return n;
}

void TDibIG::Copia_Grises(TDibIG& destino) const
{
    TDibIG temp;
    const TDibIG& o = Expandido(*this, temp);
    if (o.Vacio() || !o.pixeles_) return;
    const int w = o.Retorna_Ancho(), h = o.Retorna_Alto(), bits = o.Retorna_Bits_Pixel();
    std::vector<uint32_t> fila(static_cast<size_t>(w));
    auto gris = [](uint32_t p) { return ((p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF)) / 3; };
    if (bits == 32 || (bits == 16 && o.plano_)) {
        if (!destino.Crea(w, h, bits, 0, nullptr)) return;
        for (int y = 0; y < o.Alto_Absoluto(); y++) {
            o.Lee_Fila(y, fila.data());
            for (uint32_t& p : fila) {
                const uint32_t g = gris(p);
                p = (p & 0xFF000000) | g | g << 8 | g << 16;
            }
            destino.Escribe_Fila(y, fila.data());
        }
        if (bits == 16) {
            destino.Crea_Plano_Transparencia();
            if (destino.plano_)
                std::memcpy(destino.plano_.get(), o.plano_.get(), size_t(o.Bytes_Imagen() / 2));
        }
        return;
    }
    if (!destino.Crea(w, h, 8, 256, nullptr)) return;
    destino.Paleta_Grises();
    for (int y = 0; y < o.Alto_Absoluto(); y++) {
        o.Lee_Fila(y, fila.data());
        uint8_t* d = destino.Fila(y);
        for (int x = 0; x < w; x++) d[x] = uint8_t(gris(fila[size_t(x)]));
    }
}

bool TDibIG::Crea_Paletizado(const TDibIG& origen, TDibIG& destino)
{
    TDibIG temp;
    const TDibIG& o = Expandido(origen, temp);
    if (o.Vacio() || !o.pixeles_) return false;
    const int w = o.Retorna_Ancho();
    // Distinct colours in order of first appearance; 254 fit after entry 0.
    std::unordered_map<uint32_t, int> indices;
    uint32_t tabla[256];
    tabla[0] = 0x636363;
    int n = 0;
    std::vector<uint32_t> fila(static_cast<size_t>(w));
    for (int y = 0; y < o.Alto_Absoluto(); y++) {
        o.Lee_Fila(y, fila.data());
        for (uint32_t p : fila) {
            p &= 0xFFFFFF;
            if (indices.count(p)) continue;
            if (n == 254) return false;
            indices[p] = ++n;
            tabla[n] = p;
        }
    }
    for (int i = n + 1; i < 256; i++) tabla[i] = 0;
    if (!destino.Crea_Bloque(w, o.Retorna_Alto(), 8, 256, tabla, true)) return false;
    for (int y = 0; y < o.Alto_Absoluto(); y++) {
        o.Lee_Fila(y, fila.data());
        uint8_t* d = destino.Fila(y);
        // Exact matches are searched from entry 0, so (99, 99, 99) takes index 0.
        for (int x = 0; x < w; x++) {
            const uint32_t p = fila[size_t(x)] & 0xFFFFFF;
            d[x] = uint8_t(p == tabla[0] ? 0 : indices[p]);
        }
    }
    return true;
}

bool TDibIG::Reduce_Colores(int bits, int cuenta, const uint32_t* tabla, TMatrizDibPaleta* cache)
{
    Expande_RLE8();
    TDibIG temp;
    if (!temp.Copia_De(*this)) return false;
    if (!Crea(temp.Retorna_Ancho(), temp.Retorna_Alto(), bits, cuenta, tabla)) return false;
    plano_.reset();
    copia_pantalla_.reset();
    const int w = Retorna_Ancho();
    std::vector<uint32_t> fila(static_cast<size_t>(w));
    bool hay_previo = false;
    TColorIG previo;
    int indice = 0;
    for (int y = 0; y < Alto_Absoluto(); y++) {
        temp.Lee_Fila(y, fila.data());
        for (int x = 0; x < w; x++) {
            const TColorIG c = Color_De_Palabra(fila[size_t(x)]);
            if (!hay_previo || c != previo) {
                if (cache) {
                    indice = cache->Retorna(c);
                    if (indice == -1) {
                        indice = Indice_Color(c, true);
                        cache->Pon(c, int16_t(indice));
                    }
                } else {
                    indice = Indice_Color(c, true);
                }
                previo = c;
                hay_previo = true;
            }
            Pon_Indice(x, y, indice);
        }
    }
    return true;
}

void TDibIG::Mezcla_Con_Color(TColorIG fondo)
{
    if (Retorna_Bits_Pixel() != 32 || !pixeles_) return;
    const uint32_t f = Palabra_De_Color(fondo);
    const int w = Retorna_Ancho();
    std::vector<uint32_t> fila(static_cast<size_t>(w));
    for (int y = 0; y < Alto_Absoluto(); y++) {
        Lee_Fila(y, fila.data());
        for (uint32_t& p : fila) {
            const uint32_t a = p >> 24;
            uint32_t r = p & 0xFF000000;
            for (int s = 0; s < 24; s += 8)
                r |= ((((f >> s & 0xFF) * (255 - a)) >> 8) + (p >> s & 0xFF) * a / 256) << s;
            p = r;
        }
        Escribe_Fila(y, fila.data());
    }
}

void TDibIG::Convierte_32_a_565_Alfa()
{
    if (Retorna_Bits_Pixel() != 32 || !pixeles_) return;
    const int w = Retorna_Ancho(), h = Alto_Absoluto();
    const int64_t paso = Bytes_Por_Fila(w, 16) / 2;
    std::unique_ptr<uint8_t[]> plano(new (std::nothrow) uint8_t[size_t(paso * h)]());
    if (!plano) return;
    std::vector<uint32_t> fila(static_cast<size_t>(w));
    for (int y = 0; y < h; y++) {
        Lee_Fila(y, fila.data());
        for (int x = 0; x < w; x++) {
            uint32_t& p = fila[size_t(x)];
            const uint32_t c = p >> 24;
            if (c < 255)
                p = ((p & 0xFF) * c >> 8) | ((p >> 8 & 0xFF) * c >> 8) << 8 |
                    ((p >> 16 & 0xFF) * c >> 8) << 16;
            p &= 0xFFFFFF;
            plano[size_t(y * paso + x)] = uint8_t(255 - c);
        }
        Escribe_Fila(y, fila.data());
    }
    Convierte_32_a_16(565);
    plano_ = std::move(plano);
}
