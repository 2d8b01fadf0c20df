/*
 * Tracks progress and cancellation along a chain of parent and child monitors under one lock. A
 * child links itself to its parent when built, contributes its share while it runs, and on
 * destruction adds its whole weight to the parent's steps and unlinks. Percentages, texts and
 * cancels travel down from parent to child, while Cancelado looks up the chain. Functions holding
 * the lock call others that take it again, so it must let its owner re-enter.
 */
#include "base/Monitor_proc.h"

#include "base/Thread_ulx.h"

namespace {

// The lock shared by all monitors: nesting, percentages, texts and cancel callbacks.
TCriticalSectionULX& Seccion()
{
    static TCriticalSectionULX seccion;
    return seccion;
}

} // namespace

TTextoMonitor& TTextoMonitor::operator=(const char* texto)
{
    TCriticalSectionULXEntra g(&Seccion());
    texto_ = texto;
    return *this;
}

DString TTextoMonitor::Valor() const
{
    TCriticalSectionULXEntra g(&Seccion());
    return texto_;
}

TMonitorProc::TMonitorProc()
{
    TMonitorProc::Inicializa();
}

TMonitorProc::~TMonitorProc()
{
    // A child that outlives its parent no longer reports to it.
    TCriticalSectionULXEntra g(&Seccion());
    if (hijo_) hijo_->padre_ = nullptr;
}

void TMonitorProc::Inicializa()
{
    TCriticalSectionULXEntra g(&Seccion());
    hechos_ = -1;
    total_ = 10;
    Texto = "";
    cancelado_ = false;
    Reservado = false;
    padre_ = nullptr;
    hijo_ = nullptr;
}

void TMonitorProc::Pon_Total(int n)
{
    total_ = n;
    hechos_ = 0;
    cancelado_ = false;
}

bool TMonitorProc::Cancelado() const
{
    if (cancelado_) return true;
    // Relatives may be detached or destroyed on other threads: walk under the lock.
    TCriticalSectionULXEntra g(&Seccion());
    for (const TMonitorProc* m = padre_; m; m = m->padre_)
        if (m->cancelado_) return true;
    return false;
}

TMonitorProc* TMonitorProc::Padre() const
{
    TCriticalSectionULXEntra g(&Seccion());
    return padre_;
}

void TMonitorProc::Cancela()
{
    cancelado_ = true;
    TCriticalSectionULXEntra g(&Seccion());
    // The callback runs with the shared lock held, so it must not wait for a thread that is using
    // any monitor.
    if (al_cancelar_) al_cancelar_(datos_usuario_);
    if (hijo_) hijo_->Cancela();
}

void TMonitorProc::Pon_Al_Cancelar(TAlCancelar callback, void* datos)
{
    TCriticalSectionULXEntra g(&Seccion());
    al_cancelar_ = callback;
    datos_usuario_ = datos;
}

double TMonitorProc::Porcentaje() const
{
    TCriticalSectionULXEntra g(&Seccion());
    try {
        const int total = total_;
        if (total <= 0) return 0;
        double parte_hijo = 0;
        if (hijo_) {
            const double p = hijo_->Porcentaje();
            if (p > 0) parte_hijo = p * 0.01 * hijo_->peso_;
        }
        // With 2 of 10 steps done and a child of weight 4 at 50 %, this is (2 + 2) / 10 = 40 %.
        // The initial -1 done gives -10, reported as 0.
        const double r = (hechos_ + parte_hijo) / total * 100;
        return r < 0 ? 0 : r;
    } catch (...) {
        return 0;
    }
}

DString TMonitorProc::Texto_Estado() const
{
    TCriticalSectionULXEntra g(&Seccion());
    if (hijo_) {
        DString t = hijo_->Texto_Estado();
        if (!t.Es_Vacia()) return t;
    }
    DString t = Texto.Valor();
    const DString detalle = Detalle.Valor();
    if (!detalle.Es_Vacia()) t << "  " << detalle;
    return t;
}

TMonitorProcHijo::TMonitorProcHijo(TMonitorProc* padre, int peso)
{
    TCriticalSectionULXEntra g(&Seccion());
    padre_ = padre;
    peso_ = peso;
    if (padre) {
        // A child started after the cancel begins cancelled.
        cancelado_ = padre->cancelado_.load();
        padre->hijo_ = this;
    }
}

TMonitorProcHijo::~TMonitorProcHijo()
{
    TCriticalSectionULXEntra g(&Seccion());
    if (!padre_) return;
    padre_->hechos_ += peso_;
    // A newer child may have taken the place; its link must stay.
    if (padre_->hijo_ == this) padre_->hijo_ = nullptr;
    // A cancel seen by the child reaches the parent; one of the parent stays.
    if (cancelado_) padre_->cancelado_ = true;
}

void TMonitorProcHijo::Inicializa()
{
    TCriticalSectionULXEntra g(&Seccion());
    // The base reset clears the parent link. Holding the lock throughout keeps other threads from
    // seeing the child detached.
    TMonitorProc* padre = padre_;
    TMonitorProc::Inicializa();
    padre_ = padre;
}
