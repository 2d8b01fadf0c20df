#pragma once
// TFrame_Combo_Escala: the toolbar's scale selector. It shows the view's scale as a
// percentage of the reference chart's own resolution and offers eight scales and
// two entry dialogs (a percentage, metres per pixel); the chosen scale goes to the
// change callback, or without one is only shown.

#include "base/Dstring.h"

#include <QWidget>

class QLabel;
class QMenu;
class QTimer;
class QToolButton;

// The percentage text of a scale x over a reference base: trunc(x / base × 100 +
// 0.1) followed by "%"; false (no text) when either is below 1e-11.
bool Texto_Porcentaje_Escala(double x, double base, DString& texto);
// The scale a list caption asks for: its number up to the first "%" (the first "&"
// removed) times 0.01 times the reference; false for 4 or less and 5001 or more.
bool Escala_De_Item(const char* caption, double referencia, double& escala);

class TFrame_Combo_Escala : public QWidget {
public:
    using TCambio = void (*)(void* datos, TFrame_Combo_Escala& frame, double escala);

    explicit TFrame_Combo_Escala(QWidget* padre = nullptr);

    void Actualiza_Textos();
    // Shows the scale (pixels per metre) against the reference chart's; an empty
    // name leaves the chart out of the hint.
    void Pon_Escala(double escala, double referencia, const char* chart);
    void Pon_Callback(TCambio cambio, void* datos)
    {
        cambio_ = cambio;
        datos_ = datos;
    }
    QString Texto_Label() const;
    double Referencia() const { return referencia_; }

    // What the list items, a double click and the two dialogs deliver.
    void Elige_Item(const char* caption);
    void Elige_Referencia();
    void Elige_Porcentaje(const DString& texto);
    void Elige_Metros_Pixel(const DString& texto);

protected:
    void mouseMoveEvent(QMouseEvent*) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Entrega(double escala);
    void Abre_Lista();
    void Apaga();

    QWidget* PanelBordes;
    QLabel* LabelComboEscala;
    QToolButton* BotComboDown;
    QMenu* PopupMenuEscalas;
    QTimer* TimerApaga;
    DString porcentaje_, metros_pixel_;
    double referencia_ = 0;
    TCambio cambio_ = nullptr;
    void* datos_ = nullptr;
};

// For the toolbar builder (command 111): a scale selector 64 px wide whose changes
// go to the callback.
TFrame_Combo_Escala* Crea_Combo_Escala(QWidget* padre, TFrame_Combo_Escala::TCambio cambio, void* datos);
