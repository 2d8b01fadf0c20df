#pragma once
// The distance rings the moving map draws around the position: TForm_Anillo_Fijo
// sets the one ring of a fixed radius (and the parallel lines ahead),
// TForm_Anillo_Variable a number of rings at multiples of a radius. Radii are shown
// in the ring unit and stored in metres; OK (true) means the settings were stored.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What both ring dialogs share: the radius row, the unit label and the buttons.
class TForm_Anillo : public QDialog {
public:
    explicit TForm_Anillo(const char* nombre, QWidget* padre);

    virtual void FormActivate();
    virtual void BotOkClick() = 0;

    QLabel* LabelRadio;
    QLabel* LabelUnidad;
    QLineEdit* EditRadio;
    QPushButton* BotOk;
    QPushButton* BotCancel;

protected:
    void showEvent(QShowEvent* evento) override;
    // The radius typed, in metres.
    double Radio_Metros() const;
    void Muestra_Radio(double metros);
};

class TForm_Anillo_Fijo : public TForm_Anillo {
public:
    explicit TForm_Anillo_Fijo(QWidget* padre = nullptr);
    void FormActivate() override;
    void BotOkClick() override;

    QCheckBox* CheckBoxParalelas;
};

class TForm_Anillo_Variable : public TForm_Anillo {
public:
    explicit TForm_Anillo_Variable(QWidget* padre = nullptr);
    void FormActivate() override;
    void BotOkClick() override;

    QLabel* LabelNumeroAnillos;
    QLineEdit* EditNumeroAnillos;
};

// The ring unit (magnitude of the ring distances) and its abbreviation.
constexpr int Magnitud_Anillo = 8;
const char* Unidad_Anillo_Usuario();
