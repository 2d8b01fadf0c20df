#pragma once
// A timer of the user-interface thread: calls its function every interval while
// it is on (off at creation). Changing the interval of a running timer starts the
// interval again.

#include <functional>
#include <memory>

class QTimer;

namespace ui {

class TTemporizador {
public:
    explicit TTemporizador(int intervalo_ms = 1000, std::function<void()> al_vencer = {});
    ~TTemporizador();
    TTemporizador(const TTemporizador&) = delete;
    TTemporizador& operator=(const TTemporizador&) = delete;

    void Pon_Intervalo(int ms);
    int Intervalo() const;
    void Pon_Activo(bool activo);
    bool Activo() const;
    void Pon_Al_Vencer(std::function<void()> al_vencer);

    // The Qt timer underneath, for a widget that starts it itself.
    QTimer* Timer_Qt() const { return timer_.get(); }

private:
    std::unique_ptr<QTimer> timer_;
    std::function<void()> al_vencer_;
};

} // namespace ui
