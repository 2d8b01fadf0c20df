#pragma once
// TProtocoloMLR: MLR SP24XC receivers. The NMEA side (identification, uploads,
// route download) is that of the MLR NMEA protocol; tracks and waypoints come as
// binary dumps: a "$PMLR,24" sentence switches the line to a faster rate and the
// receiver sends framed packets (TPaqueteMLR) of fixed-size records (TDatoMLR).

#include "devices/protocols/Protocolo_mlr_nmea.h"

#include <functional>
#include <string>
#include <vector>

class TPuntVol;

// The bytes of one record: 18 for a track point, 22 for a waypoint.
struct TDatoMLR {
    std::string Bytes;

    // Track point: GPS time since 1980-01-06 (leap seconds not yet removed),
    // position on WGS 84 turned to the working datum, altitude (barometric with
    // `baro`), segment mark and satellites.
    void A_Punto(TPuntVol& punto, bool baro) const;
    // Waypoint: name (0x19 stands for a blank), position.
    void A_Baliza(TBaliza& baliza) const;
};

// One received packet.
struct TPaqueteMLR {
    enum : int { Inicio = 1, Datos = 2, Fin = 3 };
    int Numero = 0;
    char Tipo = 0;
    int Subtipo = 0;
    int Clase = 0;
    std::vector<TDatoMLR> Registros;

    // Reads the next packet; with `resincroniza` bytes before the packet start are
    // skipped. Every failure throws with the retry flag but cancellation.
    void Lee(TPuertoCom& puerto, TCancela* cancela, bool resincroniza);
    // The same over any source of bytes: it answers up to n of them, fewer when
    // the time ran out (the fuzz target feeds a buffer).
    using TFuente = std::function<std::string(int n)>;
    void Lee(const TFuente& fuente, TCancela* cancela, bool resincroniza);
    // Reads packets until the start packet of that type, then drops the bytes
    // that follow it.
    void Espera_Inicio(TPuertoCom& puerto, char tipo, TCancela* cancela);
    DString Texto_Depuracion() const;
    static int Tam_Registro(char tipo) { return tipo == 'T' ? 18 : 22; }
};

class TProtocoloMLR : public TProtocolo_MLR_Nmea {
public:
    explicit TProtocoloMLR(const char* nombre_largo = "MLR");

    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    void Apaga(TPuertoCom& puerto) override;
    bool Puede_Identificar() override { return true; }
    bool Puede_Recibir_Waypoints(TPuertoCom* puerto) override;
    bool Puede_Apagar(TPuertoCom*) override { return false; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    // The rate of the binary dump for the rate configured on the port.
    virtual int32_t Baudios_Binario(int32_t baudios);
    // Whether a damaged packet may be read once more after that many points.
    virtual bool Reintenta_Paquete(int32_t) { return false; }
    bool Recibe_Waypoints_con_Track() override { return true; }

protected:
    // Sends the dump sentence and moves the line to the rate; the milliseconds taken.
    int32_t Cambia_Baudios_MLR(TPuertoCom& puerto, const char* sentencia, int32_t baudios);
    void Lee_Dump_Tracks(TEventoGPS* evento, TVolGPS& track, TPuertoCom& puerto, TCancela* cancela, int32_t k);
    void Lee_Dump_Balizas(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela);
};

// The sentence that starts a binary track dump at the rate (the rates a dump
// knows; others get the 38400 one).
const char* Sentencia_Dump_Tracks(int32_t baudios);