/*
 * Declares a protocol class that plugs into TProtocolo under the name "Stub line" and the code
 * "STB". The transfer methods are only declared here, and each gets the port as an argument, so
 * the class keeps no port or other field of its own. The capability queries are answered inline
 * with constants, so their answers are the same before, during and after a transfer.
 */
#pragma once
// The test line protocol "Stub line" of zarvo-device: one command line out, answer
// lines back (see tests/devices/Simulador_linea.py, which plays the device).

#include "devices/Protocolo.h"

class TProtocoloPrueba : public TProtocolo {
public:
    TProtocoloPrueba() : TProtocolo("Stub line", "STB") {}

    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela) override;
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                               bool persistente, TErrorPr& error, TEventoGPS* evento) override;
    void Apaga(TPuertoCom& puerto) override;
    void Envia_Fecha(TPuertoCom& puerto, const TTempsUTC& fecha) override;

    // Neither parameter is read, so the answer is -1 for any port and any number, a null port
    // included.
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Recibe_Waypoints_con_Track() override { return false; }
    // The true answers below pair up with overrides above, for example Puede_Apagar with Apaga and
    // Puede_Enviar_Rutas with Envia_Ruta. Dropping one of those operations means changing its
    // answer here as well.
    bool Puede_Identificar() override { return true; }
    bool Puede_Tiempo_Real() override { return true; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Enviar_Tracks() override { return true; }
    bool Puede_Enviar_Waypoints() override { return true; }
    // The port is left unnamed because the answer does not depend on it.
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return true; }
    bool Puede_Apagar(TPuertoCom*) override { return true; }
    bool Puede_Enviar_Rutas() override { return true; }
    bool Puede_Recibir_Rutas() override { return true; }
    bool Espera_Posicion() override { return true; }
    bool Pide_Numero_Ruta() override { return false; }
};
