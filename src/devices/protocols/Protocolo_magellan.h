#pragma once
// TProtocoloMagellan: Magellan handheld receivers. Over the serial line they speak
// Magellan's "PMGN" sentences with acknowledgements (NMEA mode); connected through
// the USB pseudo-port they show up as a removable disk whose folders of routes,
// track logs and points the protocol reads and writes (USB-disk mode).

#include "devices/Protocolo_terminal.h"

#include <string>
#include <vector>

class TBalizasBase;
class TComandaNMEA;

class TProtocoloMagellan : public TProtocolo_Terminal {
public:
    TProtocoloMagellan();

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
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                               bool persistente, TErrorPr& error, TEventoGPS* evento) override;
    void Apaga(TPuertoCom&) override {}
    void Borra_Track(TPuertoCom& puerto) override;
    void Borra_Waypoints(TPuertoCom& puerto) override;
    void Borra_Rutas(TPuertoCom& puerto) override;
    void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Puede_Identificar() override { return true; }
    bool Puede_Tiempo_Real() override { return true; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Enviar_Tracks() override { return true; }
    bool Puede_Enviar_Waypoints() override { return true; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return true; }
    bool Puede_Borrar_Track() override { return true; }
    bool Puede_Borrar_Waypoints() override { return true; }
    bool Puede_Borrar_Rutas() override { return true; }
    bool Puede_Enviar_Rutas() override { return true; }
    bool Puede_Recibir_Rutas() override { return true; }
    bool Puede_Test_Tiempo_Real() override { return false; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Recibe_Waypoints_con_Track() override { return true; }
    // The USB-disk mode is reached through the USB pseudo-port.
    bool Admite_USB() override { return true; }

    // The roots of the mounted volumes, the last listed tried first; a test or the
    // runner may put a folder list in their place (empty: the system's volumes).
    static void Pon_Volumenes(const std::vector<std::string>& raices);
    // The disk's folder found for the key of "language.dat" (or the default name);
    // absolute names and names with ".." are refused (empty).
    static std::string Carpeta_Disco(const std::string& raiz, const DString& nombre);

    bool Modo_Disco() const { return !unidad_.empty(); }
    const std::string& Carpeta_Tracks() const { return tracks_; }
    const std::string& Carpeta_Puntos() const { return puntos_; }
    const std::string& Carpeta_Rutas() const { return rutas_; }

    // The pauses after a waypoint and a track point sent in NMEA mode.
    int32_t Pausa_Baliza_ms = 500;
    int32_t Pausa_Punto_ms = 100;

private:
    void Envia_Orden(TPuertoCom& puerto, const char* orden, const char* argumento = nullptr);
    void Confirma(TPuertoCom& puerto, const TComandaNMEA& s);
    // The next sentence of a transfer; one with a wrong or no checksum, or with bytes
    // of line noise, is damage to record `registro`.
    void Lee(TPuertoCom& puerto, TComandaNMEA& s, DString& linea, int registro);
    bool Busca_Disco(DString& error);
    void Recibe_Balizas_NMEA(TEventoGPS* evento, TBalizasBase& balizas, TPuertoCom& puerto, TCancela* cancela);
    // The file of the element in the folder: the element's name (or the default)
    // with the extension, numbered while one of that name exists.
    static std::string Fichero_Libre(const std::string& carpeta, const DString& nombre, const char* defecto,
                                     const char* extension);

    std::string unidad_;
    std::string rutas_;
    std::string tracks_;
    std::string puntos_;
    std::vector<std::string> ficheros_tracks_;
};
