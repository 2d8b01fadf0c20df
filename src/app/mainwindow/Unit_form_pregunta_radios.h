#pragma once
// TForm_Pregunta_Radios: a choice among radio buttons, made for one question.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <QDialog>

#include <memory>

class QButtonGroup;

namespace Ui {
class TForm_Pregunta_Radios;
}

class TForm_Pregunta_Radios : public QDialog {
public:
    explicit TForm_Pregunta_Radios(QWidget* padre = nullptr);
    ~TForm_Pregunta_Radios() override;

    // indice: the initial choice in (-1 none), the choice out on OK. True on OK,
    // which needs a chosen button.
    bool Pregunta(const Vector<DString>& opciones, int& indice, const char* titulo, const char* titulo_grupo);

private:
    void BotOkClick();

    std::unique_ptr<Ui::TForm_Pregunta_Radios> ui_;
    QButtonGroup* grupo_;
};
