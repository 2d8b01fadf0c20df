#pragma once
// The position-sending service: the worker thread that sends the followed mobile's
// positions to the live-tracking server. The viewer examines it on the user-interface
// thread after real-time messages; the internet library installs the real service at
// start. Until then the empty form answers that no worker exists.

#include "base/Dstring.h"

#include <cstdint>
#include <vector>

// A position to send: degrees of WGS 84, metres, seconds since 2000-01-01 00:00 UTC.
struct TPosicionEnvio {
    double Longitud = 0, Latitud = 0, Altitud = 0;
    uint32_t Hora = 0;
};

// The position-sending worker as the viewer sees it.
class TThreadEnvioPuntosMLP {
public:
    virtual ~TThreadEnvioPuntosMLP() = default;
    virtual bool Parado() const = 0;
    virtual bool Fallido() const = 0;
    virtual DString Texto_Error() const = 0;
    virtual DString Texto_Detalle() const = 0;
    // Whether a send is due.
    virtual bool Listo() = 0;
    // Queues the positions (at most 1000) and wakes the worker.
    virtual void Envia_Posiciones(const std::vector<TPosicionEnvio>& posiciones) = 0;
    // The status, and the seconds to the next send while the worker waits.
    virtual DString Texto_Estado() const = 0;
};

class TServicioEnvioPosiciones {
public:
    virtual ~TServicioEnvioPosiciones() = default;
    // The worker, null when none runs.
    virtual TThreadEnvioPuntosMLP* Hilo() = 0;
    // The worker, made on first need; null when no service is installed.
    virtual TThreadEnvioPuntosMLP* Crea_Hilo() = 0;
    // Deletes the worker (nothing when none).
    virtual void Borra_Hilo() = 0;
};

// The installed service; the empty form until Instala_Servicio_Envio_Posiciones.
TServicioEnvioPosiciones& Servicio_Envio_Posiciones();
// Installs the service (not owned; null puts the empty form back).
void Instala_Servicio_Envio_Posiciones(TServicioEnvioPosiciones* servicio);
