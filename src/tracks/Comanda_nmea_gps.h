#pragma once
// TComandaNMEA_GPS: a received NMEA sentence with the readers that turn position and
// instrument sentences into values of the current GPS data record, and the writer of
// the position sentence the program sends. Word n of the sentence is NMEA field n.
// Readers of positions take the index of the datum in which the device gives them
// (0 WGS 84, -1 the working datum) and convert to the working datum.

#include "data/Avisos_lectura.h"
#include "data/Comanda_nmea.h"

class TDatosGPSActual;
class TPuntVol;

class TComandaNMEA_GPS : public TComandaNMEA_Rx {
public:
    // Position sentences. A sentence with too few words, an unreadable position or
    // one off the globe, a time or date that does not exist, or a speed, course or
    // altitude that is no number or out of range gives false with the reason in
    // Rechazo and changes nothing.
    bool Lee_GGA(TDatosGPSActual& r, int datum) const;
    bool Lee_RMC(TDatosGPSActual& r, int datum) const;
    bool Lee_GLL(TDatosGPSActual& r, int datum) const;
    // The program's own GGA with speed, course, identifier, texts and date.
    bool Lee_GGAM(TDatosGPSActual& r, int datum) const;
    // WPL as the position of a named object (its name is the record's identifier).
    bool Lee_WPL_Posicion(TDatosGPSActual& r, int datum) const;
    bool Lee_Posicion_Nombre(TPuntoCoord& posicion, DString& nombre, int datum) const;

    // Instrument sentences; none of them touches the position. VTG gives false, and
    // changes nothing, for a speed or course out of range.
    bool Lee_VTG(double& velocidad, double& rumbo) const;
    // VWR and VWT: angle in [0, 2 pi), port side negative before normalising.
    bool Lee_Viento(double& velocidad, double& angulo) const;
    bool Lee_MTW(double& temperatura) const;
    bool Lee_VHW(double& velocidad) const;
    bool Lee_HDT(double& rumbo) const;
    bool Lee_DBT(double& profundidad) const;
    // "D", "d" and "VABD" of vario instruments.
    bool Lee_Instrumento(TDatosGPSActual& r) const;
    bool Lee_Vario(TDatosGPSActual& r) const;
    bool Lee_VABD(TDatosGPSActual& r) const;

    // GSV sentences collect in text 3 (a group starts when the previous sentence was
    // another one); the last GSA is text 4.
    void Guarda_GSV(TDatosGPSActual& r, const DString& anterior) const;
    void Guarda_GSA(TDatosGPSActual& r) const;

    // GGA and RMC as the moving-map setting admits them, and GGAM; GSV and GSA are
    // kept. True when a position sentence was read.
    bool Interpreta_Posicion(TDatosGPSActual& r, int datum, const DString& anterior) const;
    // The setting "Comanda_NMEA_MovingMap" is empty or names the sentence.
    static bool Posicion_Admitida(const char* nombre);

    // Appends the words of a "GGA" (or "GGAM") sentence of the record to Campos; the
    // position on the working datum, the fix quality given, the record's satellites
    // (5 when it has no count).
    void Escribe_GGA(const char* tipo, const TDatosGPSActual& r, int calidad = 1);

    // Magellan track point "PMGNTRK": position on WGS 84, altitude (feet when word 6
    // says so; 0 is none), time and date; a sentence without them gives 23 March 1962
    // 23:11:23. False with the text for a short sentence or an unreadable position.
    bool Lee_TRK_Magellan(TPuntVol& punto, DString& error) const;
    // Whether the point sentence carries its date (word 10).
    bool Fecha_TRK_Magellan() const;
    // Replaces the words by the point's sentence.
    void Escribe_TRK_Magellan(const TPuntVol& punto);

    // MLR track point: a WPL whose word 5 packs the point number (characters 3-6),
    // the fix flag (8), the altitude (10-15), the time (17-22) and the date (24-29);
    // working datum. False with the text for a short sentence or word.
    bool Lee_Punto_MLR(TPuntVol& punto, int& numero, DString& error) const;

    // Why the last position reader answered false.
    mutable Motivo_Aviso Rechazo = Motivo_Aviso::Danyado;

private:
    bool Rechaza(Motivo_Aviso motivo) const;
};

// The altitude in metres of a pressure in hectopascal (-300 to 9999).
double Altitud_Presion(double hpa);
