#pragma once
// TProtocoloBrauniger: the Brauniger Competition and IQ varios. They record
// barometric altitude and airspeed, not positions, and send one flight as a binary
// block when the pilot presses Send: a 36-byte transfer header, then the flight
// data. The program only listens.

#include "devices/Protocolo_terminal.h"

#include <string>

class TProtocoloBrauniger : public TProtocolo_Terminal {
public:
    static constexpr int Largo_Cabecera = 36;
    static constexpr int Largo_Datos_Vuelo = 17;

    TProtocoloBrauniger();

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return 9600; }
    bool Puede_Identificar() override { return false; }
    bool Puede_Tiempo_Real() override { return false; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Enviar_Tracks() override { return false; }
    bool Puede_Enviar_Waypoints() override { return false; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return false; }
    bool Recibe_Waypoints_con_Track() override { return false; }
    bool Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto) override;

    // The header's checks and texts: false with the error for a wrong length, a
    // wrong mark, no flight chosen, an impossible flight length or a pilot name
    // holding control bytes or 0xFF.
    static bool Lee_Cabecera(const std::string& cabecera, int& numero, int& longitud, DString& serie, DString& piloto,
                             TErrorPr& error);
    // The flight of the block into the track (header fields, one point a record at
    // the placeholder position); false for a block shorter than its fixed fields, a
    // take-off date, time or interval no flight has, or a record no flight has (the
    // transfer has no checksum).
    static bool Decodifica_Vuelo(const std::string& bloque, int numero, const char* sensor, TVolGPS& track,
                                 DString& error);

private:
    std::string cabecera_;
};
