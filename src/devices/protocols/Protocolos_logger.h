#pragma once
// The GPS track loggers that speak the MLR command set: Log_It, Muzzy Logger, GPS
// Tracklogger and Renschler SOL. They dump tracks in the binary MLR format and take
// uploads in NMEA mode, but keep no waypoints; some list, delete or name their
// tracks.

#include "devices/protocols/Protocolo_mlr.h"

class TProtocolo_Log_It : public TProtocoloMLR {
public:
    explicit TProtocolo_Log_It(const char* nombre_largo = "Log_It") : TProtocoloMLR(nombre_largo) {}

    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Pon_Nombre_GPS(const char* nombre, TPuertoCom& puerto) override;
    void Borra_Track(TPuertoCom& puerto) override;
    void Extras_Puerto(bool& datum, bool& altura_elipsoidal) override;
    bool Puede_Identificar() override { return true; }
    bool Puede_Tiempo_Real() override { return false; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return false; }
    bool Puede_Borrar_Track() override { return true; }
    bool Puede_Poner_Nombre() override { return true; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    int32_t Num_Puntos_Track(TPuertoCom* puerto, int32_t track) override;
    int32_t Baudios_Binario(int32_t baudios) override;
};

class TProtocolo_MuzzyLogger : public TProtocolo_Log_It {
public:
    TProtocolo_MuzzyLogger();
    // The stored tracks when the logger holds more than one; none otherwise.
    void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
};

class TProtocolo_Tracklogger : public TProtocolo_Log_It {
public:
    TProtocolo_Tracklogger();
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    int32_t Baudios_Binario(int32_t baudios) override;
};

class TProtocolo_Renschler : public TProtocoloMLR {
public:
    TProtocolo_Renschler();

    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Extras_Puerto(bool& datum, bool& altura_elipsoidal) override;
    bool Puede_Identificar() override { return true; }
    bool Puede_Tiempo_Real() override { return false; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return false; }
    bool Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto) override;
    int32_t Num_Puntos_Track(TPuertoCom*, int32_t) override { return 50000; }
};

// The start of a stored track as the logger reports it, YYMMDDhhmmss; false when
// the text holds no such time.
bool Lee_Inicio_Track(const char* texto, TTempsUTC& inicio);
