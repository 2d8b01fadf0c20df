#pragma once
// TBarraLogaritmica: a slider of positions 0 to 100 bound to a positive value on a
// logarithmic scale between a minimum and a maximum, with a read-only edit that
// shows the value. With zero allowed, position 0 is the value 0.

class QLineEdit;
class QSlider;

class TBarraLogaritmica {
public:
    void Inicializa(QSlider* barra, double minimo, double maximo, double v, bool admite_cero, QLineEdit* edit,
                    int decimales);
    // The value of the bar's position, shown in the edit.
    double Valor();
    void Muestra_Valor(double v);

private:
    bool admite_cero_ = false;
    double maximo_ = 1, minimo_ = 1;
    QSlider* barra_ = nullptr;
    QLineEdit* edit_ = nullptr;
    int decimales_ = 0;
};
