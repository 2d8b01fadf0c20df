/*
 * Creates and replaces off-screen bitmaps, the 16-bit rasterizer laid over their pixels, and
 * in-memory metafiles. TImagenIG makes its bitmap through TBitmapIG and then calls Rasterizador,
 * which drops or binds the rasterizer to suit the result. A failed creation leaves the bitmap
 * empty with size 0, so Bits gives 0 and the surface is null.
 */
#include "drawing/Imagen_ig.h"

#include "drawing/Rasterizer_ulx16.h"
#include "platform/gdi/Gdi_contexto.h"

#include <cstdlib>
#include <utility>

// --- Bitmaps ---

TBitmapIG::TBitmapIG() = default;

// Defaulted here rather than in the header, because unique_ptr needs the complete gdi::Imagen type
// to delete it.
TBitmapIG::~TBitmapIG() = default;

bool TBitmapIG::Crea(int width, int height, int depth, bool dib)
{
    // The row order only matters to code that reads the pixels, which goes through
    // the image: its rows are always top-down.
    Libera();
    if (width <= 0 || height == 0) return false;
    imagen_ = std::make_unique<gdi::Imagen>(width, std::abs(height), dib && depth == 16 ? 16 : 32);
    if (imagen_->Qimage().isNull()) {
        imagen_.reset();
        return false;
    }
    // The height keeps its sign, so Alto can be negative; code that needs a row count takes the
    // absolute value.
    ancho_ = width;
    alto_ = height;
    return true;
}

bool TBitmapIG::Crea_Si_Cambia(int width, int height, int depth, bool dib)
{
    // Heights compare with their sign: 100 and -100 count as a change. A kept bitmap also keeps
    // its old pixels, while Crea starts afresh.
    if (imagen_ && ancho_ == width && alto_ == height && Bits() == (dib && depth == 16 ? 16 : 32))
        return true;
    return Crea(width, height, depth, dib);
}

int TBitmapIG::Bits() const
{
    return imagen_ ? imagen_->Bits() : 0;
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

TImagenIG::TImagenIG() = default;

TImagenIG::~TImagenIG() = default;

bool TImagenIG::Crea(int width, int height, int depth)
{
    const bool ok = bitmap.Crea_Si_Cambia(width, height, depth, depth == 16);
    Rasterizador();
    return ok;
}

// Call this for the pointer each time rather than storing it, since a change of the bitmap can
// delete the rasterizer.
TRasterizerULX16* TImagenIG::Rasterizador()
{
    // The bitmap is public and may be made again or swapped: the rasterizer follows
    // its pixels.
    if (bitmap.Bits() != 16) {
        rasterizador_.reset();
        return nullptr;
    }
    if (!rasterizador_) rasterizador_ = std::make_unique<TRasterizerULX16>();
    uint16_t* pixeles = bitmap.Imagen()->Pixeles_16();
    if (rasterizador_->pixeles != pixeles)
        rasterizador_->Pon_Destino(bitmap.Ancho(), std::abs(bitmap.Alto()), 565, pixeles);
    return rasterizador_.get();
}

bool TImagenIG::Crea_Bitmap(int width, int height, int depth)
{
    // With dib false the bitmap is 32 bits even for a depth of 16, so the next call only discards
    // an earlier rasterizer.
    const bool ok = bitmap.Crea(width, height, depth, false);
    Rasterizador();
    return ok;
}

bool TImagenIG::Crea_Compatible(gdi::Contexto* hdc, int width, int height)
{
    const bool ok = bitmap.Crea_Compatible(hdc, width, height);
    Rasterizador();
    return ok;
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
    // A metafile still being recorded already counts as not empty.
    return !meta_;
}

gdi::Contexto* TMetafileIG::Retorna_HDC() const
{
    return meta_ ? meta_->Grabando() : nullptr;
}
