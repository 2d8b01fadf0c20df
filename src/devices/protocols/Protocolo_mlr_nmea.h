#pragma once
// TProtocolo_MLR_Nmea: MLR receivers while they speak NMEA. Their own commands are
// "$PMLR" sentences with a four-digit byte-sum checksum; waypoints, routes and
// track points travel in WPL and RTE sentences of the MLR dialect. The binary MLR
// protocol and the track loggers derive from it and reuse its commands, its return
// to NMEA mode and its uploads.

#include "coords/Punt_coords.h"
#include "devices/Protocolo_nmea.h"

#include <vector>

class TBaliza;
class TBalizasBase;
class TComandaNMEA;

class TProtocolo_MLR_Nmea : public TProtocoloNMEA {
public:
    explicit TProtocolo_MLR_Nmea(const char* nombre_largo = "MLR nmea mode");

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Mapa_Vectorial(TEventoGPS* evento, TPuertoCom& puerto, TMapaVectorialBase* mapa,
                              TCancela* cancela) override;
    void Extras_Puerto(bool& datum, bool& altura_elipsoidal) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return 4800; }
    bool Puede_Recibir_Tracks() override { return true; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto) override;
    bool Aviso_Previo(TPuertoCom* puerto, int codigo, DString& texto) override;
    // The points a binary dump of track k (below 1: the whole memory) will bring.
    virtual int32_t Num_Puntos_Track(TPuertoCom* puerto, int32_t track);

    // "$PMLR," + the fields + "," + the four-digit byte sum + CR LF.
    static DString Suma_Control_MLR(const char* texto);
    // Back to 4800 baud NMEA output; input and output dropped.
    void Vuelve_A_NMEA(TPuertoCom& puerto);
    void Envia_Baliza_MLR(TPuertoCom& puerto, const TBaliza& baliza);
    // Every waypoint of the set, one progress step each.
    void Envia_Balizas_MLR(TEventoGPS* evento, const TBalizasBase& balizas, TPuertoCom& puerto, TCancela* cancela);
    // The positions as track-point WPL sentences, the first marking a new line.
    void Envia_Puntos_MLR(TEventoGPS* evento, const std::vector<TPuntoCoord>& puntos, TPuertoCom& puerto,
                          TCancela* cancela);

    // The device answers the "$PMLR,58" point-count queries.
    uint8_t Consulta_Cuenta = 0;
    // Decoded altitudes are barometric, not GPS ones.
    uint8_t Segunda_Altitud = 0;

protected:
    // The next line of the device, parsed; nothing at all throws the no-data error.
    void Lee(TPuertoCom& puerto, TComandaNMEA& s, DString& linea, int intentos);
    // The waypoints of a WPL stream until the first repeated name.
    void Lee_Balizas_WPL(TEventoGPS* evento, TBalizasBase& balizas, TPuertoCom& puerto, TCancela* cancela);
};
