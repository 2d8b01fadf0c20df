// The wind of a track: every point fed in order to a wind estimator, which leaves
// the last estimate on each point; the airspeed derived from it when the track
// carries none.
#include "tracks/Viento_dir.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Aire_Minimo = 0.1;

vector2D Vector_Polar(double modulo, double angulo)
{
    return vector2D(modulo * std::cos(angulo), modulo * std::sin(angulo));
}

} // namespace

bool TVolGPS::Calcula_Viento()
{
    TCalcVientoDir estimador;
    double velocidad = 0, direccion = 0;
    const int n = Puntos.Num();
    bool con_aire = false;
    for (int i = 0; i < n; i++) {
        TPuntVol& p = Puntos.Elem(i);
        estimador.Anyade_Dato(Retorna_Velocidad(i), Retorna_Rumbo(i), velocidad, direccion, Segundos_Punto(i));
        p.Velocidad_Viento = float(velocidad);
        p.Direccion_Viento = int32_t(std::lround(direccion * 180 / std::numbers::pi));
        if (p.Velocidad_Aire > Aire_Minimo) con_aire = true;
    }
    if (con_aire) return true;
    for (int i = 0; i < n; i++) {
        TPuntVol& p = Puntos.Elem(i);
        // The direction is where the wind blows from: the air moves toward the
        // opposite side, and the air velocity is the ground velocity less that. The
        // ground velocity is asked again rather than kept: an array of it would add to
        // the recalculation's peak memory.
        const vector2D viento =
            Vector_Polar(p.Velocidad_Viento, p.Direccion_Viento * std::numbers::pi / 180 + std::numbers::pi);
        const vector2D aire = Vector_Polar(Retorna_Velocidad(i), Retorna_Rumbo(i)) - viento;
        p.Velocidad_Aire = float(aire.Modulo());
    }
    return true;
}
