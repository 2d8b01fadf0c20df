#include "drawing/Imagen_ig.h"

#include "platform/gdi/Gdi_contexto.h"

#include <cstdlib>
#include <utility>

// --- Bitmaps ---

TBitmapIG::TBitmapIG() = default;

TBitmapIG::~TBitmapIG() = default;

bool TBitmapIG::Crea(int width, int height, int /*depth*/, bool /*dib*/)
{
    // Every off-screen bitmap is 32 bits here; the row order only matters to
    // code that reads the pixels, which goes through the image.
    Libera();
    if (width <= 0 || height == 0) return false;
    imagen_ = std::make_unique<gdi::Imagen>(width, std::abs(height));
    if (imagen_->Qimage().isNull()) {
        imagen_.reset();
        return false;
    }
    ancho_ = width;
    alto_ = height;
    return true;
}

bool TBitmapIG::Crea_Si_Cambia(int width, int height, int depth, bool dib)
{
    if (imagen_ && ancho_ == width && alto_ == height) return true;
    return Crea(width, height, depth, dib);
}

bool TBitmapIG::Crea_Compatible(gdi::Contexto* /*hdc*/, int width, int height)
{
    return Crea(width, height, -1, false);
}

void TBitmapIG::Libera()
{
    imagen_.reset();
    ancho_ = alto_ = 0;
}

void TBitmapIG::Intercambia(TBitmapIG& other)
{
    std::swap(imagen_, other.imagen_);
    std::swap(ancho_, other.ancho_);
    std::swap(alto_, other.alto_);
}

gdi::Contexto* TBitmapIG::Retorna_HDC() const
{
    return imagen_ ? &imagen_->Ctx() : nullptr;
}

// --- Off-screen images ---

bool TImagenIG::Crea(int width, int height, int depth)
{
    return bitmap.Crea_Si_Cambia(width, height, depth, depth == 16);
}

bool TImagenIG::Crea_Bitmap(int width, int height, int depth)
{
    return bitmap.Crea(width, height, depth, false);
}

bool TImagenIG::Crea_Compatible(gdi::Contexto* hdc, int width, int height)
{
    return bitmap.Crea_Compatible(hdc, width, height);
}

// --- Metafiles ---

TMetafileIG::TMetafileIG() = default;

TMetafileIG::TMetafileIG(bool start)
{
    if (start) Inicia();
}

TMetafileIG::~TMetafileIG() = default;

void TMetafileIG::Inicia()
{
    Libera();
    meta_ = std::make_unique<gdi::Metafichero>();
}

void TMetafileIG::Cierra()
{
    if (meta_) meta_->Cierra();
}

void TMetafileIG::Libera()
{
    meta_.reset();
}

bool TMetafileIG::Vacio() const
{
    return !meta_;
}

gdi::Contexto* TMetafileIG::Retorna_HDC() const
{
    return meta_ ? meta_->Grabando() : nullptr;
}
