/*
 * Shows a modal dialog for the upper and lower limits of a field's alarm and, when asked, its
 * sound. Ejecuta loads the alarm into the controls, runs the dialog and writes back only if it is
 * accepted, so cancelling leaves the alarm untouched. Limits are converted to the user's unit for
 * display and back again on saving, with the unit type Carga keeps for the field. A chosen sound
 * waits in Sonido until then.
 */
#include "navigation/forms/Unit_form_alarmas_campos.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/view/Alarma_campo.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "data/Catalogo_campos.h"
#include "platform/shell/Escritorio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int Tipo_Dialogo_Sonido = 39;
constexpr int Texto_Titulo = 1, Texto_Maximo = 87, Texto_Minimo = 88;
constexpr int Texto_Con_Sonido = 39, Texto_Sonido_Programa = 464;
constexpr int Texto_Elegir_Sonido = 98;

QString Texto(const TIdiomaSeccion& s, int n)
{
    return QString::fromUtf8(s.Texto(n));
}

// A limit as typed, in the user's unit; a decimal comma reads as a point.
double Lee_Limite(const QLineEdit* e)
{
    return DString(e->text().trimmed().toUtf8().constData()).A_Double(true);
}

QString Nombre_Sin_Carpeta(const TStringNomFitx& f)
{
    return QString::fromUtf8(f.Nombre().c_str());
}

} // namespace

TForm_Alarmas_Campos::TForm_Alarmas_Campos(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(Texto(IdiomaGPS, Texto_Titulo));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);
    LabelCampo = new QLabel(this);
    raiz->addWidget(LabelCampo);

    PanelLimites = new QWidget(this);
    auto* limites = new QGridLayout(PanelLimites);
    CheckBoxMaximo = new QCheckBox(Texto(IdiomaGPS, Texto_Maximo), PanelLimites);
    EditMaximo = new QLineEdit(PanelLimites);
    LabelUnitMaximo = new QLabel(PanelLimites);
    CheckBoxMinimo = new QCheckBox(Texto(IdiomaGPS, Texto_Minimo), PanelLimites);
    EditMinimo = new QLineEdit(PanelLimites);
    LabelUnitMinimo = new QLabel(PanelLimites);
    limites->addWidget(CheckBoxMaximo, 0, 0);
    limites->addWidget(EditMaximo, 0, 1);
    limites->addWidget(LabelUnitMaximo, 0, 2);
    limites->addWidget(CheckBoxMinimo, 1, 0);
    limites->addWidget(EditMinimo, 1, 1);
    limites->addWidget(LabelUnitMinimo, 1, 2);
    raiz->addWidget(PanelLimites);

    PanelSonidos = new QWidget(this);
    auto* sonidos = new QGridLayout(PanelSonidos);
    CheckBoxSonidos = new QCheckBox(PanelSonidos);
    BotSelectSonido = new QPushButton(PanelSonidos);
    LabelNomSonido = new QLabel(PanelSonidos);
    sonidos->addWidget(CheckBoxSonidos, 0, 0);
    sonidos->addWidget(BotSelectSonido, 0, 1);
    sonidos->addWidget(LabelNomSonido, 1, 0, 1, 2);
    raiz->addWidget(PanelSonidos);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BotOk = new QPushButton(Texto_Aceptar(), this);
    BotCancel = new QPushButton(Texto_Cancelar(), this);
    BotOk->setDefault(true);
    botones->addWidget(BotOk);
    botones->addWidget(BotCancel);
    raiz->addLayout(botones);

    connect(BotOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    // toggled fires for setChecked as well as for clicks, but only when the state really changes.
    // That is why Carga still calls Pon_Habilitados itself at the end.
    for (QCheckBox* c : {CheckBoxMaximo, CheckBoxMinimo, CheckBoxSonidos})
        connect(c, &QCheckBox::toggled, this, [this] { Pon_Habilitados(); });
    connect(BotSelectSonido, &QPushButton::clicked, this, [this] { BotSelectSonidoClick(); });
    Prepara_Form(this);
    // 318 by 231 is the least starting size; longer translated texts can make the dialog open
    // larger.
    resize(std::max(318, sizeHint().width()), std::max(231, sizeHint().height()));
}

