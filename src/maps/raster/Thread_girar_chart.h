#pragma once
// TThreadGirarChart: a chart's worker thread, which loads the chart's data or turns
// its image in the background so that the view stays responsive. Requests come from
// the user-interface thread; the thread reports the end of each job to the chart.

#include "base/Dstring.h"
#include "base/Monitor_proc.h"
#include "base/Thread_ulx.h"

#include <atomic>
#include <mutex>
#include <thread>

class TMapa;

class TThreadGirarChart : public TThreadULX {
public:
    // Created idle: the first request starts it.
    explicit TThreadGirarChart(TMapa* chart);
    ~TThreadGirarChart() override;

    // A turn of the chart's image to the angle (radians), shown in the status with
    // the label. During a load it waits for a later wake-up; during a turn the
    // running turn is cancelled and the new one follows.
    void Pide_Girar(double angulo, const DString& etiqueta);
    void Pide_Carga();
    // Stops the running job through the monitor and returns once the thread ended.
    void Parate();
    void Run() override;

    bool Ocupado() const { return girando_ || cargando_; }
    bool Girando() const { return girando_; }
    // A stop was asked.
    bool Parando() const { return parar_; }
    // A turn to within the tolerance of the angle is running, follows the one
    // running (cancelled for it), or was asked and the thread woken for it.
    bool Girando_Hacia(double angulo, double tolerancia) const;
    // True when called from the thread's own body.
    bool Es_Actual() const { return id_.load() == std::this_thread::get_id(); }
    // "waiting ", "finish " with the last error, or the running job's text and its
    // percentage.
    void Estado(DString& texto) const;
    // Progress of the running job, 0 to 100.
    double Porcentaje() const { return monitor_.Porcentaje(); }

private:
    void Arranca();
    void Carga();
    void Gira();

    TMapa* chart_;
    // Guards the angle, the label and the error text.
    mutable std::mutex datos_;
    double angulo_ = 0;
    DString etiqueta_;
    DString error_;
    std::atomic<bool> parar_{false}, acabado_{false}, arrancado_{false}, girando_{false}, cargando_{false},
        pide_carga_{false}, pide_giro_{false}, repite_{false};
    // A turn asked with the thread woken for it, not yet started.
    std::atomic<bool> giro_en_cola_{false};
    TEventULX despertar_;
    TMonitorProc monitor_;
    std::atomic<std::thread::id> id_{};
};
