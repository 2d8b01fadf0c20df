#pragma once
// TEnvioPuntosMLP: the worker that sends the own GPS's positions to the tracking
// service while the moving map runs. The moving map asks whether a send is due and
// queues MLP records; the worker sends the queue as one MLP message over TCP, or as
// a request to the import page, and keeps it when the send fails.

#include "app/view/Servicio_envio_posiciones.h"
#include "base/Internet_ulx.h"
#include "base/Temps.h"
#include "base/Thread_ulx.h"
#include "net/Parser_mlp2.h"

#include <atomic>
#include <mutex>
#include <vector>

class TEnvioPuntosMLP : public TThreadULX, public TThreadEnvioPuntosMLP {
public:
    static constexpr int Max_Cola = 1000;

    TEnvioPuntosMLP();
    ~TEnvioPuntosMLP() override;

    // Queues the records (at most 1000) and wakes the worker.
    void Envia(const TRegistroMLP* registros, int num);
    void Envia_Posiciones(const std::vector<TPosicionEnvio>& posiciones) override;
    bool Listo() override;
    DString Texto_Estado() const override;
    // Stop request; with espera, waits up to one second for the worker to end.
    void Parate(bool espera);

    bool Parado() const override { return terminado_; }
    bool Fallido() const override { return fatal_; }
    DString Texto_Error() const override;
    DString Texto_Detalle() const override;
    void Run() override;
    void Solicita_Parada() override { Parate(false); }

    // What the tests read: the records queued and the consecutive failures.
    int Encolados() const;
    int Errores() const { return errores_; }
    bool Socket_Creado() const { return socket_creado_; }
    // Time-out of each socket step.
    int Espera_ms = 10000;

private:
    bool Envia_Cola(const std::vector<TRegistroMLP>& cola, uint32_t id, DString& error);
    void Error_Fatal(const char* texto);
    void Pon_Estado(const DString& estado);

    mutable std::mutex bloqueo_;
    std::vector<TRegistroMLP> cola_;
    DString error_;
    DString estado_{"Off"};
    std::atomic<int> errores_{0};
    std::atomic<bool> fatal_{false}, arrancado_{false}, terminado_{false}, esperando_{false}, ocupado_{false},
        parar_{false}, socket_creado_{false};
    TEventULX despertar_;
    TTempsUTC ultimo_envio_;
    std::atomic<double> segundos_siguiente_{0};
    uint32_t id_ = 0;
    TInternetULX http_{"", ""};
};

// Installs the position-sending service that makes the worker on first need.
void Instala_Envio_Posiciones_MLP();
