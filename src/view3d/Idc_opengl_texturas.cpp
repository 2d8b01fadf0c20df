// Textures of the OpenGL drawing context: creating one from a bitmap (directly when
// its sides suit the driver, else in a padded square), binding and the size limit.
#include "view3d/Idc_opengl.h"

#include "base/Registra.h"
#include "drawing/Dib_ig.h"
#include "drawing/Rect4_ig.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t Gris_Relleno = 0xFF777777u;

// Both sides at least 16 and each the maximum halved some number of times.
bool Es_Tamanyo_Textura(int lado, int maximo)
{
    if (lado < 16) return false;
    for (int s = maximo; s >= 16; s /= 2)
        if (s == lado) return true;
    return false;
}

// The bitmap's picture as words 0xAARRGGBB, rows from the top.
std::vector<uint32_t> Pixeles_Desde_Arriba(const TDibIG& dib, bool corrige_descendente)
{
    const int w = dib.Retorna_Ancho(), h = dib.Alto_Absoluto();
    const bool desde_abajo = dib.Retorna_Alto() > 0 || !corrige_descendente;
    const bool con_alfa = dib.Retorna_Bits_Pixel() == 32;
    std::vector<uint32_t> r(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        uint32_t* fila = r.data() + size_t(y) * size_t(w);
        dib.Lee_Fila(desde_abajo ? h - 1 - y : y, fila);
        if (!con_alfa)
            for (int x = 0; x < w; ++x) fila[x] |= 0xFF000000u;
    }
    return r;
}

// The source rectangle reduced by f into the lower-left corner of a square of side
// lado filled with grey, sampled bilinearly; rows from the bottom up. Clamped
// textures get a grey outline so that their edges repeat the padding.
std::vector<uint32_t> Cuadrado_Relleno(const TDibIG& dib, const TRect& r, int lado, double f, bool limitada,
                                       bool corrige_descendente)
{
    const std::vector<uint32_t> fuente = Pixeles_Desde_Arriba(dib, corrige_descendente);
    const int w = dib.Retorna_Ancho();
    std::vector<uint32_t> cuadrado(size_t(lado) * size_t(lado), Gris_Relleno);
    const int dw = std::min(lado, int(std::trunc(r.Width() / f)));
    const int dh = std::min(lado, int(std::trunc(r.Height() / f)));
    auto px = [&](int x, int y) {
        x = std::clamp(x, r.left, r.right - 1);
        y = std::clamp(y, r.top, r.bottom - 1);
        return fuente[size_t(y) * size_t(w) + size_t(x)];
    };
    for (int j = 0; j < dh; ++j) {
        // Row j from the bottom of the placed picture.
        const double sy = r.top + (dh - 1 - j + 0.5) * f - 0.5;
        const int y0 = int(std::floor(sy));
        const double fy = sy - y0;
        for (int i = 0; i < dw; ++i) {
            const double sx = r.left + (i + 0.5) * f - 0.5;
            const int x0 = int(std::floor(sx));
            const double fx = sx - x0;
            const uint32_t c00 = px(x0, y0), c10 = px(x0 + 1, y0), c01 = px(x0, y0 + 1), c11 = px(x0 + 1, y0 + 1);
            uint32_t c = 0;
            for (int k = 0; k < 32; k += 8) {
                const double v = ((c00 >> k & 0xFF) * (1 - fx) + (c10 >> k & 0xFF) * fx) * (1 - fy) +
                                 ((c01 >> k & 0xFF) * (1 - fx) + (c11 >> k & 0xFF) * fx) * fy;
                c |= uint32_t(std::lround(v)) << k;
            }
            cuadrado[size_t(j) * size_t(lado) + size_t(i)] = c;
        }
    }
    if (limitada && dw > 0 && dh > 0) {
        for (int i = 0; i < dw; ++i) {
            cuadrado[size_t(i)] = Gris_Relleno;
            cuadrado[size_t(dh - 1) * size_t(lado) + size_t(i)] = Gris_Relleno;
        }
        for (int j = 0; j < dh; ++j) {
            cuadrado[size_t(j) * size_t(lado)] = Gris_Relleno;
            cuadrado[size_t(j) * size_t(lado) + size_t(dw - 1)] = Gris_Relleno;
        }
    }
    return cuadrado;
}

