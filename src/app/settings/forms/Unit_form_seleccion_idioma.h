#pragma once
// TForm_Seleccion_Idioma: the language choice shown at start-up while the program
// asks for the language and none was chosen yet.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TForm_Seleccion_Idioma : public QDialog {
public:
    explicit TForm_Seleccion_Idioma(QWidget* parent = nullptr);

    // Shows the dialog modally; true when the language was changed.
    bool Ejecuta();

    void FormActivate();
    void ButtonOkClick();

    // What the list is for, above it.
    QLabel* LabelIdiomas;
    QListWidget* ListBoxIdiomas;
    QPushButton* ButtonOk;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool activado_ = false;
    bool cambiado_ = false;
};
