// How a chart is composed with the charts beneath it: the transparency query that
// the set of charts paints and hit-tests by, and applying the transparent colour
// to the chart's image.

#include "maps/raster/Mapa.h"

#include "base/Reloj_tierra.h"
#include "drawing/Dib_ig.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc.h"

namespace {

// Images larger than this many pixels are not turned into 32-bit images.
constexpr int64_t Maximo_Pixels_Transparente = 52428800;

// Bits per pixel of the surface the context draws on: images with a rasterizer
// are 16 bits; the screen and other surfaces 32.
int Bits_Contexto(IDC* dc)
{
    return dc && dc->Tiene_Rasterizador() ? 16 : 32;
}

} // namespace

void TMapa::Modo_Transparencia(IDC* dc, bool& especial, bool& vectorial, bool& alfa, double& opacidad_salida)
{
    especial = vectorial = alfa = false;
    const int bits = Bits_Contexto(dc);
    if (const TDibIG* dib = imagen ? imagen.get() : imagen_dibujada) {
        // The fourth byte of a 32-bit BMP file is no alpha.
        if (dib->Retorna_Bits_Pixel() == 32 && !nombre_imagen.Es_Extension("bmp") && bits >= 32)
            alfa = especial = true;
        // A viewer makes the transparent colour transparent as it reads.
        if (dib->Tiene_Visor()) alfa = especial = color_transparente != -1 && bits >= 32;
    }
    if (translucido) especial = true;
    opacidad_salida = opacidad;
}

bool TMapa::Aplica_Color_Transparente(DString& error)
{
    if (!imagen) return true;
    if (imagen->Tiene_Visor()) {
        if (color_transparente != -1) imagen->Pon_Color_Transparente(TColorIG(uint32_t(color_transparente)),
                                                                       tolerancia_transparente);
        return true;
    }
    if (imagen->Retorna_Bits_Pixel() == 32 && color_transparente == -1) {
        // Composed over black by its own alpha, as per-pixel blending expects.
        if (!nombre_imagen.Es_Extension("bmp")) imagen->Mezcla_Con_Color(TColorIG(0));
    } else if (color_transparente != -1) {
        if (int64_t(imagen->Retorna_Ancho()) * imagen->Alto_Absoluto() > Maximo_Pixels_Transparente) {
            error = "Image too big to aply transparent color. Try saving this map to rmap or ecw";
            return false;
        }
        if (imagen->Retorna_Bits_Pixel() < 8) {
            error = "Image should be in 8bits, or higher to activate this function";
            return false;
        }
        TRelojTierra espera;
        imagen->Pon_Color_Transparente(TColorIG(uint32_t(color_transparente)), tolerancia_transparente);
    } else {
        return true;
    }
    // A turned copy of the old pixels is made again when next drawn.
    Prepara_Giro(0, false, true, nullptr);
    return true;
}

void TMapa::Pon_Translucido(double opacidad_nueva)
{
    opacidad = opacidad_nueva;
    translucido = 1;
}
