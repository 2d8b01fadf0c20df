/*
 * Takes position records from the moving map and sends them in batches from one worker thread.
 * Envia appends to the queue under the mutex and signals the wake event; Run wakes, copies the
 * queue, sends the copy with the mutex released and removes records only after a successful send.
 * The first batch starts the thread. The queue, the two texts and the last send time are shared
 * under the mutex, while the state flags and the countdown are atomics. TServicioMLP owns the
 * worker and makes it on demand.
 */
#include "net/Thread_envio_puntos_mlp.h"

#include "app/settings/Config.h"
#include "base/Registra.h"
#include "net/Protocolo_dud.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

TEnvioPuntosMLP::TEnvioPuntosMLP() : TThreadULX("TThreadEnvioPuntosMLP")
{
    http_.modo_socket = true;
}

TEnvioPuntosMLP::~TEnvioPuntosMLP()
{
    // Run uses the mutex, the queue and the event of this object, so the thread has to end before
    // the members are destroyed.
    Parate(false);
    Espera_Fin();
}

void TEnvioPuntosMLP::Pon_Estado(const DString& estado)
{
    std::lock_guard<std::mutex> l(bloqueo_);
    estado_ = estado;
}

DString TEnvioPuntosMLP::Texto_Error() const
{
    std::lock_guard<std::mutex> l(bloqueo_);
    return error_;
}

DString TEnvioPuntosMLP::Texto_Detalle() const
{
    std::lock_guard<std::mutex> l(bloqueo_);
    return estado_;
}

int TEnvioPuntosMLP::Encolados() const
{
    std::lock_guard<std::mutex> l(bloqueo_);
    return int(cola_.size());
}

void TEnvioPuntosMLP::Envia(const TRegistroMLP* registros, int num)
{
    if (num <= 0 || num > Max_Cola) return;
    {
        std::lock_guard<std::mutex> l(bloqueo_);
        // A queue that would pass 999 records starts again with the new ones.
        if (cola_.size() + size_t(num) > size_t(Max_Cola - 1)) cola_.clear();
        cola_.insert(cola_.end(), registros, registros + num);
    }
    // The exchange returns the old value, so only the first caller starts the thread even when two
    // arrive together.
    if (!arrancado_.exchange(true)) {
        // Listo looks at this flag as soon as arrancado_ is true, which is before Run has had time
        // to set it.
        esperando_ = true;
        if (!Arranca_Thread()) Error_Fatal("Start error");
    }
    despertar_.Activa();
}

void TEnvioPuntosMLP::Envia_Posiciones(const std::vector<TPosicionEnvio>& posiciones)
{
    std::vector<TRegistroMLP> registros(posiciones.size());
    for (size_t i = 0; i < posiciones.size(); i++) {
        const TPosicionEnvio& p = posiciones[i];
        registros[i].Longitud = Grados_a_MLP(p.Longitud);
        registros[i].Latitud = Grados_a_MLP(p.Latitud);
        // Converting a double outside the int16_t range is undefined, so it is clamped first:
        // 40000 is sent as 32767. The cast drops the fraction.
        registros[i].Altitud = int16_t(std::clamp(p.Altitud, -32768.0, 32767.0));
        registros[i].Hora = p.Hora;
    }
    // An empty list passes 0, and Envia then returns without starting or waking the worker.
    Envia(registros.data(), int(registros.size()));
}

bool TEnvioPuntosMLP::Listo()
{
    // Before the first batch there is no thread to wait for; answering true lets that batch be
    // queued, which starts it.
    if (!arrancado_) return true;
    if (!esperando_ || ocupado_) return false;
    std::lock_guard<std::mutex> l(bloqueo_);
    // With no send yet, the huge elapsed time makes the first one due. With an interval of 30 s
    // and a last send 12 s ago, 18 s remain and the answer is false.
    const double pasados =
        ultimo_envio_.Es_Nulo() ? 1e12 : TTemps::Diferencia_Hasta_Ahora(ultimo_envio_).Segundos;
    segundos_siguiente_ = double(ConfigGPS->GPRS_Sending_Timing.Valor()) - pasados;
    return segundos_siguiente_ <= 0;
}

DString TEnvioPuntosMLP::Texto_Estado() const
{
    DString t = Texto_Detalle();
    if (esperando_) {
        t += " ";
        // The seconds are those computed by the last call of Listo, cut to whole ones: 18.7 is
        // shown as 18.
        t << long(segundos_siguiente_.load());
    }
    return t;
}

