/*
 * Edits a date and time through a working copy, fecha_hora_. Pregunta fills the copy and calls
 * exec(); the show event then makes FormActivate load the controls from it. BotOkClick writes the
 * controls back and accepts, and only then does Pregunta copy the result to the caller, so Cancel
 * leaves the caller's value alone.
 */
#include "app/mainwindow/Unit_form_preguntar_hora.h"

#include "app/mainwindow/Botones_estandar.h"
#include "ui_Unit_form_preguntar_hora.h"

#include <cmath>

TForm_Preguntar_Hora::TForm_Preguntar_Hora(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_Preguntar_Hora>())
{
    ui_->setupUi(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TForm_Preguntar_Hora::~TForm_Preguntar_Hora() = default;

void TForm_Preguntar_Hora::FormCreate()
{
    Prepara_Form(this);
    ui_->DateTimePicker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
}

bool TForm_Preguntar_Hora::Pregunta(TTempsLocal& fecha_hora, const char* titulo)
{
    fecha_hora_ = fecha_hora;
    titulo_ = titulo ? titulo : "";
    if (exec() != QDialog::Accepted) return false;
    fecha_hora = fecha_hora_;
    return true;
}

void TForm_Preguntar_Hora::showEvent(QShowEvent* evento)
{
    // The controls are filled here and not in the constructor, because Pregunta sets the date and
    // the title only just before exec().
    FormActivate();
    QDialog::showEvent(evento);
}

void TForm_Preguntar_Hora::FormActivate()
{
    setWindowTitle(QString::fromUtf8(titulo_.c_str()));
    ui_->DateTimePicker->setDate(QDate(fecha_hora_.Anyo, fecha_hora_.Mes, fecha_hora_.Dia));
    DString hora;
    fecha_hora_.Hora_a_Texto(hora);
    ui_->EditHora->setText(QString::fromUtf8(hora.c_str()));
    ui_->LabelDia->setText("Dia");
    ui_->LabelHora->setText("Hora");
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    ui_->EditHora->setFocus();
}

void TForm_Preguntar_Hora::BotOkClick()
{
    // Read into a separate value, so a refused text leaves fecha_hora_ untouched and the dialog
    // open for another try.
    TTempsLocal leida;
    // A time of day: the negative hours that the reader accepts for spans are refused.
    if (!leida.Lee_Hora(ui_->EditHora->text().toUtf8().constData()) || leida.Hora < 0) return;
    const QDate dia = ui_->DateTimePicker->date();
    fecha_hora_.Anyo = dia.year();
    fecha_hora_.Mes = dia.month();
    fecha_hora_.Dia = dia.day();
    fecha_hora_.Hora = leida.Hora;
    fecha_hora_.Minuto = leida.Minuto;
    fecha_hora_.Segundos = leida.Segundos;
    accept();
}
