// The chart's loading thread: handing loads and turns to it, stopping it, the events
// it reports through the chart, and the image lock that keeps what it replaces out
// of drawing.

#include "maps/raster/Mapa.h"

#include "base/Monitor_proc.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Thread_girar_chart.h"

#include <chrono>
#include <thread>

namespace {

// How long a cancellable wait for the image lock sleeps between looks at the monitor.
constexpr auto Paso_Espera = std::chrono::milliseconds(5);

} // namespace

TBloqueoImagen::TBloqueoImagen(TMapa& mapa, TMonitorProc* monitor) : cerrojo_(mapa.cerrojo_imagen)
{
    if (!monitor) {
        cerrojo_.lock();
        tomado_ = true;
        return;
    }
    // Polled rather than a timed wait, which the thread checker cannot follow.
    while (!(tomado_ = cerrojo_.try_lock())) {
        if (monitor->Cancelado()) return;
        std::this_thread::sleep_for(Paso_Espera);
    }
}

TBloqueoImagen::~TBloqueoImagen()
{
    if (tomado_) cerrojo_.unlock();
}

void TMapa::Crea_Thread()
{
    if (!hilo) hilo = std::make_unique<TThreadGirarChart>(this);
}

void TMapa::Destruye_Thread()
{
    // The thread never stops itself (its own load closing the image).
    if (!hilo || hilo->Es_Actual()) return;
    hilo->Parate();
    hilo.reset();
}

void TMapa::Cancela_Giro()
{
    if (hilo && hilo->Girando()) Destruye_Thread();
}

void TMapa::Notifica_Fin_Thread(bool exito, const DString& error)
{
    if (!eventos) return;
    if (exito) {
        Notifica_Evento(3, nullptr);
    } else if (hilo && !hilo->Parando()) {
        texto_evento = error;
        Notifica_Evento(2, texto_evento.c_str());
    }
}

void TMapa::Notifica_Evento(int codigo, const void* argumento)
{
    if (eventos) eventos->Notifica(codigo, argumento);
}

void TMapa::Pon_Eventos(TInterfazEventosChart* sink)
{
    if (sink == eventos) return;
    Destruye_Thread();
    eventos = sink;
}

bool TMapa::En_Hilo() const
{
    return hilo && hilo->Es_Actual();
}

void TMapa::Retira_Imagen(std::unique_ptr<TDibIG> dib)
{
    if (dib && En_Hilo()) imagenes_retiradas.push_back(std::move(dib));
}

void TMapa::Suelta_Imagenes()
{
    TDibIG* dibujada = imagen_dibujada;
    imagen_dibujada = nullptr;
    if (dibujada != imagen.get()) Retira_Imagen(std::unique_ptr<TDibIG>(dibujada));
    Retira_Imagen(std::move(imagen));
    Retira_Imagen(std::move(mascara_giro));
    if (!En_Hilo()) imagenes_retiradas.clear();
    // Not turned until an image is turned again.
    angulo_giro = giro_m_x = giro_m_y = sin_giro = 0;
    cos_giro = 1;
    angulo_rechazado = std::numeric_limits<double>::quiet_NaN();
}
