// The flight simulator in the viewer: switching it on and off, and the play tick
// that steps it, extends its recorded track and follows it with the camera.

#include "view3d/Visor3d.h"
#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_gps.h"
#include "base/Idioma_zarvogps.h"
#include "navigation/Joystick.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"
#include "view3d/Simulador.h"

#include <numbers>
#include <vector>

namespace {
// Runs the flight simulator on the viewer's play tick. Activa_Simulador starts the aircraft at the
// camera's reference point and makes it the followed object. From then on Timer_Play calls
// Paso_Simulador, which reads the controls, moves the aircraft, extends its track and copies the
// result to the camera. The replay goes first: the simulator steps only on ticks where
// Paso_Reproduccion reports nothing to do. The camera's ground correction follows all movement,
// and the terrain request comes last.
constexpr int Linea_Aviso_Simulador = 7;
constexpr int Linea_Envio_Simulado = 48;
// Speed at which the simulator starts: 50 km/h.
constexpr double Velocidad_Inicial = 13.88888888888889;
// The joystick configuration of the flight simulator.
constexpr int Joystick_Simulador = 0;
// Ticks that move nothing repaint no sooner than this (ms).
constexpr uint32_t Espera_Sin_Movimiento = 150;
} // namespace

double TVisor3D_ZarvoGPS::Hora_Actual() const
{
    TTempsUTC t;
    t.Ahora();
    return t.A_Segundos_1970();
}

