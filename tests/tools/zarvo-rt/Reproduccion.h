#pragma once
// --replay TRACK [--mode time|points]: a recorded track stands for the port, one
// simulated position each 200 ms tick, as the viewer's simulator gives them.

#include "Runner.h"

#include <functional>
#include <memory>
#include <string>

class QGuiApplication;
class TDatosGPSActual;
class TDifTemps;

struct TReproduccion {
    std::string fichero;
    int modo = 0; // 0 by time, 1 point by point
};

// Takes the options out; false with the reason for a bad mode.
bool Lee_Reproduccion(runner::Args& args, TReproduccion& r, std::string& error);
// Hands each simulated position to `paso` until the track ends or `paso` answers
// false; false with the reason when the track cannot be replayed. `desfase`, when
// given, takes the replay's clock offset (a record's time minus it is the track's).
bool Reproduce(const TReproduccion& r, const std::function<bool(const TDatosGPSActual&)>& paso,
               std::string& error, TDifTemps* desfase = nullptr);

// The application of the runs that draw (labels in the desktop's fonts), with the
// devices and real time installed; the caller holds it for the run.
std::unique_ptr<QGuiApplication> Aplicacion_Grafica();
// Port 0 of the settings: NMEA on the device path, the only port.
void Configura_Puerto_Nmea(const std::string& ruta);
