// The wind of a track: every point fed in order to a wind estimator, which leaves
// the last estimate on each point; the airspeed derived from it when the track
// carries none.
#include "tracks/Viento_dir.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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
    // The ground speed and course of each point, taken once for both passes.
    struct TSuelo {
        double velocidad, rumbo;
    };
    std::vector<TSuelo> suelo(size_t(std::max(n, 0)));
    for (int i = 0; i < n; i++) {
        TPuntVol& p = Puntos.Elem(i);
        const TSuelo s{Retorna_Velocidad(i), Retorna_Rumbo(i)};
        suelo[size_t(i)] = s;
        estimador.Anyade_Dato(s.velocidad, s.rumbo, velocidad, direccion, p.Hora);
        p.Velocidad_Viento = float(velocidad);
        p.Direccion_Viento = int32_t(std::lround(direccion * 180 / std::numbers::pi));
        if (p.Velocidad_Aire > Aire_Minimo) con_aire = true;
    }
    if (con_aire) return true;
    for (int i = 0; i < n; i++) {
        TPuntVol& p = Puntos.Elem(i);
        // The direction is where the wind blows from: the air moves toward the
        // opposite side, and the air velocity is the ground velocity less that.
        const vector2D viento =
            Vector_Polar(p.Velocidad_Viento, p.Direccion_Viento * std::numbers::pi / 180 + std::numbers::pi);
        const vector2D aire = Vector_Polar(suelo[size_t(i)].velocidad, suelo[size_t(i)].rumbo) - viento;
        p.Velocidad_Aire = float(aire.Modulo());
    }
    return true;
}
