#pragma once
// TProtocolo_Externo: a GPS protocol that a map plug-in declares; the device
// operations go to the plug-in's GPS entry points. The plug-in opens and closes the
// connection, names the device, lists its tracks and downloads tracks and waypoints
// through the records of the plug-in interface.

#include "devices/Protocolo.h"
#include "maps/raster/Lista_plugins.h"

#include <mutex>
#include <optional>

class TBalizas;

// The records a plug-in hands over, each into its destination; false, and nothing
// stored, for a record shorter than its type, a position off the globe or a time
// outside the years 1900 to 9999.
bool Lee_Track_PlugIn(const TTrackPlugIn* track, const TPuntoTrackPlugIn* punto, TVectorTracksDisp& lista);
bool Lee_Punto_PlugIn(const TPuntoTrackPlugIn* punto, TVolGPS& track);
bool Lee_Baliza_PlugIn(const TWptPlugIn* w, TBalizas& balizas);

class TProtocolo_Externo : public TProtocolo {
public:
    // From "description|identifier": the description names the protocol; the first
    // loaded plug-in declaring that identifier serves it. Without "|" the protocol
    // is "Extern Source" and has no plug-in.
    explicit TProtocolo_Externo(const char* declaracion);
    ~TProtocolo_Externo() override;

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Desconecta(TPuertoCom& puerto) override;
    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    // The points the plug-in hands over become the first track; none is a failure.
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    // The waypoints the plug-in hands over go into the set; none is a failure.
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    void Apaga(TPuertoCom& puerto) override;
    bool Pregunta_Datos_Actual(TVecDatosGPSActual&, TPuertoCom&, TMonitorProc*, bool, TErrorPr&,
                               TEventoGPS*) override
    {
        return false;
    }
    void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Usa_Puerto_Serie() override { return Datos().puerto_serie != 0; }
    bool Puede_Identificar() override { return Datos().version != 0; }
    bool Puede_Recibir_Tracks() override { return Datos().tracks != 0; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return Datos().waypoints != 0; }
    bool Recibe_Waypoints_con_Track() override { return true; }

    const DString& Identificador() const { return identificador_; }

private:
    // The protocol data, asked of the plug-in once.
    const TProtocolDataPlugIn& Datos();
    // The port's connection record; throws when the port is not connected.
    TGPSPlugIn& Conexion(TPuertoCom& puerto);

    DString identificador_;
    TPlugInMapa plugin_;
    std::once_flag datos_pedidos_;
    TProtocolDataPlugIn datos_{};
    std::mutex bloqueo_;
    std::vector<std::pair<TPuertoCom*, TGPSPlugIn>> conexiones_;
};
