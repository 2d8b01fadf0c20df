/*
 * Sets up a map print in a window that does not block, and keeps the outcome in the public fields
 * escala, apaisado and varias for the owner to read. The owner sets the callbacks and escala and
 * then calls Prepara, which fills the controls and shows the window. From then on the handlers of
 * the settings copy their control into its field and call Cambio. OK and Cancel close the window
 * and report through Fin; neither puts the fields back.
 */
#include "app/mainwindow/Unit_form_imprimir_mapa.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Marcos_paginas_print.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Lines of the printer section.
constexpr int Linea_Titulo = 6, Linea_Impresora = 10, Linea_Ajustar = 11, Linea_Con_Escala = 12,
              Linea_Varias = 13, Linea_Orientacion = 14, Linea_Vertical = 15, Linea_Apaisado = 16;
// The window is drawn with this constant alpha (of 255) over the map.
constexpr int Alfa_Ventana = 178;

QString Texto(int linea)
{
    return QString::fromUtf8(IdiomaPrinter.Texto(linea));
}

QString Sin_Ampersand(int linea)
{
    return QString::fromUtf8(DString(IdiomaPrinter.Texto(linea)).Sin_Ampersand());
}

// The denominators offered, from the widest area to the most detailed, with dots between the
// thousands. Lee_Escala hands the text of the box on as it stands, dots included, and as the box
// is editable other values can be typed.
const char* const Escalas[] = {"10.000.000", "5.000.000", "2.000.000", "1.000.000", "500.000", "300.000",
                               "200.000",    "100.000",   "50.000",    "30.000",    "20.000",  "10.000",
                               "5.000",      "3.000",     "2.000",     "1.000"};

} // namespace

// The dialog works on the caller's own printer object, so the accepted settings are found in
// impresora after the return.
bool Dialogo_Impresora(QPrinter& impresora, QWidget* padre)
{
    QPrintDialog dialogo(&impresora, padre);
    return dialogo.exec() == QDialog::Accepted;
}

