#pragma once
// TForm_Preguntar_Hora: a date and a time of day, made for one question.

#include "base/Dstring.h"
#include "base/Temps.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_Preguntar_Hora;
}

class TForm_Preguntar_Hora : public QDialog {
public:
    explicit TForm_Preguntar_Hora(QWidget* padre = nullptr);
    ~TForm_Preguntar_Hora() override;

    // The date-time in, and out on OK; OK needs a time that reads as
    // hours:minutes:seconds. True on OK.
    bool Pregunta(TTempsLocal& fecha_hora, const char* titulo);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormCreate();
    void FormActivate();
    void BotOkClick();

    std::unique_ptr<Ui::TForm_Preguntar_Hora> ui_;
    TTempsLocal fecha_hora_;
    DString titulo_;
};
