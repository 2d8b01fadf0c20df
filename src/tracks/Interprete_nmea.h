#pragma once
// TInterpreteNMEA: the interpretation of received NMEA sentences into the current GPS
// data record that the line-oriented device protocols share, with what it keeps
// between sentences of one source. Which position sentences count and whether a
// sentence needs a right checksum are the settings "Comanda_NMEA_MovingMap" and
// "Use_Checksum_NMEA".

#include "base/Dstring.h"
#include "base/Temps.h"
#include "data/Avisos_lectura.h"

class TDatosGPSActual;

class TInterpreteNMEA {
public:
    // Interprets one sentence into r; true when r is complete for this poll. Sentences
    // that do not complete it count in `contador`, and `anterior` becomes their name;
    // a sentence dropped for its checksum counts and leaves `anterior`. The datum is the one in which
    // the device gives positions. False with the error filled when the text is no
    // sentence, or when a position sentence is refused (Rechazada tells, with why).
    bool Interpreta(const char* texto, TDatosGPSActual& r, int& contador, DString& anterior, int datum,
                    DString& error);

    // GLL gives positions until a GGA, RMC or GGAM has given one.
    bool GLL_Permitido = true;
    // WPL gives positions of named objects (devices that report other stations).
    bool WPL_Permitido = false;
    // The last depth of a DBT sentence in metres; negative = none.
    double Ultima_Profundidad = -1.0;
    // The last date and time an RMC gave: a GGA, which carries no date, takes this
    // date (the next day when its time of day is more than twelve hours earlier), so
    // that the fixes of one stream share the stream's date.
    TTempsUTC Hora_RMC;
    // The last sentence was a position sentence refused for a value (it counts, and
    // leaves the record as it was), and why.
    bool Rechazada = false;
    Motivo_Aviso Motivo_Rechazo = Motivo_Aviso::Danyado;

private:
    // What every position sentence read does to the record; the device's own
    // (GGA, RMC, GLL) is no other station's.
    void Cierra_Posicion(TDatosGPSActual& r);
    void Cierra_Posicion_Propia(TDatosGPSActual& r);
    void Fecha_De_RMC(TTempsUTC& hora) const;
    // Whether an RMC waits for the GGA of its second (see Interpreta).
    bool Espera_GGA(double segundo, TDatosGPSActual& r);

    // The time of day, in seconds, of the last GGA read; negative before the first.
    double Segundo_GGA_ = -1;
    // An RMC is waiting for its GGA.
    bool RMC_Pendiente_ = false;
    // The time of day of the last RMC read, and whether the last position sentence
    // was an RMC.
    double Segundo_RMC_ = -1;
    bool Ultima_RMC_ = false;
    // The stream sends the GGA of a second after its RMC.
    bool GGA_Tras_RMC_ = false;
};
