// The bitmap's block, creation, pixel access, colour table, strips and
// transparency.

#include "drawing/Dib_ig.h"

#include "base/Lanza_error.h"
#include "drawing/Bytes_le.h"
#include "drawing/Filtro_dib.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_pixeles.h"
#include "platform/system/Memoria_fisica.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

using namespace bytes_le;

namespace {

// Header field offsets.
enum {
    O_Ancho = 4,
    O_Alto = 8,
    O_Bits = 14,
    O_Compresion = 16,
    O_Tamano = 20,
    O_Res_X = 24,
    O_Res_Y = 28,
    O_Usados = 32
};

// Blocks from this size hold at least one whole huge page, asked for before the
// pixels fill them.
constexpr int64_t Bloque_Grande = int64_t(4) << 20;

bool Es_Profundidad(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// 16-bit words of 5-5-5 and 5-6-5 to and from pixel words.
uint32_t Desde_16(uint16_t w, bool f565)
{
    uint32_t r, g, b = (w & 0x1F) << 3;
    if (f565) {
        r = (w >> 11 & 0x1F) << 3;
        g = (w >> 5 & 0x3F) << 2;
    } else {
        r = (w >> 10 & 0x1F) << 3;
        g = (w >> 5 & 0x1F) << 3;
    }
    return b | g << 8 | r << 16;
}
uint16_t A_16(uint32_t p, bool f565)
{
    const uint32_t b = p & 0xFF, g = p >> 8 & 0xFF, r = p >> 16 & 0xFF;
    if (f565) return uint16_t(b >> 3 | (g >> 2) << 5 | (r >> 3) << 11);
    return uint16_t(b >> 3 | (g >> 3) << 5 | (r >> 3) << 10);
}

} // namespace

void TCabeceraDib::Lee(const uint8_t* p)
{
    tamano = Lee32(p);
    ancho = int32_t(Lee32(p + 4));
    alto = int32_t(Lee32(p + 8));
    planos = Lee16(p + 12);
    bits = Lee16(p + 14);
    compresion = Lee32(p + 16);
    tamano_imagen = Lee32(p + 20);
    pixels_metro_x = int32_t(Lee32(p + 24));
    pixels_metro_y = int32_t(Lee32(p + 28));
    colores_usados = Lee32(p + 32);
    colores_importantes = Lee32(p + 36);
}

void TCabeceraDib::Escribe(uint8_t* p) const
{
    Pon32(p, tamano);
    Pon32(p + 4, uint32_t(ancho));
    Pon32(p + 8, uint32_t(alto));
    Pon16(p + 12, planos);
    Pon16(p + 14, bits);
    Pon32(p + 16, compresion);
    Pon32(p + 20, tamano_imagen);
    Pon32(p + 24, uint32_t(pixels_metro_x));
    Pon32(p + 28, uint32_t(pixels_metro_y));
    Pon32(p + 32, colores_usados);
    Pon32(p + 36, colores_importantes);
}

TDibIG::TDibIG() = default;

TDibIG::TDibIG(const TBitmapIG& bitmap, bool convierte16, bool abajo_arriba)
{
    Crea_De_TBitmapIG(bitmap, convierte16, abajo_arriba);
}

TDibIG::~TDibIG()
{
    // Not virtual dispatch: the derived part is already gone.
    TDibIG::Libera();
}

uint32_t TDibIG::Campo(int offset) const
{
    return bloque_ ? Lee32(bloque_.get() + offset) : 0;
}

void TDibIG::Pon_Campo(int offset, uint32_t v)
{
    if (bloque_) Pon32(bloque_.get() + offset, v);
}

TCabeceraDib TDibIG::Cabecera() const
{
    TCabeceraDib c;
    if (bloque_) c.Lee(bloque_.get());
    return c;
}

int32_t TDibIG::Retorna_Ancho() const
{
    return int32_t(Campo(O_Ancho));
}

int32_t TDibIG::Retorna_Alto() const
{
    return int32_t(Campo(O_Alto));
}

int TDibIG::Retorna_Bits_Pixel() const
{
    return bloque_ ? Lee16(bloque_.get() + O_Bits) : 0;
}

uint32_t TDibIG::Compresion() const
{
    return Campo(O_Compresion);
}

uint32_t TDibIG::Colores_Usados() const
{
    return Campo(O_Usados);
}

uint32_t TDibIG::Tamano_Imagen() const
{
    return Campo(O_Tamano);
}

void TDibIG::Pon_Resolucion(int32_t x, int32_t y)
{
    Pon_Campo(O_Res_X, uint32_t(x));
    Pon_Campo(O_Res_Y, uint32_t(y));
}

int32_t TDibIG::Alto_Absoluto() const
{
    return int32_t(std::min<int64_t>(std::llabs(Retorna_Alto()), INT32_MAX));
}

int32_t TDibIG::Bytes_Fila() const
{
    if (bytes_fila_ > 0) return bytes_fila_;
    return int32_t(Bytes_Por_Fila(Retorna_Ancho(), Retorna_Bits_Pixel()));
}

int64_t TDibIG::Bytes_Imagen() const
{
    return Bytes_Por_Fila(Retorna_Ancho(), Retorna_Bits_Pixel()) * Alto_Absoluto();
}

int64_t TDibIG::Longitud_Cabecera() const
{
    if (!bloque_) return 0;
    return 40 + (mascaras_ ? 12 : 0) + int64_t(Colores_Usados()) * 4;
}

int TDibIG::Colores_Por_Bits(int bits)
{
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    case 16:
    case 24:
    case 32:
        return 0;
    default:
        return -1;
    }
}

