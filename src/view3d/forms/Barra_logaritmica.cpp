/*
 * Converts between slider positions and values through logarithms, so equal steps multiply the
 * value by an equal factor. Inicializa must run first, with a positive minimum and a different
 * maximum.
 */
#include "view3d/forms/Barra_logaritmica.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

void TBarraLogaritmica::Inicializa(QSlider* barra, double minimo, double maximo, double v, bool admite_cero,
                                   QLineEdit* edit, int decimales)
{
    barra_ = barra;
    minimo_ = minimo;
    maximo_ = maximo;
    admite_cero_ = admite_cero;
    edit_ = edit;
    decimales_ = decimales;
    // Setting up the slider must not look like a user's move to its listeners.
    const QSignalBlocker bloqueo(barra_);
    barra_->setRange(0, 100);
    barra_->setTickInterval(10);
    if (v < minimo_ || v < 1e-8) {
        if (admite_cero_) {
            Muestra_Valor(v);
            barra_->setValue(0);
            return;
        }
        v = minimo_;
    }
    // For 1 to 100, the value 10 lands on position 50. Fractions of a position are cut off, while
    // the edit shows the unrounded value.
    barra_->setValue(int(std::trunc((std::log(v) - std::log(minimo_)) / (std::log(maximo_) - std::log(minimo_)) * 100)));
    Muestra_Valor(v);
}

double TBarraLogaritmica::Valor()
{
    const int p = barra_ ? barra_->value() : 0;
    double v = 0;
    if (p != 0 || !admite_cero_)
        v = std::exp(std::log(minimo_) + p * (std::log(maximo_) - std::log(minimo_)) * 0.01);
    Muestra_Valor(v);
    return v;
}

void TBarraLogaritmica::Muestra_Valor(double v)
{
    if (edit_) edit_->setText(QString::number(v, 'f', decimales_));
}
