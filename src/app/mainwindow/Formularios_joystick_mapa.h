#pragma once
// The joystick on the 2-D map as the main form's joystick timer reaches it: the
// real-time forms install one step at start; with none installed the timer only
// ticks.

#include <functional>

class TVisor_ZarvoGPS;

// One tick with the timer's interval, the main viewer (null: none) and whether a 3-D
// view is open; answers the interval to use from now on.
using TPasoJoystickMapa = std::function<int(int intervalo, TVisor_ZarvoGPS* visor, bool vista_3d)>;

inline TPasoJoystickMapa& Paso_Joystick_Mapa()
{
    static TPasoJoystickMapa paso;
    return paso;
}
