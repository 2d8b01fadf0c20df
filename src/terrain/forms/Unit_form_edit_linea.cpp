/*
 * Carries a line's kind and altitude into the dialog's controls and back. Prepara only remembers
 * the line and its number; each show event then runs FormActivate, which fills the controls from
 * the line. BotCerrarClick is the one place that writes to the line, so leaving the dialog by
 * another way changes nothing. The line is held by raw pointer and must outlive its use by the
 * dialog.
 */
#include "terrain/forms/Unit_form_edit_linea.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "data/Polilinea_coords.h"
#include "platform/ui/Fuente_interfaz.h"
#include "ui_Unit_form_edit_linea.h"

#include <QButtonGroup>

#include <cmath>

namespace {

// These number texts in three separate tables: title, level, ridge and river in IdiomaRelieves,
// the altitude label in IdiomaGPS and the close button in IdiomaWindows.
constexpr int Linea_Titulo = 33;
constexpr int Linea_Nivel = 44;
constexpr int Linea_Arista = 45;
constexpr int Linea_Rio = 46;
constexpr int Linea_Altura = 20;
constexpr int Linea_Cerrar = 4;
constexpr int Magnitud_Altitud = 2;

} // namespace

TForm_Edit_Linea::TForm_Edit_Linea(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm_Edit_Linea>())
{
    ui_->setupUi(this);
    tipos_ = new QButtonGroup(this);
    // The button ids are the kind values themselves, which lets FormActivate compare them with
    // `tipo` and BotCerrarClick store checkedId() directly.
    tipos_->addButton(ui_->RadioBotNivel, Polilinea_Nivel);
    tipos_->addButton(ui_->RadioBotArista, Polilinea_Arista);
    tipos_->addButton(ui_->RadioBotRio, Polilinea_Rio);
    connect(tipos_, &QButtonGroup::idClicked, this, [this] { RadioBotClick(); });
    connect(ui_->BotCerrar2, &QPushButton::clicked, this, [this] { BotCerrarClick(); });
    Prepara_Form(this);
}

TForm_Edit_Linea::~TForm_Edit_Linea() = default;

void TForm_Edit_Linea::Prepara(TPolilineaCoords* polilinea, int numero)
{
    polilinea_ = polilinea;
    numero_ = numero;
}

bool TForm_Edit_Linea::Edita(TPolilineaCoords* polilinea, int numero)
{
    Prepara(polilinea, numero);
    return exec() == QDialog::Accepted;
}

void TForm_Edit_Linea::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TForm_Edit_Linea::FormActivate()
{
    if (!polilinea_) return;
    const double altura = TUnidades::Convierte_a_Usuario(polilinea_->Altura(), Magnitud_Altitud);
    // The altitude is shown in whole units, cut towards zero: 812.7 appears as 812 and -3.6 as -3.
    ui_->EditAltura->setText(QString::number(static_cast<long long>(std::trunc(altura))));
    ui_->LabelMetros->setText(QString::fromUtf8(TUnidades::Retorna_Nombre_Usuario(Magnitud_Altitud)));
    // Another kind checks none of the buttons.
    tipos_->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted during
    // this loop; otherwise a mark from an earlier line could remain.
    for (QAbstractButton* b : tipos_->buttons()) b->setChecked(tipos_->id(b) == polilinea_->tipo);
    tipos_->setExclusive(true);
    // setChecked does not emit idClicked, so the altitude controls have to be updated by hand.
    RadioBotClick();
    setWindowTitle(QString::fromUtf8(IdiomaRelieves.Texto(Linea_Titulo)) + u' ' + QString::number(numero_));
    ui_->BotCerrar2->setText(QString::fromUtf8(IdiomaWindows.Texto(Linea_Cerrar)));
    ui_->RadioBotNivel->setText(QString::fromUtf8(IdiomaRelieves.Texto(Linea_Nivel)));
    ui_->RadioBotArista->setText(QString::fromUtf8(IdiomaRelieves.Texto(Linea_Arista)));
    ui_->RadioBotRio->setText(QString::fromUtf8(IdiomaRelieves.Texto(Linea_Rio)));
    ui_->LabelAltura->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Altura)));
    // Sizing comes last because the texts and the hidden controls decide how much room is needed.
    adjustSize();
    ui::Ajusta_Form_a_Control(this, ui_->BotCerrar2, 8, 8);
}

void TForm_Edit_Linea::RadioBotClick()
{
    const bool nivel = ui_->RadioBotNivel->isChecked();
    ui_->LabelAltura->setVisible(nivel);
    ui_->EditAltura->setVisible(nivel);
    ui_->LabelMetros->setVisible(nivel);
}

void TForm_Edit_Linea::BotCerrarClick()
{
    // With no button checked the line keeps its kind.
    if (polilinea_ && tipos_->checkedId() >= 0) {
        polilinea_->tipo = int8_t(tipos_->checkedId());
        bool numero = false;
        // Text that is not a number leaves the altitude alone, though the kind is still stored and
        // the dialog still closes.
        const double altura = ui_->EditAltura->text().trimmed().toDouble(&numero);
        if (polilinea_->tipo == Polilinea_Nivel && numero)
            polilinea_->Pon_Altura(TUnidades::Convierte_de_Usuario(altura, Magnitud_Altitud), -1);
    }
    accept();
}
