// The drawing context's blits of bitmaps, masked bitmaps and icons, and the copy
// of its own off-screen image into a bitmap.

#include "drawing/Dib_ig.h"
#include "drawing/Icono_ig.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Rasterizer_ulx16.h"
#include "drawing/Tdibigymask.h"

#include <algorithm>
#include <vector>

namespace {

// The pixel rows of a bitmap as the blits read them; strips listed from the top
// of the picture (the first stored rows of a bottom-up bitmap are its bottom).
TPixelesDib Vista(const TDibIG& d, std::vector<TPixelesDib>& tiras)
{
    // Rows and palette stay in the bitmap and are only pointed at, so d must outlive the view and
    // must not be converted while the view is in use.
    TPixelesDib v;
    v.ancho = d.Retorna_Ancho();
    v.alto = d.Retorna_Alto();
    v.bits = d.Retorna_Bits_Pixel();
    v.mascara_565 = d.Codigo_Formato_16() == 565;
    v.pixeles = d.Bits();
    v.paleta = reinterpret_cast<const uint32_t*>(d.Paleta());
    v.colores_paleta = d.Num_Colores();
    const VectorP<TDibIG>& t = d.Tiras();
    if (t.Num() > 0) {
        // A strip is taken to have no strips of its own: nada only fills the parameter and dies
        // with this block, so a view pointing at it could not be used.
        std::vector<TPixelesDib> nada;
        for (int i = t.Primero(); i < t.Num(); i++)
            if (t.Existe(i)) tiras.push_back(Vista(t[i], nada));
        if (v.alto > 0) std::reverse(tiras.begin(), tiras.end());
        // The view keeps a pointer to the caller's vector, which therefore has to live until the
        // blit is done.
        v.tiras = &tiras;
    }
    return v;
}

} // namespace

bool IDC::Pinta_Dib(const TRect& dest, const TRect& source, const TDibIG& dib, uint32_t rop)
{
    // Run-length data and rows of another length are drawn from a plain copy.
    const bool filas_propias =
        dib.Bits() &&
        dib.Bytes_Fila() != TDibIG::Bytes_Por_Fila(dib.Retorna_Ancho(), dib.Retorna_Bits_Pixel());
    if (dib.Es_Comprimido() || filas_propias) {
        TDibIG copia;
        copia.Copia_De(dib);
        copia.Expande_RLE8();
        // These tests also end the recursion: the call below goes ahead only with a copy that is
        // uncompressed and has standard row length, so it cannot enter this branch again.
        return !copia.Es_Comprimido() &&
               copia.Bytes_Fila() ==
                   TDibIG::Bytes_Por_Fila(copia.Retorna_Ancho(), copia.Retorna_Bits_Pixel()) &&
               Pinta_Dib(dest, source, copia, rop);
    }
    std::vector<TPixelesDib> tiras;
    return Pinta_Dib(dest, source, Vista(dib, tiras), rop);
}

bool IDC::Pinta_Dib_Mascara(const TRect& dest, const TRect& source, const TDibIG& image, const TDibIG& mask)
{
    // The order matters: the mask prepares the destination and the image is then combined with the
    // result. If the mask fails, the image is not drawn over an unprepared area.
    if (!Pinta_Dib(dest, source, mask, Blit_Y)) return false;
    return Pinta_Dib(dest, source, image, Blit_O);
}

bool IDC::Pinta_DibYMask(const TRect& dest, const TRect& source, TDibIGyMask& dib)
{
    return Pinta_Dib_Mascara(dest, source, dib.Imagen(), dib.Mascara());
}

namespace {

// A rasterizer that only describes a 5-6-5 bitmap's pixels to the blits.
TRasterizerULX16 Fuente_565(TDibIG& dib)
{
    TRasterizerULX16 f;
    // The rasterizer is given the address of the bitmap's own pixels, so any conversion of the
    // bitmap has to come before this call, as it does in both callers.
    f.Pon_Destino(dib.Retorna_Ancho(), dib.Alto_Absoluto(), 565, reinterpret_cast<uint16_t*>(dib.Bits()));
    return f;
}

} // namespace

bool IDC::Pinta_Dib_Params(const TRect& dest, const TRect& source, TDibIG& dib, const TParamsPintaDib* params)
{
    if (!params || params->flags == 0) return Pinta_Dib(dest, source, dib, Blit_Copia);
    // A 32-bit bitmap with flags 1 does not go this way; like the other flag values it needs a
    // transformation and a rasterizer.
    if (params->flags == 1 && dib.Retorna_Bits_Pixel() != 32) return Pinta_Dib_Alpha(dest, source, dib);
    if (!params->transformacion || !rasterizador_) return false;
    // The caller's own bitmap is converted in place, not a copy. The format is tested again
    // afterwards because the conversion may not have given 5-6-5.
    if (dib.Retorna_Bits_Pixel() != 16 || dib.Codigo_Formato_16() != 565) dib.Cambia_Bits(16, 565);
    if (dib.Retorna_Bits_Pixel() != 16 || dib.Codigo_Formato_16() != 565 || !dib.Bits()) return false;
    const TRasterizerULX16 fuente = Fuente_565(dib);
    return rasterizador_->Pinta_Transformada(dest, source, fuente, *params->transformacion, nullptr) != 0;
}

bool IDC::Pinta_Dib_Alpha(const TRect& dest, const TRect& source, TDibIG& dib)
{
    const int bits = dib.Retorna_Bits_Pixel();
    if (rasterizador_ && dib.Bits() && (bits == 32 || (bits == 16 && dib.Plano_Transparencia()))) {
        // This too changes the caller's bitmap. When it succeeds, the next paint finds 16 bits
        // with a transparency plane and skips the conversion.
        if (bits == 32) dib.Convierte_32_a_565_Alfa();
        if (dib.Retorna_Bits_Pixel() != 16 || dib.Codigo_Formato_16() != 565 || !dib.Plano_Transparencia())
            return false;
        const TRasterizerULX16 fuente = Fuente_565(dib);
        return rasterizador_->Pinta_Alpha(dest, source, fuente, dib.Plano_Transparencia()) != 0;
    }
    // A 32-bit bitmap with pixels gets here only when there is no rasterizer.
    if (dib.Retorna_Bits_Pixel() == 32 && dib.Bits() && dib.Tiras().Num() == 0)
        return Pinta_Dib(dest, source, dib.Copia_Pantalla(), Blit_Copia);
    return Pinta_Dib(dest, source, dib, Blit_Copia);
}

bool IDC::Pinta_Icono(const TPointIG& p, const TIconIG& icon)
{
    // Image and mask come from the same pair, chosen by whether Imagen() is set, so one pair's
    // image is never combined with the other's mask.
    const TDibIG* imagen = icon.Imagen() ? icon.Imagen() : icon.Handle();
    const TDibIG* mascara = icon.Imagen() ? icon.Mascara() : icon.Mascara_Icono();
    if (!imagen || !mascara) return false;
    const int w = imagen->Retorna_Ancho(), h = imagen->Alto_Absoluto();
    return Pinta_Dib_Mascara(Crea_Rect(p, w, h), TRect(0, 0, w, h), *imagen, *mascara);
}

bool IDC::Acaba_Pintar_Imagen(TDibIG& out)
{
    TImagenIG image;
    // This already pops the off-screen surface and gives up the image, so if the conversion below
    // fails the call cannot simply be repeated.
    if (!Acaba_Pintar_Imagen(image)) return false;
    return out.Crea_De_TBitmapIG(image.bitmap, false, true);
}
