#pragma once
// The track page: how a downloaded track is saved and named (with an example of
// the name the choice gives), the preferred altitude, three drawing options, the
// fields of the track hint and the default glider polar.

#include "platform/ui/Frame_opciones.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The logger name that the name typed in the page stores: the characters that
// cannot stand in a file name removed, padded with "Y" to 3 characters, cut to 4.
// Counts characters, never bytes.
QString Nombre_Logger_IGC(const QString& tecleado);

class TFrame_Opciones_Tracks : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Tracks(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    void RadioGroupClick();
    void EditNomIGCChange();
    void ButtonCamposHintClick();
    void ComboBoxPolarsChange();
    void Muestra_Ejemplo_Nombre();

    QGroupBox* RadioGroupTRKIGC;
    QButtonGroup* ItemsTRKIGC;
    QGroupBox* RadioGroupNombreGuardar;
    QButtonGroup* ItemsNombreGuardar;
    QLabel* LabelNomIGC;
    QLineEdit* EditNomIGC;
    QLabel* LabelExample;
    QGroupBox* RadioGroupAlturas;
    QButtonGroup* ItemsAlturas;
    QPushButton* ButtonCamposHint;
    QCheckBox* CheckBoxDibujarLineaFinaEntre;
    QCheckBox* CheckBoxFlechasTrack;
    QCheckBox* CheckBoxFlechasViento;
    QLabel* LabelDefaultPolar;
    QComboBox* ComboBoxPolars;

private:
    bool cargado_ = false;
};
