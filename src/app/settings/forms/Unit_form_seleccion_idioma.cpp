/*
 * Fills a list with the available languages and applies the chosen row to the configuration and
 * the running texts. Ejecuta clears cambiado_, showing the dialog triggers FormActivate, and
 * ButtonOkClick sets the flag that Ejecuta returns. A row number is used directly as the language
 * number, so the list order must match num_idioma.
 */
#include "app/settings/forms/Unit_form_seleccion_idioma.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Config.h"
#include "app/mainwindow/Comun_paginas.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Registro_forms.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int Linea_Elige_Idioma = 609;
} // namespace

TForm_Seleccion_Idioma::TForm_Seleccion_Idioma(QWidget* parent) : QDialog(parent)
{
    setObjectName("TForm_Seleccion_Idioma");
    LabelIdiomas = new QLabel(this);
    LabelIdiomas->setObjectName("LabelIdiomas");
    LabelIdiomas->setWordWrap(true);
    ListBoxIdiomas = new QListWidget(this);
    ListBoxIdiomas->setObjectName("ListBoxIdiomas");
    LabelIdiomas->setBuddy(ListBoxIdiomas);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonOk->setDefault(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(LabelIdiomas);
    v->addWidget(ListBoxIdiomas, 1);
    v->addWidget(ButtonOk, 0, Qt::AlignHCenter);
    resize(260, 240);
    // OK and a double click on a language share one handler, so both store the choice and close
    // the dialog.
    QObject::connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    QObject::connect(ListBoxIdiomas, &QListWidget::itemDoubleClicked, this, [this] { ButtonOkClick(); });
    Prepara_Form(this);
}

bool TForm_Seleccion_Idioma::Ejecuta()
{
    cambiado_ = false;
    exec();
    return cambiado_;
}

void TForm_Seleccion_Idioma::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Runs its body only on the first show; a later show of the same object keeps the texts and the
// row it had.
void TForm_Seleccion_Idioma::FormActivate()
{
    if (activado_)
        return;
    activado_ = true;
    setWindowTitle(Texto_Seccion(IdiomaGPS, 1));
    LabelIdiomas->setText(Texto_Seccion(IdiomaGPS, Linea_Elige_Idioma));
    ListBoxIdiomas->clear();
    ListBoxIdiomas->addItems(Lista_Idiomas());
    ListBoxIdiomas->setCurrentRow(ConfigGPS->num_idioma.Valor());
}

void TForm_Seleccion_Idioma::ButtonOkClick()
{
    const int fila = ListBoxIdiomas->currentRow();
    // Row -1 means nothing is selected. Picking the language already in use, say row 2 when
    // num_idioma is 2, also skips the change, and Ejecuta returns false.
    if (fila >= 0 && fila != ConfigGPS->num_idioma.Valor()) {
        ConfigGPS->num_idioma = fila;
        IdiomaDefGPS().Cambia_Idioma(fila);
        cambiado_ = true;
    }
    // Cleared even when the language stays the same; leaving with Escape does not pass here and
    // keeps the setting.
    ConfigGPS->Preguntar_Idiomas_Inicio = false;
    accept();
}

namespace {

const ui::TRegistro_Form registro("TForm_Seleccion_Idioma", [](const ui::TContexto_Form&, std::string&) {
    return std::make_unique<ui::TForm_Creado>(new TForm_Seleccion_Idioma);
});

} // namespace
