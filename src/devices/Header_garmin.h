#pragma once
// TProtocoloGarmin: the protocol of Garmin receivers over a serial line or USB: the
// link (packets, acknowledgements, receptions), identification with the product
// request and the capabilities it negotiates, live position, date, power off, and
// the waypoint, route, track and course transfers.

#include "devices/Capacidades_garmin.h"
#include "devices/Paquete_garmin.h"
#include "devices/Protocolo.h"

#include <vector>

class TBaliza;
class TPuntVol;

class TProtocoloGarmin : public TProtocolo {
public:
    TProtocoloGarmin() : TProtocolo("Garmin", "GAR") {}

    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor, bool persistente,
                               TErrorPr& error, TEventoGPS* evento) override;
    void Apaga(TPuertoCom& puerto) override;
    void Envia_Almanak(TEventoGPS*, TPuertoCom&, TElementoGPS*, uint8_t) override {}
    void Recibe_Almanak(TEventoGPS* evento, TPuertoCom& puerto, TElementoGPS* almanak, uint8_t cancela) override;
    void Envia_Fecha(TPuertoCom& puerto, const TTempsUTC& fecha) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return 9600; }
    bool Puede_Identificar() override { return true; }
    bool Puede_Tiempo_Real() override { return true; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Enviar_Tracks() override { return true; }
    bool Puede_Enviar_Waypoints() override { return true; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return true; }
    bool Puede_Apagar(TPuertoCom*) override { return true; }
    bool Puede_Enviar_Rutas() override { return true; }
    bool Puede_Recibir_Rutas() override { return true; }
    bool Capacidad_Reservada() override { return true; }
    bool Puede_Test_Tiempo_Real() override { return true; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Recibe_Waypoints_con_Track() override { return true; }
    bool Admite_USB() override { return true; }

    // --- The link ---
    void Envia_Paquete(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, bool purga);
    // Sends and waits for ACK (serial only), tolerating one foreign packet first; a
    // NAK sends the packet again.
    void Envia_Con_ACK(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, bool tolera_uno, int intentos);
    // One packet; false with the error (a serial NAK too, the packet then holding it).
    // timeout <= 0: "Comm_Timeout_Garmin", never below the link's least wait for a
    // reply. The collection receives the further packets of a USB reception.
    bool Recibe(TPuertoCom& puerto, TPaqueteRx& p, TErrorPr& error, int timeout,
                std::vector<TPaqueteRx>* coleccion = nullptr);
    void Recibe_Paquete(TPuertoCom& puerto, TPaqueteRx& p, int timeout = 0,
                        std::vector<TPaqueteRx>* coleccion = nullptr);
    // Sends with purge and receives the answer; a NAK sends the packet again.
    void Envia_y_Recibe(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, TPaqueteRx& rx);
    // Sends the prepared ACK without purging and receives the next packet (serial).
    void RecibeTrans(TPuertoCom& puerto, TPaqueteRx& p, const TPaqueteAck& ack);
    // On port -102: opens the USB receiver and starts its session; the unit number.
    void Conecta_USB(TPuertoCom& puerto, DString& unidad);

    // --- Shared by the transfers ---
    void Envia_Num_Registros(TEventoGPS* evento, TPuertoCom& puerto, int n);
    int Recibe_Num_Registros(TEventoGPS* evento, TPuertoCom& puerto);
    void Envia_Transfer_Complete(TPuertoCom& puerto, uint16_t orden);
    uint16_t Pid_Wpt_Data() const;
    uint16_t Pid_Rte_Wpt_Data() const;
    void Busca_Capacidades_Archivo();
    // Applies a protocol array packet to the capabilities; its text.
    DString Lee_Array_Protocolos(const TPaqueteRx& p);

    // Upload modes of tracks.
    enum : int { Envio_Nada = 0, Envio_Activo = 1, Envio_Guardado = 2, Envio_Curso = 3 };
    // The mode given from outside (the runner's --as), -1 to decide as the device says.
    int Modo_Forzado = -1;
    // The question of the mode, run on the user-interface thread; installed by the
    // forms. Without it the preselected answer, a saved track, is taken.
    static int (*Pregunta_Modo_Envio)();

    TProtCaps Caps;
    int32_t Producto = 0;
    uint8_t Tiempo_Real_Iniciado = 0;

private:
    bool Recibe_Serie(TPuertoCom& puerto, TPaqueteRx& p, int timeout);
    bool Recibe_Por_USB(TPuertoCom& puerto, TPaqueteRx& p, int timeout, std::vector<TPaqueteRx>* coleccion);
    // Completes, unstuffs and decodes a frame whose start is in the buffer.
    void Completa_Trama(TPuertoCom& puerto, std::string& trama, int timeout);
    void Identifica_USB(TPuertoCom& puerto, DString& modelo, DString& extra);
    void Identifica_Serie(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                          bool persistente, DString& texto3, DString& extra);
    void Lee_Producto(const TPaqueteRx& p, DString& modelo, DString& extra);
    void Lee_Numero_Serie(TPuertoCom& puerto, DString& texto3);
    bool Lee_PVT(TDatosGPSActual& d, TPuertoCom& puerto, TMonitorProc* monitor);
    void Lee_Posicion_Hora(TDatosGPSActual& d, TPuertoCom& puerto);

    void Lee_Record_Baliza(TEventoGPS* evento, TPuertoCom& puerto, TBaliza& b, bool& hecho);
    void Envia_Baliza(TPuertoCom& puerto, const TBaliza& b, bool de_ruta);
    void Lee_Record_Track(TEventoGPS* evento, TPuertoCom& puerto, VectorP<TVolGPS>& tracks, bool& hecho,
                          bool cabeceras);
    void Completa_Tracks(VectorP<TVolGPS>& tracks);
    int Modo_Envio_Track(TEventoGPS* evento, VectorP<TVolGPS>& tracks, DString& nombre);
    void Envia_Punto_Track(TPuertoCom& puerto, const TPuntVol& p, uint16_t pid, int tipo);
    void Lee_Vueltas(TEventoGPS* evento, TPuertoCom& puerto, VectorP<TVolGPS>& tracks, TCancela* cancela);

    void Recibe_Cursos(TEventoGPS* evento, TPuertoCom& puerto, VectorP<TVolGPS>& tracks, TCancela* cancela,
                       bool cabeceras);
    void Envia_Cursos(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela);
};

// Cancelled by the user: line 8 of the communication texts, no retry.
void Comprueba_Cancelado_Garmin(TCancela* cancela);
// A packet of the wrong kind: line 1 of the communication texts, the detail and the
// packet's description.
[[noreturn]] void Falla_Paquete_Garmin(const char* detalle, const TPaqueteDatosGarmin& p);
void Espera_Garmin(int ms);
