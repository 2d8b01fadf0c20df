#pragma once
// TSeleccionTrack: a selected part of a track, by a time range or by a range of
// accumulated distance. TDatosPosTrack: the state of a track at a given time, as
// replay, the simulator, the 3-D view and photo placement ask for it.

#include "base/Temps.h"
#include "coords/Punt_coords.h"

#include <cstdint>

class TContenedor;

class TSeleccionTrack {
public:
    // Swaps the distance bounds of a selection by distance when the first is larger.
    void Normaliza();
    // By time: the start time is unset; by distance: not 0 <= first < second.
    bool Es_Vacia() const;

    TTempsUTC Hora_Inicio;
    TTempsUTC Hora_Final;
    bool Por_Distancia = false;
    double Distancia_Inicio = 0;
    double Distancia_Final = 0;
};

class TDatosPosTrack {
public:
    // Bits of Mascara: what the caller asks for.
    enum : int32_t {
        Pide_Posicion = 1 << 0,
        Pide_Rumbo = 1 << 1,
        Pide_Velocidad_Aire = 1 << 2,
        Pide_Altitud_Suelo = 1 << 3,
        Pide_Altitud_GPS = 1 << 4,
        Pide_Altitud_Baro = 1 << 5,
        Pide_Inclinacion = 1 << 6,
        Pide_Vario = 1 << 8,
        Pide_Velocidad = 1 << 9,
        Pide_Pulso = 1 << 10,
        Pide_Adjuntos = 1 << 11,
        Pide_Campo = 1 << 12,
    };

    int32_t Mascara = 0;
    uint32_t Id_Campo = 0;
    uint8_t Despues_Final = 0;
    uint8_t Interpolado = 0;
    TPuntoCoord Posicion;
    double Rumbo = 0;         // radians, counter-clockwise from east, in [0, 2 pi)
    double Velocidad_Aire = 0;
    double Altitud_Suelo = 0;
    double Altitud_GPS = 0;
    double Altitud_Baro = 0;
    double Inclinacion = 0;   // bank angle, radians
    double Vario = 0;
    double Velocidad = 0;
    double Pulso = 0;
    double Valor_Campo = 0;   // base units
    TContenedor* Adjuntos = nullptr; // not owned
    TDifTemps Tiempo_Tramo;
};
