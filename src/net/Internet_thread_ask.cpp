#include "net/Internet_thread_ask.h"

#include "base/Internet_ulx.h"
#include "base/Warnings.h"
#include "platform/ui/Aplicacion_ui.h"

#include <exception>

namespace {

constexpr int32_t Aviso_Parate = 14001;
constexpr int Intentos_Parate = 10;
constexpr int Espera_Parate_ms = 100;
// How often a worker waiting for its answer to run looks at the stop flag.
constexpr int Sondeo_ms = 50;

} // namespace

// Whether the worker still wants the answers it posted.
struct TThreadInternetAsk::TEstadoRespuesta {
    std::mutex bloqueo;
    bool vivo = true;
};

TInternetThreadAsk::TInternetThreadAsk() = default;

TInternetThreadAsk::~TInternetThreadAsk()
{
    if (!thread_) return;
    thread_->Parate();
    thread_.reset();
}

void TInternetThreadAsk::Pregunta_URL(const char* url)
{
    const bool nuevo = !thread_;
    if (nuevo) thread_ = std::make_unique<TThreadInternetAsk>();
    thread_->Pon_Pregunta(DString(url ? url : ""), Respuesta);
    if (nuevo) thread_->Arranca_Thread();
}

bool TInternetThreadAsk::Ocupado() const
{
    return thread_ && thread_->Ocupado();
}

TThreadInternetAsk::TThreadInternetAsk()
    : TThreadULX("TThreadInternetAsk"), estado_(std::make_shared<TEstadoRespuesta>())
{
}

TThreadInternetAsk::~TThreadInternetAsk()
{
    Parate();
    Espera_Fin();
}

void TThreadInternetAsk::Pon_Pregunta(const DString& url, TInternetThreadAsk::TRespuesta respuesta)
{
    {
        std::lock_guard l(bloqueo_);
        url_ = url;
        respuesta_ = std::move(respuesta);
        pendiente_ = true;
        ocupado_ = !url.Es_Vacia() || ocupado_;
    }
    despertar_.Activa();
}

bool TThreadInternetAsk::Toma_Pregunta(DString& url, TInternetThreadAsk::TRespuesta& respuesta)
{
    std::lock_guard l(bloqueo_);
    if (!pendiente_) return false;
    pendiente_ = false;
    url = url_;
    respuesta = respuesta_;
    return true;
}

void TThreadInternetAsk::Run()
{
    while (!parar_) {
        despertar_.Espera(TEventULX::Infinito);
        DString url;
        TInternetThreadAsk::TRespuesta respuesta;
        if (parar_ || !Toma_Pregunta(url, respuesta)) continue;
        if (!url.Es_Vacia()) {
            DString texto, error;
            bool resultado = false;
            // A failure of one request is its answer; the worker serves the next.
            try {
                TInternetULX internet;
                resultado = internet.Descarga_Texto(url.c_str(), texto, error, &progreso_);
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
                error = "Undefined error in TThreadInternetAsk::Run()";
            }
            if (!parar_) Entrega(resultado, resultado ? texto : error, std::move(respuesta));
        }
        std::lock_guard l(bloqueo_);
        if (!pendiente_) ocupado_ = false;
    }
}

// Runs the answer on the user-interface thread and waits until it has run, or
// until the worker is told to stop (the answer is then dropped).
void TThreadInternetAsk::Entrega(bool resultado, const DString& texto, TInternetThreadAsk::TRespuesta respuesta)
{
    if (!respuesta) return;
    std::shared_ptr<TEstadoRespuesta> estado = estado_;
    ui::En_Hilo_Interfaz([this, estado, resultado, texto, respuesta = std::move(respuesta)] {
        {
            std::lock_guard l(estado->bloqueo);
            if (!estado->vivo) return;
        }
        respuesta(resultado, texto);
        std::lock_guard l(estado->bloqueo);
        if (!estado->vivo) return;
        // Idle once the answer has returned, unless another request waits.
        {
            std::lock_guard p(bloqueo_);
            if (!pendiente_) ocupado_ = false;
        }
        respondido_.Activa();
    });
    while (!parar_ && respondido_.Espera(Sondeo_ms) == TEventULX::Tiempo_Agotado) {
    }
}

void TThreadInternetAsk::Parate()
{
    {
        std::lock_guard l(estado_->bloqueo);
        estado_->vivo = false;
    }
    if (Terminado()) return;
    parar_ = true;
    progreso_.Cancela();
    // The wake signal is repeated every Espera_Parate_ms; the finished flag is
    // looked at more often, so that a prompt end is not kept waiting.
    for (int i = 0; i < Intentos_Parate * 10 && !Terminado(); i++) {
        if (i % 10 == 0) despertar_.Activa();
        std::this_thread::sleep_for(std::chrono::milliseconds(Espera_Parate_ms / 10));
    }
    if (!Terminado()) CallbackWarnings().Aviso(Aviso_Parate, "Error TThreadInternetAsk::Parate", Aviso_Registro);
}
