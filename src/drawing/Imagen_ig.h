#pragma once
// Off-screen drawing targets: a bitmap with its memory drawing surface, the
// off-screen image that a drawing context draws into and copies to its surface,
// and recorded metafiles (the XOR drawing that is erased by playing it again).

#include "drawing/Rect4_ig.h"

#include <memory>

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

    // A negative height asks for rows stored top-down. The pixels start black.
    bool Crea(int width, int height, int depth, bool dib);
    // Keeps a bitmap of the same size.
    bool Crea_Si_Cambia(int width, int height, int depth, bool dib);
    bool Crea_Compatible(gdi::Contexto* hdc, int width, int height);
    void Libera();
    void Intercambia(TBitmapIG& other);

    gdi::Contexto* Retorna_HDC() const;
    gdi::Imagen* Imagen() const { return imagen_.get(); }
    int Ancho() const { return ancho_; }
    int Alto() const { return alto_; }

private:
    std::unique_ptr<gdi::Imagen> imagen_;
    int ancho_ = 0, alto_ = 0;
};

// An off-screen image standing for a rectangle of its owner's surface.
class TImagenIG {
public:
    TRect rect;
    TBitmapIG bitmap;

    bool Crea(int width, int height, int depth);
    bool Crea_Bitmap(int width, int height, int depth);
    bool Crea_Compatible(gdi::Contexto* hdc, int width, int height);
    bool Creada() const { return bitmap.Retorna_HDC() != nullptr; }
    gdi::Contexto* Retorna_HDC() const { return bitmap.Retorna_HDC(); }
    int Ancho() const { return bitmap.Ancho(); }
    int Alto() const { return bitmap.Alto(); }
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
