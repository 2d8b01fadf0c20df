#pragma once
// TFrame_Opciones_Graficas: the options page of the track graphs: background
// colours and gradient, background picture, whether time values keep the day, the
// ground altitude area, the X kind, the Y fields, the legend and its extra fields.
// Given the open graph frame, each change rebuilds it at once.

#include "platform/ui/Frame_opciones.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TCampos;
class TFrameGraficasBase;
class TFrame_Boton_Color;
class TstringConfig;

class TFrame_Opciones_Graficas : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Graficas(TFrameGraficasBase* graficas, QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    void ComboBox_IgnoraDiaChange();
    void CheckBoxAltSueloClick();
    void CheckBoxGradientClick();
    void ButtonImageClick();
    void CheckBoxImageClick();
    void ComboBoxCampXChange();
    void ButtonCamposYClick();
    void CheckBoxCamposExtraClick();
    void ButtonCamposExtraClick();
    void CheckBoxLeyendaClick();

    // The field choice and the picture choice; replaced by tests.
    std::function<bool(TCampos& elegidos, const TCampos& ofrecidos)> Elige_Campos;
    std::function<bool(std::string& fichero)> Elige_Imagen;
    // Rebuilds of the graph frame asked so far.
    int Refrescos = 0;

    TFrame_Boton_Color *Frame_Boton_Color_Grafica = nullptr, *Frame_Boton_Color_Grafica2 = nullptr;
    QCheckBox *CheckBoxGradient = nullptr, *CheckBoxAltSuelo = nullptr, *CheckBoxImage = nullptr,
              *CheckBoxCamposExtra = nullptr, *CheckBoxLeyenda = nullptr;
    QComboBox *ComboBox_IgnoraDia = nullptr, *ComboBoxCampX = nullptr;
    QLabel *LabelIgnorarDia = nullptr, *LabelCampoX = nullptr, *LabelCampoY = nullptr;
    QPushButton *ButtonImage = nullptr, *ButtonCamposY = nullptr, *ButtonCamposExtra = nullptr;

private:
    void Refresca();
    void Cambia_Color(TFrame_Boton_Color* boton);
    // The choice dialog over a field-list setting, written and refreshed on OK.
    void Elige_Lista(TstringConfig& ajuste, void (*ofrecidos)(TCampos&));

    TFrameGraficasBase* graficas_;
    bool cargando_ = true;
};
