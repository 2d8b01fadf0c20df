/*
 * Drives the flight simulator with a made-up clock and checks the state it leaves: position,
 * speed, turn, recorded points and joystick reactions. TVuelo starts a simulator at time zero and
 * Vuela feeds it increasing times, while tests set public fields or call Aplica_Control between
 * steps. Displacement is measured in UTM metres from the plane position kept right after the
 * start. The joystick test calls Lee_Joystick without advancing the clock, so speed stays put and
 * only what the controls change shows.
 */
#include "app/settings/Config.h"
#include "coords/Punto_utm.h"
#include "navigation/Joystick.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"
#include "view3d/Simulador.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

TTempsUTC En(double s)
{
    TTempsUTC t;
    t.Desde_Segundos_1970(1.7e9 + s);
    return t;
}

// East and north metres from the start, in the start's UTM zone.
void Desplazamiento(const TSimulador& s, const TPuntoUTM& origen, double& este, double& norte)
{
    este = s.Plano().x - origen.x;
    norte = s.Plano().y - origen.y;
}

// Inicia has to run before origen is copied, since the displacements are measured from the started
// position.
struct TVuelo {
    TSimulador s;
    TPuntoUTM origen;
    TVuelo(double rumbo = 0)
    {
        const TPuntoCoord c(6.5f, 45.5f);
        s.Inicia(En(0), c, 1000, rumbo);
        origen = s.Plano();
    }
    // Times count from Inicia, not from the previous call, so a second call begins again at paso.
    // The 1e-9 keeps the last step when the summed steps land just above hasta.
    void Vuela(double hasta, double paso = 0.1)
    {
        for (double t = paso; t <= hasta + 1e-9; t += paso) s.Avanza(En(t));
    }
};

// Angles are radians counterclockwise from east, and the wind direction is where the air goes. In
// the third case 10 m/s for 2 s gives 20 m north and the 5 m/s wind adds 10 m east.
TEST(Simulador, MovimientoPorVelocidadYViento)
{
    struct {
        double velocidad, rumbo, viento, direccion, segundos, este, norte;
    } casos[] = {
        {10, 0, 0, 0, 2, 20, 0},           // 10 m/s east for 2 s
        {0, 0, 5, Pi / 2, 1, 0, 5},        // at rest in a 5 m/s wind to the north
        {10, Pi / 2, 5, 0, 2, 10, 20},     // north at 10 m/s with 5 m/s drift east
    };
    for (const auto& c : casos) {
        TVuelo v(c.rumbo);
        v.s.velocidad = c.velocidad;
        v.s.velocidad_viento = c.viento;
        v.s.direccion_viento = c.direccion;
        v.Vuela(c.segundos);
        double este = 0, norte = 0;
        Desplazamiento(v.s, v.origen, este, norte);
        EXPECT_NEAR(este, c.este, 0.05) << c.velocidad << " " << c.viento;
        EXPECT_NEAR(norte, c.norte, 0.05) << c.velocidad << " " << c.viento;
    }
}

// A step back in time and one of minutes must both be ignored; at 10 m/s the 200 s jump would
// otherwise show as about 2 km east.
TEST(Simulador, PasosFueraDeRangoNoMueven)
{
    TVuelo v;
    v.s.velocidad = 10;
    v.s.Avanza(En(-5));
    v.s.Avanza(En(200));
    double este = 0, norte = 0;
    Desplazamiento(v.s, v.origen, este, norte);
    EXPECT_NEAR(este, 0, 0.05);
}

TEST(Simulador, DireccionAceleradorYCabeceo)
{
    // Full right banks 10 degrees with a negative radius, -4 / 0.1736 = -23.04. At 40 the radius
    // grows by 40/30 to -30.7, while at 20 it is not scaled. Radius 0 means no turn.
    const double r10 = -4 / std::sin(10 * Pi / 180);
    struct {
        double velocidad, valor, radio, alabeo;
    } casos[] = {{20, 1.0, r10, 10}, {40, 1.0, r10 * 40 / 30, 10}, {20, 0.0, 0, 0}, {20, -1.0, -r10, -10}};
    for (const auto& c : casos) {
        TVuelo v;
        v.s.velocidad = c.velocidad;
        v.s.Aplica_Control(TSimulador::Control_Direccion, c.valor);
        EXPECT_NEAR(v.s.radio_giro, c.radio, 0.01) << c.velocidad << " " << c.valor;
        EXPECT_NEAR(v.s.alabeo * 180 / Pi, c.alabeo, 1e-9);
    }
    EXPECT_NEAR(r10, -23.04, 0.01);
    EXPECT_NEAR(r10 * 40 / 30, -30.7, 0.05);

    TVuelo v;
    // The throttle axis runs backwards: 1.0 is released and -1.0 is full, 4 m/s².
    v.s.Aplica_Control(TSimulador::Control_Acelerador, 1.0);
    EXPECT_DOUBLE_EQ(v.s.aceleracion, 0);
    v.s.Aplica_Control(TSimulador::Control_Acelerador, -1.0);
    EXPECT_DOUBLE_EQ(v.s.aceleracion, 4);
    v.Vuela(1.0);
    EXPECT_NEAR(v.s.velocidad, 4, 1e-9);
    v.s.Aplica_Control(TSimulador::Control_Freno, -1.0);
    v.Vuela(1.0);
    EXPECT_DOUBLE_EQ(v.s.velocidad, 0); // never negative
    v.s.velocidad = 10;
    v.s.aceleracion = 0;
    // The climb is speed times the angle in radians, 10 · 0.349 = 3.49 m/s; its sine would give
    // 3.42 and fail.
    v.s.Aplica_Control(TSimulador::Control_Cabeceo, 0.5);
    v.s.Avanza(En(1.1));
    EXPECT_NEAR(v.s.velocidad_vertical, 10 * 20 * Pi / 180, 1e-9);
}

