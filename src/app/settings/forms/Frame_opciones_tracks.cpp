/*
 * Builds the settings page for tracks and moves its values between the controls and ConfigGPS.
 * Carga fills texts and choices while cargado_ is false, which silences the name and polar
 * handlers and Guarda. Afterwards the first two radio groups, the logger name and the polar are
 * stored as soon as the user changes them. The altitude choice and the three check boxes wait for
 * Guarda, which also runs on a click in those two radio groups. Guarda leaves out the logger name
 * and the polar, so their handlers are what stores them.
 */
#include "app/settings/forms/Frame_opciones_tracks.h"

#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/settings/Config.h"
#include "app/mainwindow/Comun_paginas.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "tracks/Punt_vol.h"
#include "tracks/Servicio_polar.h"
#include "tracks/Vol_gps.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// "a-b" becomes "ab" and then "abY"; "pilot" becomes "pilo"; an empty text, or one made up of
// removed characters, gives "YYY".
QString Nombre_Logger_IGC(const QString& tecleado)
{
    static const QString quitados = QStringLiteral("-+*!\"|\\\u00BA\u00AA\u00B7#$%&/()=?'\u00BF\u00A1[]{}\u00A8_");
    QString s;
    for (QChar c : tecleado)
        if (!quitados.contains(c))
            s += c;
    // Five added letters are enough even for an empty s; left(3) then drops the surplus, so "A"
    // goes through "AYYYYY" to "AYY".
    if (s.size() < 3)
        s = (s + QStringLiteral("YYYYY")).left(3);
    return s.left(4);
}

namespace {

// The buttons get no text here, as Pon_Radios sets it at each load. grupo is handed back to the
// caller but belongs to the box, which belongs to padre.
QGroupBox* Crea_Radios(QWidget* padre, const char* nombre, int items, QButtonGroup*& grupo)
{
    auto* caja = new QGroupBox(padre);
    caja->setObjectName(nombre);
    auto* v = new QVBoxLayout(caja);
    grupo = new QButtonGroup(caja);
    for (int i = 0; i < items; ++i) {
        auto* r = new QRadioButton(caja);
        v->addWidget(r);
        // The id is the button's position from 0, so checkedId() can be turned straight into a
        // setting; without it Qt would give negative ids.
        grupo->addButton(r, i);
    }
    return caja;
}

void Pon_Radios(QGroupBox* caja, QButtonGroup* grupo, const QString& titulo, const QStringList& items, int elegido)
{
    caja->setTitle(titulo);
    for (int i = 0; i < items.size(); ++i)
        grupo->button(i)->setText(items[i]);
    // A saved value with no button, such as 0 in a setting counted from 1 (id -1), leaves the
    // present choice as it is.
    if (QAbstractButton* b = grupo->button(elegido))
        b->setChecked(true);
}

} // namespace