int TDibIG::Codigo_Formato_16() const
{
    if (Retorna_Bits_Pixel() != 16) return 888;
    if (mascaras_ && mascaras_[0] == 0xF800 && mascaras_[1] == 0x07E0 && mascaras_[2] == 0x001F) return 565;
    return 555;
}

bool TDibIG::Es_Comprimido() const
{
    const uint32_t c = Compresion();
    return bloque_ && c != Dib_RGB && c != Dib_Bitfields;
}

int64_t TDibIG::Memoria_Ocupada() const
{
    int64_t total = Tamano_Imagen();
    if (plano_) total += int64_t(Retorna_Ancho()) * Alto_Absoluto();
    if (copia_pantalla_) total += copia_pantalla_->Memoria_Ocupada();
    return total;
}

void TDibIG::Libera()
{
    copia_pantalla_.reset();
    plano_.reset();
    bloque_.reset();
    longitud_bloque_ = 0;
    mascaras_ = nullptr;
    pixeles_ = nullptr;
    paleta_ = nullptr;
    num_colores_ = 0;
    bytes_fila_ = -1;
}

bool TDibIG::Reserva_Cabecera(const TCabeceraDib& c, bool con_pixeles)
{
    if (c.tamano != 40) Lanza_Texto_Error("TXGdi::Raise(IDS_INVALIDDIBHANDLE)");
    Libera();
    if (!Es_Profundidad(c.bits) || c.ancho <= 0 || c.alto == 0 || c.alto == INT32_MIN) return false;
    const bool campos = c.compresion == Dib_Bitfields;
    int64_t colores = c.colores_usados ? int64_t(c.colores_usados) : std::max(0, Colores_Por_Bits(c.bits));
    if (colores > 256) return false;
    const int64_t cabecera = 40 + (campos ? 12 : 0) + colores * 4;
    const int64_t total = cabecera + (con_pixeles ? int64_t(c.tamano_imagen) : 0);
    if (total > Maximo_Bloque) return false;
    // Zeroed by calloc, which leaves a fresh large block untouched: its pages are
    // then asked in huge pages before the pixels fill them.
    bloque_.reset(static_cast<uint8_t*>(std::calloc(size_t(total), 1)));
    if (!bloque_) return false;
    if (total >= Bloque_Grande) platform::Pide_Paginas_Grandes(bloque_.get(), size_t(total));
    longitud_bloque_ = total;
    TCabeceraDib h = c;
    h.colores_usados = uint32_t(colores);
    h.Escribe(bloque_.get());
    uint8_t* p = bloque_.get() + 40;
    if (campos) {
        mascaras_ = reinterpret_cast<uint32_t*>(p);
        p += 12;
    }
    paleta_ = colores ? p : nullptr;
    num_colores_ = int32_t(colores);
    pixeles_ = con_pixeles ? p + colores * 4 : nullptr;
    return true;
}

