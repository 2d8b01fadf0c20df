#pragma once
// TFrame_Barra_3D: a slider of the 3-D view's tool bar or vertical bar panel that
// shows one value of the viewer (exaggeration, heading, pitch, height, replay speed)
// as a track bar with a value label, and lights up while the mouse is over it.

#include "base/Dstring.h"

#include <QFrame>

#include <functional>

class QLabel;
class QSlider;
class QTimer;

// The range and display of a bar's command.
struct TAjustesBarra {
    double minimo = 0, maximo = 10, paso = 1, factor = 1;
    bool invertida = false, angular = false;
    DString unidad;
};
TAjustesBarra Ajustes_Barra(int comanda);

class TFrame_Barra_3D : public QFrame {
public:
    explicit TFrame_Barra_3D(QWidget* padre = nullptr);

    void Inicializa(int comanda, double valor, bool vertical);
    void Pon_Valor(double valor);
    double Valor() const { return valor_; }
    int Comanda() const { return comanda_; }
    int Posicion() const;
    int Posicion_Maxima() const;
    QString Texto() const;
    bool Iluminada() const { return iluminada_; }
    // The track bar moved to a position (as a drag would).
    void Mueve_A(int posicion);

    std::function<void(TFrame_Barra_3D&)> Al_Cambiar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Posiciona();
    void Etiqueta();
    void Ilumina(bool on);
    void Cambio_Barra(int posicion);

    TAjustesBarra ajustes_;
    int comanda_ = 0;
    double valor_ = 0;
    bool iluminada_ = false;
    bool fijando_ = false;
    QSlider* barra_;
    QLabel* etiqueta_;
    QTimer* apaga_;
};
