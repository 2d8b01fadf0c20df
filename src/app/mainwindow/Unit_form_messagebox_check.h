#pragma once
// TForm_MessageBox_Check: a message with OK, or Yes and No, and a box that stops it
// from being shown again. One instance, made on first use and kept.

#include "base/Dstring.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_MessageBox_Check;
}

class TForm_MessageBox_Check : public QDialog {
public:
    explicit TForm_MessageBox_Check(QWidget* padre = nullptr);
    ~TForm_MessageBox_Check() override;

    // Shows the message and waits; the style's bit 4 asks Yes and No, otherwise OK
    // alone. Returns 1 OK, 6 Yes, 7 No or 2 (closed); mostrar_otra_vez follows the
    // box (ticked: false) from the moment it is clicked.
    int Muestra(const char* mensaje, const char* titulo, int estilo, bool& mostrar_otra_vez, bool grande);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormCreate();
    void FormActivate();
    void CheckBoxRepetirClick();
    void Pulsado(int resultado);

    std::unique_ptr<Ui::TForm_MessageBox_Check> ui_;
    DString mensaje_, titulo_;
    int estilo_ = 0;
    bool* mostrar_otra_vez_ = nullptr;
    int resultado_bot1_ = 1;
};

// The one message box with a check box, made on first use.
TForm_MessageBox_Check& Form_MessageBox_Check();
