#pragma once
// TFrame_Opciones_Fotos: the photos page of the options dialog: photos drawn as an
// icon or a thumbnail and the thumbnail's size, name labels, sub-folders opened with
// a photo folder, media in the computer's player, and how a replay shows the photos
// attached to its track (for some seconds, or pausing the replay).

#include "platform/ui/Frame_opciones.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

class TFrame_Opciones_Fotos : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Fotos(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    void RadioButton1Click();
    void RadioButton2Click();
    // Position 1 is not offered: it moves on to 2. Written to the settings at once.
    void TrackBar1Change();
    void RadioButton3Click();
    void RadioButton4Click();
    // Keeps a whole number in the seconds.
    void Edit1Change();

private:
    void Habilita_Miniatura(bool habilitado);

public:
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr, *RadioButton5 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Image1 = nullptr, *Image2 = nullptr;
};
