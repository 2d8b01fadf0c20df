#pragma once
// The wait window of a slow task: its description, the monitor's status text, a
// progress bar, the time left and Cancel; it polls the task's monitor twice a
// second, closes when the task has ended and tells a task that ignores Cancel.

#include "base/Procesos_lentos.h"

#include <QDialog>
#include <QTimer>
#include <memory>

namespace Ui {
class TForm_Esperar_Proceso;
}

// The seconds the wait window measures its task by; tests put in their own.
class TRelojEspera {
public:
    virtual ~TRelojEspera() = default;
    // Seconds from any fixed origin, never going back.
    virtual double Segundos() const = 0;
};

class TForm_Esperar_Proceso : public QDialog, public TVentanaEsperaProceso {
public:
    static constexpr int Intervalo_ms = 500;
    static constexpr int Maximo_Barra = 10000;
    // Seconds without a step after a Cancel before the task counts as not responding.
    static constexpr double Espera_Cancelado = 20;
    // Whole seconds of work before the first estimate, and seconds between two.
    static constexpr int Segundos_Sin_Estimacion = 60;
    static constexpr double Intervalo_Estimacion = 20;

    // A null clock is the system's steady clock; the clock must outlive the window.
    explicit TForm_Esperar_Proceso(QWidget* parent = nullptr, const TRelojEspera* reloj = nullptr);
    ~TForm_Esperar_Proceso() override;

    void Muestra(TMonitorProcLento& monitor, const char* descripcion, const char* titulo, bool& no_responde,
                 bool modal) override;
    // A non-modal window freed from its own tick is deleted once the tick is over.
    void Libera() override;

    // One poll of the monitor (the timer's tick).
    void TimerVentanaEsperarTimer();
    void BotCancelarClick();
    // Closing while the task runs acts as Cancel and keeps the window open.
    void reject() override;

    bool No_Responde() const { return no_responde_; }
    // The last estimate of the seconds left (-1 none).
    double Estimacion() const { return estimacion_; }

private:
    void Termina();

    std::unique_ptr<Ui::TForm_Esperar_Proceso> ui_;
    std::unique_ptr<TRelojEspera> reloj_propio_;
    const TRelojEspera* reloj_;
    QTimer TimerVentanaEsperar;
    TMonitorProcLento* monitor_ = nullptr;
    bool modal_ = true;
    int ultimo_paso_ = -1;
    double ultimo_progreso_ = 0;
    double inicio_ = 0;
    bool iniciado_ = false;
    double tiempo_estimacion_ = 0;
    double estimacion_ = -1;
    bool no_responde_ = false;
};

// Installs the window as the slow-task runner's wait window.
void Instala_Form_Esperar_Proceso();
