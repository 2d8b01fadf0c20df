/*
 * Turns each timer tick into at most one zoom and one pan of the map and returns the interval for
 * the next tick, so the caller must feed that value back as intervalo.
 */
#include "navigation/Joystick_mapa.h"

#include "navigation/Joystick.h"

#include <cmath>

namespace {

constexpr int Ticks_Espera = 3;
constexpr double Minimo = 0.01;

} // namespace

int TJoystickMapa::Paso(int intervalo, uint32_t ahora_ms, bool vista_3d)
{
    if (++ticks_ <= Ticks_Espera) return intervalo;
    TConfigJoystick& config = Config ? *Config : Config_Joystick(3);
    if (!config.Activado()) return intervalo < Intervalo_Inactivo ? Intervalo_Inactivo : intervalo;
    const bool abierto = Abre ? Abre() : Joystick().Abre();
    if (!abierto) return intervalo;
    const uint32_t antes = ultimo_ms_;
    ultimo_ms_ = ahora_ms;
    // The first fast tick only starts the clock.
    if (intervalo != Intervalo_Activo || vista_3d) return Intervalo_Activo;
    double ejes[TConfigJoystick::Num_Ejes] = {};
    int32_t botones = 0, anteriores = 0;
    if (!(Lee ? Lee(ejes) : Joystick().Lee_Ejes(ejes, botones, anteriores))) return Intervalo_Activo;
    // Elapsed time in units of 10 ms, so a late tick moves further; the unsigned subtraction also
    // holds across the wrap of the clock. With 20 ms and h = 0.5, k is 2 and the pan is 10 pixels.
    const double k = double(ahora_ms - antes) * 0.1;
    const double h = config.Valor_Funcion(TConfigJoystick::Pan_Horizontal, ejes, TConfigJoystick::Num_Ejes);
    const double v = config.Valor_Funcion(TConfigJoystick::Pan_Vertical, ejes, TConfigJoystick::Num_Ejes);
    const double z = config.Valor_Funcion(TConfigJoystick::Zoom, ejes, TConfigJoystick::Num_Ejes);
    if (std::fabs(z) > Minimo && Zoom) Zoom(1 - k * z * 0.1);
    if ((std::fabs(h) > Minimo || std::fabs(v) > Minimo) && Desplaza)
        Desplaza(int(std::trunc(10 * k * h)), int(std::trunc(-10 * k * v)));
    return Intervalo_Activo;
}
