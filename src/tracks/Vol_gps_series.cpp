// The points' times as seconds since 1970, taken once when a recalculation starts
// and dropped when it ends, so that its passes need no calendar conversion; and the
// great-circle length of a leg from the positions on the sphere.
#include "coords/Punto_grados.h"
#include "tracks/Series_puntos.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double Radio_Tierra = 6371000.0;
constexpr double Radianes = std::numbers::pi / 180;

} // namespace

TPosicionEsfera Posicion_Esfera(const TPuntoCoord& p)
{
    TPuntoGrados g;
    p.Get_Grados(g);
    return {g.y * Radianes, g.x * Radianes, std::cos(g.y * Radianes)};
}

double Distancia_Esfera(const TPosicionEsfera& a, const TPosicionEsfera& b)
{
    const double s_lat = std::sin((b.latitud - a.latitud) / 2), s_lon = std::sin((b.longitud - a.longitud) / 2);
    const double h = std::min(1.0, s_lat * s_lat + a.cos_latitud * b.cos_latitud * s_lon * s_lon);
    return 2 * std::asin(std::sqrt(h)) * Radio_Tierra;
}

TVolGPS::TSeriesRecalculo::TSeriesRecalculo(TVolGPS& t) : track(t)
{
    const int n = t.Puntos.Num();
    t.Segundos_Recalculo.resize(n);
    for (int i = 0; i < n; i++) t.Segundos_Recalculo[i] = Segundos_1970(t.Puntos.Elem(i).Hora);
}

TVolGPS::TSeriesRecalculo::~TSeriesRecalculo()
{
    std::vector<double>().swap(track.Segundos_Recalculo);
}

bool TVolGPS::Hay_Series() const
{
    return Segundos_Recalculo.size() == size_t(Puntos.Num());
}

double TVolGPS::Segundos_Punto(int i) const
{
    return Hay_Series() ? Segundos_Recalculo[i] : Segundos_1970(Puntos.Elem(i).Hora);
}

double TVolGPS::Segundos_Entre_Puntos(int a, int b) const
{
    if (Hay_Series()) return Diferencia_Segundos(Segundos_Recalculo[a], Segundos_Recalculo[b]);
    return TTemps::Diferencia(Puntos.Elem(a).Hora, Puntos.Elem(b).Hora).Segundos;
}
