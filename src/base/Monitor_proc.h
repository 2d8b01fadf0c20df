#pragma once
// Progress of long operations: steps done of a total, cancellation and a status
// text, read and cancelled from other threads; child monitors stand for a share of
// their parent's steps. All monitors share one lock.

#include "base/Dstring.h"

#include <atomic>
#include <cstdint>

class TMonitorProcHijo;

// A status text of a monitor: the operation assigns it, other threads read it; both
// under the monitors' shared lock.
class TTextoMonitor {
public:
    TTextoMonitor& operator=(const char* texto);
    TTextoMonitor& operator=(const DString& texto) { return *this = texto.c_str(); }
    DString Valor() const;

private:
    DString texto_;
};

// The progress of one operation, handed to it by its caller (or null).
class TMonitorProc {
public:
    static constexpr uint32_t Marca_Valida = 0xABCD;
    using TAlCancelar = void (*)(void* datos);

    TMonitorProc();
    virtual ~TMonitorProc();
    TMonitorProc(const TMonitorProc&) = delete;
    TMonitorProc& operator=(const TMonitorProc&) = delete;

    // Sets the cancelled flag, calls the cancel callback and cancels the running child.
    virtual void Cancela();
    // 0 of an unknown total: done -1, total 10, no text, not cancelled, no relatives.
    virtual void Inicializa();
    // Hook for subclasses that take a cancel from an outside condition.
    virtual void Comprueba() {}
    // Percentage done, a running child's share included; never negative.
    virtual double Porcentaje() const;
    virtual void Pon_Total(int n);
    virtual void Avanza(int n = 1) { hechos_ += n; }

    // This monitor or one up its parent chain was cancelled.
    bool Cancelado() const;
    // The deepest running child's text, or this one's text and detail.
    DString Texto_Estado() const;
    bool Es_Valido() const { return marca_ == Marca_Valida; }
    // Installs (or with null clears) the callback that Cancela calls with datos, for
    // an object that can abort a blocking call. Once it is cleared, the callback is
    // neither running nor called any more.
    void Pon_Al_Cancelar(TAlCancelar callback, void* datos);

    int Hechos() const { return hechos_; }
    int Total() const { return total_; }
    int Peso() const { return peso_; }
    TMonitorProc* Padre() const;

    TTextoMonitor Texto;
    TTextoMonitor Detalle;
    // Cleared by Inicializa; for the operation's own use.
    bool Reservado = false;

protected:
    std::atomic<int> hechos_{-1};
    std::atomic<int> total_{10};
    std::atomic<bool> cancelado_{false};
    TMonitorProc* padre_ = nullptr;
    TMonitorProcHijo* hijo_ = nullptr;
    int peso_ = 0;

private:
    uint32_t marca_ = Marca_Valida;
    void* datos_usuario_ = nullptr;
    TAlCancelar al_cancelar_ = nullptr;

    friend class TMonitorProcHijo;
};

// The monitor of a sub-operation: it stands for peso steps of its parent, which moves
// smoothly inside that share while the child runs and by all of it when it ends.
class TMonitorProcHijo : public TMonitorProc {
public:
    // A null parent gives a free-standing monitor.
    TMonitorProcHijo(TMonitorProc* padre, int peso);
    ~TMonitorProcHijo() override;
    // Resets as the base does but stays its parent's child.
    void Inicializa() override;
};