bool TDibIG::Crea(int32_t ancho, int32_t alto, int bits, int cuenta, const uint32_t* tabla)
{
    // Masks for 16 bits given or asked for as 565, for 32 bits only given.
    const bool campos = (bits == 16 && (tabla || cuenta == 565)) || (bits == 32 && tabla);
    int usados = bits <= 8 ? (bits == 2 ? 4 : std::max(0, Colores_Por_Bits(bits))) : 0;
    if (cuenta > 0 && bits <= 8) usados = std::min(cuenta, 256);
    // Unchanged size, depth, format and table size: the pixels stay.
    if (bloque_ && pixeles_ && ancho == Retorna_Ancho() && alto == Retorna_Alto() &&
        bits == Retorna_Bits_Pixel() && !Es_Comprimido() && (Compresion() == Dib_Bitfields) == campos &&
        uint32_t(usados) == Colores_Usados()) {
        if (tabla && bits <= 8)
            for (int i = 0; i < usados; i++) Pon32(paleta_ + 4 * i, tabla[i] & 0xFFFFFF);
        if (tabla && campos) std::memcpy(mascaras_, tabla, 12);
        return true;
    }
    TCabeceraDib c;
    c.ancho = ancho;
    c.alto = alto;
    c.bits = uint16_t(bits);
    c.compresion = campos ? Dib_Bitfields : Dib_RGB;
    const int64_t imagen = Bytes_Por_Fila(ancho, bits) * std::llabs(int64_t(alto));
    if (imagen > Maximo_Bloque) return false;
    c.tamano_imagen = uint32_t(imagen);
    c.colores_usados = uint32_t(usados);
    if (!Reserva_Cabecera(c)) return false;
    if (bits == 1) {
        Pon32(paleta_, 0);
        Pon32(paleta_ + 4, 0xFFFFFFFF);
    }
    if (tabla && bits <= 8)
        for (int i = 0; i < usados; i++) Pon32(paleta_ + 4 * i, tabla[i] & 0xFFFFFF);
    if (tabla && campos) std::memcpy(mascaras_, tabla, 12);
    if (campos && !tabla) {
        mascaras_[0] = 0xF800;
        mascaras_[1] = 0x07E0;
        mascaras_[2] = 0x001F;
    }
    return true;
}

bool TDibIG::Crea_Bloque(int32_t ancho, int32_t alto, int bits, int cuenta, const uint32_t* tabla,
                         bool con_pixeles)
{
    Libera();
    if (cuenta == 0) cuenta = bits == 2 ? 4 : std::max(0, Colores_Por_Bits(bits));
    if (cuenta < 0 || cuenta > 256) return false;
    TCabeceraDib c;
    c.ancho = ancho;
    c.alto = alto;
    c.bits = uint16_t(bits);
    const int64_t imagen = Bytes_Por_Fila(ancho, bits) * std::llabs(int64_t(alto));
    if (imagen > Maximo_Bloque) return false;
    c.tamano_imagen = uint32_t(imagen);
    c.colores_usados = uint32_t(cuenta);
    if (!Reserva_Cabecera(c, con_pixeles)) return false;
    if (bits <= 8)
        for (int i = 0; i < cuenta; i++) {
            uint32_t e;
            if (tabla)
                e = tabla[i] & 0xFFFFFF;
            else {
                const uint32_t g = cuenta > 1 ? uint32_t(255.0 / (cuenta - 1) * i) : 0;
                e = g | g << 8 | g << 16;
            }
            Pon32(paleta_ + 4 * i, e);
        }
    return true;
}

bool TDibIG::Crea_Sobre_Bits(int32_t ancho, int32_t alto, int bits, int cuenta, const uint32_t* tabla,
                             uint8_t* pixeles, int32_t bytes_fila)
{
    if (!Crea_Bloque(ancho, alto, bits, cuenta, tabla, false)) return false;
    pixeles_ = pixeles;
    bytes_fila_ = bytes_fila;
    return true;
}

