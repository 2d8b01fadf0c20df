#pragma once
// Off-screen drawing targets: a bitmap with its memory drawing surface, the
// off-screen image that a drawing context draws into and copies to its surface,
// and recorded metafiles (the XOR drawing that is erased by playing it again).

#include "drawing/Rect4_ig.h"

#include <memory>

class TRasterizerULX16;

namespace gdi {
class Contexto;
class Imagen;
class Metafichero;
} // namespace gdi

// A bitmap and the memory surface that draws into it; owns both.
class TBitmapIG {
public:
    TBitmapIG();
    ~TBitmapIG();
    TBitmapIG(const TBitmapIG&) = delete;
    TBitmapIG& operator=(const TBitmapIG&) = delete;

    // A negative height asks for rows stored top-down. The pixels start black. A
    // device-independent bitmap of 16 bits holds 5-6-5 pixels; every other bitmap
    // is 32 bits here.
    bool Crea(int width, int height, int depth, bool dib);
    // Keeps a bitmap of the same size and depth.
    bool Crea_Si_Cambia(int width, int height, int depth, bool dib);
    bool Crea_Compatible(gdi::Contexto* hdc, int width, int height);
    void Libera();
    void Intercambia(TBitmapIG& other);

    gdi::Contexto* Retorna_HDC() const;
    gdi::Imagen* Imagen() const { return imagen_.get(); }
    int Ancho() const { return ancho_; }
    int Alto() const { return alto_; }
    int Bits() const;

private:
    std::unique_ptr<gdi::Imagen> imagen_;
    int ancho_ = 0, alto_ = 0;
};

// An off-screen image standing for a rectangle of its owner's surface. An image
// of 16 bits has a rasterizer over its pixels, which the drawing context uses while
// the image is pushed; text and the shapes it does not draw go to the surface.
class TImagenIG {
public:
    TRect rect;
    TBitmapIG bitmap;

    TImagenIG();
    ~TImagenIG();
    TImagenIG(const TImagenIG&) = delete;
    TImagenIG& operator=(const TImagenIG&) = delete;

    bool Crea(int width, int height, int depth);
    bool Crea_Bitmap(int width, int height, int depth);
    bool Crea_Compatible(gdi::Contexto* hdc, int width, int height);
    bool Creada() const { return bitmap.Retorna_HDC() != nullptr; }
    gdi::Contexto* Retorna_HDC() const { return bitmap.Retorna_HDC(); }
    int Ancho() const { return bitmap.Ancho(); }
    int Alto() const { return bitmap.Alto(); }
    // The rasterizer over the pixels; null for images other than 16 bits.
    TRasterizerULX16* Rasterizador();

private:
    std::unique_ptr<TRasterizerULX16> rasterizador_;
};

// A metafile recorded in memory and played onto a surface.
class TMetafileIG {
public:
    TMetafileIG();
    // With start set, recording begins at once.
    explicit TMetafileIG(bool start);
    ~TMetafileIG();
    TMetafileIG(const TMetafileIG&) = delete;
    TMetafileIG& operator=(const TMetafileIG&) = delete;

    // Drops what it had and starts recording.
    void Inicia();
    // Ends the recording and keeps the metafile.
    void Cierra();
    void Libera();
    bool Vacio() const;
    // The recording surface; null when not recording.
    gdi::Contexto* Retorna_HDC() const;
    gdi::Metafichero* Metafile() const { return meta_.get(); }
    // Handing metafiles to the clipboard is not available: reports failure.
    bool Copia_Clipboard() const { return false; }

private:
    std::unique_ptr<gdi::Metafichero> meta_;
};
