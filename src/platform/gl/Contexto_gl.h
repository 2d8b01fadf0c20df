#pragma once
// The OpenGL context of the 3-D view as the drawing layer sees it: made current,
// its size, the framebuffer it draws into and the presenting of a finished frame.
// Two back ends: a widget of the window (Widget_gl.h) and a headless context on
// EGL without a surface, for runners and tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gl {

class TContextoGL {
public:
    virtual ~TContextoGL() = default;
    // False when the context cannot be made current on this thread.
    virtual bool Haz_Actual() = 0;
    virtual int Ancho() const = 0;
    virtual int Alto() const = 0;
    // The framebuffer object a frame is drawn into (0: the window's own).
    virtual unsigned Framebuffer() const = 0;
    // Shows the finished frame.
    virtual void Presenta() = 0;
    // Colour bits of the pixels.
    virtual int Bits_Color() const { return 32; }
};

// A compatibility-profile context on Mesa's EGL without a surface, drawing into a
// framebuffer object of the size given (colour 8-8-8-8, depth 24). Null with the
// error text when EGL or the context is not available.
std::unique_ptr<TContextoGL> Crea_Contexto_EGL(int ancho, int alto, std::string& error);
// Changes the size of a headless context's framebuffer.
bool Redimensiona_EGL(TContextoGL& contexto, int ancho, int alto);

// An OpenGL function by name, from the context's loader; null when unknown.
void* Funcion_GL(const char* nombre);

// One glyph of the fixed font of 3-D texts: a bitmap of rows from the bottom up,
// each row padded to whole bytes, most significant bit leftmost; the origin and the
// advance in pixels as glBitmap takes them.
struct TGlifo {
    int ancho = 0, alto = 0;
    float origen_x = 0, origen_y = 0, avance = 0;
    std::vector<uint8_t> bits;
};
// The glyphs of character codes 0 .. n - 1 (Latin-1) of the fixed font of the
// pictures drawn into images. Needs the application's font system.
std::vector<TGlifo> Glifos_Fuente(int n);

} // namespace gl