bool TDibIG::Crea_De_TBitmapIG(const TBitmapIG& bitmap, bool convierte16, bool abajo_arriba)
{
    Libera();
    const gdi::Imagen* imagen = bitmap.Imagen();
    if (!imagen || bitmap.Ancho() <= 0 || bitmap.Alto() == 0) return false;
    const int w = bitmap.Ancho(), h = std::abs(bitmap.Alto());
    const bool de16 = bitmap.Bits() == 16;
    if (!Crea(w, abajo_arriba ? h : -h, de16 ? 16 : 32, de16 ? 565 : 0, nullptr)) return false;
    if (!de16) {
        gdi::Copia_Pixeles_32(*imagen, pixeles_, Bytes_Fila(), abajo_arriba);
        return true;
    }
    gdi::Copia_Pixeles_16(*imagen, pixeles_, Bytes_Fila(), abajo_arriba);
    if (convierte16) Convierte_16_a_24();
    return true;
}

bool TDibIG::Copia_De(const TDibIG& otro)
{
    if (&otro == this) return true;
    if (otro.Vacio()) {
        Libera();
        return false;
    }
    if (otro.Es_Comprimido() || !otro.pixeles_) {
        // Stored as read (the pixels in the block) or without pixels: the block
        // goes over as it is.
        if (!Reserva_Cabecera(otro.Cabecera(), otro.pixeles_ != nullptr)) return false;
        std::memcpy(bloque_.get(), otro.bloque_.get(),
                    size_t(std::min(longitud_bloque_, otro.longitud_bloque_)));
        return true;
    }
    int cuenta = 0;
    TTablaColores tabla = otro.Retorna_Paleta(cuenta);
    if (!Crea(otro.Retorna_Ancho(), otro.Retorna_Alto(), otro.Retorna_Bits_Pixel(), cuenta, tabla.get()))
        return false;
    const int64_t fila = Bytes_Por_Fila(Retorna_Ancho(), Retorna_Bits_Pixel());
    for (int y = 0; y < Alto_Absoluto(); y++) std::memcpy(Fila(y), otro.Fila(y), size_t(fila));
    return true;
}

void TDibIG::Intercambia(TDibIG& otro)
{
    std::swap(bloque_, otro.bloque_);
    std::swap(longitud_bloque_, otro.longitud_bloque_);
    std::swap(mascaras_, otro.mascaras_);
    std::swap(pixeles_, otro.pixeles_);
    std::swap(uso_colores_, otro.uso_colores_);
    std::swap(paleta_, otro.paleta_);
    std::swap(num_colores_, otro.num_colores_);
    std::swap(bytes_fila_, otro.bytes_fila_);
}

// --- Pixel access ---

bool TDibIG::Dentro(int x, int y) const
{
    return pixeles_ && !Es_Comprimido() && x >= 0 && y >= 0 && x < Retorna_Ancho() && y < Alto_Absoluto();
}

const TDibIG* TDibIG::Tira_De(int& y) const
{
    if (y < 0) return nullptr;
    for (int i = tiras_.Primero(); i < tiras_.Num(); i++) {
        if (!tiras_.Existe(i)) continue;
        const TDibIG& t = tiras_[i];
        if (y < t.Alto_Absoluto()) return &t;
        y -= t.Alto_Absoluto();
    }
    return nullptr;
}

TColorIG TDibIG::Retorna_Pixel(int x, int y) const
{
    if (!pixeles_) {
        const TDibIG* t = Tira_De(y);
        return t ? t->Retorna_Pixel(x, y) : TColorIG(0);
    }
    if (!Dentro(x, y)) return 0;
    const uint8_t* p = Fila(y);
    switch (Retorna_Bits_Pixel()) {
    case 32:
    case 24: {
        const int n = Retorna_Bits_Pixel() / 8;
        return Color_RGB(p[x * n + 2], p[x * n + 1], p[x * n]);
    }
    case 16:
        return Color_De_Palabra(Desde_16(Lee16(p + 2 * x), Codigo_Formato_16() == 565));
    default:
        return Color_Paleta(Retorna_Indice(x, y));
    }
}

TColorIG TDibIG::Retorna_Pixel2(int x, int y, int) const
{
    return Retorna_Pixel(x, y);
}

