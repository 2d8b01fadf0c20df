/*
 * Moves a point aircraft over the map by dead reckoning, without modelling forces. Inicia sets the
 * starting state, Lee_Joystick or Aplica_Control turns inputs into acceleration, turn radius and
 * pitch, and Avanza applies them over the time since the last step and may record a point. The
 * position is held both as plane metres and as a coordinate, and Pon_Posicion and Desplaza update
 * the two together.
 */
#include "view3d/Simulador.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punto_grados.h"
#include "coords/Utm_tm.h"
#include "navigation/Joystick.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double Grado = std::numbers::pi / 180;
// Recorded points are at least this far apart in time (seconds).
constexpr double Intervalo_Grabacion = 1.0;
// Button actions that act while held: brake, climb and sink by 10 m.
constexpr int Boton_Freno = 4, Boton_Sube = 5, Boton_Baja = 6;
constexpr double Escalon_Boton = 10;
} // namespace

TSimulador::TSimulador() : TElementoGPS(Tipo_Simulador, nullptr) {}

void TSimulador::Retorna_Nombre(DString& texto)
{
    texto = Idioma3D.Texto(9);
}

void TSimulador::Inicia(const TTempsUTC& t, const TPuntoCoord& c, double altitud_inicial, double rumbo_inicial)
{
    hora = t;
    Pon_Posicion(c);
    altitud = altitud_inicial;
    velocidad = velocidad_vertical = radio_giro = aceleracion = cabeceo = alabeo = 0;
    rumbo = rumbo_inicial;
    track = nullptr;
    graba = false;
    control_cabeceo = 0;
    velocidad_viento = direccion_viento = 0;
}

void TSimulador::Pon_Posicion(const TPuntoCoord& c)
{
    posicion = c;
    // When the conversion fails the flag stays false, and Desplaza then leaves the position alone.
    con_plano_ = posicion.Get_UTM(plano_, -1);
}

void TSimulador::Desplaza(double dx, double dy)
{
    if (!con_plano_) return;
    plano_.x += dx;
    plano_.y += dy;
    posicion.Set_UTM(plano_);
}

bool TSimulador::Grados(double& lon, double& lat) const
{
    TPuntoGrados g;
    DString error;
    if (!con_plano_ || !TM_a_Grados(plano_, g, -1, -1, error)) return false;
    lon = g.x;
    lat = g.y;
    return true;
}

bool TSimulador::Avanza(const TTempsUTC& t)
{
    double dt = hora.Es_Nulo() || t.Es_Nulo() ? 0.0 : t.A_Segundos_1970() - hora.A_Segundos_1970();
    // A step backwards or longer than 100 s counts as no time at all, though the clock still moves
    // to t. A two-minute pause at 30 m/s therefore causes no 3600 m jump.
    if (dt < 0 || dt > 100) dt = 0;
    hora = t;
    // The speed changes first and the distance uses the new value: 20 m/s with 2 m/s² over 0.5 s
    // gives 21 m/s and 10.5 m. Braking stops at zero.
    velocidad = std::max(0.0, velocidad + aceleracion * dt);
    const double d = velocidad * dt, v = velocidad_viento * dt;
    Desplaza(d * std::cos(rumbo) + v * std::cos(direccion_viento), d * std::sin(rumbo) + v * std::sin(direccion_viento));
    if (control_cabeceo == 1) velocidad_vertical = velocidad * cabeceo;
    altitud += velocidad_vertical * dt;
    // Distance over radius is the angle turned: 30 m on a 300 m radius adds 0.1 rad. A positive
    // radius turns from east towards north, a negative one the other way.
    if (radio_giro != 0) rumbo += d / radio_giro;
    if (!track || !graba) return false;
    const int n = track->Num();
    // The step's time, not the wall clock: a simulation stepped faster or slower
    // than real time still records its own times.
    if (n > 0 && t.A_Segundos_1970() - track->Punto(n - 1).Hora.A_Segundos_1970() < Intervalo_Grabacion) return false;
    auto* p = new TPuntVol(track);
    p->Posicion = posicion;
    p->Pon_Altitudes(altitud);
    p->Hora = t;
    track->Anyadir_Punto(p, -1, true);
    return true;
}

