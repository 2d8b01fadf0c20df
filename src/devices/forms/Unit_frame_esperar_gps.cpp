/*
 * Runs a track download inside a docked frame and draws the points as they arrive. The worker
 * fills tracks_ and reports its steps to TEventoGPSFrame, which copies new positions under a mutex
 * and then passes the step on. The frame collects those positions in Paso_Nuevo, adds them to its
 * own track vista_ and hands that to the map through TDestino. Termina drops the drawn copy,
 * delivers tracks_ and posts the request to close the frame.
 */
#include "devices/forms/Unit_frame_esperar_gps.h"

#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/settings/Config.h"
#include "platform/ui/Mensajes_ventana.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {
constexpr uint32_t Rojo = 0x0000FF;
}

// --- TEventoGPSFrame ---

void TEventoGPSFrame::Envia_Mensaje(unsigned codigo, intptr_t p1, intptr_t p2, std::unique_ptr<ui::TCargaMensaje> carga)
{
    if (codigo == Msg_GPS_Paso && (p1 & 1) && peticion_.Tracks && peticion_.Tracks->Num() > 0) {
        const TVolGPS& t = peticion_.Tracks->Elem(peticion_.Tracks->Num() - 1);
        std::lock_guard<std::mutex> cierre(mutex_);
        // The newest track is recognised by its address. When it changes, counting starts again at
        // 0 and positions of the former track not yet collected are dropped.
        if (&t != origen_) {
            origen_ = &t;
            copiados_ = 0;
            nuevos_.clear();
            reinicia_ = true;
        }
        // Only the tail is copied: with copiados_ at 10 and 13 points in the track, points 10 to
        // 12 are added.
        for (; copiados_ < t.Puntos.Num(); copiados_++) nuevos_.push_back(t.Punto(copiados_).Posicion);
    }
    // The lock is already released here, and the new positions are stored before the window hears
    // of the step.
    TEventoGPSVentana::Envia_Mensaje(codigo, p1, p2, std::move(carga));
}

std::vector<TPuntoCoord> TEventoGPSFrame::Toma_Nuevos(bool& reinicia)
{
    std::lock_guard<std::mutex> cierre(mutex_);
    reinicia = reinicia_;
    reinicia_ = false;
    // The result is built before the lock is released, and the move leaves nuevos_ empty for the
    // next step.
    return std::move(nuevos_);
}

// --- TFrame_Esperar_GPS ---

TFrame_Esperar_GPS::TFrame_Esperar_GPS(QWidget* padre, QObject* form_principal) : TFrameAlojado(padre), form_(form_principal)
{
    setObjectName("TFrame_Esperar_GPS");
    resize(728, 118);
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

TFrame_Esperar_GPS::~TFrame_Esperar_GPS()
{
    // The body waits for the worker; then the map forgets the drawn copy.
    delete cuerpo_;
    // After Termina has run vista_ is null, so Olvida is not called a second time.
    if (vista_ && destino_.Olvida) destino_.Olvida();
}

void TFrame_Esperar_GPS::Inicia_Descarga(TDestino destino, int indice_puerto)
{
    // worker_ is not reset when the download ends, so one frame serves a single download.
    if (worker_) return;
    destino_ = std::move(destino);
    auto* track = new TVolGPS(nullptr);
    track->Pon_Datos_Defecto();
    track->Color = Rojo;
    tracks_.Vacia();
    tracks_.Inserta(track);
    peticion_ = {&tracks_, 1};
    worker_ = std::make_unique<TThreadComm>(&evento_, Op_Recibe_Tracks, &peticion_, indice_puerto);
    worker_->Apagar = ConfigGPS && ConfigGPS->Shutdown_GPS_at_end.Valor() ? 1 : 0;
    cuerpo_ = new TForm_Esperar_GPS(this, *worker_, &evento_);
    cuerpo_->setModal(false);
    // Qt::Widget turns the dialog into a plain child that the layout can hold, instead of a window
    // of its own.
    cuerpo_->setWindowFlags(Qt::Widget);
    cuerpo_->Dispone(true);
    cuerpo_->Al_Cerrar = [this](int resultado) { Termina(resultado); };
    cuerpo_->Al_Paso_Nuevo = [this] { Paso_Nuevo(); };
    layout()->addWidget(cuerpo_);
    // Showing the body runs its first activation, which starts the worker.
    cuerpo_->show();
}

bool TFrame_Esperar_GPS::Puede_Cerrar()
{
    if (!worker_ || terminado_ || worker_->Terminado()) return true;
    // The close is refused for now; once the body closes, Termina posts the message that asks for
    // it again.
    cuerpo_->BotonCancelar->click();
    return false;
}

void TFrame_Esperar_GPS::Paso_Nuevo()
{
    bool reinicia = false;
    std::vector<TPuntoCoord> nuevos = evento_.Toma_Nuevos(reinicia);
    if (reinicia || !vista_) {
        // The map must let go of the old copy before the assignment below destroys it.
        if (vista_ && destino_.Olvida) destino_.Olvida();
        vista_ = std::make_unique<TVolGPS>(nullptr);
        vista_->Color = Rojo;
        dibujados_ = 0;
    }
    for (const TPuntoCoord& c : nuevos) {
        auto* p = new TPuntVol(vista_.get());
        p->Posicion = c;
        vista_->Anyadir_Punto(p, -1, false);
    }
    Pinta_Tracks();
}

void TFrame_Esperar_GPS::Pinta_Tracks()
{
    if (vista_ && destino_.Pinta) destino_.Pinta(*vista_, dibujados_);
}

void TFrame_Esperar_GPS::Termina(int resultado)
{
    if (terminado_) return;
    terminado_ = true;
    // Olvida comes before the reset for the same reason. With vista_ null, a later repaint of the
    // map draws nothing.
    if (vista_ && destino_.Olvida) destino_.Olvida();
    vista_.reset();
    if (destino_.Termina) destino_.Termina(resultado == 1, tracks_);
    QThread::msleep(2);
    ui::Posta_Mensaje(form_, pentaloc::Msg_Cierra_Frame, reinterpret_cast<intptr_t>(this), 0);
}
