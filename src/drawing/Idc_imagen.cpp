// The drawing context's off-screen images, metafiles and XOR drawing.

#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

bool IDC::Pinta_Imagen(TImagenIG& image)
{
    // The rectangle stored by Captura_Imagen or Inicia_Pintar_Imagen is the destination, so a
    // captured image goes back to the place it was taken from.
    return Pinta_Imagen(image, image.rect);
}

bool IDC::Pinta_Imagen(TImagenIG& image, const TRect& r)
{
    return Pinta_Imagen(r, image, TPointIG(0, 0));
}

bool IDC::Pinta_Imagen(const TRect& r, TImagenIG& image, const TPointIG& source)
{
    if (!image.Creada() || !Retorna_HDC()) return false;
    return hdc_->Copia(r.left, r.top, r.Width(), r.Height(), *image.Retorna_HDC(), source.x, source.y,
                       r.Width(), r.Height(), gdi::Rop_Copia);
}

bool IDC::StretchBlt_Imagen(const TRect& dest, const TRect& source, TImagenIG& image, uint32_t rop)
{
    if (!image.Creada() || !Retorna_HDC()) return false;
    return hdc_->Copia(dest.left, dest.top, dest.Width(), dest.Height(), *image.Retorna_HDC(), source.left,
                       source.top, source.Width(), source.Height(), int(rop));
}

bool IDC::Captura_Imagen(TImagenIG& image, const TRect& r)
{
    TRect n = r;
    Normaliza_Rect(n);
    // The rectangle is stored before anything can fail, so image.rect changes even when the
    // capture returns false.
    image.rect = n;
    if (!Retorna_HDC() || !image.Crea_Compatible(hdc_, n.Width(), n.Height())) return false;
    return image.Retorna_HDC()->Copia(0, 0, n.Width(), n.Height(), *hdc_, n.left, n.top, n.Width(),
                                      n.Height(), gdi::Rop_Copia);
}

bool IDC::Inicia_Pintar_Imagen(const TRect& r)
{
    if (!imagen_) imagen_ = std::make_unique<TImagenIG>();
    // The image is created before it is pushed, so a failure leaves the current surface as it was.
    if (!imagen_->Crea(r.Width(), r.Height(), -1)) return false;
    imagen_->rect = r;
    Push_Imagen(*imagen_);
    return true;
}

bool IDC::Acaba_Pintar_Imagen(TImagenIG& out)
{
    // Works only while the off-screen image is the current surface; whatever was pushed over it
    // must be popped first.
    if (!imagen_ || !imagen_->Creada() || hdc_ != imagen_->Retorna_HDC()) return false;
    // The surface is popped before the image gives up its bitmap and is destroyed, so hdc_ does
    // not keep referring to it.
    Pop_HDC();
    out.rect = imagen_->rect;
    out.bitmap.Intercambia(imagen_->bitmap);
    imagen_.reset();
    return true;
}

namespace {
// A recording that is still the current surface is taken off the stack first.
void Saca_Si_Actual(IDC& dc, TMetafileIG* meta)
{
    if (meta && meta->Retorna_HDC() && dc.Num_HDC_Apilados() > 0 && dc.Retorna_HDC() == meta->Retorna_HDC())
        dc.Pop_HDC();
}
} // namespace

void IDC::Inicia_Pintar_XOR()
{
    // Replacing xor_ destroys the previous recording, so its surface must leave the stack before
    // that.
    Saca_Si_Actual(*this, xor_.get());
    xor_ = std::make_unique<TMetafileIG>(true);
    Push_HDC(xor_->Retorna_HDC());
    // Set after the push, so that the mode applies to the recording and not to the surface below
    // it.
    SetROP2(Mezcla_No_Xor);
}

void IDC::Inicia_Pintar_XOR(TMetafileIG& meta)
{
    Saca_Si_Actual(*this, &meta);
    meta.Inicia();
    Push_HDC(meta.Retorna_HDC());
    SetROP2(Mezcla_No_Xor);
}

void IDC::Acaba_Pintar_XOR()
{
    if (xor_) Acaba_Pintar_XOR(*xor_);
}

void IDC::Acaba_Pintar_XOR(TMetafileIG& meta)
{
    if (!meta.Retorna_HDC() || Retorna_HDC() != meta.Retorna_HDC()) return;
    // The order is fixed: the mode is reset while the recording is still current, the pop brings
    // back the surface to draw on, and the recording is closed because Reproduce_Metafile refuses
    // one that still has a surface.
    SetROP2(Mezcla_Copia);
    Pop_HDC();
    meta.Cierra();
    Reproduce_Metafile(meta);
}

bool IDC::Reproduce_Metafile(TMetafileIG& meta)
{
    if (meta.Vacio() || meta.Retorna_HDC() || !Retorna_HDC()) return false;
    hdc_->Reproduce(*meta.Metafile());
    return true;
}

void IDC::Acaba_Metafile()
{
    if (!xor_) return;
    // Unlike Acaba_Pintar_XOR, this does not need the recording to be the current surface, and it
    // drops the recording after playing it.
    Saca_Si_Actual(*this, xor_.get());
    xor_->Cierra();
    Reproduce_Metafile(*xor_);
    xor_.reset();
}

void IDC::Cancela_Metafile()
{
    Saca_Si_Actual(*this, xor_.get());
    xor_.reset();
}

void IDC::Borra_XOR(TMetafileIG& meta)
{
    if (meta.Vacio()) return;
    // Playing the same drawing again removes it, because not-xor undoes itself. In four bits,
    // pixel 5 with pen 3 gives 9, and 9 with pen 3 gives 5 again. This holds only if the pixels
    // below have not changed in between.
    Reproduce_Metafile(meta);
    meta.Libera();
}
