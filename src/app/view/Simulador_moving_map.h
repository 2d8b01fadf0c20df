#pragma once
// TSimuladorMovingMap: a recorded track standing in for a live GPS. Each step gives
// one position of the track with its altitudes, by time (the track's clock shifted to
// now at the start; with its speed, heading and vertical speed) or point by point,
// that the viewer feeds to the moving map as the own GPS's.

#include "base/Dstring.h"
#include "base/Temps.h"

#include <memory>

class TDatosGPSActual;
class TVolGPS;

class TSimuladorMovingMap {
public:
    TSimuladorMovingMap();
    ~TSimuladorMovingMap();
    TSimuladorMovingMap(const TSimuladorMovingMap&) = delete;
    TSimuladorMovingMap& operator=(const TSimuladorMovingMap&) = delete;

    // Loads the track and starts its clock; false with the reason when it cannot
    // be read or has no points.
    bool Inicia(const char* fichero, DString& error);
    bool Activo() const { return activo_; }
    void Para();
    // The next simulated position at the time given: false when the track has none
    // for it (by time: outside the track; point by point: every point given).
    bool Siguiente_Posicion(TDatosGPSActual& registro, const TTempsUTC& ahora);
    bool Siguiente_Posicion(TDatosGPSActual& registro);
    int Num_Puntos() const;
    // Now minus the time of the track's first point, taken at the start.
    const TDifTemps& Desfase() const { return desfase_; }

    // The fleet mobile the simulator drives; -1 none.
    int Movil = -1;

private:
    bool activo_ = false;
    std::unique_ptr<TVolGPS> track_;
    TDifTemps desfase_;
    int siguiente_ = 0;
};
