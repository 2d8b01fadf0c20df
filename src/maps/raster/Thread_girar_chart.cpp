#include "maps/raster/Thread_girar_chart.h"

#include "maps/raster/Mapa.h"

#include <cmath>
#include <exception>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The share of the job's progress that the chart's load or turn reports in.
constexpr int Pasos_Trabajo = 100;
// Nice increment of the worker: below normal, so that large images do not slow the
// user interface. On Linux the nice value belongs to each thread.
constexpr int Nice_Hilo = 5;

void Baja_Prioridad()
{
    ::setpriority(PRIO_PROCESS, id_t(::gettid()), ::getpriority(PRIO_PROCESS, id_t(::gettid())) + Nice_Hilo);
}

} // namespace

TThreadGirarChart::TThreadGirarChart(TMapa* chart) : TThreadULX("TThreadGirarChart"), chart_(chart) {}

TThreadGirarChart::~TThreadGirarChart()
{
    // The body uses the members: it must have ended before they go.
    Parate();
}

void TThreadGirarChart::Arranca()
{
    if (!arrancado_.exchange(true)) Arranca_Thread();
}

void TThreadGirarChart::Pide_Carga()
{
    Arranca();
    pide_carga_ = true;
    despertar_.Activa();
}

void TThreadGirarChart::Pide_Girar(double angulo, const DString& etiqueta)
{
    Arranca();
    {
        std::lock_guard<std::mutex> l(datos_);
        etiqueta_ = etiqueta;
        angulo_ = angulo;
    }
    if (cargando_) {
        pide_giro_ = true;
        return;
    }
    if (girando_) {
        pide_giro_ = true;
        monitor_.Cancela();
        repite_ = true;
        // The turn may be ending just now, past its look at the repeat flag.
        despertar_.Activa();
        return;
    }
    if (angulo != 0) {
        pide_giro_ = true;
        giro_en_cola_ = true;
    }
    despertar_.Activa();
}

void TThreadGirarChart::Parate()
{
    if (!arrancado_) return;
    parar_ = true;
    monitor_.Cancela();
    // The wake-up stays set until the body waits for it again.
    despertar_.Activa();
    Espera_Fin();
}

bool TThreadGirarChart::Girando_Hacia(double angulo, double tolerancia) const
{
    std::lock_guard<std::mutex> l(datos_);
    return (girando_ || giro_en_cola_) && !parar_ &&
           std::fabs(std::remainder(angulo - angulo_, 2 * M_PI)) <= tolerancia;
}

void TThreadGirarChart::Run()
{
    id_ = std::this_thread::get_id();
    Baja_Prioridad();
    while (!parar_) {
        despertar_.Espera(TEventULX::Infinito);
        do {
            repite_ = false;
            {
                std::lock_guard<std::mutex> l(datos_);
                error_.Vacia();
            }
            // Clears the cancel flag: a stop asked from here on cancels the job.
            monitor_.Pon_Total(Pasos_Trabajo);
            if (parar_) break;
            if (pide_carga_)
                Carga();
            else if (pide_giro_)
                Gira();
        } while (repite_ && !parar_);
    }
    acabado_ = true;
}

void TThreadGirarChart::Carga()
{
    cargando_ = true;
    // A turn asked before this load waits, as one asked during it, for a later wake-up.
    giro_en_cola_ = false;
    pide_carga_ = false;
    monitor_.Texto = "";
    DString error;
    bool ok = false;
    try {
        // The chart's load resets its own monitor: a child keeps this one's cancel.
        TMonitorProcHijo hijo(&monitor_, Pasos_Trabajo);
        bool falta = false;
        ok = chart_->Carga(1, error, falta, 0, &hijo);
    } catch (const std::exception& e) {
        ok = false;
        error = DString("Exception in TThreadGirarChart::Run(),loading bitmap ") + e.what();
    } catch (...) {
        ok = false;
        error = "Undef error in TThreadGirarChart::Run(),loading bitmap";
    }
    cargando_ = false;
    {
        std::lock_guard<std::mutex> l(datos_);
        error_ = error;
    }
    try {
        chart_->Notifica_Fin_Thread(ok, error);
    } catch (...) {
    }
}

void TThreadGirarChart::Gira()
{
    double angulo;
    {
        std::lock_guard<std::mutex> l(datos_);
        girando_ = true;
        giro_en_cola_ = false;
        pide_giro_ = false;
        angulo = angulo_;
        monitor_.Texto = etiqueta_;
    }
    bool hecho = false;
    try {
        TMonitorProcHijo hijo(&monitor_, Pasos_Trabajo);
        hecho = chart_->Gira_Bitmap_Thread(angulo, &hijo);
    } catch (...) {
        hecho = false;
    }
    girando_ = false;
    // A turn cancelled or refused leaves nothing new to draw.
    if (!hecho) return;
    try {
        chart_->Notifica_Fin_Thread(true, DString());
    } catch (...) {
    }
}

void TThreadGirarChart::Estado(DString& texto) const
{
    if (acabado_) {
        std::lock_guard<std::mutex> l(datos_);
        texto = DString("finish ") + error_;
    } else if (Ocupado()) {
        texto = monitor_.Texto_Estado();
        texto << " " << int(monitor_.Porcentaje()) << "%";
    } else {
        std::lock_guard<std::mutex> l(datos_);
        texto = DString("waiting ") + error_;
    }
}
