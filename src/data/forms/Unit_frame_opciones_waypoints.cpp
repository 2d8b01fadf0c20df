/*
 * Builds one page of options and moves values between its controls and the configuration. Carga
 * fills the controls with cargando_ set, which keeps the change signal of the combo box from
 * writing back while its list is rebuilt. The combo box, the check box and the font button store
 * through their own handlers, while Guarda takes the sending mode from the button group. The texts
 * come from numbered language sections and are set again on each load.
 */
#include "data/forms/Unit_frame_opciones_waypoints.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int Tema_Ayuda = 710;

// A COLORREF (0x00BBGGRR) and a Qt colour.
QColor Color_De(uint32_t c)
{
    // Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The inverse of Color_De. The top byte stays zero, so any transparency of the Qt colour is
// dropped.
uint32_t Colorref_De(const QColor& c)
{
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

} // namespace

TFrame_Opciones_Waypoints::TFrame_Opciones_Waypoints(QWidget* padre)
    : TFrame_Opciones("TFrame_Opciones_Waypoints", padre)
{
    setObjectName("Frame_Opciones_Waypoints");
    resize(440, 260);
    fuentes_ = new QPushButton(this);
    fuentes_->setObjectName("BotFuentes");
    fuentes_->setGeometry(8, 8, 160, 28);
    label_conjunto_ = new QLabel(this);
    label_conjunto_->setObjectName("LabelConjuntoBalizas");
    label_conjunto_->setGeometry(8, 48, 300, 17);
    conjunto_ = new QComboBox(this);
    conjunto_->setObjectName("ComboBoxConjuntoBalizas");
    conjunto_->setGeometry(8, 68, 240, 24);
    envio_ = new QGroupBox(this);
    envio_->setObjectName("RadioGroupSendingNames");
    envio_->setGeometry(8, 104, 300, 110);
    auto* columna = new QVBoxLayout(envio_);
    grupo_ = new QButtonGroup(this);
    for (int i = 0; i < 3; i++) {
        modos_[i] = new QRadioButton(envio_);
        modos_[i]->setObjectName(QString("RadioSendingNames%1").arg(i));
        // The button id is the stored value of the setting: Guarda writes checkedId and Carga uses
        // the value as an index into modos_, so the order of the buttons must not change.
        grupo_->addButton(modos_[i], i);
        columna->addWidget(modos_[i]);
    }
    multiples_ = new QCheckBox(this);
    multiples_->setObjectName("CheckBoxMultipleWaypointFiles");
    multiples_->setGeometry(8, 224, 400, 22);
    connect(fuentes_, &QPushButton::clicked, this, &TFrame_Opciones_Waypoints::BotFuentesClick);
    connect(conjunto_, &QComboBox::currentIndexChanged, this,
            &TFrame_Opciones_Waypoints::ComboBoxConjuntoBalizasChange);
    // clicked comes only from the user, so setChecked in Carga does not trigger it.
    // currentIndexChanged above also fires on changes from code, which is what cargando_ is for.
    connect(multiples_, &QCheckBox::clicked, this, &TFrame_Opciones_Waypoints::CheckBoxMultipleWaypointFilesClick);
}

void TFrame_Opciones_Waypoints::Carga()
{
    // From here until it is cleared, clearing and filling the combo box emits index changes that
    // must not reach the setting.
    cargando_ = true;
    fuentes_->setText(Texto_Seccion(IdiomaOpciones, 7));
    label_conjunto_->setText(Texto_Seccion(IdiomaOpciones, 75));
    conjunto_->clear();
    const QString elegido = QString::fromUtf8(Config_Base().IconosBalizas_Combo_2.Valor().c_str());
    const QDir simbolos(QString::fromUtf8(Retorna_Directorio_Exe().c_str()) + "/symbols");
    const QFileInfoList zips = simbolos.entryInfoList({"*.zip"}, QDir::Files, QDir::NoSort);
    // Stays -1, leaving the box without a choice, when the configured file is not in the folder.
    int actual = -1;
    for (const QFileInfo& f : zips) {
        // The setting holds the full file name while the list shows it without the extension, so
        // the comparison uses the file name. Case is ignored.
        if (f.fileName().compare(elegido, Qt::CaseInsensitive) == 0) actual = conjunto_->count();
        conjunto_->addItem(f.completeBaseName());
    }
    // Needed even for -1, because adding the first item to an empty combo box selects it.
    conjunto_->setCurrentIndex(actual);
    for (int i = 0; i < 3; i++) modos_[i]->setText(Texto_Seccion(IdiomaBalizas, 29 + i));
    envio_->setTitle(Texto_Seccion(IdiomaBalizas, 32));
    const int modo = ConfigGPS->Mode_Sending_Names.Valor();
    // A stored value outside 0 to 2 checks no button.
    if (modo >= 0 && modo < 3) modos_[modo]->setChecked(true);
    multiples_->setVisible(true);
    multiples_->setText(Texto_Seccion(IdiomaBalizas, 41));
    multiples_->setChecked(Config_Base().Multiples_WaypointFiles.Valor());
    cargando_ = false;
}

void TFrame_Opciones_Waypoints::Guarda()
{
    ConfigGPS->Mode_Sending_Names.Pon(grupo_->checkedId());
}

QString TFrame_Opciones_Waypoints::Titulo()
{
    return Texto_Seccion(IdiomaMenu, 17);
}

void TFrame_Opciones_Waypoints::Ayuda()
{
    Abre_Ayuda_Pagina(this, Tema_Ayuda);
}

void TFrame_Opciones_Waypoints::ComboBoxConjuntoBalizasChange()
{
    if (cargando_ || conjunto_->currentIndex() < 0) return;
    // Puts back the extension that completeBaseName removed: "a.b.zip" is listed as "a.b" and
    // stored as "a.b.zip" again.
    Config_Base().IconosBalizas_Combo_2.Pon((conjunto_->currentText() + ".zip").toUtf8().constData());
}

void TFrame_Opciones_Waypoints::CheckBoxMultipleWaypointFilesClick()
{
    Config_Base().Multiples_WaypointFiles.Pon(multiples_->isChecked());
}

// Cancelling the font dialog returns false and changes nothing. Cancelling the colour dialog that
// follows keeps the old colour but still accepts the font. Being virtual, it can be replaced to
// supply a choice without dialogs.
bool TFrame_Opciones_Waypoints::Pide_Fuente(QFont& fuente, uint32_t& color)
{
    QFontDialog dialogo(fuente, this);
    // The colour travels beside the font: the dialog of this platform has no colour.
    if (dialogo.exec() != QDialog::Accepted) return false;
    fuente = dialogo.selectedFont();
    const QColor c = QColorDialog::getColor(Color_De(color), this);
    if (c.isValid()) color = Colorref_De(c);
    return true;
}

void TFrame_Opciones_Waypoints::BotFuentesClick()
{
    // Works on copies, so the two settings are written together after the choice is accepted.
    QFont fuente = Fuente_De(Config_Base().Balizas_Fuente.LogFont());
    uint32_t color = uint32_t(Config_Base().Color.Valor());
    if (!Pide_Fuente(fuente, color)) return;
    Config_Base().Balizas_Fuente.Pon(LogFont_De(fuente));
    Config_Base().Color.Pon(int32_t(color));
}