void TVisor3D_ZarvoGPS::Activa_Simulador()
{
    // Asked only when switching on. The answer becomes the setting's new value, so a No stops
    // later notices, but the simulator starts either way.
    if (!simulador && ConfigGPS->Mostras_Aviso_Simulador_3D.Valor())
        ConfigGPS->Mostras_Aviso_Simulador_3D = Pregunta(Idioma3D.Texto(Linea_Aviso_Simulador), true);
    simulador = !simulador;
    if (simulador) {
        TPuntoCoord& c = camara_.Coord_Referencia;
        const double g = Altura_Terreno(c, 0);
        double& altitud = camara_.Altitud_Referencia;
        // Outside mode 1 the flight starts on the ground. In mode 1 the camera's altitude is kept
        // if it has 100 of clearance: over ground at 300, 450 stays, while 350 becomes 800.
        if (ConfigGPS->ModoSimulador3D.Valor() != 1) altitud = g;
        else if (altitud < g + 100) altitud = g + 500;
        TTempsUTC t;
        t.Desde_Segundos_1970(Hora_Actual());
        simulador_->Inicia(t, c, altitud, -camara_.Rumbo - std::numbers::pi / 2);
        simulador_->velocidad = Velocidad_Inicial;
        // Simulated fixes reach a device only after a Yes that names them simulated,
        // asked at every start.
        envia_simulado_ = ConfigGPS->Enviar_Pos_Animacion.Valor() != 0 &&
                          Pregunta(Idioma3D.Texto(Linea_Envio_Simulado), false);
        seguido = simulador_.get();
        camara_.Quita_Perspectiva(false);
        camara_.Rumbo_Previo_Valido = true;
        Inicia_Bucle();
    } else if (seguido == simulador_.get()) {
        // Leaves the camera alone if something else has been followed in the meantime.
        seguido = nullptr;
        camara_.Quita_Perspectiva(true);
    }
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::Envia_Posicion_Simulada()
{
    // The setting is tested again at each send, so turning it off during the flight stops the
    // sending despite the earlier Yes.
    if (!envia_simulado_ || ConfigGPS->Enviar_Pos_Animacion.Valor() == 0) return;
    std::vector<TDatosGPSActual> datos(1);
    datos[0].Coord = simulador_->posicion;
    datos[0].Posicion_Valida = true;
    datos[0].Hora = simulador_->hora;
    datos[0].Hora_Del_GPS = false;
    datos[0].Estado = TDatosGPSActual::Estado_Datos;
    DString error;
    Protocolos_GPS().Envia_Posiciones(datos, ConfigGPS->Enviar_Pos_Animacion.Valor() == 2, error);
}

bool TVisor3D_ZarvoGPS::Paso_Simulador(double t)
{
    TSimulador& s = *simulador_;
    // Must be taken before Avanza receives the new time, as the steering and the fall below need
    // the seconds since the last step.
    const double dt = t - s.hora.A_Segundos_1970();
    TEstadoJoystick joystick;
    std::vector<int> pulsados, soltados;
    pulsados.reserve(4);
    soltados.reserve(4);
    TConfigJoystick& config = Config_Joystick(Joystick_Simulador);
    config.Lee();
    // An inactive or unreadable joystick is passed as null, and the call is still made.
    s.Lee_Joystick(config.Activo && Lee_Joystick(joystick) ? &joystick : nullptr, config, pulsados, soltados);
    // Steering goes in before Avanza, so that it acts on this step.
    if (dt > 0) volante_.Aplica(s, dt);
    TTempsUTC hora;
    hora.Desde_Segundos_1970(t);
    if (s.Avanza(hora)) Envia_Posicion_Simulada();
    if (s.track) Crea_Track_3D(*s.track, false);
    // Handled after the move, so a mark set by button 1 lands on the new position.
    for (int a : pulsados) Boton_Simulador(a, true);
    for (int a : soltados) Boton_Simulador(a, false);
    if (ConfigGPS->ModoSimulador3D.Valor() != 1) {
        const double g = Altura_Terreno(s.posicion, 0);
        // Outside mode 1 the aircraft settles within 10 of the ground and otherwise falls: a step
        // of 0.05 s takes 0.49 off the vertical speed. A gap above 100 s is left out, since it
        // would add a huge fall at once.
        if (s.altitud <= g + 10) {
            s.altitud = g;
            s.velocidad_vertical = 0;
        } else if (dt > 0 && dt <= 100) {
            s.velocidad_vertical -= 9.8 * dt;
        }
    } else {
        Eleva_Sobre_Terreno(s.posicion, s.altitud, 0, nullptr);
    }
    if (seguido == &s) {
        valores_seguido = {s.velocidad, s.altitud, s.velocidad_vertical};
        camara_.Coord_Referencia = s.posicion;
        camara_.Altitud_Referencia = s.altitud;
        camara_.Sigue_Rumbo(-s.rumbo - std::numbers::pi / 2);
        if (s.control_cabeceo == 1) camara_.Cabeceo = -s.cabeceo;
        // Roll reaches the camera only when the eye is practically at the aircraft.
        if (camara_.Distancia < 0.1) camara_.Alabeo = -s.alabeo;
    }
    return true;
}

bool TVisor3D_ZarvoGPS::Timer_Play()
{
    const uint32_t ahora = Tick_Sistema();
    if (ahora < siguiente_pintado_) return false;
    bool movido = false;
    if (rotacion) {
        Paso_Giro_Continuo();
        movido = true;
    }
    if (camara_.En_Vuelo) {
        camara_.Paso_Vuelo(camara_.Coord_Destino);
        movido = true;
    }
    const bool reproducido = Paso_Reproduccion();
    // The beacon step runs only if the first one reports no movement.
    if (Paso_Movil_Seguido() || Paso_Baliza_Seguida()) movido = true;
    if (reproducido) movido = true;
    else if (simulador) movido = Paso_Simulador(Hora_Actual()) || movido;
    // With the simulator on, the joystick belongs to the aircraft and must not move the camera
    // too.
    if (!simulador && Paso_Joystick(ahora)) movido = true;
    Corrige_Camara_Suelo();
    if (movido || bucle) Pide_Repintado();
    else siguiente_pintado_ = ahora + Espera_Sin_Movimiento;
    Pide_Regeneracion();
    return movido;
}
