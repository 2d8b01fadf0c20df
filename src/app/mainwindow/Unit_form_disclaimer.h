#pragma once
// TForm_Disclaimer: a notice in rich text that the user accepts (or may print),
// centred on the screen.

#include "base/Dstring.h"

#include <QDialog>

#include <memory>

class QPagedPaintDevice;

namespace Ui {
class TForm_Disclaimer;
}

class TForm_Disclaimer : public QDialog {
public:
    explicit TForm_Disclaimer(QWidget* padre = nullptr);
    ~TForm_Disclaimer() override;

    // The notice file (rich text or HTML), read when the form is shown.
    void Pon_Fichero(const char* ruta) { fichero_ = ruta; }
    // Shows the notice and waits: true when the user accepted.
    bool Acepta();
    // Prints the notice on the device (the print job of BotImprimir).
    void Imprime(QPagedPaintDevice& dispositivo) const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormActivate();
    void ButtonAceptoClick();
    void ButtonNoAceptoClick();
    void BotImprimirClick();

    std::unique_ptr<Ui::TForm_Disclaimer> ui_;
    DString fichero_;
};
