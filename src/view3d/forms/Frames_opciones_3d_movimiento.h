#pragma once
// Option pages of the 3-D view's motion: the continuous rotation (its steps on
// logarithmic bars, stored as the bars move), the flight simulator (its kind, the
// distance kept to the ground and the wind of the running simulator) and the
// mouse sensitivity of the movements.

#include "platform/ui/Frame_opciones.h"
#include "view3d/forms/Barra_logaritmica.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class TSimulador;

class TFrame_Opciones3D_GiroContinuo : public TFrame_Opciones {
public:
    explicit TFrame_Opciones3D_GiroContinuo(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override {}
    QString Titulo() override;
    void Ayuda() override;

    enum { Vertical, Horizontal, Desplazamiento, Maximo, Minimo, Num_Barras };
    QLabel* Etiquetas[Num_Barras];
    QSlider* Barras[Num_Barras];
    QLineEdit* Edits[Num_Barras];

private:
    TBarraLogaritmica ligas_[Num_Barras];
};

class TFrame_Opciones3D_Simulador : public TFrame_Opciones {
public:
    // Without a simulator (no 3-D view open) the page has no wind.
    explicit TFrame_Opciones3D_Simulador(TSimulador* simulador, QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    QGroupBox* RadioGroupTipo;
    QRadioButton* Tipos[2];
    QLabel* LabelDistanciaAlSuelo;
    QLineEdit* EditDistanciaSuelo;
    QLabel* LabelUnitsSuelo;
    QWidget* PanelViento;
    QSlider* TrackBarVelViento;
    QSlider* TrackBarDirViento;
    QLabel* LabelVelViento;
    QLabel* LabelDirViento;

private:
    TSimulador* simulador_;
    void Rotula_Viento();
};

class TFrame_Opciones3D_Movimientos : public TFrame_Opciones {
public:
    explicit TFrame_Opciones3D_Movimientos(QWidget* parent = nullptr);
    void Carga() override {}
    void Guarda() override {}
    QString Titulo() override;

    QLabel* LabelSensibilidad;
    QSlider* TrackBarSensibilidad;
};
