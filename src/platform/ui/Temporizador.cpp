/*
 * Wraps a QTimer and passes each timeout to a function that can be replaced at any time.
 */
#include "platform/ui/Temporizador.h"

#include <QTimer>

namespace ui {

TTemporizador::TTemporizador(int intervalo_ms, std::function<void()> al_vencer)
    : timer_(std::make_unique<QTimer>()), al_vencer_(std::move(al_vencer))
{
    timer_->setInterval(intervalo_ms);
    // The lambda reads al_vencer_ at each timeout, so Pon_Al_Vencer needs no new connection.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (al_vencer_) al_vencer_();
    });
}

// Defined here because deleting the QTimer needs its full type, which the header only declares.
TTemporizador::~TTemporizador() = default;

void TTemporizador::Pon_Intervalo(int ms)
{
    timer_->setInterval(ms); // a running QTimer starts the new interval at once
}

int TTemporizador::Intervalo() const
{
    return timer_->interval();
}

void TTemporizador::Pon_Activo(bool activo)
{
    // Turning on a running timer must leave it alone, as start() would begin its interval again.
    if (activo == timer_->isActive()) return;
    if (activo)
        timer_->start();
    else
        timer_->stop();
}

bool TTemporizador::Activo() const
{
    return timer_->isActive();
}

void TTemporizador::Pon_Al_Vencer(std::function<void()> al_vencer)
{
    al_vencer_ = std::move(al_vencer);
}

} // namespace ui