void TSimulador::Aplica_Control(int tipo, double v)
{
    // Maps the input so that 1 gives 0 and -1 gives 1: full throttle adds 4 m/s² and full brake
    // takes away 10.
    const double d = (1 - v) * 0.5;
    switch (tipo) {
    case Control_Direccion: {
        const double e = v * 10 * Grado;
        // Full deflection is 10 degrees, so v = 1 gives a radius of about -23 m. Angles under
        // 0.001 rad count as straight flight, which also avoids dividing by a sine near zero.
        radio_giro = std::abs(e) >= 0.001 ? -4 / std::sin(e) : 0;
        alabeo = 0;
        if (ConfigGPS->ModoSimulador3D.Valor() == 1) {
            alabeo = e;
            // Above 30 m/s the radius grows with the speed, so at 60 m/s the -23 m become -46 m.
            if (velocidad > 30) radio_giro *= velocidad / 30;
        }
        break;
    }
    case Control_Acelerador: aceleracion += d * 4; break;
    case Control_Freno: aceleracion -= d * 10; break;
    case Control_Cabeceo:
        control_cabeceo = 1;
        cabeceo = v * 40 * Grado;
        break;
    case Control_Freno_Izquierdo: freno_izquierdo = v; break;
    case Control_Freno_Derecho: freno_derecho = v; break;
    default: break;
    }
}

void TSimulador::Lee_Joystick(const TEstadoJoystick* e, const TConfigJoystick& config, std::vector<int>& pulsados,
                              std::vector<int>& soltados)
{
    // Cleared at each read because throttle and brake add to it; otherwise a held pedal would pile
    // up from read to read.
    aceleracion = 0;
    hay_joystick = e != nullptr;
    if (!e) return;
    control_cabeceo = config.Usa_Funcion(Control_Cabeceo) ? 1 : 0;
    // With a throttle the glider slows down by itself.
    if (config.Usa_Funcion(Control_Acelerador)) aceleracion = -0.05 * velocidad;
    freno_izquierdo = freno_derecho = -1.0;
    for (int i = 0; i < 3; ++i) Aplica_Control(config.Ejes[i], e->ejes[i]);
    // Both brakes must have been read by the loop above. Equal values give straight flight, and
    // the result replaces any radius set by a steering axis.
    if (config.Usa_Funcion(Control_Freno_Izquierdo) && config.Usa_Funcion(Control_Freno_Derecho))
        Aplica_Control(Control_Direccion, freno_izquierdo - freno_derecho);
    const int n = std::min<int>(e->num_botones, TConfigJoystick::Num_Botones);
    for (int i = 0; i < n; ++i) {
        const int a = config.Botones[i];
        const bool ahora = e->botones & (1 << i), antes = e->anteriores & (1 << i);
        if (ahora) {
            if (a == Boton_Freno) aceleracion -= 10;
            else if (a == Boton_Sube) altitud += Escalon_Boton;
            else if (a == Boton_Baja) altitud -= Escalon_Boton;
            else if (!antes) pulsados.push_back(a);
        } else if (antes) {
            // Releases are reported for every action, including the held ones whose press is not.
            soltados.push_back(a);
        }
    }
}

void TSimulador::Coloca_Desde(const TPuntoCoord& c, double p, double h, double r)
{
    // Only the horizontal share of r moves the point: 100 m at a pitch of 60 degrees gives 50 m.
    // The altitude is not changed here.
    const double horizontal = std::cos(p) * r;
    Pon_Posicion(c);
    // A compass heading runs clockwise from north, so it is subtracted from a quarter turn: 0
    // moves north, 90 degrees east.
    Desplaza(std::cos(std::numbers::pi / 2 - h) * horizontal, std::sin(std::numbers::pi / 2 - h) * horizontal);
}