TFrame_Opciones_Tracks::TFrame_Opciones_Tracks(QWidget* parent) : TFrame_Opciones("TFrame_Opciones_Tracks", parent)
{
    auto* g = new QGridLayout(this);
    RadioGroupTRKIGC = Crea_Radios(this, "RadioGroupTRKIGC", 2, ItemsTRKIGC);
    RadioGroupNombreGuardar = Crea_Radios(this, "RadioGroupNombreGuardar", 3, ItemsNombreGuardar);
    RadioGroupAlturas = Crea_Radios(this, "RadioGroupAlturas", 2, ItemsAlturas);
    auto* panel_nom = new QWidget(this);
    panel_nom->setObjectName("PanelNomIGC");
    auto* hn = new QHBoxLayout(panel_nom);
    hn->setContentsMargins(0, 0, 0, 0);
    LabelNomIGC = new QLabel(panel_nom);
    LabelNomIGC->setObjectName("LabelNomIGC");
    EditNomIGC = new QLineEdit(panel_nom);
    EditNomIGC->setObjectName("EditNomIGC");
    EditNomIGC->setMaxLength(4);
    EditNomIGC->setMaximumWidth(60);
    hn->addWidget(LabelNomIGC);
    hn->addWidget(EditNomIGC);
    hn->addStretch(1);
    LabelExample = new QLabel(this);
    LabelExample->setObjectName("LabelExample");
    ButtonCamposHint = new QPushButton(this);
    ButtonCamposHint->setObjectName("ButtonCamposHint");
    CheckBoxDibujarLineaFinaEntre = Crea_Check(this, "CheckBoxDibujarLineaFinaEntre");
    CheckBoxFlechasTrack = Crea_Check(this, "CheckBoxFlechasTrack");
    CheckBoxFlechasViento = Crea_Check(this, "CheckBoxFlechasViento");
    auto* panel_polar = new QWidget(this);
    panel_polar->setObjectName("PanelPolar");
    auto* hp = new QHBoxLayout(panel_polar);
    hp->setContentsMargins(0, 0, 0, 0);
    LabelDefaultPolar = new QLabel(panel_polar);
    LabelDefaultPolar->setObjectName("LabelDefaultPolar");
    ComboBoxPolars = new QComboBox(panel_polar);
    ComboBoxPolars->setObjectName("ComboBoxPolars");
    hp->addWidget(LabelDefaultPolar);
    hp->addWidget(ComboBoxPolars, 1);

    g->addWidget(RadioGroupTRKIGC, 0, 0);
    g->addWidget(RadioGroupNombreGuardar, 0, 1);
    g->addWidget(panel_nom, 1, 0, 1, 2);
    g->addWidget(LabelExample, 2, 0, 1, 2);
    g->addWidget(RadioGroupAlturas, 3, 0);
    auto* checks = new QVBoxLayout;
    checks->addWidget(ButtonCamposHint, 0, Qt::AlignLeft);
    checks->addWidget(CheckBoxDibujarLineaFinaEntre);
    checks->addWidget(CheckBoxFlechasTrack);
    checks->addWidget(CheckBoxFlechasViento);
    g->addLayout(checks, 3, 1);
    g->addWidget(panel_polar, 4, 0, 1, 2);
    g->setRowStretch(5, 1);

    // idClicked comes from the user's clicks and not from setChecked(), so Pon_Radios does not set
    // off a save.
    QObject::connect(ItemsTRKIGC, &QButtonGroup::idClicked, this, [this] { RadioGroupClick(); });
    QObject::connect(ItemsNombreGuardar, &QButtonGroup::idClicked, this, [this] { RadioGroupClick(); });
    // textChanged also fires on setText(), and the polar combo's signal on clear() and addItem(),
    // which is why both handlers test cargado_.
    QObject::connect(EditNomIGC, &QLineEdit::textChanged, this, [this] { EditNomIGCChange(); });
    QObject::connect(ButtonCamposHint, &QPushButton::clicked, this, [this] { ButtonCamposHintClick(); });
    QObject::connect(ComboBoxPolars, &QComboBox::currentIndexChanged, this, [this] { ComboBoxPolarsChange(); });
}

void TFrame_Opciones_Tracks::Carga()
{
    // Must come before the controls are filled: the first polar added to an empty combo becomes
    // current by itself and would be stored as the default polar.
    cargado_ = false;
    // The setting counts from 1 and the button ids from 0: a saved 2 checks button 1. The naming
    // setting below works the same way, while the altitude mode is stored from 0.
    Pon_Radios(RadioGroupTRKIGC, ItemsTRKIGC, Texto_Seccion(IdiomaVuelos, 145),
               {Texto_Seccion(IdiomaVuelos, 146), Texto_Seccion(IdiomaVuelos, 147)},
               ConfigGPS->Default_Track_Format.Valor() - 1);
    Pon_Radios(RadioGroupNombreGuardar, ItemsNombreGuardar, Texto_Seccion(IdiomaVuelos, 148),
               {Texto_Seccion(IdiomaVuelos, 150), Texto_Seccion(IdiomaVuelos, 151), Texto_Seccion(IdiomaVuelos, 152)},
               ConfigGPS->Default_Naming_Track.Valor() - 1);
    LabelNomIGC->setText(Texto_Seccion(IdiomaVuelos, 155));
    EditNomIGC->setText(QString::fromUtf8(ConfigGPS->Default_IGC_Name.c_str()));
    // EditNomIGCChange returns early during the load, so the example is asked for here.
    Muestra_Ejemplo_Nombre();
    Pon_Radios(RadioGroupAlturas, ItemsAlturas, Texto_Seccion(IdiomaOpciones, 64),
               {Texto_Seccion(IdiomaGPS, 90), Texto_Seccion(IdiomaGPS, 89)}, ConfigGPS->Altitude_Mode_Baro_GPS.Valor());
    ButtonCamposHint->setText(Texto_Seccion(IdiomaOpciones, 74));
    CheckBoxDibujarLineaFinaEntre->setText(Texto_Seccion(IdiomaVuelos, 217));
    CheckBoxFlechasTrack->setText(Texto_Seccion(IdiomaVuelos, 246));
    CheckBoxFlechasViento->setText(Texto_Seccion(IdiomaVuelos, 271));
    CheckBoxDibujarLineaFinaEntre->setChecked(ConfigGPS->Draw_ThinLine_Between.Valor());
    CheckBoxFlechasTrack->setChecked(ConfigGPS->DrawTrackArrows.Valor());
    CheckBoxFlechasViento->setChecked(ConfigGPS->ShowWindArrows.Valor());

    LabelDefaultPolar->setText(Texto_Seccion(IdiomaVuelos, 275));
    ComboBoxPolars->clear();
    TStringNomFitx carpeta("polars");
    carpeta.Pon_Dir_Programa();
    // Extensions match without regard to case ("sport2_paraglider.POL").
    const QDir dir(QString::fromUtf8(carpeta.c_str()), QStringLiteral("*.pol"), QDir::Name, QDir::Files);
    const QString polar = QString::fromUtf8(ConfigGPS->Default_Polar.c_str());
    for (const QString& nombre : dir.entryList()) {
        ComboBoxPolars->addItem(nombre);
        if (nombre.compare(polar, Qt::CaseInsensitive) == 0)
            ComboBoxPolars->setCurrentIndex(ComboBoxPolars->count() - 1);
    }
    // Without a match the combo would still show its first file, selected by Qt as it was added,
    // as if it were the configured polar. With -1 nothing is shown, and ComboBoxPolarsChange
    // leaves the saved name alone.
    if (ComboBoxPolars->currentText().compare(polar, Qt::CaseInsensitive) != 0)
        ComboBoxPolars->setCurrentIndex(-1);
    cargado_ = true;
}

