#pragma once
// TForm_Alarmas_Campos: the modal dialog that edits one data-field alarm: its upper
// and lower limits in the user's unit of the field's magnitude and, for the panel's
// alarms, the sound played while it fires.

#include "base/Nom_fitx.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TAlarmaCampo;

class TForm_Alarmas_Campos : public QDialog {
public:
    explicit TForm_Alarmas_Campos(QWidget* padre = nullptr);

    // Shows the alarm of the field; on OK stores the edited values into it and saves it.
    void Ejecuta(TAlarmaCampo& alarma, int id, bool con_sonido);
    // The steps of Ejecuta around the modal run: the controls from the alarm, and
    // the controls into the alarm (then saved).
    void Carga(const TAlarmaCampo& alarma, int id, bool con_sonido);
    void Guarda(TAlarmaCampo& alarma);
    // Takes a chosen sound file; false (with a message) for a program or script.
    bool Pon_Sonido(const TStringNomFitx& fichero);

    QLabel* LabelCampo;
    QWidget* PanelLimites;
    QCheckBox* CheckBoxMaximo;
    QLineEdit* EditMaximo;
    QLabel* LabelUnitMaximo;
    QCheckBox* CheckBoxMinimo;
    QLineEdit* EditMinimo;
    QLabel* LabelUnitMinimo;
    QWidget* PanelSonidos;
    QCheckBox* CheckBoxSonidos;
    QPushButton* BotSelectSonido;
    QLabel* LabelNomSonido;
    QPushButton* BotOk;
    QPushButton* BotCancel;
    TStringNomFitx Sonido;

private:
    void Pon_Habilitados();
    void BotSelectSonidoClick();
    int tipo_unidad_ = 0;
};
