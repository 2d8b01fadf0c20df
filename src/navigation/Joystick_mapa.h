#pragma once
// TJoystickMapa: the joystick on the 2-D map (configuration 3), stepped by the main
// window's joystick timer: axes of code 7 and 8 pan the view, code 9 zooms it,
// scaled by the time since the last step. The timer starts slow, acts from its
// fourth tick, runs every 10 ms while a device serves the map and falls back to one
// second when the map does not use the joystick.

#include <cstdint>
#include <functional>

class TConfigJoystick;

class TJoystickMapa {
public:
    static constexpr int Intervalo_Activo = 10, Intervalo_Inactivo = 1000;

    // One tick at a millisecond clock with the timer's interval; the interval to use
    // from now on. A 3-D view open takes the joystick: the map does not move.
    int Paso(int intervalo, uint32_t ahora_ms, bool vista_3d);

    // The view zoomed by a factor, and moved by pixels.
    std::function<void(double factor)> Zoom;
    std::function<void(int dx, int dy)> Desplaza;
    // The configuration and the device; the program's by default.
    TConfigJoystick* Config = nullptr;
    std::function<bool()> Abre;
    std::function<bool(double ejes[6])> Lee;

private:
    int ticks_ = 0;
    uint32_t ultimo_ms_ = 0;
};
