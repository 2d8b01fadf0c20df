#pragma once
// TForm_Preguntar_Lista: a choice from a list, made for one question.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_Preguntar_Lista;
}

class TForm_Preguntar_Lista : public QDialog {
public:
    explicit TForm_Preguntar_Lista(QWidget* padre = nullptr);
    ~TForm_Preguntar_Lista() override;

    // The chosen index on OK (OK needs a chosen item), else -1; indice is the
    // initial selection (-1 none).
    int Pregunta(const Vector<DString>& items, const char* pregunta, int indice, const char* titulo);

private:
    void FormCreate();
    void BotOkClick();

    std::unique_ptr<Ui::TForm_Preguntar_Lista> ui_;
    int indice_ = -1;
};
