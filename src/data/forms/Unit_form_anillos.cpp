/*
 * Two dialogs edit the ring settings held in ConfigGPS, on top of a base that owns the radius row
 * and the buttons. Showing a dialog runs the virtual FormActivate, which loads the stored values
 * and texts; OK runs the virtual BotOkClick, which converts the radius to metres and stores it.
 * Cancel writes nothing.
 */
#include "data/forms/Unit_form_anillos.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "platform/ui/Fuente_interfaz.h"
#include "platform/ui/Registro_forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace {

constexpr int Margen_Boton = 8;
constexpr int Max_Anillos = 10;

// A null text becomes an empty string.
QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

const char* Unidad_Anillo_Usuario()
{
    return TUnidades::Retorna_Nombre_Usuario(Magnitud_Anillo);
}

TForm_Anillo::TForm_Anillo(const char* nombre, QWidget* padre) : QDialog(padre)
{
    setObjectName(nombre);
    resize(260, 130);
    LabelRadio = new QLabel(this);
    LabelRadio->setObjectName("LabelRadio");
    LabelRadio->setGeometry(8, 12, 130, 17);
    EditRadio = new QLineEdit(this);
    EditRadio->setObjectName("EditRadio");
    EditRadio->setGeometry(140, 8, 80, 24);
    LabelUnidad = new QLabel("m", this);
    LabelUnidad->setObjectName("LabelUnidad");
    LabelUnidad->setGeometry(226, 12, 30, 17);
    BotOk = new QPushButton(this);
    BotOk->setObjectName("BotOk");
    BotOk->setDefault(true);
    BotOk->setGeometry(40, 72, 90, 27);
    BotCancel = new QPushButton(this);
    BotCancel->setObjectName("BotCancel");
    BotCancel->setGeometry(140, 72, 90, 27);
    // The lambda makes a virtual call at click time, so the derived dialog's BotOkClick runs.
    connect(BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::Ajusta_Fuentes_Form(this);
}

void TForm_Anillo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Runs at each show, so a reused dialog starts from the stored settings and not from what was
    // typed before.
    FormActivate();
}

// The derived versions call this last, after setting their own texts and values; it ends by
// fitting the form to the Cancel button.
void TForm_Anillo::FormActivate()
{
    LabelUnidad->setText(Texto(Unidad_Anillo_Usuario()));
    BotOk->setText(Texto(IdiomaWindows.Texto(0)));
    BotCancel->setText(Texto(IdiomaWindows.Texto(1)));
    ui::Ajusta_Form_a_Control(this, BotCancel, Margen_Boton, Margen_Boton);
}

double TForm_Anillo::Radio_Metros() const
{
    return TUnidades::Convierte_de_Usuario(DString(EditRadio->text().toUtf8().constData()).A_Double(), Magnitud_Anillo);
}

// The reverse of Radio_Metros: takes metres and shows them in the user's unit.
void TForm_Anillo::Muestra_Radio(double metros)
{
    DString t;
    t << TUnidades::Convierte_a_Usuario(metros, Magnitud_Anillo);
    EditRadio->setText(Texto(t.c_str()));
}

TForm_Anillo_Fijo::TForm_Anillo_Fijo(QWidget* padre) : TForm_Anillo("Form_Anillo_Fijo", padre)
{
    CheckBoxParalelas = new QCheckBox(this);
    CheckBoxParalelas->setObjectName("CheckBoxParalelas");
    CheckBoxParalelas->setGeometry(8, 40, 240, 22);
}

void TForm_Anillo_Fijo::FormActivate()
{
    setWindowTitle(Texto(IdiomaGPS.Texto(1)));
    Muestra_Radio(ConfigGPS->Radio_Anillo_Fijo.Valor());
    CheckBoxParalelas->setChecked(ConfigGPS->Usar_Paralelas_Proa.Valor());
    CheckBoxParalelas->setText(Texto(IdiomaMovingmap.Texto(64)));
    LabelRadio->setText(Texto(IdiomaMovingmap.Texto(63)));
    TForm_Anillo::FormActivate();
}

void TForm_Anillo_Fijo::BotOkClick()
{
    // With no radius the dialog stays open and no setting is touched.
    if (EditRadio->text().isEmpty()) return;
    ConfigGPS->Radio_Anillo_Fijo.Pon(Radio_Metros());
    ConfigGPS->Usar_Paralelas_Proa.Pon(CheckBoxParalelas->isChecked());
    // OK also switches the ring on, whatever its state was before.
    ConfigGPS->Usar_Anillo_Fijo.Pon(true);
    accept();
}

TForm_Anillo_Variable::TForm_Anillo_Variable(QWidget* padre) : TForm_Anillo("Form_Anillo_Variable", padre)
{
    LabelNumeroAnillos = new QLabel(this);
    LabelNumeroAnillos->setObjectName("LabelNumeroAnillos");
    LabelNumeroAnillos->setGeometry(8, 44, 130, 17);
    EditNumeroAnillos = new QLineEdit(this);
    EditNumeroAnillos->setObjectName("EditNumeroAnillos");
    EditNumeroAnillos->setGeometry(140, 40, 80, 24);
}

void TForm_Anillo_Variable::FormActivate()
{
    setWindowTitle(Texto(IdiomaGPS.Texto(1)));
    Muestra_Radio(ConfigGPS->Radio_Anillo_Variable.Valor());
    EditNumeroAnillos->setText(QString::number(ConfigGPS->Numero_Anillos_Variable.Valor()));
    LabelRadio->setText(Texto(IdiomaMovingmap.Texto(44)));
    LabelNumeroAnillos->setText(Texto(IdiomaMovingmap.Texto(45)));
    TForm_Anillo::FormActivate();
}

void TForm_Anillo_Variable::BotOkClick()
{
    // Both fields are tested before the first Pon, so an incomplete form never stores just one of
    // them.
    if (EditRadio->text().isEmpty() || EditNumeroAnillos->text().isEmpty()) return;
    ConfigGPS->Radio_Anillo_Variable.Pon(Radio_Metros());
    const long n = std::atol(EditNumeroAnillos->text().toUtf8().constData());
    // The cap is applied to the long before it is narrowed to int, so a huge number cannot wrap: 7
    // stays 7, 25 becomes 10.
    ConfigGPS->Numero_Anillos_Variable.Pon(int(n > Max_Anillos ? Max_Anillos : n));
    ConfigGPS->Usar_Anillo_Variable.Pon(true);
    accept();
}

namespace {

// One factory serves both dialogs. It reads nothing from the context and reports no error, since
// these forms work on the settings alone.
template <class T> std::unique_ptr<ui::TForm_Creado> Crea_Anillo(const ui::TContexto_Form&, std::string&)
{
    return std::make_unique<ui::TForm_Creado>(new T);
}

const ui::TRegistro_Form registro_fijo("TForm_Anillo_Fijo", Crea_Anillo<TForm_Anillo_Fijo>);
const ui::TRegistro_Form registro_variable("TForm_Anillo_Variable", Crea_Anillo<TForm_Anillo_Variable>);

} // namespace
