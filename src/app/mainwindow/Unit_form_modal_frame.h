#pragma once
// TFormModalFrame: shows any hosted frame in a modal dialog window, with or without
// OK and Cancel; OK asks the frame first (TFrameAlojado::Acepta_OK).
#include <QDialog>

class QPushButton;
class TElementoGPS;
class TFrameAlojado;
class TVisor_ZarvoGPS;

class TFormModalFrame : public QDialog {
public:
    explicit TFormModalFrame(QWidget* padre = nullptr);
    // Runs the window modally over the frame; with botones true exactly when it
    // closed with OK, without botones true. The frame leaves the window afterwards.
    bool Muestra(TFrameAlojado* frame, bool botones, const char* titulo);
    QPushButton* Boton_OK() const { return ok_; }
    QPushButton* Boton_Cancelar() const { return cancelar_; }

private:
    QPushButton* ok_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

// Makes the element's property frame, selects the row of the field for editing
// (unless campo is -1), shows it modally and destroys it; the window's answer.
// False when the element has no property frame.
bool Muestra_Propiedades_Modal(TElementoGPS* elemento, TVisor_ZarvoGPS* visor, bool botones, const char* titulo,
                               int campo);
