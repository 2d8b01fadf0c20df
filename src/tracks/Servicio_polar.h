#pragma once
// The glider polar as the tracks, the moving objects and the settings pages reach it.
// The logbook library installs it at start; until then there is no polar.

#include <functional>

struct TServicioPolar {
    // Speed to fly (m/s) of a track's own polar file (empty: the program's default
    // polar) for the vertical speed and wind in m/s, course and wind direction in
    // radians; below 0 without a polar.
    std::function<double(const char* fichero, double vertical, double rumbo, double viento, double direccion)>
        Velocidad_Optima;
    // The default polar's file changed in the settings.
    std::function<void()> Recarga;
};

void Instala_Servicio_Polar(const TServicioPolar& servicio);
const TServicioPolar& Servicio_Polar();