// An upload error fails the creation and leaves the texture not made.
bool Subida_Correcta(int codigo, TTexturaIG& t, DString& error)
{
    if (codigo == 0) return true;
    error = DString("Texture error ");
    error << codigo;
    t.Lado = 0;
    return false;
}

} // namespace

bool IDCOpenGL::Crea_Textura(const TDibIG& dib, const TRect* origen, int bits, int mipmaps, TTexturaIG& t,
                             DString& error)
{
    if (Bits_Color <= 15) {
        error = "Error: Textures need 16 color bits or more!";
        return false;
    }
    if (bits < 0) bits = Bits_Color;
    // Textures are made before any display list opens: inside one the upload would
    // be recorded and repeated at each call.
    GLint lista = 0;
    glGetIntegerv(GL_LIST_INDEX, &lista);
    if (lista != 0) {
        error = "TextureError: created inside a display list";
        return false;
    }
    if (!MakeCurrent()) {
        error = "TextureError: no OpenGL context";
        return false;
    }
    t.Genera_Id();
    t.Tipo = 2;
    const TRect entera(0, 0, dib.Retorna_Ancho(), dib.Alto_Absoluto());
    TRect r = entera;
    if (origen) {
        r = TRect(std::max(origen->left, 0), std::max(origen->top, 0), std::min(origen->right, entera.right),
                  std::min(origen->bottom, entera.bottom));
        if (r.right <= r.left || r.bottom <= r.top) {
            error = "TextureError: No rect intersection";
            return false;
        }
    }
    t.Ancho = r.Width();
    t.Alto = r.Height();
    t.Alto_Imagen = entera.bottom;
    t.X0 = r.left;
    t.Y0 = r.top;
    const int m = std::max(t.Ancho, t.Alto);
    int s = Max_Textura;
    bool aprendiendo = false;
    if (s < 1) s = Max_Textura_Aprendida();
    if (s < 1) {
        GLint g = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g);
        s = g > 0 ? g : 512;
        aprendiendo = true;
    }
    if (Es_Tamanyo_Textura(t.Ancho, s) && Es_Tamanyo_Textura(t.Alto, s)) {
        t.Lado = t.Ancho;
        t.Escala = 1.0;
        return Subida_Correcta(t.CreateOpenGL(dib, bits, mipmaps), t, error);
    }
    for (;;) {
        int lado = 1;
        while (lado < m && lado * 2 <= s) lado *= 2;
        t.Lado = lado;
        const double f = lado < m ? std::max(double(t.Ancho) / lado, double(t.Alto) / lado) : 1.0;
        t.Escala = 1 / f;
        const std::vector<uint32_t> cuadrado = Cuadrado_Relleno(dib, r, lado, f, t.Limitada, t.Corregir_Descendente);
        const int e = t.Sube(cuadrado.data(), lado, lado, bits, mipmaps);
        if (aprendiendo && e == GL_INVALID_VALUE && s / 2 >= 500) {
            s /= 2;
            continue;
        }
        if (aprendiendo) Pon_Max_Textura_Aprendida(s);
        return Subida_Correcta(e, t, error);
    }
}

void IDCOpenGL::Activa_Textura(const TTexturaIG& t)
{
    const GLenum destino = t.Tipo == 2 ? GL_TEXTURE_2D : GL_TEXTURE_1D;
    glEnable(destino);
    glBindTexture(destino, t.Id);
    if (t.Tipo == 2 && t.Mezcla) {
        SetBlend(true);
        glDisable(GL_DEPTH_TEST);
        glColor4ub(255, 255, 255, 255);
    }
}

void IDCOpenGL::Desactiva_Textura(const TTexturaIG& t)
{
    glDisable(t.Tipo == 2 ? GL_TEXTURE_2D : GL_TEXTURE_1D);
    if (t.Tipo == 2 && t.Mezcla) {
        SetBlend(false);
        glEnable(GL_DEPTH_TEST);
    }
}

void IDCOpenGL::Reinicia_Textura()
{
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
}

int IDCOpenGL::Max_Tamanyo_Textura()
{
    const int m = Max_Textura, g = Max_Textura_Aprendida();
    if (m > 0 && g > 0) return std::min(g, m);
    if (m >= 1) return m;
    if (g >= 1) return g;
    GLint r = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &r);
    return r > 0 ? r : 512;
}