void TEnvioPuntosMLP::Parate(bool espera)
{
    // The flag is set before the event, so that a worker woken by it finds the request and leaves
    // its loop.
    parar_ = true;
    despertar_.Activa();
    for (int i = 0; espera && i < 100 && !terminado_; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void TEnvioPuntosMLP::Error_Fatal(const char* texto)
{
    // With the setting off, Crea_Hilo makes no further worker.
    ConfigGPS->GPRS_Sending_Enabled = false;
    {
        // The lock ends with this block because Texto_Error takes the same mutex, which is not
        // recursive; holding it there would deadlock.
        std::lock_guard<std::mutex> l(bloqueo_);
        estado_ = "Log Err.";
        error_ = DString("MLP sending err: ") + texto;
    }
    RegistroGPS().Escribe(Texto_Error().c_str(), true);
    fatal_ = true;
    Parate(true);
}

bool TEnvioPuntosMLP::Envia_Cola(const std::vector<TRegistroMLP>& cola, uint32_t id, DString& error)
{
    if (ConfigGPS->GPRS_Envia_por_web.Valor() == 1) {
        DString texto;
        if (!genera_texto_MLP(cola.data(), int(cola.size()), id, texto, 2)) return false;
        DString respuesta;
        const std::string url =
            Url_Servicio_DUD(ConfigGPS->GPRS_Web_Host.Valor().Std(), "/importtxt.php?") + texto.Std();
        return http_.Descarga_Texto(url.c_str(), respuesta, error);
    }
    // Neither limit is passed to the TCP call, so the caps are written into the settings
    // themselves: 90 points per packet becomes 70.
    if (ConfigGPS->GPRS_Sending_PointsPerPacket.Valor() > 70) ConfigGPS->GPRS_Sending_PointsPerPacket = 70;
    if (ConfigGPS->GPRS_Kbyte_reconnect.Valor() > 1000) ConfigGPS->GPRS_Kbyte_reconnect = 1000;
    socket_creado_ = true;
    return Envia_Trama_MLP_TCP(cola.data(), int(cola.size()), id, error, Espera_ms);
}

void TEnvioPuntosMLP::Run()
{
    Pon_Estado("Thr");
    errores_ = 0;
    while (!parar_) {
        esperando_ = true;
        despertar_.Espera(TEventULX::Infinito);
        ocupado_ = true;
        esperando_ = false;
        // The same event announces new records and a stop request, so the flag is read again after
        // waking.
        if (!parar_) {
            // The sender's identifier is the friends login's user identifier.
            if (id_ == 0) {
                Pon_Estado("Log..");
                // A name that does not start with a number gives 0; nothing is sent then, the
                // queue stays, and the next wake reads the setting again.
                id_ = uint32_t(std::strtoul(ConfigGPS->GPRS_User_Name.c_str(), nullptr, 10));
            }
            if (id_ != 0) {
                std::vector<TRegistroMLP> cola;
                {
                    std::lock_guard<std::mutex> l(bloqueo_);
                    // Sending from a copy keeps the mutex free during slow network steps, so Envia
                    // and the status texts do not wait for them.
                    cola = cola_;
                }
                DString estado("Snd:");
                estado << int(cola.size());
                Pon_Estado(estado);
                DString e;
                const bool ok = !cola.empty() && Envia_Cola(cola, id_, e);
                {
                    std::lock_guard<std::mutex> l(bloqueo_);
                    estado_ = ok ? "Ok" : "Err";
                    // Noted after a failure too, so a retry also waits for the full sending
                    // interval.
                    ultimo_envio_.Ahora();
                    // Records queued during the send stay for the next one.
                    if (ok) cola_.erase(cola_.begin(), cola_.begin() + long(std::min(cola.size(), cola_.size())));
                }
                if (ok)
                    errores_ = 0;
                else {
                    errores_++;
                    RegistroGPS().Escribe((DString("Tcp error: ") + e).c_str(), true);
                }
            }
        }
        ocupado_ = false;
    }
    terminado_ = true;
}

namespace {

class TServicioMLP : public TServicioEnvioPosiciones {
public:
    TThreadEnvioPuntosMLP* Hilo() override { return hilo_.get(); }
    TThreadEnvioPuntosMLP* Crea_Hilo() override
    {
        // The setting is checked only when a worker is to be made; an existing one is returned
        // until Borra_Hilo destroys it.
        if (!hilo_ && ConfigGPS->GPRS_Sending_Enabled.Valor()) hilo_ = std::make_unique<TEnvioPuntosMLP>();
        return hilo_.get();
    }
    void Borra_Hilo() override { hilo_.reset(); }

private:
    std::unique_ptr<TEnvioPuntosMLP> hilo_;
};

} // namespace

void Instala_Envio_Posiciones_MLP()
{
    // Static, because the installed pointer has to stay valid after this function returns.
    static TServicioMLP servicio;
    Instala_Servicio_Envio_Posiciones(&servicio);
}
