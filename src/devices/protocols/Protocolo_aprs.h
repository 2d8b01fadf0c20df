#pragma once
// TProtocolo_APRS: APRS packet lines from a radio modem as a real-time position
// source; each line that holds a position becomes the current GPS data record of the
// station that sent it. It sends nothing and transfers no data sets.

#include "devices/Protocolo_terminal.h"

class TProtocolo_APRS : public TProtocolo_Terminal {
public:
    TProtocolo_APRS() : TProtocolo_Terminal("APRS", 0, 500, nullptr) {}

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Identifica(TEventoGPS*, DString&, TPuertoCom&, int32_t&, TCancela*, bool, DString&, DString&, DString&,
                    int) override
    {
    }
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    void Apaga(TPuertoCom& puerto) override;
    // Reads lines until one holds a position. Without `persistente` a silence of
    // the whole line wait ends the read with an error; with it only the stop does.
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                               bool persistente, TErrorPr& error, TEventoGPS* evento) override;
    void Extras_Puerto(bool& datum, bool& altura_elipsoidal) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Puede_Tiempo_Real() override { return true; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Recibe_Waypoints_con_Track() override { return true; }
};
