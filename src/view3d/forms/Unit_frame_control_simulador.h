#pragma once
// TFrame_Control_Simulador: the control bar of the 3-D view's flight simulator. It
// shows and changes the simulated speed and vertical speed, turns the heading in
// steps, records the simulated flight as a track, switches between the flight and the
// car simulation and opens the simulator's options.
// TFrame_Control_Parametro_Sim: one value of the bar as a lever: the mouse held on it
// and moved up or down changes the value continuously; a double click types it.

#include "base/Dstring.h"

#include <QFrame>

class IDC;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class TDatos_ZarvoGPS;
class TSimulador;

// Change per pixel and tick, and the limits, of a lever bound to a data field; all
// zero for a field the lever does not know.
struct TLimitesParametroSim {
    double paso = 0, minimo = 0, maximo = 0;
};
TLimitesParametroSim Limites_Parametro_Sim(int campo);

class TFrame_Control_Parametro_Sim : public QFrame {
public:
    explicit TFrame_Control_Parametro_Sim(QWidget* padre = nullptr);

    // Binds the lever to a value shown as a data field; null leaves it inert.
    void Asigna(int campo, double* valor);
    void Asigna(int campo, float* valor);
    // Repaints when the value's text changed.
    void Actualiza();
    // One tick of the held lever (the timer's).
    void Paso();
    // The value as its field shows it, in the user's unit.
    DString Texto(bool con_unidad) const;
    bool Asignado() const { return doble_ || real_; }
    bool Arrastrando() const { return arrastrando_; }
    void Pinta(IDC& dc);

    QLineEdit* EditValor;
    QTimer* TimerSim;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Asigna_Campo(int campo);
    double Valor() const;
    void Pon_Valor(double v);
    // The typed text becomes the value; the edit box hides.
    void Aplica_Edicion();

    double* doble_ = nullptr;
    float* real_ = nullptr;
    int campo_ = 0;
    TLimitesParametroSim limites_;
    int inicio_y_ = 0, actual_y_ = 0;
    bool arrastrando_ = false;
    DString ultimo_texto_;
};

class TFrame_Control_Simulador : public QFrame {
public:
    explicit TFrame_Control_Simulador(QWidget* padre = nullptr);

    // Binds the bar to the simulator and to the document its recorded track goes to.
    void Asigna(TSimulador* simulador, TDatos_ZarvoGPS* documento);
    // While visible: the values again and the joystick label.
    void Actualiza();
    // A recorded track no longer in the document is dropped: recording stops and the
    // box clears. To run before the simulator steps.
    void Comprueba_Track();

    QLabel* LabelJoystick;
    QPushButton* BotIzquierda;
    QPushButton* BotDerecha;
    TFrame_Control_Parametro_Sim* Frame_Control_Parametro_Sim_Speed;
    TFrame_Control_Parametro_Sim* Frame_Control_Parametro_Sim_Altura;
    TFrame_Control_Parametro_Sim* Frame_Control_Parametro_Vario;
    QCheckBox* CheckBoxCrearTrack;
    QCheckBox* CheckBoxSimCoches;
    QMenu* PopupMenuCustomize;

private:
    void Gira(double angulo);
    void CheckBoxCrearTrackClick();

    TSimulador* simulador_ = nullptr;
    TDatos_ZarvoGPS* documento_ = nullptr;
};
