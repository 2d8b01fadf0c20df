#pragma once
// TInterpreteNMEA: the interpretation of received NMEA sentences into the current GPS
// data record that the line-oriented device protocols share, with what it keeps
// between sentences of one source. Which position sentences count and whether a
// sentence needs a right checksum are the settings "Comanda_NMEA_MovingMap" and
// "Use_Checksum_NMEA".

#include "base/Dstring.h"

class TDatosGPSActual;

class TInterpreteNMEA {
public:
    // Interprets one sentence into r; true when r is complete for this poll. Sentences
    // that do not complete it count in `contador`, and `anterior` becomes their name;
    // a sentence dropped for its checksum counts and leaves `anterior`. The datum is the one in which
    // the device gives positions. False with the error filled when the text is no
    // sentence.
    bool Interpreta(const char* texto, TDatosGPSActual& r, int& contador, DString& anterior, int datum,
                    DString& error);

    // GLL gives positions until a GGA, RMC or GGAM has given one.
    bool GLL_Permitido = true;
    // WPL gives positions of named objects (devices that report other stations).
    bool WPL_Permitido = false;
    // The last depth of a DBT sentence in metres; negative = none.
    double Ultima_Profundidad = -1.0;

private:
    // What every position sentence read does to the record.
    void Cierra_Posicion(TDatosGPSActual& r);
    // Whether an RMC waits for the GGA of its second (see Interpreta).
    bool Espera_GGA(double segundo, TDatosGPSActual& r);

    // The time of day, in seconds, of the last GGA read; negative before the first.
    double Segundo_GGA_ = -1;
    // An RMC is waiting for its GGA.
    bool RMC_Pendiente_ = false;
};
