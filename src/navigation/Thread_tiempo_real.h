#pragma once
// TThreadTiempoReal: reads live data from the device protocol of one GPS port and
// hands every valid record to the fleet's moving objects on its own thread, keeping
// the newest record for the status display and posting message 5202 (4 new data,
// 1 an error of the port) through its sink. In sender mode it does not read: it
// sends the records handed to Envia_Datos to the device of port 0.

#include "base/Monitor_proc.h"
#include "base/Thread_ulx.h"
#include "base/Vectores_dg.h"
#include "devices/Evento_gps.h"
#include "devices/Protocolo.h"
#include "tracks/Datos_gps_actual.h"

#include <atomic>
#include <mutex>

class TControlFlota;

class TThreadTiempoReal : public TThreadULX {
public:
    static constexpr unsigned Msg_Tiempo_Real = 5202;
    static constexpr intptr_t Nuevos_Datos = 4, Error_Puerto = 1;
    static constexpr int Intentos_Serie = 20, Intentos_Red = 200;

    TThreadTiempoReal(int puerto, TControlFlota* flota);
    ~TThreadTiempoReal() override;

    // Starts reading, reporting through the sink (not owned).
    bool Inicia(TEventoGPS* evento);
    // Asks the thread to stop and waits, in steps of 100 ms, until it has finished.
    void Parate();
    // The reading status: active, progress of the hand-over, and its text.
    void Estado_Lectura(bool& activo, int& posicion, int& total, DString& texto);
    TDatosGPSActual Datos_Actuales_Copia() const;
    bool Acabado() const { return acabado_; }
    int Puerto() const { return puerto_; }

    // --- Sender mode ---
    bool Inicia_Envios();
    // Queues the records for sending; false (nothing queued) while a send runs,
    // after the thread ended or when the last send failed (its text in `texto`).
    bool Envia_Datos(const Vector<TDatosGPSActual>& datos, DString& texto, uint8_t opcion);

    void Run() override;
    // The stop request also cancels the read under way (a network wait ends at once).
    void Solicita_Parada() override;

private:
    bool Ciclo_Lectura(TProtocolo& protocolo, TVecDatosGPSActual& datos);
    void Distribuye(TVecDatosGPSActual& datos);
    void Avisa_Error(const DString& texto);
    void Pon_Datos_Actuales(const TDatosGPSActual& d);
    void Post_Nuevos_Datos();
    void Marca_Hora_Lectura();
    void Run_Envios();

    int puerto_;
    TControlFlota* flota_;
    TEventoGPS* evento_ = nullptr;
    mutable std::mutex datos_mutex_; // Datos_Actuales, Ultimo_Error and the read's start
    TDatosGPSActual datos_actuales_;
    DString ultimo_error_;
    std::atomic<int> fase_{0};
    std::atomic<int> posicion_{0}, total_{0};
    TTempsUTC hora_lectura_;
    TPuertoCom puerto_com_;
    std::atomic<bool> parar_{false};
    TMonitorProc monitor_;
    std::atomic<bool> acabado_{false};
    std::atomic<bool> iniciado_{false};
    std::atomic<int32_t> estado_conexion_{TDatosGPSActual::Estado_Conectando};

    // Sender.
    bool modo_envios_ = false;
    std::atomic<bool> enviando_{false}, envio_pendiente_{false};
    uint8_t opcion_envio_ = 0;
    std::mutex envios_mutex_;
    Vector<TDatosGPSActual> cola_envios_{10, 10};
    DString error_envios_;
    TEventULX evento_envios_;
};
