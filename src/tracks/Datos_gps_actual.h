#pragma once
// TDatosGPSActual: what one live source reports at one moment (position, UTC time,
// fix, speed, course, satellites and, when the device sends them, instrument, wind
// and water values, each optional value with its own presence flag).
// TVecDatosGPSActual: the records of one poll of one source, the newest last.

#include "base/Dstring.h"
#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"

#include <cstdint>

class TPuntVol;

class TDatosGPSActual {
public:
    // Fills a track point: position, time, satellites, speed, the GPS altitude (when
    // the source gave one), course, and the instrument values the record has; the
    // barometric altitude is absent unless the record has one.
    void A_Punto_Vol(TPuntVol& p) const;

    // Indexes of Textos.
    enum : int {
        Texto_Posicion = 0,  // the last position sentence read
        Texto_Satelites = 3, // the satellites-in-view sentences, joined
        Texto_Activos = 4,   // the last active-satellites sentence
        Texto_Fuente = 5,    // the description of the source
        Num_Textos = 8,
    };
    // Estado.
    enum : int32_t { Estado_Error = 0, Estado_Datos = 1, Estado_Conectando = 2 };

    // Position on the working datum; longitude 200 = none.
    TPuntoCoord Coord;
    TTempsUTC Hora;
    // Hora came from the source, not from the computer's clock.
    bool Hora_Del_GPS = true;
    bool Posicion_Valida = false;
    // -1, or a negative speed or course: not given.
    int32_t Num_Satelites = -1;
    bool DGPS = false;
    double Velocidad = -1.0;       // m/s
    double Rumbo = -1.0;           // radians, true
    double Rumbo_Magnetico = -1.0; // radians, course plus the variation (west negative)
    // The mobile the record belongs to; empty = the own GPS of the port.
    DString Id;
    double HDOP = 0;
    DString Textos[Num_Textos];
    int32_t Estado = Estado_Conectando;
    // The newest record of its identifier in the current poll.
    bool Ultimo_Del_Id = true;
    int32_t Ms_Recepcion = 0;
    double Vario = 0; // m/s
    double Extra_1 = 0;
    double Altitud_Baro = 0; // metres
    double Extra_2 = 0;
    double Velocidad_Aire = 0; // m/s
    double Temperatura = 0;    // kelvin
    double Extra_3 = 0, Extra_4 = 0, Extra_5 = 0;
    double Viento_Velocidad = 0;
    double Viento_Direccion = 0;
    double Extra_6 = 0;
    double Extra_7 = 0;
    double Rumbo_Proa = -1.0; // radians, true heading
    double Velocidad_Agua = 0;
    double Temperatura_Agua = 0; // base temperature unit
    double Profundidad = 0;      // metres below the transducer
    double Viento_Relativo_Velocidad = 0;
    double Viento_Relativo_Angulo = 0; // radians in [0, 2 pi)
    // Takes part in the choice of the newest record per identifier.
    bool Participa_Id = true;
    bool Hay_Vario = false, Hay_Otro_1 = false, Hay_Altitud_Baro = false, Hay_Velocidad_Aire = false,
         Hay_Temperatura = false, Hay_Otro_2 = false, Hay_Viento = false, Hay_Extra_6 = false,
         Hay_Extra_7 = false, Hay_Velocidad_Agua = false, Hay_Temperatura_Agua = false,
         Hay_Profundidad = false, Hay_Viento_Relativo = false, Hay_Rumbo_Proa = false;
    // The altitude that the receiver gives with the fix (above sea level, metres).
    double Altitud_GPS = 0;
    bool Hay_Altitud_GPS = false;
};

class TVecDatosGPSActual : public VectorP<TDatosGPSActual> {
public:
    // Holds one record in its constructor state: the vector is never empty.
    TVecDatosGPSActual();

    TDatosGPSActual& Ultimo() const { return Elem(Num() - 1); }
    // Deletes every record but the first, which keeps what it holds.
    void Deja_Primero();
    // Marks, for each identifier, the record with the latest time (the one nearest
    // the end among equal times); records that do not take part are never marked.
    void Marca_Ultimos_Por_Id();
};