void TForm_Alarmas_Campos::Carga(const TAlarmaCampo& a, int id, bool con_sonido)
{
    DString nombre;
    Retorna_Nombre_Campo(id, nombre);
    LabelCampo->setText(QString::fromUtf8(nombre.c_str()));
    // Has to be set before the limits are shown, since the conversion below uses it, and Guarda
    // needs the same type to convert back.
    tipo_unidad_ = Retorna_Tipo_Unidad_Campo(id);
    CheckBoxMaximo->setChecked(a.Superior_Activa);
    CheckBoxMinimo->setChecked(a.Inferior_Activa);
    EditMaximo->clear();
    EditMinimo->clear();
    auto muestra = [this](QLineEdit* e, double valor) {
        e->setText(QString::number(TUnidades::Convierte_a_Usuario(valor, tipo_unidad_), 'f', 1));
    };
    // A limit that is off leaves its box empty instead of showing its stored number.
    if (a.Superior_Activa) muestra(EditMaximo, a.Superior);
    if (a.Inferior_Activa) muestra(EditMinimo, a.Inferior);
    const QString unidad = QString::fromUtf8(TUnidades::Retorna_Nombre_Usuario(tipo_unidad_));
    LabelUnitMaximo->setText(unidad);
    LabelUnitMinimo->setText(unidad);
    PanelSonidos->setVisible(con_sonido);
    // Without sound the panel is hidden and its controls are not loaded; Guarda then leaves the
    // alarm's sound settings alone.
    if (con_sonido) {
        CheckBoxSonidos->setText(Texto(IdiomaMovingmap, Texto_Con_Sonido));
        CheckBoxSonidos->setChecked(a.Sonido_Activo);
        Sonido = a.Fichero_Sonido;
        LabelNomSonido->setText(Nombre_Sin_Carpeta(Sonido));
        BotSelectSonido->setText(Texto(IdiomaOpciones, Texto_Elegir_Sonido));
    }
    Pon_Habilitados();
}

void TForm_Alarmas_Campos::Pon_Habilitados()
{
    const bool maximo = CheckBoxMaximo->isChecked(), minimo = CheckBoxMinimo->isChecked();
    EditMaximo->setEnabled(maximo);
    LabelUnitMaximo->setEnabled(maximo);
    EditMinimo->setEnabled(minimo);
    LabelUnitMinimo->setEnabled(minimo);
    // isVisibleTo tells whether the panel would show once the dialog does. isVisible would be
    // false here during Carga, which runs before exec, and the sound controls would not be
    // updated.
    if (PanelSonidos->isVisibleTo(this)) {
        LabelNomSonido->setVisible(CheckBoxSonidos->isChecked());
        BotSelectSonido->setEnabled(CheckBoxSonidos->isChecked());
    }
}

void TForm_Alarmas_Campos::Guarda(TAlarmaCampo& a)
{
    a.Superior_Activa = CheckBoxMaximo->isChecked();
    a.Inferior_Activa = CheckBoxMinimo->isChecked();
    // An unchecked limit keeps its value.
    if (a.Superior_Activa) a.Superior = TUnidades::Convierte_de_Usuario(Lee_Limite(EditMaximo), tipo_unidad_);
    if (a.Inferior_Activa) a.Inferior = TUnidades::Convierte_de_Usuario(Lee_Limite(EditMinimo), tipo_unidad_);
    if (PanelSonidos->isVisibleTo(this)) {
        a.Sonido_Activo = CheckBoxSonidos->isChecked();
        a.Fichero_Sonido = Sonido;
    }
    // Comes last so that the alarm is recorded with all its new values.
    a.Graba();
}

void TForm_Alarmas_Campos::Ejecuta(TAlarmaCampo& alarma, int id, bool con_sonido)
{
    // Loading first replaces whatever an earlier run left in the controls, so one dialog can serve
    // several alarms in turn.
    Carga(alarma, id, con_sonido);
    if (exec() == QDialog::Accepted) Guarda(alarma);
}

// Returns false after showing a message when the file is refused, and the earlier sound then stays
// selected. Otherwise the choice is held here, and the alarm gets it only in Guarda.
bool TForm_Alarmas_Campos::Pon_Sonido(const TStringNomFitx& fichero)
{
    // The sound is played whenever the alarm fires: a file the desktop would run is
    // never taken.
    if (platform::Es_Ejecutable(fichero.Std())) {
        DString texto = IdiomaMovingmap.Texto(Texto_Sonido_Programa);
        texto << "\n" << fichero.c_str();
        Mensaje_Estilo(texto.c_str(), Titulo_Mensajes(), Estilo_Error);
        return false;
    }
    Sonido = fichero;
    LabelNomSonido->setText(Nombre_Sin_Carpeta(Sonido));
    return true;
}

void TForm_Alarmas_Campos::BotSelectSonidoClick()
{
    // The file dialog works on a copy, so Sonido changes only through Pon_Sonido and its check;
    // cancelling changes nothing.
    DString nombre = Sonido;
    if (Pregunta_Nombre_Archivo(Tipo_Dialogo_Sonido, nombre, 0, IdiomaOpciones.Texto(Texto_Elegir_Sonido)))
        Pon_Sonido(TStringNomFitx(nombre));
}
