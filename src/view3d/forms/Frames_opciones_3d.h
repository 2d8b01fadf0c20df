#pragma once
// Option pages of the 3-D view: the 3-D track (line width, ground mode,
// transparent thermals) and the overlays (compass, graphs, logo). Changes reach an
// open 3-D view through its refresh message (0 repaint, 1 rebuild the tracks).

#include "platform/ui/Frame_opciones.h"
#include "view3d/forms/Frames_opciones_3d_terreno.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

class TFrame_Opciones3D_Track : public TFrame_Opciones {
public:
    explicit TFrame_Opciones3D_Track(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    QLabel* LabelEspesor;
    QLineEdit* EditEspesor;
    QGroupBox* RadioGroupModoPintar;
    QRadioButton* Modos[3];
    QCheckBox* CheckBoxTransparentThermals;
    TNotifica_3D Notifica;

private:
    bool cargando_ = true;
};

class TFrame_Opciones3D_Superposiciones : public TFrame_Opciones {
public:
    explicit TFrame_Opciones3D_Superposiciones(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    QCheckBox* CheckBoxBrujula;
    QLabel* ImageBrujula;
    QCheckBox* CheckBoxGraficas;
    QLabel* ImageGrafica;
    QLineEdit* EditLogo;
    QPushButton* BotExplorar;
    TNotifica_3D Notifica;

private:
    bool cargando_ = true;
};
