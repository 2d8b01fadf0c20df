#pragma once
// A drawing surface with the selected pen, brush and font, text colours and
// alignment, background and mix modes, clipping, and the shape, text, blit and
// blending operations the drawing context needs; over a painter on an image, a
// metafile being recorded or a widget being painted.

#include "platform/gdi/Gdi_objetos.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>

#include <cstdint>
#include <memory>

namespace gdi {

struct Tamanyo {
    int cx = 0, cy = 0;
};

// Text alignment bits: horizontal 0 left, 2 right, 6 centre; vertical 0 top,
// 8 bottom, 24 baseline. Text format bits: see Texto_En_Rect.
enum : uint32_t { Al_Derecha = 2, Al_Centro = 6, Al_Abajo = 8, Al_Base = 24 };

// Pixel rows in BMP layout (rows padded to 4 bytes; bottom-up for a positive
// height), 1, 4, 8, 16, 24 or 32 bits per pixel, colour table 0x00RRGGBB.
struct Bits {
    int ancho = 0, alto = 0, bits = 0;
    bool mascara_565 = true;
    const uint8_t* pixeles = nullptr;
    const uint32_t* paleta = nullptr;
    int colores = 0;
};

// Blit operations: copy, and, or, xor.
enum Rop { Rop_Copia = 0, Rop_Y = 1, Rop_O = 2, Rop_Xor = 3 };

class Metafichero;

class Contexto {
public:
    // Draws into the image through a painter of its own.
    explicit Contexto(QImage* image);
    // Records into the picture.
    explicit Contexto(QPicture* picture);
    // Draws on a device of its own kind (a page of a printer) of that size.
    Contexto(QPaintDevice* device, int width, int height);
    // Draws through a painter that the caller owns (a widget being painted) on a
    // surface of the given size; the painter's state is restored at the end.
    Contexto(QPainter* painter, int width, int height);
    ~Contexto();
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;

    // Each returns the object selected before; null selects nothing and returns null.
    Pluma* Selecciona(Pluma* p);
    Brocha* Selecciona(Brocha* b);
    Fuente* Selecciona(Fuente* f);

    void Color_Texto(uint32_t c) { color_texto_ = c; }
    void Color_Fondo(uint32_t c);
    void Fondo_Opaco(bool opaque);
    void Alineacion(uint32_t flags) { alineacion_ = flags; }
    // 0 copy, 1 not-xor (drawing the same twice restores the pixels).
    void Mezcla(int mode) { mezcla_ = mode; }
    void Estirado_Suave(bool smooth) { suave_ = smooth; }