void TFrame_Opciones_Tracks::Guarda()
{
    // Before the first Carga no radio is checked; checkedId() would give -1 and the settings would
    // receive 0 or -1.
    if (!cargado_)
        return;
    ConfigGPS->Default_Track_Format = ItemsTRKIGC->checkedId() + 1;
    ConfigGPS->Default_Naming_Track = ItemsNombreGuardar->checkedId() + 1;
    ConfigGPS->Altitude_Mode_Baro_GPS = ItemsAlturas->checkedId();
    ConfigGPS->Draw_ThinLine_Between = CheckBoxDibujarLineaFinaEntre->isChecked();
    ConfigGPS->DrawTrackArrows = CheckBoxFlechasTrack->isChecked();
    ConfigGPS->ShowWindArrows = CheckBoxFlechasViento->isChecked();
}

QString TFrame_Opciones_Tracks::Titulo()
{
    return Texto_Seccion(IdiomaMenu, 42);
}

void TFrame_Opciones_Tracks::Ayuda()
{
    Abre_Ayuda_Pagina(this, 219);
}

// Muestra_Ejemplo_Nombre reads none of the buttons, so the new choice has to be in ConfigGPS
// before it runs.
void TFrame_Opciones_Tracks::RadioGroupClick()
{
    Guarda();
    Muestra_Ejemplo_Nombre();
}

// The setting gets the adjusted name while the box keeps what was typed: after typing "ab" the
// setting holds "abY", which the next Carga puts in the box.
void TFrame_Opciones_Tracks::EditNomIGCChange()
{
    if (!cargado_)
        return;
    ConfigGPS->Default_IGC_Name = Nombre_Logger_IGC(EditNomIGC->text()).toUtf8().constData();
    Muestra_Ejemplo_Nombre();
}

void TFrame_Opciones_Tracks::ButtonCamposHintClick()
{
    TForm_Seleccion_Campos::Campos_Hint_Track();
}

void TFrame_Opciones_Tracks::ComboBoxPolarsChange()
{
    // Index -1 means that no polar is chosen; its empty text must not replace the saved name.
    if (cargado_ && ComboBoxPolars->currentIndex() >= 0) {
        ConfigGPS->Default_Polar = ComboBoxPolars->currentText().toUtf8().constData();
        if (Servicio_Polar().Recarga) Servicio_Polar().Recarga();
    }
}

// Makes a throwaway track with a single point, has it named as a download and shows the resulting
// fichero, so the example comes from the track's own naming code and not from a copy of its rules.
void TFrame_Opciones_Tracks::Muestra_Ejemplo_Nombre()
{
    TVolGPS track(nullptr);
    auto* p = new TPuntVol(&track);
    p->Hora = TTempsUTC(2002, 3, 23, 12, 45, 32);
    track.Anyadir_Punto(p, -1, false);
    track.Pon_Nombre_Descarga(1, nullptr);
    LabelExample->setText(Texto_Seccion(IdiomaVuelos, 149) + u' ' + QString::fromUtf8(track.fichero.c_str()));
}
