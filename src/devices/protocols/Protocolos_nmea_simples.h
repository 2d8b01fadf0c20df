#pragma once
// Two small NMEA-based protocols: TProtocolo_Kenwood_Nmea, the NMEA protocol that
// also reads the WPL positions Kenwood radios report for other stations, and
// TProtocoloSilva, which identifies Silva devices by its own sentences and reads
// NMEA positions like any line protocol.

#include "devices/Protocolo_nmea.h"

class TProtocolo_Kenwood_Nmea : public TProtocoloNMEA {
public:
    TProtocolo_Kenwood_Nmea();
    void Extras_Puerto(bool& datum, bool& altura_elipsoidal) override;
    bool Puede_Enviar_Tracks() override { return false; }
    bool Puede_Enviar_Waypoints() override { return false; }
};

class TProtocoloSilva : public TProtocolo_Terminal {
public:
    TProtocoloSilva() : TProtocolo_Terminal("Silva", '$', 500, "SIL") {}

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    // The device is asked for its data, but nothing comes back to read: the
    // operation answers failure rather than an empty success.
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    // Transfers the device has no exchange for are not offered, and fail when
    // asked instead of passing with nothing sent.
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Puede_Tiempo_Real() override { return true; }
    bool Recibe_Waypoints_con_Track() override { return true; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
};