TEST(Simulador, GrabaPuntosAUnSegundoYInicioBorraElViento)
{
    TVuelo v;
    TVolGPS track(nullptr);
    v.s.track = &track;
    v.s.graba = true;
    v.s.velocidad = 10;
    v.Vuela(5.0, 0.05);
    ASSERT_GE(track.Num(), 5);
    // The margin is needed because a double near 1.7e9 resolves only about 2.4e-7 s.
    for (int i = 1; i < track.Num(); ++i)
        EXPECT_GE(track.Punto(i).Hora.A_Segundos_1970() - track.Punto(i - 1).Hora.A_Segundos_1970(), 1.0 - 1e-6);
    EXPECT_NEAR(track.Punto(0).Retorna_Altitud(), 1000, 1e-3);

    v.s.velocidad_viento = 7;
    v.s.direccion_viento = 1;
    v.s.Inicia(En(10), v.s.posicion, 500, 0);
    EXPECT_EQ(v.s.velocidad_viento, 0);
    EXPECT_EQ(v.s.direccion_viento, 0);
    EXPECT_EQ(v.s.track, nullptr);
}

TEST(Simulador, ElJoystickDaLosControlesYLasAccionesDeSusBotones)
{
    // Axes: steering, throttle, nothing; buttons: waypoint, brake, climb, sink.
    TConfigJoystick config(0);
    config.Cargado = true;
    const int32_t ejes[6] = {1, 2, 0, 0, 0, 0}, botones[4] = {1, 4, 5, 6};
    std::copy(std::begin(ejes), std::end(ejes), config.Ejes);
    std::copy(std::begin(botones), std::end(botones), config.Botones);
    TVuelo v;
    v.s.velocidad = 20;
    std::vector<int> pulsados, soltados;
    // Without a joystick only the acceleration goes.
    v.s.aceleracion = 3;
    v.s.radio_giro = 50;
    v.s.Lee_Joystick(nullptr, config, pulsados, soltados);
    EXPECT_FALSE(v.s.hay_joystick);
    EXPECT_EQ(v.s.aceleracion, 0);
    EXPECT_EQ(v.s.radio_giro, 50);
    // Full right, throttle released: the turn, and the drag of a throttle.
    TEstadoJoystick e;
    e.num_botones = 4;
    e.ejes[0] = 1.0;
    e.ejes[1] = 1.0;
    v.s.Lee_Joystick(&e, config, pulsados, soltados);
    EXPECT_TRUE(v.s.hay_joystick);
    EXPECT_NEAR(v.s.radio_giro, -4 / std::sin(10 * Pi / 180), 1e-9);
    EXPECT_DOUBLE_EQ(v.s.aceleracion, -0.05 * 20);
    // Buttons: the waypoint once when pressed and once when released; the brake
    // and the climb at every read while held.
    struct {
        // Bit i of each mask is the button whose action is config.Botones[i]; anteriores is the
        // mask of the previous read.
        int32_t botones, anteriores;
        double aceleracion, altitud;
        std::vector<int> pulsados, soltados;
    } lecturas[] = {
        {0b0011, 0b0000, -1 - 10, 1000, {1}, {}},
        {0b0111, 0b0011, -1 - 10, 1010, {}, {}},
        {0b0100, 0b0111, -1, 1020, {}, {1, 4}},
        {0b1000, 0b0100, -1, 1010, {}, {5}},
    };
    // Rows run in order because altitude accumulates: the held climb adds 10 m in each of rows two
    // and three, then the sink takes 10 off. The brake's -10 adds to the throttle drag of -1. Only
    // the waypoint is reported as pressed, but every released button is listed.
    for (const auto& l : lecturas) {
        e.botones = l.botones;
        e.anteriores = l.anteriores;
        pulsados.clear();
        soltados.clear();
        v.s.Lee_Joystick(&e, config, pulsados, soltados);
        EXPECT_DOUBLE_EQ(v.s.aceleracion, l.aceleracion) << l.botones;
        EXPECT_DOUBLE_EQ(v.s.altitud, l.altitud) << l.botones;
        EXPECT_EQ(pulsados, l.pulsados) << l.botones;
        EXPECT_EQ(soltados, l.soltados) << l.botones;
    }
    // A button beyond the device's count is not read.
    e.num_botones = 1;
    // Bit 1 is the brake, outside a count of one, so only the drag of -1 remains instead of -11.
    e.botones = 0b0010;
    e.anteriores = 0;
    v.s.Lee_Joystick(&e, config, pulsados, soltados);
    EXPECT_DOUBLE_EQ(v.s.aceleracion, -1);
    // Both brake lines steer by their difference.
    const int32_t frenos[6] = {5, 6, 0, 0, 0, 0};
    std::copy(std::begin(frenos), std::end(frenos), config.Ejes);
    e.ejes[0] = 1.0;
    e.ejes[1] = -1.0;
    v.s.Lee_Joystick(&e, config, pulsados, soltados);
    // The axes differ by 2, at 10 degrees per unit, so the bank reaches twice that of a full
    // steering axis.
    EXPECT_NEAR(v.s.alabeo * 180 / Pi, 20, 1e-9);
}

} // namespace