// Builds the widgets in code and connects them. Most texts are left to Prepara, which sets them at
// each showing.
TForm_Imprimir_Mapa::TForm_Imprimir_Mapa(QWidget* padre)
    : QWidget(padre, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Dialogo(Dialogo_Impresora)
{
    setObjectName(QStringLiteral("Form_Imprimir_Mapa"));
    BotonSelectImpresora = new QPushButton(this);
    RadioButtonFitToPaper = new QRadioButton(this);
    RadioButtonWithScale = new QRadioButton(this);
    LabelUnoDosPuntos = new QLabel(QStringLiteral("1:"), this);
    ComboBoxScale = new QComboBox(this);
    ComboBoxScale->setEditable(true);
    ComboBoxScale->setMinimumContentsLength(10);
    CheckBoxMultiplesPaginas = new QCheckBox(this);
    LabelEscalaActual = new QLabel(this);
    RadioGroupOrientacion = new QGroupBox(this);
    BotOk = new QPushButton(this);
    BotCancel = new QPushButton(this);
    ButtonPreview = new QPushButton(QStringLiteral("Preview"), this);
    ButtonPreview->hide();

    // The group makes the two scale choices exclude each other whatever their parent widget is.
    // They get no ids, because the code only asks isChecked().
    grupo_escala_ = new QButtonGroup(this);
    grupo_escala_->addButton(RadioButtonFitToPaper);
    grupo_escala_->addButton(RadioButtonWithScale);
    grupo_orientacion_ = new QButtonGroup(this);
    auto* orientacion = new QVBoxLayout(RadioGroupOrientacion);
    for (int i = 0; i < 2; i++) {
        Orientacion[i] = new QRadioButton(RadioGroupOrientacion);
        // The id is the index: 0 upright, 1 landscape. RadioGroupOrientacionClick depends on it,
        // as it takes checkedId() == 1 for landscape.
        grupo_orientacion_->addButton(Orientacion[i], i);
        orientacion->addWidget(Orientacion[i]);
    }

    auto* Panel1 = new QWidget(this);
    auto* escala = new QVBoxLayout(Panel1);
    escala->setContentsMargins(0, 0, 0, 0);
    escala->addWidget(RadioButtonFitToPaper);
    auto* fila = new QHBoxLayout;
    fila->addWidget(RadioButtonWithScale);
    fila->addWidget(LabelUnoDosPuntos);
    fila->addWidget(ComboBoxScale, 1);
    escala->addLayout(fila);
    escala->addWidget(CheckBoxMultiplesPaginas);
    escala->addWidget(LabelEscalaActual);

    auto* centro = new QHBoxLayout;
    centro->addWidget(Panel1, 1);
    centro->addWidget(RadioGroupOrientacion);

    auto* Panel2 = new QWidget(this);
    auto* botones = new QHBoxLayout(Panel2);
    botones->setContentsMargins(0, 0, 0, 0);
    botones->addStretch(1);
    botones->addWidget(ButtonPreview);
    botones->addWidget(BotOk);
    botones->addWidget(BotCancel);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(BotonSelectImpresora, 0, Qt::AlignLeft);
    todo->addLayout(centro);
    todo->addWidget(Panel2);
    // The window takes the size of its contents.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // clicked is not sent by setChecked, so Prepara can set the buttons without running these
    // handlers. The text signal of the scale box is different: it also follows changes made by
    // code.
    for (QRadioButton* r : {RadioButtonFitToPaper, RadioButtonWithScale})
        connect(r, &QRadioButton::clicked, this, [this] { RadioButtonEscalaClick(); });
    connect(ComboBoxScale, &QComboBox::currentTextChanged, this, [this] { ComboBoxScaleChange(); });
    connect(CheckBoxMultiplesPaginas, &QCheckBox::clicked, this, [this] { CheckBoxMultiplesPaginasClick(); });
    connect(grupo_orientacion_, &QButtonGroup::idClicked, this, [this] { RadioGroupOrientacionClick(); });
    connect(BotonSelectImpresora, &QPushButton::clicked, this, [this] { BotonSelectImpresoraClick(); });
    connect(BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(BotCancel, &QPushButton::clicked, this, [this] { BotCancelClick(); });
    Prepara_Form(this);
}

void TForm_Imprimir_Mapa::Prepara()
{
    // Refilling the box changes its text. Unblocked, that would run ComboBoxScaleChange, which
    // would overwrite escala before it is written into the box below and call Cambio with the
    // setup half done. The block lasts until the method returns.
    const QSignalBlocker bloqueo(ComboBoxScale);
    BotonSelectImpresora->setText(Texto(Linea_Impresora));
    ComboBoxScale->clear();
    for (const char* e : Escalas) ComboBoxScale->addItem(QString::fromLatin1(e));
    // Must come before RadioButtonEscalaClick at the end, which reads escala anew for the fit
    // choice. In this order the former scale stays in the box, ready for a change to "with scale".
    ComboBoxScale->setEditText(QString::fromUtf8(Texto_Escala_Impresion(escala).c_str()));
    RadioButtonFitToPaper->setText(Texto(Linea_Ajustar));
    RadioButtonWithScale->setText(Texto(Linea_Con_Escala));
    RadioGroupOrientacion->setTitle(Texto(Linea_Orientacion));
    Orientacion[0]->setText(Texto(Linea_Vertical));
    Orientacion[1]->setText(Texto(Linea_Apaisado));
    // setChecked does not send idClicked, so the field is set by hand to match the button.
    Orientacion[1]->setChecked(true);
    apaisado = true;
    LabelEscalaActual->clear();
    setWindowTitle(Sin_Ampersand(Linea_Titulo));
    BotOk->setText(Texto_Aceptar());
    BotCancel->setText(Texto_Cancelar());
    CheckBoxMultiplesPaginas->setText(Texto(Linea_Varias));
    CheckBoxMultiplesPaginas->show();
    CheckBoxMultiplesPaginas->setChecked(false);
    varias = false;
    // Fit to paper, read as a click would: the scale the setup starts from always
    // matches the choice shown, also when it was already checked before.
    RadioButtonFitToPaper->setChecked(true);
    show();
    setWindowOpacity(Alfa_Ventana / 255.0);
    // Comes last, when the other fields are in place: it reads escala for the fit choice, disables
    // the scale controls and sends the first Cambio, so the owner starts from a complete setup.
    RadioButtonEscalaClick();
}

void TForm_Imprimir_Mapa::Lee_Escala()
{
    const QByteArray texto = ComboBoxScale->currentText().toUtf8();
    // The state of the button goes along with the text because the box keeps its number while fit
    // to paper is chosen.
    escala = Lee_Escala_Impresion(texto.constData(), RadioButtonWithScale->isChecked());
}

void TForm_Imprimir_Mapa::Actualiza_Controles()
{
    // These three controls matter only with a scale. Disabling them keeps their values, so varias
    // can still be true while the area is fitted to one page.
    const bool con_escala = RadioButtonWithScale->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ComboBoxScale), static_cast<QWidget*>(LabelUnoDosPuntos),
                       static_cast<QWidget*>(CheckBoxMultiplesPaginas)})
        w->setEnabled(con_escala);
}

void TForm_Imprimir_Mapa::Avisa() const
{
    // The callback is optional, and calling an empty std::function would throw.
    if (Cambio) Cambio();
}

void TForm_Imprimir_Mapa::RadioButtonEscalaClick()
{
    Lee_Escala();
    Actualiza_Controles();
    Avisa();
}

void TForm_Imprimir_Mapa::ComboBoxScaleChange()
{
    // Runs for each change while typing, not just for a finished number: on the way to 5000 it
    // also reads 5, 50 and 500, and calls Cambio each time.
    Lee_Escala();
    Avisa();
}

void TForm_Imprimir_Mapa::CheckBoxMultiplesPaginasClick()
{
    varias = CheckBoxMultiplesPaginas->isChecked();
    Avisa();
}

void TForm_Imprimir_Mapa::RadioGroupOrientacionClick()
{
    apaisado = grupo_orientacion_->checkedId() == 1;
    Avisa();
}

void TForm_Imprimir_Mapa::BotonSelectImpresoraClick()
{
    // The dialog's result is not used: Cambio is called after a cancel too, and even when no
    // printer is set.
    if (Impresora && Dialogo) Dialogo(*Impresora, parentWidget());
    Avisa();
}

void TForm_Imprimir_Mapa::BotOkClick()
{
    // Closed first, so that Fin runs with the window already off the screen, whatever it starts
    // next.
    close();
    if (Fin) Fin(Acepta);
}

void TForm_Imprimir_Mapa::BotCancelClick()
{
    close();
    // The fields keep the values chosen last; the argument alone tells the owner that the setup
    // was cancelled.
    if (Fin) Fin(Cancela);
}

void TForm_Imprimir_Mapa::wheelEvent(QWheelEvent* evento)
{
    evento->accept();
}
