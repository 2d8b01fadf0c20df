/*
 * Puts the projection frame over OK and Cancel and hands its values back in two steps. Prepara
 * loads the frame and keeps the caller's datum pointer; Termina reads the frame once the dialog
 * was accepted. Ejecuta joins both around a modal run.
 */
#include "coords/forms/Unit_form_proyeccion.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"
#include "coords/forms/Unit_frame_proyecciones.h"

#include <QFrame>
#include <QPushButton>

TForm_Proyeccion::TForm_Proyeccion(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Proyeccion");
    frame_ = new TFrame_Proyecciones(this);
    frame_->setObjectName("Frame_Proyecciones1");
    frame_->move(0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(0, frame_->height(), frame_->width(), 45);
    bot_ok_ = new QPushButton(panel);
    bot_ok_->setObjectName("BotOk");
    bot_ok_->setGeometry(frame_->width() - 175, 8, 80, 28);
    bot_ok_->setDefault(true);
    bot_cancel_ = new QPushButton(panel);
    bot_cancel_->setObjectName("BotCancel");
    bot_cancel_->setGeometry(frame_->width() - 88, 8, 80, 28);
    // bottom() is the last row inside the rectangle, hence the 1: a panel 45 high at y 300 ends at
    // row 344 and needs a height of 345.
    setFixedSize(frame_->width(), panel->geometry().bottom() + 1);
    Prepara_Form(this);
    connect(bot_ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(bot_cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Proyeccion::Prepara(TProyeccion& proyeccion, int* datum)
{
    bot_ok_->setText(Texto_Aceptar());
    bot_cancel_->setText(Texto_Cancelar());
    setWindowTitle(QString::fromUtf8(IdiomaGPS.Texto(1)));
    datum_ = datum;
    // With no datum pointer the frame starts at datum 0, and Termina drops the one it reads. A
    // given pointer must stay valid until Termina.
    frame_->Inicializa(proyeccion, datum ? *datum : 0, true);
}

bool TForm_Proyeccion::Termina()
{
    int leido = 0;
    if (!frame_->Lee(leido)) return false;
    if (datum_) *datum_ = leido;
    return true;
}

bool TForm_Proyeccion::Ejecuta(TProyeccion& proyeccion, int* datum)
{
    Prepara(proyeccion, datum);
    // The frame is read after OK alone; a cancelled dialog stops at the first test.
    return exec() == QDialog::Accepted && Termina();
}
