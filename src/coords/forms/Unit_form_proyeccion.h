#pragma once
// TForm_Proyeccion: the modal dialog that asks for a projection and a datum for
// the generic opening and saving of data files and the export of projected
// coordinates: the projection frame over the OK and Cancel buttons.

#include <QDialog>

class QPushButton;
class TFrame_Proyecciones;
class TProyeccion;

class TForm_Proyeccion : public QDialog {
public:
    explicit TForm_Proyeccion(QWidget* padre = nullptr);

    // True when closed with OK and the frame's values were taken into the holder
    // (and the datum, when given). A refused value is told in a message box and
    // gives false.
    bool Ejecuta(TProyeccion& proyeccion, int* datum);
    // Ejecuta's steps before and after the modal run, for a caller that shows the
    // dialog itself.
    void Prepara(TProyeccion& proyeccion, int* datum);
    bool Termina();

    TFrame_Proyecciones* Frame() const { return frame_; }

private:
    TFrame_Proyecciones* frame_;
    QPushButton* bot_ok_;
    QPushButton* bot_cancel_;
    int* datum_ = nullptr;
};
