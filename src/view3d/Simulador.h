#pragma once
// TSimulador: the point glider of the 3-D view's flight simulator. It moves over the
// map with a speed, a heading, a turn radius, a vertical speed and a wind drift,
// takes its control inputs by type, and records its flight into a track.

#include "base/Temps.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "data/Elemento_gps.h"

#include <cstdint>
#include <vector>

class TConfigJoystick;
class TVolGPS;

// One read of the joystick: six axes (-1 ... 1), the button bits now and at the
// previous read (bit i: button i + 1), and the number of buttons.
struct TEstadoJoystick {
    double ejes[6] = {};
    int32_t botones = 0, anteriores = 0, num_botones = 0;
};

class TSimulador : public TElementoGPS {
public:
    TSimulador();

    // Control input types of Aplica_Control.
    enum TControl { Control_Ninguno, Control_Direccion, Control_Acelerador, Control_Freno, Control_Cabeceo,
                    Control_Freno_Izquierdo, Control_Freno_Derecho };

    void Inicia(const TTempsUTC& t, const TPuntoCoord& c, double altitud_inicial, double rumbo_inicial);
    // One step to time t; true when a point was recorded.
    bool Avanza(const TTempsUTC& t);
    // One input of a type with its value (-1..1; 1 = released for throttle and brake).
    void Aplica_Control(int tipo, double v);
    // The joystick's read (null: none) into the controls as the configuration
    // assigns its axes and buttons; the actions of the buttons pressed and released
    // since the last read are appended to the lists.
    void Lee_Joystick(const TEstadoJoystick* e, const TConfigJoystick& config, std::vector<int>& pulsados,
                      std::vector<int>& soltados);
    // The position becomes the point moved by distance r along pitch p and compass
    // heading h (radians).
    void Coloca_Desde(const TPuntoCoord& c, double p, double h, double r);
    void Retorna_Nombre(DString& texto) override;
    // The position in degrees at full precision (the plane position's).
    bool Grados(double& lon, double& lat) const;
    // The position in its UTM zone (metres).
    const TPuntoUTM& Plano() const { return plano_; }

    TTempsUTC hora;
    TPuntoCoord posicion;
    double altitud = 0;
    double velocidad = 0;          // m/s, never negative
    double velocidad_vertical = 0; // m/s
    double rumbo = 0;              // radians from east towards north
    double radio_giro = 0;         // metres; 0 straight
    double aceleracion = 0;        // m/s²
    double cabeceo = 0;
    double alabeo = 0;
    TVolGPS* track = nullptr; // not owned
    bool graba = false;
    bool hay_joystick = false;
    int control_cabeceo = 0;
    double velocidad_viento = 0;
    double direccion_viento = 0; // radians, in the heading's sense
    double freno_izquierdo = -1, freno_derecho = -1;

private:
    // The position kept in its UTM zone in double precision: the degrees of a
    // TPuntoCoord are floats, which would round every step by up to half a metre.
    TPuntoUTM plano_;
    bool con_plano_ = false;
    void Pon_Posicion(const TPuntoCoord& c);
    // Moves the position dx metres east and dy north through its UTM zone.
    void Desplaza(double dx, double dy);
};
