// The turned drawn image: when the view is turned against the chart, the image is
// drawn from a copy turned by the same angle, so that the copy's rows run along the
// view's rows and it is drawn by a plain stretch.

#include "maps/raster/Mapa.h"

#include "drawing/Dib_ig.h"
#include "drawing/Dibig_format.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Below this the view is taken as not turned against the chart (radians).
constexpr double Giro_Minimo = 0.0005;
// A copy turned within this of the view's angle is kept (radians).
constexpr double Diferencia_Giro = 0.001;
constexpr uint32_t Blanco = 0xFFFFFF, Negro = 0x000000;

// One turn in the foreground at a time, across all charts.
std::atomic<bool> giro_en_curso{false};

// The angle brought into [-pi, pi].
double Normaliza(double a)
{
    return std::remainder(a, 2 * M_PI);
}

// The mask of a turned picture: white (left as it is) outside the picture, black on it.
void Mascara_Giro(const TDibIG& imagen, double angulo, TDibIG& mascara)
{
    const uint32_t tabla[2] = {Negro, Blanco};
    TDibIG dentro;
    if (!dentro.Crea(imagen.Retorna_Ancho(), imagen.Retorna_Alto(), 1, 2, tabla)) return;
    dentro.Rellena(TColorIG(Negro));
    mascara.Rota(dentro, -angulo, TColorIG(Blanco), true, TColorIG(Blanco), nullptr);
}

} // namespace

void TMapa::Calcula_Constantes_Giro()
{
    if (!imagen) return;
    const double c = std::cos(angulo_giro), s = std::sin(angulo_giro);
    cos_giro = c;
    sin_giro = s;
    // The corner of the turned image's box, as the turned copy is made.
    const TDibIG::TCajaGiro caja = TDibIG::Caja_Giro(imagen->Retorna_Ancho(), imagen->Alto_Absoluto(), c, s);
    giro_m_x = caja.min_x;
    giro_m_y = caja.min_y;
}

vector2D TMapa::Imagen_a_Dibujada(const vector2D& p) const
{
    return vector2D(p.x * cos_giro - p.y * sin_giro - giro_m_x, p.x * sin_giro + p.y * cos_giro - giro_m_y);
}

vector2D TMapa::Dibujada_a_Imagen(const vector2D& p) const
{
    const double u = p.x + giro_m_x, v = p.y + giro_m_y;
    return vector2D(u * cos_giro + v * sin_giro, v * cos_giro - u * sin_giro);
}

bool TMapa::Prepara_Giro(double angulo, bool, bool permite_grande, const TColorIG* color)
{
    TDibIG* imagen_propia = imagen.get();
    if (std::fabs(angulo) < Giro_Minimo) {
        if (imagen_dibujada != imagen_propia) delete imagen_dibujada;
        imagen_dibujada = imagen_propia;
        mascara_giro.reset();
        angulo_giro = 0;
        Calcula_Constantes_Giro();
        return true;
    }
    if (!imagen_propia) return false;
    const bool hay_copia = imagen_dibujada && imagen_dibujada != imagen_propia;
    if (hay_copia && std::fabs(Normaliza(angulo - angulo_giro)) <= Diferencia_Giro) return true;
    if (Es_Bitmap_Grande() && !permite_grande) {
        Calcula_Constantes_Giro();
        return false;
    }
    if (giro_en_curso.exchange(true)) return false;
    auto copia = std::unique_ptr<TDibIG>(hay_copia ? imagen_dibujada : new TDibIG);
    imagen_dibujada = nullptr;
    bool ok = false;
    try {
        // The bitmap turns counter-clockwise by a positive angle; the view's angle
        // is clockwise (its y grows downwards).
        ok = copia->Rota(*imagen_propia, -angulo, color ? *color : TColorIG(Blanco), color != nullptr,
                         color ? *color : TColorIG(Negro), nullptr);
    } catch (...) {
        ok = false;
    }
    mascara_giro.reset();
    if (ok) {
        mascara_giro = std::make_unique<TDibIG>();
        Mascara_Giro(*imagen_propia, angulo, *mascara_giro);
    }
    giro_en_curso = false;
    // Without a copy the image stays the drawn image, not ready at this angle: the
    // next paint tries again.
    imagen_dibujada = ok ? copia.release() : imagen_propia;
    angulo_giro = ok ? angulo : 0;
    Calcula_Constantes_Giro();
    return ok;
}

void TMapa::Adopta_Giro(double angulo)
{
    if (!giro_preparado) return;
    if (imagen_dibujada != imagen.get()) delete imagen_dibujada;
    imagen_dibujada = giro_preparado.release();
    mascara_giro = std::make_unique<TDibIG>();
    if (imagen) Mascara_Giro(*imagen, angulo, *mascara_giro);
    angulo_giro = angulo;
    Calcula_Constantes_Giro();
}
