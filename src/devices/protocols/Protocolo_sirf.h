#pragma once
// TProtocolo_Sirf: receivers that send SiRF binary packets instead of NMEA. It only
// listens: each real-time poll reads packets until a navigation solution (message 2)
// arrives, and the tracker data on the way (message 4) become a satellite sentence.

#include "devices/Protocolo.h"

#include <cstdint>
#include <functional>
#include <string>

class TDatosGPSActual;

// One received packet: the payload, whose first byte is the message id.
struct TPaqueteSirf {
    static constexpr int Maximo = 500;
    std::string Datos;

    // Reads the next packet from the source, which answers up to n bytes (fewer when
    // its time ran out). Never throws: false with the error filled; bytes before a
    // start are skipped, a bad length, end or checksum refuses the packet.
    using TFuente = std::function<std::string(int n)>;
    bool Lee(const TFuente& fuente, TErrorPr& error);
    // The same on the port, each read waiting up to 2000 ms.
    bool Lee(TPuertoCom& puerto, TErrorPr& error);
    int Id() const { return Datos.empty() ? -1 : uint8_t(Datos[0]); }
};

// The packet of the payload as a receiver sends it (start, length, checksum, end).
std::string Empaqueta_Sirf(const std::string& datos);

// Measured navigation data (message 2) into the record: position, fix flag, HDOP and
// the UTC time, the week taken in the 1024-week era nearest `ahora_1970` (seconds
// since 1970). False, the record unchanged, for a message too short.
bool Decodifica_Navegacion_Sirf(const std::string& datos, TDatosGPSActual& r, double ahora_1970);
// The satellite sentence of measured tracker data (message 4); empty when too short.
DString Sentencia_Satelites_Sirf(const std::string& datos);

class TProtocolo_Sirf : public TProtocolo {
public:
    TProtocolo_Sirf() : TProtocolo("Sirf", "Sirf") {}

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                               bool persistente, TErrorPr& error, TEventoGPS* evento) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Puede_Tiempo_Real() override { return true; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Recibe_Waypoints_con_Track() override { return true; }
};