int TDibIG::Retorna_Indice(int x, int y) const
{
    if (!pixeles_) {
        const TDibIG* t = Tira_De(y);
        return t ? t->Retorna_Indice(x, y) : 0;
    }
    if (!Dentro(x, y)) return 0;
    const uint8_t* p = Fila(y);
    const int bits = Retorna_Bits_Pixel();
    if (bits == 16) return Lee16(p + 2 * x);
    if (bits > 8) return 0;
    const int bit = x * bits;
    const int desplaza = 8 - bits - bit % 8;
    return p[bit / 8] >> desplaza & ((1 << bits) - 1);
}

void TDibIG::Pon_Indice(int x, int y, int valor)
{
    if (!Dentro(x, y)) return;
    uint8_t* p = Fila(y);
    const int bits = Retorna_Bits_Pixel();
    if (bits == 16) {
        Pon16(p + 2 * x, uint16_t(valor));
        return;
    }
    if (bits > 8) return;
    if (bits == 1) valor = valor != 0;
    const int bit = x * bits;
    const int desplaza = 8 - bits - bit % 8;
    const int mascara = ((1 << bits) - 1) << desplaza;
    p[bit / 8] = uint8_t((p[bit / 8] & ~mascara) | ((valor << desplaza) & mascara));
}

void TDibIG::Pon_Pixel(int x, int y, TColorIG c)
{
    if (!Dentro(x, y)) return;
    uint8_t* p = Fila(y);
    switch (Retorna_Bits_Pixel()) {
    case 32:
    case 24: {
        const int n = Retorna_Bits_Pixel() / 8;
        p[x * n] = c.Azul();
        p[x * n + 1] = c.Verde();
        p[x * n + 2] = c.Rojo();
        return;
    }
    case 16:
        Pon16(p + 2 * x, A_16(Palabra_De_Color(c), Codigo_Formato_16() == 565));
        return;
    default:
        Pon_Indice(x, y, Indice_Color(c, true));
    }
}

void TDibIG::Rellena(TColorIG c)
{
    if (tiras_.Num() > 0) {
        for (int i = tiras_.Primero(); i < tiras_.Num(); i++)
            if (tiras_.Existe(i)) tiras_[i].Rellena(c);
        return;
    }
    if (!pixeles_ || Es_Comprimido()) return;
    const int w = Retorna_Ancho(), bits = Retorna_Bits_Pixel();
    std::unique_ptr<uint32_t[]> fila(new uint32_t[size_t(w)]);
    if (bits >= 16) {
        std::fill(fila.get(), fila.get() + w, Palabra_De_Color(c));
        for (int y = 0; y < Alto_Absoluto(); y++) Escribe_Fila(y, fila.get());
        return;
    }
    // The index repeated over every pixel of every byte.
    const int indice = Indice_Color(c, true);
    uint8_t byte = 0;
    for (int k = 0; k < 8; k += bits) byte = uint8_t(byte << bits | indice);
    for (int y = 0; y < Alto_Absoluto(); y++) std::memset(Fila(y), byte, size_t(Bytes_Por_Fila(w, bits)));
}

void TDibIG::Rellena_Indice(int indice)
{
    for (int y = 0; y < Alto_Absoluto(); y++)
        for (int x = 0; x < Retorna_Ancho(); x++) Pon_Indice(x, y, indice);
}

void TDibIG::Lee_Fila(int y, uint32_t* salida, bool reservado_alfa) const
{
    const int w = Retorna_Ancho(), bits = Retorna_Bits_Pixel();
    if (!Dentro(0, y)) {
        std::fill(salida, salida + w, 0u);
        return;
    }
    const uint8_t* p = Fila(y);
    switch (bits) {
    case 32:
        for (int x = 0; x < w; x++) salida[x] = Lee32(p + 4 * x);
        break;
    case 24:
        for (int x = 0; x < w; x++, p += 3)
            salida[x] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        break;
    case 16: {
        const bool f565 = Codigo_Formato_16() == 565;
        for (int x = 0; x < w; x++) salida[x] = Desde_16(Lee16(p + 2 * x), f565);
        break;
    }
    default:
        for (int x = 0; x < w; x++) {
            const int i = bits == 8 ? p[x] : Retorna_Indice(x, y);
            uint32_t e = i < num_colores_ ? Lee32(paleta_ + 4 * i) : 0;
            if (!(reservado_alfa && bits == 8)) e &= 0xFFFFFF;
            salida[x] = e;
        }
    }
}

