#include "drawing/Repintado_lupa.h"

TThreadRepintadoLupa::TThreadRepintadoLupa() : TThreadULX("EventoRedibujadoLupa") {}

TThreadRepintadoLupa::~TThreadRepintadoLupa()
{
    Para();
}

void TThreadRepintadoLupa::Pide_Repintado(TVisorRepintable* visor, uint8_t modo)
{
    std::unique_lock<std::mutex> l(estado_);
    if (!visor_) visor_ = visor;
    hecho_ = false;
    if (!arrancado_) {
        arrancado_ = true;
        Arranca_Thread();
    }
    if (ocupado_) {
        // The running pass stops and runs again; the mode stays.
        monitor_.Cancela();
        otra_vez_ = true;
        return;
    }
    modo_ = modo;
    pedido_ = true;
    cambio_.notify_all();
}

void TThreadRepintadoLupa::Run()
{
    std::unique_lock<std::mutex> l(estado_);
    for (;;) {
        cambio_.wait(l, [this] { return pedido_ || parar_; });
        if (parar_) break;
        pedido_ = false;
        ocupado_ = true;
        hecho_ = false;
        // Passes until one ends without a new request; the check and the end of the
        // pass happen under the lock, so a request cannot fall between them.
        for (;;) {
            otra_vez_ = false;
            const uint8_t modo = modo_;
            TVisorRepintable* visor = visor_;
            monitor_.Inicializa();
            l.unlock();
            bool fallo = false;
            try {
                if (visor) visor->Repinta_En_Segundo_Plano(modo, monitor_);
            } catch (...) {
                fallo = true;
            }
            pasadas_++;
            l.lock();
            if (fallo || !otra_vez_ || parar_) break;
        }
        hecho_ = true;
        otra_vez_ = false;
        TVisorRepintable* visor = visor_;
        // The pass counts as running until its end is told, so that a wait also
        // waits for the viewer's notification; a request made meanwhile runs next.
        l.unlock();
        if (visor) visor->Repintado_Acabado();
        l.lock();
        ocupado_ = false;
        if (otra_vez_ && !parar_) pedido_ = true;
        otra_vez_ = false;
        cambio_.notify_all();
    }
    ocupado_ = false;
    cambio_.notify_all();
}

void TThreadRepintadoLupa::Espera()
{
    std::unique_lock<std::mutex> l(estado_);
    // A request not yet taken up counts as running: its result is what is waited for.
    cambio_.wait(l, [this] { return !arrancado_ || parar_ || (!ocupado_ && !pedido_); });
}

bool TThreadRepintadoLupa::Libre()
{
    std::lock_guard<std::mutex> l(estado_);
    return !(arrancado_ && (ocupado_ || pedido_));
}

void TThreadRepintadoLupa::Cancela_Y_Espera()
{
    std::unique_lock<std::mutex> l(estado_);
    if (!arrancado_) return;
    pedido_ = false;
    otra_vez_ = false;
    if (ocupado_) monitor_.Cancela();
    cambio_.wait(l, [this] { return parar_ || !ocupado_; });
}

void TThreadRepintadoLupa::Para()
{
    {
        std::lock_guard<std::mutex> l(estado_);
        if (!arrancado_) return;
        parar_ = true;
        monitor_.Cancela();
        cambio_.notify_all();
    }
    Espera_Fin();
}
