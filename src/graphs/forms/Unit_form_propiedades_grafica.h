#pragma once
// TForm_Propiedades_Grafica: the modal dialog of one self-painted graph: its
// fields, curve style, font, horizontal axis (time, distance or another field),
// fixed or fitted scale and overlay; it writes the graph and the graph settings.

#include "data/Campos.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TFrame_Seleccion_Campos;
class TGraficasGPS2;

class TForm_Propiedades_Grafica : public QDialog {
public:
    explicit TForm_Propiedades_Grafica(QWidget* padre = nullptr);
    ~TForm_Propiedades_Grafica() override;

    // Edits the graph, modally; the dialog's result.
    int Muestra(TGraficasGPS2* grafica);
    // Fills the controls from the graph (done by Muestra as the dialog opens).
    void FormActivate(TGraficasGPS2* grafica);
    void BotOkClick();
    void BotFuentesClick();
    void RadioGroupEjeXClick();
    void CheckBoxSolapadasClick();

    TCampos Campos_Elegidos, Campos_Ofrecidos, Campos_Eje;
    TGraficasGPS2* Grafica = nullptr;

    TFrame_Seleccion_Campos* Frame_Seleccion_Campos1 = nullptr;
    QLabel* LabelEstilo = nullptr;
    QComboBox *ComboBoxEstilo = nullptr, *ComboBoxEjeX = nullptr;
    QPushButton *BotFuentes = nullptr, *BotOk = nullptr, *BotCancel = nullptr, *BotHelp = nullptr;
    QGroupBox *RadioGroupEjeX = nullptr, *RadioGroupEscala = nullptr;
    QRadioButton *EjeX[3] = {}, *Escala[2] = {};
    QCheckBox* CheckBoxSolapadas = nullptr;

private:
    int Item_Eje_X() const;
};