void TDibIG::Escribe_Fila(int y, const uint32_t* entrada)
{
    if (!Dentro(0, y)) return;
    const int w = Retorna_Ancho();
    uint8_t* p = Fila(y);
    switch (Retorna_Bits_Pixel()) {
    case 32:
        for (int x = 0; x < w; x++) Pon32(p + 4 * x, entrada[x]);
        break;
    case 24:
        for (int x = 0; x < w; x++, p += 3) {
            p[0] = uint8_t(entrada[x]);
            p[1] = uint8_t(entrada[x] >> 8);
            p[2] = uint8_t(entrada[x] >> 16);
        }
        break;
    case 16: {
        const bool f565 = Codigo_Formato_16() == 565;
        for (int x = 0; x < w; x++) Pon16(p + 2 * x, A_16(entrada[x], f565));
        break;
    }
    default:
        break;
    }
}

// --- Colour table ---

TColorIG TDibIG::Color_Paleta(int indice) const
{
    if (!paleta_ || indice < 0 || indice >= num_colores_) return 0;
    return Color_De_Palabra(Lee32(paleta_ + 4 * indice));
}

TTablaColores TDibIG::Retorna_Paleta(int& cuenta) const
{
    cuenta = 0;
    if (Vacio()) return nullptr;
    if (Retorna_Bits_Pixel() <= 8) {
        cuenta = std::min<int>(int(Colores_Usados()), num_colores_);
        if (cuenta <= 0 || !paleta_) return nullptr;
        TTablaColores t(new uint32_t[size_t(cuenta)]);
        for (int i = 0; i < cuenta; i++) t[i] = Lee32(paleta_ + 4 * i);
        return t;
    }
    if (!mascaras_) return nullptr;
    TTablaColores t(new uint32_t[3]);
    std::memcpy(t.get(), mascaras_, 12);
    return t;
}

int TDibIG::Indice_Color(TColorIG c, bool cercano) const
{
    if (!paleta_ || num_colores_ <= 0) return c.color & 0xFFFFFF ? 1 : 0;
    const uint32_t buscado = Palabra_De_Color(c) & 0xFFFFFF;
    for (int i = 0; i < num_colores_; i++)
        if ((Lee32(paleta_ + 4 * i) & 0xFFFFFF) == buscado) return i;
    if (!cercano) return 0;
    int mejor = 0, distancia = INT32_MAX;
    for (int i = 0; i < num_colores_; i++) {
        const int d = Color_Paleta(i).Distancia(c);
        if (d < distancia) {
            distancia = d;
            mejor = i;
        }
    }
    return mejor;
}

void TDibIG::Pon_Color_Paleta(int indice, TColorIG c)
{
    if (paleta_ && indice >= 0 && indice < num_colores_) Pon32(paleta_ + 4 * indice, Palabra_De_Color(c));
}

void TDibIG::Paleta_Grises()
{
    if (num_colores_ != 256 || !paleta_) return;
    for (uint32_t i = 0; i < 256; i++) Pon32(paleta_ + 4 * i, i | i << 8 | i << 16);
}

bool TDibIG::Es_Paleta_Grises() const
{
    if (Vacio() || Retorna_Bits_Pixel() > 8) return false;
    const int n = std::min<int>(int(Colores_Usados()), num_colores_);
    for (int i = 0; i < n; i++) {
        const TColorIG c = Color_Paleta(i);
        if (c.Rojo() != c.Verde() || c.Verde() != c.Azul()) return false;
    }
    return true;
}

