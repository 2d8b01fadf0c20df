#pragma once
// NMEA 0183 sentences: TComandaNMEA_Base holds the words of a sentence and composes
// the outgoing text with its checksum; TComandaNMEA reads a received text into
// words and converts positions; TComandaNMEA_Rx is a sentence as received. The
// Magellan waypoint and route sentences "PMGNWPL" and "PMGNRTE" are read into a
// waypoint or a route and composed from one here (the Magellan waypoint and route
// files are made of them).

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>

class TBaliza;
class TBalizasBase;
class TPuntoCoord;
class TRuta;
class TTemps;
class TTempsUTC;

// The last line of the Magellan waypoint and route files.
constexpr const char* Fin_Fichero_Magellan = "$PMGNCMD,END*3D\r\n";

class TComandaNMEA_Base {
public:
    TComandaNMEA_Base() = default;
    TComandaNMEA_Base(const TComandaNMEA_Base&) = delete;
    TComandaNMEA_Base& operator=(const TComandaNMEA_Base&) = delete;

    // "$", the words joined by ",", "*", two upper-case hexadecimal digits of the
    // checksum, CR LF.
    void Compone(DString& texto) const;
    // XOR of the bytes (all up to the end of the text when the length is negative).
    static int Checksum(const char* caracteres, int longitud);
    // hhmmss[.fff] into the time of day and, with a date text ddmmyy, the date. An
    // empty time word sets the current time instead. A time outside a day reads as
    // 00:00:00, a date outside the calendar as no date (the date kept); both answer
    // false, so that a reader can refuse the sentence.
    static bool Lee_Hora_Fecha(TTempsUTC& tiempo, const char* hora, const char* fecha);
    // "hhmmss", whole seconds.
    static void Texto_Hora(const TTemps& tiempo, DString& texto);
    // A text for one field: the separators of fields and of the checksum, the start
    // character and any line break would cut the sentence, so they become blanks.
    static DString Campo_Texto(const DString& texto);

    // The name without its two-letter talker prefix (RMC of GPRMC, GNWPL of PMGNWPL).
    DString Nombre;
    // The first word as received.
    DString Id;
    // The received text after the "$".
    DString Texto;
    // The words of an outgoing sentence, the identifier first.
    Vector<DString> Campos{20, 20};
    // The received text between "$" and "*" (or the line end).
    DString Cuerpo;
    // The words of Cuerpo, empty ones kept: word n is field n.
    TPalabrasStr Palabras;
    DString Texto_Checksum;
    int32_t Checksum_Calculado = 0;
    // The received checksum equals the computed one; false without a checksum.
    bool Checksum_Ok = false;
};

class TComandaNMEA : public TComandaNMEA_Base {
public:
    // Parses a received sentence; bytes before the "$" are ignored. A wrong checksum
    // does not fail the parse (Checksum_Ok tells).
    bool Lee(const char* texto, DString& error);
    int Num_Palabras() const { return Palabras.Num_Palabras(); }
    // Word i, empty outside the sentence.
    const char* Palabra(int i) const { return Palabras.Indice_Valido(i) ? Palabras.Palabra(i) : ""; }

    // ddmm.mmm (any number of decimals) with "N"/"S", or dddmm.mmm with "E"/"W";
    // false for a word that is no such number or whose minutes reach 60.
    static bool Lee_Coordenada(const char* numero, const char* hemisferio, double& grados);
    static void Escribe_Coordenada(double grados, DString& numero, DString& hemisferio, bool latitud);
    // The position from the datum (0 WGS 84, -1 the working datum) to the working
    // datum; false, and the position untouched, when either coordinate is unreadable
    // or the position lies off the globe.
    static bool Lee_Posicion(TPuntoCoord& posicion, const char* latitud, const char* ns, const char* longitud,
                             const char* ew, int datum);
    static void Escribe_Posicion(const TPuntoCoord& posicion, DString& latitud, DString& ns,
                                 DString& longitud, DString& ew, int datum);

    // Magellan waypoint "PMGNWPL": position, altitude, name, description, icon code.
    bool Lee_WPL_Magellan(TBaliza& baliza, DString& error) const;
    // Replaces the words by those of the waypoint's sentence.
    void Escribe_WPL_Magellan(const TBaliza& baliza);
    // Magellan route "PMGNRTE": message count and number, route number, with
    // `con_nombre` a route name when the words after the number are odd in count
    // (a trailing empty word not counted), then pairs of waypoint name and icon;
    // each named waypoint of the set is copied into the route. False with the text
    // for a short sentence or a name the set lacks.
    bool Lee_RTE_Magellan(TRuta& ruta, const TBalizasBase& conjunto, int& total, int& numero, bool con_nombre,
                          DString& error) const;
    // Replaces the words by the route's sentence: the route name, then the name
    // (as the waypoint sentence writes it) and the icon of every waypoint.
    void Escribe_RTE_Magellan(const TRuta& ruta, int total, int numero);

    // The writers below append their words after the identifier word of a sentence
    // to send (TComandaNMEA_Tx, TComandaNMEA_Tx_Galileo).

    // Plain waypoint "WPL": position on the working datum and the device name.
    void Escribe_WPL(const TBaliza& baliza);
    // MLR waypoint: a WPL whose word 5 packs the name (6 characters), the symbol code
    // (1) and the description, trailing "-" removed; working datum.
    bool Lee_WPL_MLR(TBaliza& baliza, DString& error) const;
    void Escribe_WPL_MLR(const TBaliza& baliza);
    // The WPL an MLR device is sent to mark a track request: "EEEEEEF" and "C" with
    // the flag, else "A".
    void Escribe_Punto_MLR(const TPuntoCoord& posicion, bool flag);
    // MLR route "RTE": total, number, route number and up to five waypoint names,
    // each copied from the set into the route.
    bool Lee_RTE_MLR(TRuta& ruta, const TBalizasBase& conjunto, int& total, int& numero, DString& error) const;
    // The sentence of message `indice` (from 0): waypoints 5 indice to 5 indice + 4.
    void Escribe_RTE_MLR(const TRuta& ruta, int total, int indice);
    // Galileo / IQ-Compeo waypoint "WPR": position on WGS 84, name, description.
    bool Lee_WPR_Galileo(TBaliza& baliza, DString& error) const;
    // The waypoint for a Galileo: position, an empty word, the name to send (accents
    // replaced, 17 characters) and the altitude as four digits.
    void Escribe_Baliza_Galileo(const TBaliza& baliza, int modo_nombres);
    // The name a Galileo is sent (setting "Mode_Sending_Names"): 1 the name, 2 the
    // description, otherwise the name, a blank and the description.
    static DString Nombre_Envio(const TBaliza& baliza, int modo_nombres);

private:
    // The copy of Cuerpo that the word table cuts.
    DString texto_palabras_;
};

class TComandaNMEA_Rx : public TComandaNMEA {};

// Sentences to send: the first word is "GP" (Galileo: "PBR") and the sentence name.
class TComandaNMEA_Tx : public TComandaNMEA {
public:
    explicit TComandaNMEA_Tx(const char* nombre);
};

class TComandaNMEA_Tx_Galileo : public TComandaNMEA {
public:
    explicit TComandaNMEA_Tx_Galileo(const char* nombre);
};
