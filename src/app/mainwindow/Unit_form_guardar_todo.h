#pragma once
// The question before modified data files are closed: the files listed with a tick
// each; Yes saves the ticked ones, No none, Cancel keeps everything open.

#include "base/Vectores_dg.h"

#include <QDialog>
#include <memory>

class TElementoGPS;

namespace Ui {
class TForm_Guardar_Todo;
}

class TForm_Guardar_Todo : public QDialog {
public:
    explicit TForm_Guardar_Todo(QWidget* parent = nullptr);
    ~TForm_Guardar_Todo() override;

    // False on Cancel (the elements untouched); on Yes or No true, with only the
    // elements whose boxes stayed ticked left in the vector (none are deleted).
    bool Pregunta(VectorP<TElementoGPS>& elementos);

    void BotSiClick();
    void BotNoClick();
    void BotCancelClick();


private:
    std::unique_ptr<Ui::TForm_Guardar_Todo> ui_;
};