void TDibIG::Asegura_Negro_Paleta()
{
    if (!paleta_) return;
    const int usados = int(Colores_Usados());
    for (int i = 0; i < usados && i < num_colores_; i++)
        if ((Lee32(paleta_ + 4 * i) & 0xFFFFFF) == 0) return;
    const int maximo = Retorna_Bits_Pixel() == 2 ? 4 : Colores_Por_Bits(Retorna_Bits_Pixel());
    if (usados < maximo && pixeles_ && pixeles_ == paleta_ + 4 * num_colores_) {
        // The table grows by one entry in a new block; the rows stay as they are.
        TDibIG nuevo;
        TCabeceraDib c = Cabecera();
        c.colores_usados = uint32_t(usados + 1);
        if (!nuevo.Reserva_Cabecera(c)) return;
        std::memcpy(nuevo.paleta_, paleta_, size_t(usados) * 4);
        Pon32(nuevo.paleta_ + 4 * usados, 0);
        std::memcpy(nuevo.pixeles_, pixeles_, c.tamano_imagen);
        nuevo.bytes_fila_ = bytes_fila_;
        Intercambia(nuevo);
        return;
    }
    Pon32(paleta_ + 4 * (num_colores_ - 1), 0);
}

// --- Strips and transparency ---

void TDibIG::Divide_En_Tiras(int64_t maximo)
{
    if (maximo <= 0 || !pixeles_ || Es_Comprimido()) return;
    const int64_t total = Memoria_Ocupada();
    if (total < maximo) return;
    const int64_t n = total / maximo;
    const int alto = Alto_Absoluto();
    const int r = int(alto / (n + 1));
    const int signo = Retorna_Alto() < 0 ? -1 : 1;
    const TCabeceraDib padre = Cabecera();
    const int64_t fila = Bytes_Por_Fila(Retorna_Ancho(), Retorna_Bits_Pixel());
    for (int64_t i = 0, inicio = 0; i <= n && inicio < alto; i++) {
        int fin = i < n ? int(inicio + r) : alto - 1;
        fin = std::min(fin, alto - 1);
        const int filas = fin - int(inicio) + 1;
        TCabeceraDib c = padre;
        c.alto = signo * filas;
        c.tamano_imagen = uint32_t(fila * filas);
        auto tira = std::make_unique<TDibIG>();
        if (!tira->Reserva_Cabecera(c)) return;
        if (mascaras_) std::memcpy(tira->mascaras_, mascaras_, 12);
        if (paleta_) std::memcpy(tira->paleta_, paleta_, size_t(num_colores_) * 4);
        for (int y = 0; y < filas; y++) std::memcpy(tira->Fila(y), Fila(int(inicio) + y), size_t(fila));
        tiras_.Inserta(tira.release());
        inicio = fin + 1;
    }
}

void TDibIG::Crea_Plano_Transparencia()
{
    plano_.reset();
    const int64_t n = Bytes_Imagen() / 2;
    if (n < 1) return;
    plano_.reset(new (std::nothrow) uint8_t[size_t(n)]());
}

const TDibIG& TDibIG::Copia_Pantalla()
{
    if (!copia_pantalla_) {
        copia_pantalla_ = std::make_unique<TDibIG>();
        copia_pantalla_->Copia_De(*this);
        copia_pantalla_->Mezcla_Con_Color(0);
    }
    return *copia_pantalla_;
}

void TDibIG::Pon_Color_Transparente(TColorIG clave, uint8_t tolerancia)
{
    Cambia_Bits(32, -1);
    if (Retorna_Bits_Pixel() != 32 || !pixeles_) return;
    const int w = Retorna_Ancho();
    std::unique_ptr<uint32_t[]> fila(new uint32_t[size_t(w)]);
    const uint32_t k = Palabra_De_Color(clave);
    auto cerca = [&](uint32_t p, int s) {
        return std::abs(int(p >> s & 0xFF) - int(k >> s & 0xFF)) <= tolerancia;
    };
    for (int y = 0; y < Alto_Absoluto(); y++) {
        Lee_Fila(y, fila.get());
        for (int x = 0; x < w; x++) {
            uint32_t& p = fila[x];
            p = cerca(p, 0) && cerca(p, 8) && cerca(p, 16) ? 0x00FFFFFF : (p & 0xFFFFFF) | 0xFF000000;
        }
        Escribe_Fila(y, fila.get());
    }
    copia_pantalla_.reset();
}

void TDibIG::Aplica_Filtro(TFiltroDib& filtro)
{
    if (filtro.Bits_Salida() == 0) return;
    TDibIG destino;
    if (filtro.Aplica(*this, destino, nullptr, 1.0, nullptr)) Intercambia(destino);
}

bool TDibIG::Lee_Zona(const TRect&, const TRect&, TParamsSubTDib&)
{
    return false;
}
