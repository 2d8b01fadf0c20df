#pragma once
// TForm_Propiedades_Comm: the dialog of one GPS port's settings (the several-GPS
// mode of the communication page); OK writes every port setting and closes only
// when the port and the protocol are valid.

#include <QDialog>

class QPushButton;
class TFrame_Propiedades_Comm;

class TForm_Propiedades_Comm : public QDialog {
public:
    explicit TForm_Propiedades_Comm(QWidget* padre = nullptr);

    // Loads port setting i (without showing the dialog).
    void Prepara(int indice);
    // Shows the dialog modally for port setting i; true when it closed with OK.
    bool Muestra(int indice);
    void BotOkClick();

    TFrame_Propiedades_Comm* Frame() const { return frame_; }

private:
    TFrame_Propiedades_Comm* frame_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
