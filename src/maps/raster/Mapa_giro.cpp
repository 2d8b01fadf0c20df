// The turned drawn image: when the view is turned against the chart, the image is
// drawn from a copy turned by the same angle, so that the copy's rows run along the
// view's rows and it is drawn by a plain stretch.

#include "maps/raster/Mapa.h"

#include "maps/raster/Thread_girar_chart.h"

#include "base/Idioma_zarvogps.h"
#include "base/Memoria_mapas.h"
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
// The outside of a copy turned in the loading thread.
constexpr uint32_t Gris_Fuera = 0x777777;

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

bool TMapa::Prepara_Giro(double angulo, bool en_hilo, bool permite_grande, const TColorIG* color)
{
    TBloqueoImagen bloqueo(*this);
    TDibIG* imagen_propia = imagen.get();
    if (std::fabs(angulo) < Giro_Minimo) {
        if (imagen_dibujada != imagen_propia) delete imagen_dibujada;
        imagen_dibujada = imagen_propia;
        mascara_giro.reset();
        angulo_giro = 0;
        Calcula_Constantes_Giro();
        Cancela_Giro();
        return true;
    }
    if (!imagen_propia) return false;
    const bool hay_copia = imagen_dibujada && imagen_dibujada != imagen_propia;
    if (hay_copia && std::fabs(Normaliza(angulo - angulo_giro)) <= Diferencia_Giro) return true;
    if (Es_Bitmap_Grande() && !permite_grande) {
        Calcula_Constantes_Giro();
        return false;
    }
    if (en_hilo) {
        Pide_Giro_Hilo(angulo);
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

void TMapa::Pide_Giro_Hilo(double angulo)
{
    // The unturned image is not drawn on a turned view: nothing is, until the copy.
    if (imagen_dibujada == imagen.get()) imagen_dibujada = nullptr;
    // A paint while the thread turns to this angle, or after it refused it, asks
    // nothing more: each hand-off makes the view paint again.
    if ((hilo && hilo->Girando_Hacia(angulo, Diferencia_Giro)) ||
        std::fabs(Normaliza(angulo - angulo_rechazado)) <= Diferencia_Giro)
        return;
    DString texto;
    texto.Formatea(IdiomaMapas.Texto(53), fichero.Nombre().c_str());
    Crea_Thread();
    Notifica_Evento(1, nullptr);
    hilo->Pide_Girar(angulo, texto);
}

bool TMapa::Gira_Bitmap_Thread(double angulo, TMonitorProc* monitor)
{
    TDibIG* origen = nullptr;
    {
        TBloqueoImagen bloqueo(*this, monitor);
        if (!bloqueo.Tomado()) return false;
        const int64_t bytes = imagen ? imagen->Memoria_Rotacion(-angulo) : -1;
        if (Es_Bitmap_Grande() || bytes < 0 || !Memoria_Disponible(bytes)) {
            angulo_rechazado = angulo;
            return false;
        }
        origen = imagen.get();
    }
    // Read without the lock: whoever frees or replaces the image stops this thread
    // first. The copy is made aside and put in whole.
    auto copia = std::make_unique<TDibIG>();
    if (!copia->Rota(*origen, -angulo, TColorIG(Blanco), false, TColorIG(Gris_Fuera), monitor)) return false;
    auto mascara = std::make_unique<TDibIG>();
    Mascara_Giro(*origen, angulo, *mascara);
    TBloqueoImagen bloqueo(*this, monitor);
    if (!bloqueo.Tomado() || (monitor && monitor->Cancelado())) return false;
    if (imagen_dibujada != imagen.get()) Retira_Imagen(std::unique_ptr<TDibIG>(imagen_dibujada));
    Retira_Imagen(std::move(mascara_giro));
    imagen_dibujada = copia.release();
    mascara_giro = std::move(mascara);
    angulo_giro = angulo;
    Calcula_Constantes_Giro();
    return true;
}

void TMapa::Adopta_Giro(double angulo)
{
    Destruye_Thread();
    TBloqueoImagen bloqueo(*this);
    cancela_trabajo = nullptr;
    if (!giro_preparado) return;
    if (imagen_dibujada != imagen.get()) delete imagen_dibujada;
    imagen_dibujada = giro_preparado.release();
    mascara_giro = std::make_unique<TDibIG>();
    if (imagen) Mascara_Giro(*imagen, angulo, *mascara_giro);
    angulo_giro = angulo;
    Calcula_Constantes_Giro();
}
