#pragma once
// TProtocoloNMEA: the generic NMEA 0183 protocol: live positions from any device
// that speaks NMEA, waypoints sent as GPWPL, tracks as a stream of GPGGA positions
// and single positions as GPGGA or GPGGAM; recognises an NMEA device by its
// position sentences.

#include "devices/Protocolo_terminal.h"

class TProtocoloNMEA : public TProtocolo_Terminal {
public:
    TProtocoloNMEA() : TProtocolo_Terminal("NMEA", '$', 500, "NMEA") {}
    // The NMEA dialects of other devices under their own names.
    TProtocoloNMEA(const char* nombre_largo, const char* nombre_corto)
        : TProtocolo_Terminal(nombre_largo, '$', 500, nombre_corto)
    {
    }

    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    // With `opcion` set, transmission errors are simulated now and then.
    bool Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& dato, uint8_t opcion) override;
    void Extras_Puerto(bool& datum, bool& altura_elipsoidal) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Puede_Tiempo_Real() override { return true; }
    bool Puede_Enviar_Tracks() override { return true; }
    bool Puede_Enviar_Waypoints() override { return true; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Recibe_Waypoints_con_Track() override { return false; }

    // The pauses after each waypoint and each track point sent.
    int32_t Pausa_Waypoint_ms = 500;
    int32_t Pausa_Punto_ms = 2000;
};

// The text of one sentence sent to the port (the moving-map pseudo-port takes none).
void Escribe_Sentencia(TPuertoCom& puerto, const DString& texto);
