/*
 * Asks for one option among radio buttons, using each option's index as its button's id, so the
 * checked id is the answer. Pregunta makes the buttons anew on each call and writes indice only
 * after OK. BotOkClick keeps the dialog open until there is a choice.
 */
#include "app/mainwindow/Unit_form_pregunta_radios.h"

#include "app/mainwindow/Botones_estandar.h"
#include "ui_Unit_form_pregunta_radios.h"

#include <QButtonGroup>
#include <QRadioButton>

TForm_Pregunta_Radios::TForm_Pregunta_Radios(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_Pregunta_Radios>())
{
    ui_->setupUi(this);
    grupo_ = new QButtonGroup(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    Prepara_Form(this);
}

TForm_Pregunta_Radios::~TForm_Pregunta_Radios() = default;

bool TForm_Pregunta_Radios::Pregunta(const Vector<DString>& opciones, int& indice, const char* titulo,
                                     const char* titulo_grupo)
{
    // buttons() returns a copy of the list, so each deleted button can leave the group during the
    // loop.
    for (QAbstractButton* b : grupo_->buttons()) delete b;
    for (int i = 0; i < opciones.Num(); i++) {
        auto* boton = new QRadioButton(QString::fromUtf8(opciones[i].c_str()), ui_->RadioGroup);
        boton->setFont(ui_->RadioGroup->font());
        ui_->layoutRadios->addWidget(boton);
        grupo_->addButton(boton, i);
    }
    // With 3 options only 0 to 2 find a button; -1 or 3 opens the dialog with none checked.
    if (QAbstractButton* inicial = grupo_->button(indice)) inicial->setChecked(true);
    setWindowTitle(QString::fromUtf8(titulo ? titulo : ""));
    ui_->RadioGroup->setTitle(QString::fromUtf8(titulo_grupo ? titulo_grupo : ""));
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    adjustSize();
    if (exec() != QDialog::Accepted) return false;
    indice = grupo_->checkedId();
    return true;
}

void TForm_Pregunta_Radios::BotOkClick()
{
    if (grupo_->checkedId() >= 0) accept();
}