    void Mueve_A(int x, int y);
    void Linea_A(int x, int y);
    // Points as x, y pairs.
    void Polilinea(const int32_t* xy, int n);
    void Poligono(const int32_t* xy, int n);
    void Polipoligono(const int32_t* xy, const int* counts, int polygons);
    // Rectangle and ellipse within left ... right - 1, top ... bottom - 1.
    void Rectangulo(int l, int t, int r, int b);
    void Elipse(int l, int t, int r, int b);
    // Counter-clockwise from the radial through (xs, ys) to the one through (xe, ye).
    void Arco(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void Pixel(int x, int y, uint32_t c);
    void Pinta_Region(const Region& r);
    // Null removes the clipping.
    void Recorte(const Region* r);

    void Texto(int x, int y, const char16_t* text, int n);
    Tamanyo Medida(const char16_t* text, int n);
    // Format bits: 1 centre, 2 right, 4 vertical centre, 8 bottom, 0x10 word
    // break, 0x20 single line, 0x100 no clipping, 0x400 only measure (the
    // rectangle grows to the text).
    void Texto_En_Rect(int& l, int& t, int& r, int& b, const char16_t* text, int n, uint32_t format);

    // Negative destination sizes mirror. False when the source cannot be read.
    bool Copia(int dx, int dy, int dw, int dh, const Contexto& src, int sx, int sy, int sw, int sh, int rop);
    // The source rectangle in picture rows, row 0 at the top.
    bool Pinta_Bits(int dx, int dy, int dw, int dh, const Bits& bits, int sx, int sy, int sw, int sh,
                    int rop);
    // Constant alpha 0 ... 255; with per_pixel the source's own alpha as well.
    bool Mezcla_Alfa(int dx, int dy, int dw, int dh, const Contexto& src, int sx, int sy, int sw, int sh,
                     int alpha, bool per_pixel);
    // Colours as 0xAARRGGBB.
    void Degradado_Rect(int l, int t, int r, int b, uint32_t c1, uint32_t c2, bool vertical);
    void Degradado_Triangulo(const int32_t* xy, const uint32_t* argb);
    void Reproduce(const Metafichero& m);

    int Puntos_Por_Pulgada_X() const;
    int Puntos_Por_Pulgada_Y() const;
    // The image drawn into, null for other surfaces.
    const QImage* Imagen() const { return imagen_; }
    // Whether the surface took its painter.
    bool Activo() const { return painter_ && painter_->isActive(); }
    // Ends the painter of a surface of its own; false when the device failed.
    bool Termina() { return propio_ && propio_->isActive() ? propio_->end() : true; }

private:
    void Inicia();
    void Modo_Formas();
    void Modo_Normal();
    QPainter& P() { return *painter_; }

    std::unique_ptr<QPainter> propio_;
    QPainter* painter_ = nullptr;
    // The borrowed painter's state was saved and is given back at the end.
    bool guardado_ = false;
    QImage* imagen_ = nullptr;
    QPaintDevice* dispositivo_ = nullptr;
    int ancho_ = 0, alto_ = 0;
    Pluma* pluma_;
    Brocha* brocha_;
    Fuente* fuente_;
    uint32_t color_texto_ = 0, color_fondo_ = 0xFFFFFF;
    bool opaco_ = true;
    uint32_t alineacion_ = 0;
    int mezcla_ = 0;
    bool suave_ = false;
    QPoint actual_;
};

// Something that hands out its current surface, which it may re-create between
// two uses (a widget while it paints).
class Lienzo {
public:
    virtual ~Lienzo() = default;
    virtual Contexto* Contexto_Actual() = 0;
};

// An image with its drawing surface; new pixels are black. A 16-bit image holds
// 5-6-5 pixels (red in the top five bits) in rows from the top, each a whole
// number of 32-bit words, which other code may write directly beside the painter.
class Imagen {
public:
    Imagen(int width, int height, int bits = 32);
    QImage& Qimage() { return imagen_; }
    Contexto& Ctx() { return *contexto_; }
    int Bits() const { return bits_; }
    // The first pixel of a 16-bit image (null for 32 bits).
    uint16_t* Pixeles_16() const { return pixeles_16_; }

private:
    QImage imagen_;
    int bits_;
    uint16_t* pixeles_16_ = nullptr;
    std::unique_ptr<Contexto> contexto_;
};

// Pages for the printer: written page by page into a PDF file, of a paper size in
// millimetres (all of it printable) at a resolution in dots per inch.
class Paginas {
public:
    Paginas(const char* fichero_pdf, double ancho_mm, double alto_mm, int dpi);
    // Pages of a device that the caller sets up and keeps (a printer).
    explicit Paginas(QPagedPaintDevice& dispositivo);
    ~Paginas();
    Paginas(const Paginas&) = delete;
    Paginas& operator=(const Paginas&) = delete;

    // False when the file cannot be written.
    bool Valida() const { return contexto_ != nullptr; }
    Contexto& Ctx() { return *contexto_; }
    // The page in device pixels.
    int Ancho() const { return ancho_; }
    int Alto() const { return alto_; }
    bool Nueva_Pagina();
    // Ends the file; false when it could not be written whole.
    bool Termina();

private:
    std::unique_ptr<QPagedPaintDevice> propio_;
    QPagedPaintDevice* dispositivo_ = nullptr;
    std::unique_ptr<Contexto> contexto_;
    int ancho_ = 0, alto_ = 0;
};

// Drawing recorded in memory to be played later.
class Metafichero {
public:
    Metafichero();
    ~Metafichero();
    // The recording surface; null once closed.
    Contexto* Grabando() const { return contexto_.get(); }
    void Cierra() { contexto_.reset(); }
    const QPicture& Picture() const { return picture_; }

private:
    QPicture picture_;
    std::unique_ptr<Contexto> contexto_;
};

} // namespace gdi
